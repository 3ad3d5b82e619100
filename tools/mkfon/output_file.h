// Writing the finished font file without harming what the path names.
#pragma once

#include <string>

#include "tools/mkfon/fnt_builder.h"

// Writes `bytes` to a new file in the folder of `path` and renames it to
// `path`, which may name a regular file (replaced, its permissions kept)
// or nothing; anything else there is left alone. On failure nothing is
// left behind and `error` says what failed, naming the path and the
// system's reason.
bool WriteOutputFile(const std::string& path, const Bytes& bytes, std::string* error);
