#include "tools/mkfon/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

std::string Reason(int error) { return std::strerror(error); }

// "out.fon" gives ".", "/out.fon" gives "/" and "a/out.fon" gives "a".
std::string FolderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// What a path names that is not a regular file.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISLNK(mode)) return "a symbolic link";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "not a regular file";
}

// Why `path` may not be replaced, or "" when it names a regular file or
// nothing. `mode` takes the permissions of a file there.
std::string ReplaceableTarget(const std::string& path, mode_t* mode) {
  struct stat target;
  if (lstat(path.c_str(), &target) != 0) {
    return errno == ENOENT ? "" : path + ": " + Reason(errno);
  }
  if (S_ISREG(target.st_mode)) {
    *mode = target.st_mode & 07777;
    return "";
  }
  return path + ": is " + std::string(KindOf(target.st_mode)) + "; only a regular file is replaced";
}

bool WriteAll(int fd, const Bytes& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
    if (wrote < 0 && errno == EINTR) continue;
    // A write of zero bytes sets no errno, so one is supplied for the caller's message.
    if (wrote == 0) errno = EIO;
    if (wrote <= 0) return false;
    done += static_cast<size_t>(wrote);
  }
  return true;
}

// The mask can only be read by setting it, hence the second call to put it back. A mask of 022
// gives 0644.
mode_t NewFileMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666 & ~mask;
}

}  // namespace

bool WriteOutputFile(const std::string& path, const Bytes& bytes, std::string* error) {
  mode_t mode = NewFileMode();
  *error = ReplaceableTarget(path, &mode);
  if (!error->empty()) return false;

  const std::string folder = FolderOf(path);
  const std::string name = path.substr(path.find_last_of('/') + 1);
  // The same folder keeps both names on one file system, which rename requires.
  std::string temporary = folder + "/." + name + ".XXXXXX";
  std::vector<char> pattern(temporary.begin(), temporary.end());
  pattern.push_back('\0');
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    *error = path + ": cannot make a file in " + folder + ": " + Reason(errno);
    return false;
  }
  temporary = pattern.data();
  // mkstemp creates the file for its owner alone, so fchmod sets the wanted mode. The chain stops
  // at the first failure, leaving that call's errno for the next line.
  bool written = WriteAll(fd, bytes) && fchmod(fd, mode) == 0 && fsync(fd) == 0;
  int reason = written ? 0 : errno;
  // Closing happens in either case, but its error counts only if nothing failed earlier, so the
  // first reason is the one reported.
  if (close(fd) != 0 && written) {
    written = false;
    reason = errno;
  }
  if (!written) {
    *error = path + ": cannot write: " + Reason(reason);
    unlink(temporary.c_str());
    return false;
  }
  if (rename(temporary.c_str(), path.c_str()) != 0) {
    *error = path + ": cannot put the new file in its place: " + Reason(errno);
    unlink(temporary.c_str());
    return false;
  }
  return true;
}
