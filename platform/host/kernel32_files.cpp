// The file calls of the 16-bit heritage, over POSIX descriptors.
#include <fcntl.h>
#include <unistd.h>

#include <atomic>

#include "platform/host/host_control.h"
#include "platform/kernel32.h"

namespace {

// Rises on each successful _lopen and falls on each successful _lclose. It is atomic because no
// lock guards it.
std::atomic<uint32_t> openFiles{0};

constexpr int kAccessMask = 3;
constexpr int kWriteOnly = 1;
constexpr int kReadWrite = 2;

// Only the low two bits choose the access, so 0x42 gives O_RDWR. A value of 3 falls to read-only
// like 0.
int PosixAccess(int readWrite) {
  switch (readWrite & kAccessMask) {
    case kWriteOnly: return O_WRONLY;
    case kReadWrite: return O_RDWR;
    default: return O_RDONLY;
  }
}

}  // namespace

extern "C" {

HFILE WINAPI _lopen(LPCSTR pathName, int readWrite) {
  if (pathName == nullptr) return HFILE_ERROR;
  const int file = open(pathName, PosixAccess(readWrite) | O_CLOEXEC);
  if (file < 0) return HFILE_ERROR;
  ++openFiles;
  return file;
}

LONG WINAPI _llseek(HFILE file, LONG offset, int origin) {
  int whence;
  switch (origin) {
    case FILE_BEGIN: whence = SEEK_SET; break;
    case FILE_CURRENT: whence = SEEK_CUR; break;
    case FILE_END: whence = SEEK_END; break;
    default: return HFILE_ERROR;
  }
  const off_t position = lseek(file, offset, whence);
  // A position past 0x7FFFFFFF does not fit the LONG result, so it is reported as an error.
  if (position < 0 || position > 0x7FFFFFFF) return HFILE_ERROR;
  return static_cast<LONG>(position);
}

UINT WINAPI _lread(HFILE file, LPVOID buffer, UINT bytes) {
  if (buffer == nullptr && bytes != 0) return static_cast<UINT>(HFILE_ERROR);
  UINT done = 0;
  // read may return fewer bytes than asked, so the loop goes on until the buffer is full or the
  // file ends. A short count therefore means end of file, while an error discards the count so
  // far.
  while (done < bytes) {
    const ssize_t got = read(file, static_cast<char*>(buffer) + done, bytes - done);
    if (got < 0) return static_cast<UINT>(HFILE_ERROR);
    if (got == 0) break;
    done += static_cast<UINT>(got);
  }
  return done;
}

HFILE WINAPI _lclose(HFILE file) {
  if (close(file) != 0) return HFILE_ERROR;
  --openFiles;
  return 0;
}

}  // extern "C"

uint32_t HostOpenFiles() { return openFiles.load(); }
