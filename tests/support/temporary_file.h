// Files and folders for tests in the test framework's temporary folder, each
// under a fresh name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The bytes written to a fresh file, removed again when the object goes.
class TempFile {
 public:
  explicit TempFile(const std::vector<uint8_t>& bytes);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;
  // Empty when the file could not be written.
  const char* path() const { return path_.c_str(); }

 private:
  std::string path_;
};

// A fresh, empty folder whose name starts with `stem`; empty when none can
// be made.
std::string NewTemporaryFolder(const std::string& stem);
