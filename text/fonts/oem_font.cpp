/*
 * Builds a font from the video BIOS glyphs in low memory, laid out so that ordinary glyph lookup
 * can read it. The node stays outside FontList, so ReleaseFontList does not reach it and it must
 * be given back through FreeOemFont.
 */
#include "text/fonts/oem_font.h"

#include "platform/dpmi.h"
#include "platform/kernel32.h"
#include "runtime/private_heap.h"
#include "text/fonts/font_file_layout.h"
#include "text/fonts/font_list.h"

uint8_t fontCellHeight = kUnknownCellHeight;

namespace {

constexpr uint8_t kBiosFontVector = 0x43;
constexpr uint32_t kBiosCharHeightAddress = 0x485;
constexpr uint16_t kOemCharWidth = 8;
constexpr uint32_t kOemGlyphs = kFntCharTable + 256 * kFntCharEntrySize;

void PutWord(uint8_t* p, uint32_t offset, uint32_t value) {
  p[offset] = static_cast<uint8_t>(value);
  p[offset + 1] = static_cast<uint8_t>(value >> 8);
}

uint8_t OemCellHeight() {
  if (fontCellHeight != kUnknownCellHeight) return fontCellHeight;
  uint8_t height = 0;
  ReadLowMemory(kBiosCharHeightAddress, &height, 1);
  return height;
}

void FillOemHeader(uint8_t* data, uint32_t height) {
  data[kFntCharSet] = OEM_CHARSET;
  PutWord(data, kFntPixHeight, height);
  PutWord(data, kFntAvgWidth, kOemCharWidth);
  data[kFntLastChar] = 0xFF;
  for (uint32_t c = 0; c < 256; ++c) {
    const uint32_t entry = kFntCharTable + c * kFntCharEntrySize;
    PutWord(data, entry, kOemCharWidth);
    // At 8 pixels wide a glyph is one column of height bytes: with height 16, code 65 starts at
    // 1142 + 1040 = 2182.
    PutWord(data, entry + 2, kOemGlyphs + c * height);
  }
}

}  // namespace

const uint8_t* BuildOemFont() {
  const uint32_t height = OemCellHeight();
  const uint32_t length = kOemGlyphs + 256 * height;
  FontResourceNode* node = AllocateFontNode(kResourceFont, length);
  if (node == nullptr) return nullptr;
  uint8_t* data = NodeBytes(node);
  // The first and default character are not written by FillOemHeader and rely on this for their
  // value 0.
  RtlZeroMemory(data, length);
  FillOemHeader(data, height);
  uint16_t segment = 0;
  uint16_t offset = 0;
  DpmiGetRealModeVector(kBiosFontVector, &segment, &offset);
  // A real-mode address is segment * 16 + offset: 0xC000:0x1234 is 0xC1234.
  ReadLowMemory(static_cast<uint32_t>(segment) * 16 + offset, data + kOemGlyphs, 256 * height);
  // Set by hand because AppendFontNode, which normally judges this, is not called.
  node->usable = 1;
  return data;
}

void FreeOemFont(const uint8_t* data) {
  PrivateFree(const_cast<FontResourceNode*>(NodeOfFontData(data)));
}
