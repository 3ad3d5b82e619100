// msvcrt.dll's streams over the host's: a program's FILE pointers are
// msvcrt's own 32-byte records (stdin, stdout and stderr are _iob[0] to
// _iob[2], which MinGW-w64's headers reach through __iob_func or _iob),
// each standing for a host stream; printf's family formats as msvcrt does.
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>

#include "tools/runner/msvcrt_format.h"
#include "tools/runner/supplied_imports.h"

namespace {

// The program reaches _iob[1] and _iob[2] by adding 32 and 64 bytes to the array, so size and
// field order must stay as they are. The functions here keep only the descriptor in it; position
// and buffer live in the host stream.
struct MsvcrtFile {
  char* pointer;
  int count;
  char* base;
  int flags;
  int descriptor;
  int characterBuffer;
  int bufferSize;
  char* temporaryName;
};
// Three pointers and five ints make 8 times 4 bytes, which holds only where pointers are 32 bits
// wide.
static_assert(sizeof(MsvcrtFile) == 32, "msvcrt FILE");

// The three standard streams count among these, so a program can hold 512 - 3 = 509 files open at
// once.
constexpr int kMostFiles = 512;
constexpr int kStandardStreams = 3;

// msvcrt's buffering modes.
constexpr int kFullBuffering = 0x0000;
constexpr int kLineBuffering = 0x0040;
constexpr int kNoBuffering = 0x0004;

// records[i] and host[i] describe the same stream. From index 3 on, a null host marks a free slot;
// slots 0 to 2 keep a null host, since Host() finds those streams by their index.
struct Streams {
  MsvcrtFile records[kMostFiles];
  FILE* host[kMostFiles];
  Streams() : records(), host() {
    for (int i = 0; i < kStandardStreams; ++i) records[i].descriptor = i;
  }
};

Streams streams;

FILE* StandardStream(int index) { return index == 0 ? stdin : index == 1 ? stdout
                                                                         : stderr; }

// The host stream of a program's FILE pointer; null (errno EINVAL, as
// msvcrt's check of its arguments answers) for one that is not open.
FILE* Host(MsvcrtFile* file) {
  // The subtraction is unsigned, so a pointer below the array wraps to a huge offset and fails the
  // range check. An offset of 96 is record 3; 100 leaves a remainder of 4 and is refused, as it
  // points inside a record.
  const auto offset = reinterpret_cast<uintptr_t>(file) - reinterpret_cast<uintptr_t>(streams.records);
  const uintptr_t index = offset / sizeof(MsvcrtFile);
  if (file == nullptr || offset % sizeof(MsvcrtFile) != 0 || index >= kMostFiles) {
    errno = EINVAL;
    return nullptr;
  }
  if (index < kStandardStreams) return StandardStream(static_cast<int>(index));
  if (streams.host[index] == nullptr) errno = EINVAL;
  return streams.host[index];
}

// msvcrt's mode letters without the ones the host lacks: 't' (text, which
// is all a Linux stream is) and the hints c, n, S, R, T, D. An encoding
// ("ccs=") is refused.
bool HostMode(const char* mode, std::string* host) {
  if (mode == nullptr || std::strchr("rwa", mode[0]) == nullptr || std::strstr(mode, "ccs=") != nullptr) return false;
  for (const char* p = mode; *p != '\0'; ++p) {
    // Letters keep their order on the way through: "rt+" becomes "r+" and "wb" stays "wb". A
    // letter in neither list refuses the whole mode.
    if (std::strchr("rwa+bx", *p) != nullptr) {
      host->push_back(*p);
    } else if (std::strchr("tcnSRTD, ", *p) == nullptr) {
      return false;
    }
  }
  return true;
}

MsvcrtFile* Open(const char* path, const char* mode) {
  std::string hostMode;
  if (path == nullptr || !HostMode(mode, &hostMode)) {
    errno = EINVAL;
    return nullptr;
  }
  int index = kStandardStreams;
  while (index < kMostFiles && streams.host[index] != nullptr) ++index;
  // A full table is found before the host opens anything, so there is no stream to close again and
  // a mode with 'w' has not yet emptied the file.
  if (index == kMostFiles) {
    errno = EMFILE;
    return nullptr;
  }
  FILE* host = std::fopen(path, hostMode.c_str());
  if (host == nullptr) return nullptr;
  streams.host[index] = host;
  // A used slot may hold the last file's values, so the record starts from zeros again.
  streams.records[index] = MsvcrtFile{};
  streams.records[index].descriptor = fileno(host);
  return &streams.records[index];
}

// The standard streams stay open for the runner, flushed.
int Close(MsvcrtFile* file) {
  FILE* host = Host(file);
  if (host == nullptr) return EOF;
  const size_t index = static_cast<size_t>(file - streams.records);
  if (index < kStandardStreams) return std::fflush(host);
  // The slot is freed whatever fclose answers, because the host stream is gone even when its last
  // flush fails.
  streams.host[index] = nullptr;
  return std::fclose(host);
}

// The answer counts whole items, not bytes. A pointer Host() refuses gives 0, with errno EINVAL to
// tell it from the end of the file.
size_t Read(void* buffer, size_t size, size_t count, MsvcrtFile* file) {
  FILE* host = Host(file);
  return host != nullptr ? std::fread(buffer, size, count, host) : 0;
}

size_t Write(const void* data, size_t size, size_t count, MsvcrtFile* file) {
  FILE* host = Host(file);
  return host != nullptr ? std::fwrite(data, size, count, host) : 0;
}

int PutCharacter(int c, MsvcrtFile* file) {
  FILE* host = Host(file);
  return host != nullptr ? std::fputc(c, host) : EOF;
}

int GetCharacter(MsvcrtFile* file) {
  FILE* host = Host(file);
  return host != nullptr ? std::fgetc(host) : EOF;
}

int UngetCharacter(int c, MsvcrtFile* file) {
  FILE* host = Host(file);
  return host != nullptr ? std::ungetc(c, host) : EOF;
}

int PutString(const char* text, MsvcrtFile* file) {
  FILE* host = Host(file);
  return host != nullptr && text != nullptr ? std::fputs(text, host) : EOF;
}

char* GetString(char* buffer, int size, MsvcrtFile* file) {
  FILE* host = Host(file);
  return host != nullptr && buffer != nullptr ? std::fgets(buffer, size, host) : nullptr;
}

int Flush(MsvcrtFile* file) {
  // Null means every output stream of the host, and must be dealt with before Host(), which would
  // refuse it.
  if (file == nullptr) return std::fflush(nullptr);
  FILE* host = Host(file);
  return host != nullptr ? std::fflush(host) : EOF;
}

// The origins agree: SEEK_SET 0, SEEK_CUR 1, SEEK_END 2.
int Seek(MsvcrtFile* file, long offset, int origin) {
  FILE* host = Host(file);
  return host != nullptr ? std::fseek(host, offset, origin) : -1;
}

long Tell(MsvcrtFile* file) {
  FILE* host = Host(file);
  return host != nullptr ? std::ftell(host) : -1L;
}

void Rewind(MsvcrtFile* file) {
  if (FILE* host = Host(file)) std::rewind(host);
}

int EndOfFile(MsvcrtFile* file) {
  FILE* host = Host(file);
  return host != nullptr ? std::feof(host) : 0;
}

int Error(MsvcrtFile* file) {
  FILE* host = Host(file);
  return host != nullptr ? std::ferror(host) : 0;
}

void ClearError(MsvcrtFile* file) {
  if (FILE* host = Host(file)) std::clearerr(host);
}

int FileNumber(MsvcrtFile* file) {
  FILE* host = Host(file);
  return host != nullptr ? fileno(host) : -1;
}

int SetBuffer(MsvcrtFile* file, char* buffer, int mode, size_t size) {
  FILE* host = Host(file);
  // msvcrt's numbers are not the host's, so each is mapped by name: 0x0040 becomes _IOLBF. A value
  // outside the three gives -1, which the check below refuses.
  const int hostMode = mode == kFullBuffering ? _IOFBF : mode == kLineBuffering ? _IOLBF
                                                     : mode == kNoBuffering     ? _IONBF
                                                                                : -1;
  if (host == nullptr || hostMode < 0) {
    errno = EINVAL;
    return -1;
  }
  return std::setvbuf(host, buffer, hostMode, size);
}

// No FILE pointer comes in here, so these go straight to the host's stdin and stdout, without
// Host().
int PutStandard(int c) { return std::putchar(c); }
int GetStandard() { return std::getchar(); }
int PutLine(const char* text) { return text != nullptr ? std::puts(text) : EOF; }
void PrintError(const char* text) { std::perror(text); }
int Remove(const char* path) { return std::remove(path); }
int Rename(const char* from, const char* to) { return std::rename(from, to); }

MsvcrtFile* StandardStreams() { return streams.records; }

// --- Formatted output ----------------------------------------------------------

// The text, or false (errno EINVAL, and a word on stderr) for a format the
// runner refuses.
bool Format(const char* format, va_list args, std::string* text) {
  if (format == nullptr) {
    errno = EINVAL;
    return false;
  }
  if (FormatMsvcrt(format, args, text)) return true;
  // The program's own output goes out first, so the message appears after what was printed before
  // it.
  std::fflush(stdout);
  std::fputs("flatgdi-run: a printf format of the program holds %n, which is refused\n", stderr);
  errno = EINVAL;
  return false;
}

// The text is built whole before anything is written, so a refused format leaves no partial
// output. A null host, as Host() gives for a bad pointer, ends in -1 with errno already set; a
// short write is -1 too.
int WriteFormatted(FILE* host, const char* format, va_list args) {
  std::string text;
  if (host == nullptr || !Format(format, args, &text)) return -1;
  return std::fwrite(text.data(), 1, text.size(), host) == text.size() ? static_cast<int>(text.size()) : -1;
}

int PrintV(const char* format, va_list args) { return WriteFormatted(stdout, format, args); }

int Print(const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = PrintV(format, args);
  va_end(args);
  return n;
}

int FilePrintV(MsvcrtFile* file, const char* format, va_list args) { return WriteFormatted(Host(file), format, args); }

int FilePrint(MsvcrtFile* file, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = FilePrintV(file, format, args);
  va_end(args);
  return n;
}

// No size comes in, so the buffer must have room for the text and its zero. It is written only
// once formatting is done, so an argument may point into it: "%s!" over "ab" in the same buffer
// gives "ab!" and 3.
int StringPrintV(char* buffer, const char* format, va_list args) {
  std::string text;
  if (buffer == nullptr || !Format(format, args, &text)) return -1;
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<int>(text.size());
}

int StringPrint(char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = StringPrintV(buffer, format, args);
  va_end(args);
  return n;
}

// msvcrt's _snprintf: the text and its zero when they fit, the text alone
// when only it fits, else as much as fits with no zero and -1.
int BoundedPrintV(char* buffer, size_t size, const char* format, va_list args) {
  std::string text;
  if ((buffer == nullptr && size != 0) || !Format(format, args, &text)) return -1;
  // With size 4, "abc" is stored with its zero and gives 3, "abcd" fills the buffer without a zero
  // and gives 4, and "abcde" stores "abcd" and gives -1.
  if (text.size() > size) {
    std::memcpy(buffer, text.data(), size);
    return -1;
  }
  std::memcpy(buffer, text.data(), text.size());
  if (text.size() < size) buffer[text.size()] = '\0';
  return static_cast<int>(text.size());
}

int BoundedPrint(char* buffer, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int n = BoundedPrintV(buffer, size, format, args);
  va_end(args);
  return n;
}

// The length leaves out the closing zero, so a buffer for StringPrintV() needs one byte more than
// this answers.
int CountPrintV(const char* format, va_list args) {
  std::string text;
  return Format(format, args, &text) ? static_cast<int>(text.size()) : -1;
}

// Deduces each function's own type, so one cast serves every signature in the table; the compiler
// then no longer checks that a signature suits its name.
template <class F>
void* Address(F* function) {
  return reinterpret_cast<void*>(function);
}

}  // namespace

