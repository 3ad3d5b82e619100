/*
 * Turns the text of a BDF font into a BdfFont, or throws InputError at the first thing it cannot
 * accept. The overload that takes a path opens the file, looks at its first four bytes to turn
 * away other font formats, rewinds, and hands the stream to the other overload, which runs one
 * BdfParser over it. Parsing goes line by line: NextLine leaves the current line in text_ and
 * words_, and the helpers that fetch keywords, strings and numbers read that shared state, so they
 * need a NextLine that returned true. Property blocks, characters and bitmaps each take over the
 * reading until their own end, then give control back to Parse.
 */
#include "tools/mkfon/bdf_reader.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Bitmaps larger than this are taken for a broken file, not a font.
constexpr int kMaxBitmapSide = 1024;
// Codes past the last Unicode value stand for no character a font can hold.
constexpr int kMaxCode = 0x10FFFF;

class BdfParser {
 public:
  // Keeps a reference to the stream, which must outlive the parser.
  BdfParser(std::istream& in, const std::string& path) : path_(path), in_(in) { font_.path = path; }

  // Good for one call only, since line_ and font_ carry on from what they hold. Keywords without a
  // branch here are skipped.
  BdfFont Parse() {
    if (!NextLine()) throw InputError(path_ + ": the file holds no BDF font");
    if (Keyword() != "STARTFONT") Fail("the file does not begin with STARTFONT");
    bool haveBox = false;
    int boxAscent = 0;
    int boxDescent = 0;
    bool haveAscent = false;
    bool haveDescent = false;
    int declaredChars = -1;
    int readChars = 0;
    while (NextLine()) {
      const std::string key = Keyword();
      if (key == "FONT") {
        font_.name = Rest();
      } else if (key == "SIZE") {
        Expect(3, 4);
        font_.pointSize = Number(1);
        font_.resolutionX = Number(2);
        font_.resolutionY = Number(3);
      } else if (key == "FONTBOUNDINGBOX") {
        Expect(5, 5);
        const int height = Number(2);
        const int yOffset = Number(4);
        // The box's y offset is its bottom edge relative to the baseline: a height of 16 and an
        // offset of -4 give an ascent of 12 and a descent of 4.
        boxAscent = height + yOffset;
        boxDescent = -yOffset;
        haveBox = true;
      } else if (key == "STARTPROPERTIES") {
        ReadProperties(&haveAscent, &haveDescent);
      } else if (key == "DWIDTH") {
        Expect(3, 3);
        // ReadChar copies this when a character starts, so it serves only the characters after it.
        fontAdvance_ = Number(1);
      } else if (key == "CHARS") {
        Expect(2, 2);
        declaredChars = Number(1);
        if (declaredChars < 0) Fail("CHARS must not be negative");
      } else if (key == "STARTCHAR") {
        if (declaredChars < 0) Fail("STARTCHAR before CHARS");
        ReadChar();
        ++readChars;
      } else if (key == "ENDFONT") {
        // Characters that ReadChar drops for their code are counted too. Without a CHARS line
        // declaredChars is still -1, which no count equals, so that fails here as well.
        if (readChars != declaredChars) {
          Fail("CHARS says " + std::to_string(declaredChars) + " characters, the file has " +
               std::to_string(readChars));
        }
        // The properties win over the bounding box, and each metric falls back on its own, so a
        // file may give just one of them.
        if (!haveAscent || !haveDescent) {
          if (!haveBox) Fail("neither FONT_ASCENT and FONT_DESCENT nor FONTBOUNDINGBOX given");
          if (!haveAscent) font_.ascent = boxAscent;
          if (!haveDescent) font_.descent = boxDescent;
        }
        if (font_.ascent + font_.descent <= 0 || font_.ascent + font_.descent > kMaxBitmapSide) {
          Fail("the cell height FONT_ASCENT + FONT_DESCENT must be 1 to " +
               std::to_string(kMaxBitmapSide));
        }
        return font_;
      }
    }
    Fail("the file ends before ENDFONT");
  }

