#include "text/fonts/font_matching.h"

#include "platform/kernel32.h"
#include "text/fonts/font_file_layout.h"
#include "text/fonts/font_list.h"

namespace {

// One character more than any face a LOGFONTA can name, so that a longer
// face never compares equal after being cut.
constexpr uint32_t kComparedFaceLength = LF_FACESIZE + 1;

// Copies the NUL-terminated name at offset, cut at the end of the resource
// and at kComparedFaceLength characters.
void CopyBoundedName(const uint8_t* resource, uint32_t length, uint32_t offset, char* name) {
  const uint32_t available = BoundedNameLength(resource, length, offset);
  const uint32_t n = available < kComparedFaceLength ? available : kComparedFaceLength;
  for (uint32_t i = 0; i < n; ++i) name[i] = static_cast<char>(resource[offset + i]);
  name[n] = 0;
}

void DirectoryFaceName(const FontResourceNode* directory, char* name) {
  const uint8_t* bytes = NodeBytes(directory);
  const uint32_t length = directory->length;
  const uint32_t deviceName = kDirectoryNamesOffset;
  const uint32_t faceName = deviceName + BoundedNameLength(bytes, length, deviceName) + 1;
  CopyBoundedName(bytes, length, faceName, name);
}

// The caller's face name up to its NUL or the end of its field.
void RequestedFaceName(const LOGFONTA* logFont, char* name) {
  uint32_t n = 0;
  while (n < LF_FACESIZE && logFont->lfFaceName[n] != 0) {
    name[n] = logFont->lfFaceName[n];
    ++n;
  }
  name[n] = 0;
}

bool IsFont(const FontResourceNode* node) {
  return node != nullptr && node->type == kResourceFont;
}

uint64_t HeightDistance(const FontResourceNode* font, uint64_t target) {
  const uint64_t height = ReadWord(NodeBytes(font), kFntPixHeight);
  return height > target ? height - target : target - height;
}

// The first sound font of the run of font nodes starting at node.
const FontResourceNode* FirstUsableFont(const FontResourceNode* node) {
  for (; IsFont(node); node = node->next) {
    if (node->usable) return node;
  }
  return nullptr;
}

uint64_t TargetHeight(LONG lfHeight) {
  const uint64_t magnitude =
      lfHeight < 0 ? static_cast<uint64_t>(-static_cast<int64_t>(lfHeight)) : lfHeight;
  return magnitude * 72 / 120;
}

}  // namespace

const uint8_t* MatchFont(const LOGFONTA* logFont) {
  const uint64_t target = TargetHeight(logFont->lfHeight);
  char requested[LF_FACESIZE + 1];
  RequestedFaceName(logFont, requested);
  const FontResourceNode* best = nullptr;
  const FontResourceNode* node = FontList;
  while (node != nullptr) {
    if (node->type != kResourceFontDirectory) {
      node = node->next;
      continue;
    }
    bool nameMatched = false;
    if (requested[0] != 0) {
      char face[kComparedFaceLength + 1];
      DirectoryFaceName(node, face);
      if (lstrcmpiA(requested, face) == 0) {
        nameMatched = true;
        best = FirstUsableFont(node->next);
      }
    }
    node = node->next;
    if (target != 0) {
      uint64_t bestDistance = best != nullptr ? HeightDistance(best, target) : UINT64_MAX;
      for (; IsFont(node); node = node->next) {
        if (!node->usable) continue;
        const uint64_t distance = HeightDistance(node, target);
        if (distance < bestDistance) {
          best = node;
          bestDistance = distance;
        }
      }
    }
    if (nameMatched) break;
  }
  return best != nullptr ? NodeBytes(best) : nullptr;
}
