// Reading BDF bitmap font files, version 2.1.
#pragma once

#include <istream>
#include <stdexcept>
#include <string>

#include "tools/mkfon/bdf_font.h"

// Bad input: the message names the file and the line.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads the font in `in`; `path` names it in messages.
BdfFont ReadBdf(std::istream& in, const std::string& path);

// Reads the font in the file at `path`.
BdfFont ReadBdf(const std::string& path);