 private:
  [[noreturn]] void Fail(const std::string& message) const {
    throw InputError(path_ + ":" + std::to_string(line_) + ": " + message);
  }

  // Reads the next line that is not blank or a comment and splits it into
  // words; false at the end of the file.
  bool NextLine() {
    while (std::getline(in_, text_)) {
      // Blank and comment lines are counted too, so that messages give the line as an editor shows
      // it.
      ++line_;
      // With a carriage return left at the end, Rest would not find the closing quote as the last
      // character.
      if (!text_.empty() && text_.back() == '\r') text_.pop_back();
      words_.clear();
      std::istringstream split(text_);
      for (std::string word; split >> word;) words_.push_back(word);
      if (!words_.empty() && words_[0] != "COMMENT") return true;
    }
    // The loop ends both at the end of the file and on a read error; only the latter sets bad().
    if (in_.bad()) throw InputError(path_ + ": cannot read the file: " + std::strerror(errno));
    return false;
  }

  // The reference points into words_, which the next NextLine clears, so callers that read on keep
  // a copy.
  const std::string& Keyword() const { return words_[0]; }

  // The line after its keyword, without the surrounding quotes of a string.
  std::string Rest() const {
    // Works on text_ rather than words_ to keep the spacing inside a string as written.
    const size_t start = text_.find_first_not_of(" \t", text_.find(words_[0]) + words_[0].size());
    std::string rest = start == std::string::npos ? std::string() : text_.substr(start);
    while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\t')) rest.pop_back();
    // The size check keeps a lone quote from counting as both the opening and the closing one.
    if (rest.size() >= 2 && rest.front() == '"' && rest.back() == '"') {
      rest = rest.substr(1, rest.size() - 2);
      // A doubled quote stands for one: a ""b"" becomes a "b". The search resumes after the quote
      // that was kept, so four in a row become two.
      for (size_t at = rest.find("\"\""); at != std::string::npos; at = rest.find("\"\"", at + 1)) {
        rest.erase(at, 1);
      }
    }
    return rest;
  }

  // The bounds count the keyword as a word: Expect(5, 5) asks for four numbers.
  void Expect(size_t least, size_t most) const {
    if (words_.size() < least || words_.size() > most) {
      Fail(Keyword() + " takes " + std::to_string(least - 1) +
           (most != least ? " or more" : "") + " numbers");
    }
  }

  // Index 0 is the keyword, so numbers start at 1. The index is checked here because property
  // lines come without a call to Expect.
  int Number(size_t index) const {
    if (index >= words_.size()) Fail(Keyword() + " lacks a number");
    const std::string& word = words_[index];
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(word.c_str(), &end, 10);
    // The end check refuses words such as 12.5 or 12pt. Half the range of int lets two parsed
    // numbers be added without overflow, as Parse does with height and offset, and keeps INT_MIN
    // free for ReadChar to mean "no ENCODING yet".
    if (word.empty() || *end != '\0' || errno != 0 || value < INT_MIN / 2 || value > INT_MAX / 2) {
      Fail("\"" + word + "\" is not a number " + Keyword() + " can take");
    }
    return static_cast<int>(value);
  }

  // Sets each flag only when its property is present, which is how Parse knows whether to fall
  // back to the bounding box.
  void ReadProperties(bool* haveAscent, bool* haveDescent) {
    Expect(2, 2);
    const int count = Number(1);
    // Properties that are not used here count as well, as the declared number covers them all; the
    // ENDPROPERTIES line does not.
    for (int read = 0;; ++read) {
      if (!NextLine()) Fail("the file ends inside the properties");
      const std::string key = Keyword();
      if (key == "ENDPROPERTIES") {
        if (read != count) {
          Fail("STARTPROPERTIES says " + std::to_string(count) + " properties, there are " +
               std::to_string(read));
        }
        return;
      }
      if (key == "FONT_ASCENT") {
        font_.ascent = Number(1);
        *haveAscent = true;
      } else if (key == "FONT_DESCENT") {
        font_.descent = Number(1);
        *haveDescent = true;
      } else if (key == "DEFAULT_CHAR") {
        font_.defaultChar = Number(1);
      } else if (key == "PIXEL_SIZE") {
        font_.pixelSize = Number(1);
      } else if (key == "WEIGHT_NAME") {
        const std::string weight = Rest();
        // A search within the name, so "DemiBold" counts as bold too.
        font_.bold = weight.find("Bold") != std::string::npos ||
                     weight.find("bold") != std::string::npos;
      } else if (key == "SLANT") {
        const std::string slant = Rest();
        font_.italic = slant == "I" || slant == "O" || slant == "i" || slant == "o";
      } else if (key == "CHARSET_REGISTRY") {
        font_.registry = Rest();
      } else if (key == "CHARSET_ENCODING") {
        font_.encoding = Rest();
      } else if (key == "FAMILY_NAME") {
        font_.family = Rest();
      } else if (key == "COPYRIGHT") {
        font_.copyright = Rest();
      }
    }
  }