// putc and getc share the functions of fputc and fgetc. _iob is the one entry that is data: it
// gives the address of the records themselves, the same that __iob_func returns, so both ways of
// reaching stdin meet at records[0].
const std::vector<SuppliedImport> kMsvcrtStdioSupplied = {
    {"_iob", streams.records},
    {"__iob_func", Address(&StandardStreams)},
    {"fopen", Address(&Open)},
    {"fclose", Address(&Close)},
    {"fread", Address(&Read)},
    {"fwrite", Address(&Write)},
    {"fputc", Address(&PutCharacter)},
    {"putc", Address(&PutCharacter)},
    {"fgetc", Address(&GetCharacter)},
    {"getc", Address(&GetCharacter)},
    {"ungetc", Address(&UngetCharacter)},
    {"fputs", Address(&PutString)},
    {"fgets", Address(&GetString)},
    {"fflush", Address(&Flush)},
    {"fseek", Address(&Seek)},
    {"ftell", Address(&Tell)},
    {"rewind", Address(&Rewind)},
    {"feof", Address(&EndOfFile)},
    {"ferror", Address(&Error)},
    {"clearerr", Address(&ClearError)},
    {"_fileno", Address(&FileNumber)},
    {"setvbuf", Address(&SetBuffer)},
    {"putchar", Address(&PutStandard)},
    {"getchar", Address(&GetStandard)},
    {"puts", Address(&PutLine)},
    {"perror", Address(&PrintError)},
    {"remove", Address(&Remove)},
    {"rename", Address(&Rename)},
    {"printf", Address(&Print)},
    {"vprintf", Address(&PrintV)},
    {"fprintf", Address(&FilePrint)},
    {"vfprintf", Address(&FilePrintV)},
    {"sprintf", Address(&StringPrint)},
    {"vsprintf", Address(&StringPrintV)},
    {"_snprintf", Address(&BoundedPrint)},
    {"_vsnprintf", Address(&BoundedPrintV)},
    {"_vscprintf", Address(&CountPrintV)},
};
