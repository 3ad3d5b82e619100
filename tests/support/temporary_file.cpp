/*
 * Creates uniquely named files and folders from a template that mkstemp or mkdtemp fills in. An
 * empty path is the sign of failure for both.
 */
#include "tests/support/temporary_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>

namespace {

std::vector<char> Pattern(const std::string& stem) {
  const std::string pattern = ::testing::TempDir() + stem + "-XXXXXX";
  // The copy includes the closing null, since the calls rewrite the X's in place and need a
  // writable C string.
  return std::vector<char>(pattern.c_str(), pattern.c_str() + pattern.size() + 1);
}

}  // namespace

TempFile::TempFile(const std::vector<uint8_t>& bytes) {
  std::vector<char> path = Pattern("flatgdi-file");
  const int fd = mkstemp(path.data());
  if (fd < 0) return;
  const ssize_t written = write(fd, bytes.data(), bytes.size());
  close(fd);
  if (written == static_cast<ssize_t>(bytes.size())) {
    path_ = path.data();
  } else {
    // A short write leaves no partial file behind, and path_ stays empty, so the destructor has
    // nothing to remove.
    unlink(path.data());
  }
}

TempFile::~TempFile() {
  if (!path_.empty()) unlink(path_.c_str());
}

std::string NewTemporaryFolder(const std::string& stem) {
  std::vector<char> path = Pattern(stem);
  return mkdtemp(path.data()) != nullptr ? std::string(path.data()) : std::string();
}