  // Starts on the STARTCHAR line and reads through ENDCHAR. The glyph is built locally and enters
  // font_ only after every check has passed.
  void ReadChar() {
    // line_ moves on while reading, so the start is kept for messages about the character as a
    // whole.
    const int startLine = line_;
    // INT_MIN marks a missing ENCODING; -1 cannot, since a file may give it for an unencoded
    // character.
    int code = INT_MIN;
    bool haveBox = false;
    bool haveBitmap = false;
    BdfGlyph glyph;
    glyph.name = Rest();
    glyph.advance = fontAdvance_;
    bool haveAdvance = fontAdvance_ >= 0;
    for (;;) {
      if (!NextLine()) Fail("the file ends inside the character that starts at line " +
                            std::to_string(startLine));
      const std::string key = Keyword();
      if (key == "ENCODING") {
        Expect(2, 3);
        code = Number(1);
      } else if (key == "DWIDTH") {
        Expect(3, 3);
        glyph.advance = Number(1);
        haveAdvance = true;
      } else if (key == "BBX") {
        // The rows already read have the width of the box they were read by.
        if (haveBitmap) Fail("BBX after BITMAP in the character that starts at line " +
                             std::to_string(startLine));
        Expect(5, 5);
        glyph.width = Number(1);
        glyph.height = Number(2);
        glyph.xOffset = Number(3);
        glyph.yOffset = Number(4);
        if (glyph.width < 0 || glyph.height < 0 || glyph.width > kMaxBitmapSide ||
            glyph.height > kMaxBitmapSide) {
          Fail("BBX sizes must be 0 to " + std::to_string(kMaxBitmapSide));
        }
        haveBox = true;
      } else if (key == "BITMAP") {
        if (!haveBox) Fail("BITMAP before BBX");
        if (haveBitmap) Fail("a second BITMAP in the character that starts at line " +
                             std::to_string(startLine));
        ReadBitmap(&glyph);
        haveBitmap = true;
      } else if (key == "ENDCHAR") {
        break;
      } else if (key == "STARTCHAR" || key == "ENDFONT") {
        Fail(key + " inside the character that starts at line " + std::to_string(startLine) +
             " (ENDCHAR missing)");
      }
    }
    if (code == INT_MIN) Fail("the character that starts at line " + std::to_string(startLine) +
                              " has no ENCODING");
    if (!haveBox) Fail("the character that starts at line " + std::to_string(startLine) +
                       " has no BBX");
    if (!haveAdvance) Fail("the character that starts at line " + std::to_string(startLine) +
                           " has no DWIDTH");
    if (glyph.advance < 0) Fail("DWIDTH must not be negative");
    // ReadBitmap adds exactly height rows or fails, so a mismatch means that BITMAP is missing. A
    // box of height 0 passes without one.
    if (glyph.rows.size() != static_cast<size_t>(glyph.height)) {
      Fail("the character that starts at line " + std::to_string(startLine) + " needs one BITMAP of " +
           std::to_string(glyph.height) + " rows");
    }
    // Comes after the checks, so a character that is not kept must still be well formed.
    if (code < 0 || code > kMaxCode) return;
    // emplace leaves an existing entry alone and reports false, which exposes a duplicate code.
    if (!font_.glyphs.emplace(code, glyph).second) {
      Fail("character code " + std::to_string(code) + " is defined twice");
    }
  }

