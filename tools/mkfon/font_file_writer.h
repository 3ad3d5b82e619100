// The font resource file: an MZ stub, then a 16-bit Windows executable
// header whose resource table lists the font directory first, then the
// fonts.
#pragma once

#include <string>
#include <vector>

#include "tools/mkfon/fnt_builder.h"

// A file holding the directory and the fonts; `module` names the module
// in its resident-name table and `description` goes into the
// non-resident one.
Bytes BuildFontFile(const Bytes& directory, const std::vector<Bytes>& fonts,
                    const std::string& module, const std::string& description);
