// Reading BDF bitmap font files, version 2.1.
#pragma once

#include <stdexcept>
#include <string>

#include "tools/mkfon/bdf_font.h"

// Bad input: the message names the file and the line.
class InputError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

BdfFont ReadBdf(const std::string& path);
