// Helpers shared by the font tests: loading fixture files and reading the
// font a handle points at through the core's own records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "dc/records/font_object.h"
#include "exports/gdi32.h"
#include "tests/support/font_file_builder.h"
#include "tests/support/forged_state.h"
#include "text/fonts/font_file_layout.h"
#include "text/fonts/font_list.h"

inline int AddFontBytes(const Bytes& bytes) {
  TempFile file(bytes);
  return AddFontResourceA(file.path());
}

inline FixtureFont FontOf(const std::string& face, uint16_t pixHeight) {
  FixtureFont font;
  font.face = face;
  font.pixHeight = pixHeight;
  return font;
}

inline const uint8_t* DataOf(HFONT font) { return AsFont(font)->pFontData; }

inline uint16_t PixHeightOf(HFONT font) { return ReadWord(DataOf(font), kFntPixHeight); }

inline std::string FaceOf(HFONT font) {
  const uint8_t* data = DataOf(font);
  return reinterpret_cast<const char*>(data + ReadDword(data, kFntFace));
}

inline HFONT FontFor(LONG height, const char* face) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  for (int i = 0; face[i] != 0 && i < LF_FACESIZE - 1; ++i) lf.lfFaceName[i] = face[i];
  return CreateFontIndirectA(&lf);
}

// Nodes from the font's own node to the end of the font list.
inline std::vector<const FontResourceNode*> NodesFrom(HFONT font) {
  std::vector<const FontResourceNode*> nodes;
  for (const FontResourceNode* n = NodeOfFontData(DataOf(font)); n != nullptr; n = n->next) {
    nodes.push_back(n);
  }
  return nodes;
}

// An lfHeight whose target height is exactly pixHeight.
inline LONG HeightFor(uint32_t pixHeight) { return static_cast<LONG>((pixHeight * 120 + 71) / 72); }