  // Needs the glyph's BBX size to be set already, as it fixes both the number of rows and their
  // length.
  void ReadBitmap(BdfGlyph* glyph) {
    // Rows are padded to whole bytes of two digits each: a width of 9 takes 2 bytes, so 4 digits,
    // and one 32-bit word; a width of 33 takes 10 digits and two words.
    const size_t digits = static_cast<size_t>((glyph->width + 7) / 8) * 2;
    const size_t words = static_cast<size_t>((glyph->width + 31) / 32);
    for (int row = 0; row < glyph->height; ++row) {
      if (!NextLine()) Fail("the file ends inside a BITMAP");
      const std::string& hex = words_[0];
      // Longer rows are accepted as long as they hold whole bytes; their surplus pixels are
      // dropped below.
      if (words_.size() != 1 || hex.size() < digits || hex.size() % 2 != 0) {
        Fail("a BITMAP row of this character needs " + std::to_string(digits) +
             " hexadecimal digits");
      }
      std::vector<uint32_t> bits(words, 0);
      for (size_t i = 0; i < hex.size(); ++i) {
        const char c = hex[i];
        const int nibble = c >= '0' && c <= '9'   ? c - '0'
                           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                           : c >= 'a' && c <= 'f' ? c - 'a' + 10
                                                  : -1;
        if (nibble < 0) Fail("\"" + hex + "\" is not a hexadecimal BITMAP row");
        for (int b = 0; b < 4; ++b) {
          const size_t x = i * 4 + static_cast<size_t>(b);
          // In a glyph 9 wide, a third digit of A (1010) covers x = 8 to 11: x = 8 sets bit 23 of
          // the first word, while x = 10 is padding and ignored. The width test also keeps x / 32
          // inside bits.
          if (x < static_cast<size_t>(glyph->width) && (nibble >> (3 - b)) & 1) {
            bits[x / 32] |= 1u << (31 - x % 32);
          }
        }
      }
      glyph->rows.push_back(bits);
    }
  }

  std::string path_;
  std::istream& in_;
  // The number of the line last read, counted from 1, for messages.
  int line_ = 0;
  std::string text_;
  std::vector<std::string> words_;
  // Negative while no font-wide DWIDTH is known; each character must then bring its own.
  int fontAdvance_ = -1;
  BdfFont font_;
};

}  // namespace

BdfFont ReadBdf(std::istream& in, const std::string& path) { return BdfParser(in, path).Parse(); }

namespace {

// What a file that begins with these bytes is, when it is a font file of
// another kind that pcf2bdf turns into BDF; null otherwise.
const char* OtherFontFormat(const std::string& head) {
  // rfind from position 0 can match only at the very start, which makes it a prefix test; a head
  // shorter than the prefix does not match.
  if (head.rfind(std::string("\001fcp", 4), 0) == 0) return "a PCF font";
  if (head.rfind("\x1F\x8B", 0) == 0) return "compressed with gzip (a .pcf.gz font?)";
  if (head.rfind("\x1F\x9D", 0) == 0) return "compressed with compress (a .pcf.Z font?)";
  return nullptr;
}

}  // namespace

BdfFont ReadBdf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw InputError(path + ": cannot open the file: " + std::strerror(errno));
  char head[4] = {};
  in.read(head, sizeof(head));
  // gcount gives the bytes really read, which may be fewer than four in a tiny file.
  if (const char* format = OtherFontFormat(std::string(head, static_cast<size_t>(in.gcount())))) {
    throw InputError(path + ": the file is " + format + ", not BDF: convert it first with pcf2bdf -o FONT.bdf " +
                     path);
  }
  // A file shorter than four bytes leaves the stream in a failed state, in which seekg would not
  // move, so the state is cleared first.
  in.clear();
  in.seekg(0);
  return ReadBdf(in, path);
}
