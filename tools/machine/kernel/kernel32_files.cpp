// _lopen, _llseek, _lread and _lclose over the boot modules: files open for
// reading only, at most a few at a time.
#include "platform/kernel32.h"
#include "tools/machine/kernel/boot_files.h"

namespace {

struct OpenFile {
  const BootFile* file;
  uint32_t position;
};

constexpr int kMaxOpenFiles = 8;
OpenFile openFiles[kMaxOpenFiles];

OpenFile* Lookup(HFILE handle) {
  if (handle < 1 || handle > kMaxOpenFiles || openFiles[handle - 1].file == nullptr) return nullptr;
  return &openFiles[handle - 1];
}

}  // namespace

extern "C" {

HFILE WINAPI _lopen(LPCSTR pathName, int readWrite) {
  if (pathName == nullptr || (readWrite & 3) != OF_READ) return HFILE_ERROR;
  const BootFile* file = FindBootFile(pathName);
  if (file == nullptr) return HFILE_ERROR;
  for (int i = 0; i < kMaxOpenFiles; ++i) {
    if (openFiles[i].file == nullptr) {
      openFiles[i] = OpenFile{file, 0};
      return i + 1;
    }
  }
  return HFILE_ERROR;
}

// A position before the start is refused; one past the end is kept, and
// reads there give nothing.
LONG WINAPI _llseek(HFILE handle, LONG offset, int origin) {
  OpenFile* open = Lookup(handle);
  if (open == nullptr) return HFILE_ERROR;
  int64_t base;
  switch (origin) {
    case FILE_BEGIN: base = 0; break;
    case FILE_CURRENT: base = open->position; break;
    case FILE_END: base = open->file->size; break;
    default: return HFILE_ERROR;
  }
  const int64_t position = base + offset;
  if (position < 0 || position > 0x7FFFFFFF) return HFILE_ERROR;
  open->position = static_cast<uint32_t>(position);
  return static_cast<LONG>(position);
}

UINT WINAPI _lread(HFILE handle, LPVOID buffer, UINT bytes) {
  OpenFile* open = Lookup(handle);
  if (open == nullptr || buffer == nullptr) return static_cast<UINT>(HFILE_ERROR);
  const uint32_t left = open->position < open->file->size ? open->file->size - open->position : 0;
  const uint32_t count = bytes < left ? bytes : left;
  RtlMoveMemory(buffer, open->file->data + open->position, count);
  open->position += count;
  return count;
}

HFILE WINAPI _lclose(HFILE handle) {
  OpenFile* open = Lookup(handle);
  if (open == nullptr) return HFILE_ERROR;
  open->file = nullptr;
  return 0;
}

}  // extern "C"
