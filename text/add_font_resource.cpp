/*
 * Loads raster fonts from an executable-format font file into the shared font list. The file is
 * opened and measured, its NE header is found directly or through an MZ header, and the resource
 * table is copied to the heap and walked. Each font or font-directory record that is read whole
 * becomes a node at the tail of FontList, which keeps file order. A failure midway ends the walk,
 * but nodes already appended stay and their directories are still counted.
 */
#include "exports/gdi32.h"
#include "platform/kernel32.h"
#include "runtime/private_heap.h"
#include "text/fonts/font_file_layout.h"
#include "text/fonts/font_list.h"

namespace {

// Positions are passed to _llseek as a signed LONG, so a larger one would turn negative.
constexpr uint64_t kLargestFilePosition = 0x7FFFFFFF;

struct OpenFontFile {
  HFILE file;
  uint64_t size;
};

bool ReadAt(const OpenFontFile& f, uint64_t position, void* buffer, uint32_t bytes) {
  // Testing position first also keeps the 64-bit sum from wrapping.
  if (position > kLargestFilePosition || position + bytes > f.size) return false;
  if (_llseek(f.file, static_cast<LONG>(position), FILE_BEGIN) != static_cast<LONG>(position)) {
    return false;
  }
  return _lread(f.file, buffer, bytes) == bytes;
}

// The NE header's file offset, or false when the file is not an executable.
bool FindNeHeader(const OpenFontFile& f, uint8_t* header, uint32_t* neOffset) {
  if (!ReadAt(f, 0, header, kExecutableHeaderSize)) return false;
  *neOffset = 0;
  if (ReadWord(header, 0) == kMzMagic) {
    *neOffset = ReadDword(header, kMzNeHeaderOffset);
    if (!ReadAt(f, *neOffset, header, kExecutableHeaderSize)) return false;
  }
  return ReadWord(header, 0) == kNeMagic;
}

// Reads one resource into a new node and appends it; false when the walk
// must stop (no room, or the resource is not all in the file).
bool LoadResource(const OpenFontFile& f, uint16_t type, const uint8_t* record, uint32_t shift) {
  // Offsets and lengths are stored in units of 1 << shift bytes: a word of 0x20 with shift 4 means
  // byte 0x200. A 16-bit word shifted by at most 32 still fits in 64 bits.
  const uint64_t position = static_cast<uint64_t>(ReadWord(record, 0)) << shift;
  const uint64_t bytes = static_cast<uint64_t>(ReadWord(record, 2)) << shift;
  if (position + bytes > f.size) return false;
  FontResourceNode* node = AllocateFontNode(type, static_cast<uint32_t>(bytes));
  if (node == nullptr) return false;
  if (!ReadAt(f, position, NodeBytes(node), node->length)) {
    // The node is not linked yet, so freeing it is all the undoing needed.
    PrivateFree(node);
    return false;
  }
  AppendFontNode(node);
  return true;
}

// Walks the type records of the resource table; returns the number of font
// directories appended.
int WalkResourceTable(const OpenFontFile& f, const uint8_t* table, uint32_t size) {
  if (size < 2) return 0;
  const uint32_t shift = ReadWord(table, 0);
  // Beyond 2^31 bytes every offset or length but 0 lies outside any file.
  const uint32_t boundedShift = shift > 31 ? 32 : shift;
  int directories = 0;
  uint32_t at = 2;
  // The subtraction cannot wrap, because at starts at 2, within size, and no step moves it past
  // size.
  while (size - at >= kTypeRecordSize) {
    const uint16_t type = ReadWord(table, at);
    const uint32_t count = ReadWord(table, at + 2);
    at += kTypeRecordSize;
    if (type == 0) break;
    if (type != kResourceFont && type != kResourceFontDirectory) {
      // Records of other types are skipped unread; a count that overruns the table moves to its
      // end, which finishes the loop.
      at = count * kResourceRecordSize > size - at ? size : at + count * kResourceRecordSize;
      continue;
    }
    for (uint32_t i = 0; i < count && size - at >= kResourceRecordSize; ++i) {
      if (!LoadResource(f, type, table + at, boundedShift)) return directories;
      if (type == kResourceFontDirectory) ++directories;
      at += kResourceRecordSize;
    }
  }
  return directories;
}

int LoadFontFile(const OpenFontFile& f) {
  uint8_t header[kExecutableHeaderSize];
  uint32_t neOffset = 0;
  if (!FindNeHeader(f, header, &neOffset)) return 0;
  const uint32_t tableStart = ReadWord(header, kNeResourceTableOffset);
  const uint32_t tableEnd = ReadWord(header, kNeResidentNameTableOffset);
  if (tableEnd <= tableStart) return 0;
  const uint32_t size = tableEnd - tableStart;
  auto* table = static_cast<uint8_t*>(PrivateAlloc(size));
  if (table == nullptr) return 0;
  int directories = 0;
  // Table offsets count from the NE header, not from the start of the file.
  if (ReadAt(f, static_cast<uint64_t>(neOffset) + tableStart, table, size)) {
    directories = WalkResourceTable(f, table, size);
  }
  PrivateFree(table);
  return directories;
}

}  // namespace

GDIAPI int WINAPI AddFontResourceA(LPCSTR path) {
  if (path == nullptr) return 0;
  const HFILE file = _lopen(path, OF_READ);
  if (file == HFILE_ERROR) return 0;
  const LONG end = _llseek(file, 0, FILE_END);
  int directories = 0;
  // Both a failed seek (-1) and an empty file (0) load nothing, and the file is still closed
  // below.
  if (end > 0) directories = LoadFontFile(OpenFontFile{file, static_cast<uint64_t>(end)});
  _lclose(file);
  return directories;
}
