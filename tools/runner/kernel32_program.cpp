// The KERNEL32 functions the runner supplies to a Win32 program: what
// MinGW-w64's start-up code and C runtime support call, the usual console
// calls, and the host platform's own KERNEL32 set that GDI32.DLL uses. The
// program runs on one thread, which it cannot add to (no CreateThread).
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/host/host_control.h"
#include "platform/kernel32.h"
#include "tools/peloader/pe_layout.h"
#include "tools/runner/code_page.h"
#include "tools/runner/supplied_imports.h"
#include "tools/runner/win32_process.h"

namespace {

// These go to the host platform's SetLastError, which the program also imports along with
// GetLastError, so both sides share one last-error value.
constexpr DWORD kErrorInvalidHandle = 6;
constexpr DWORD kErrorInvalidParameter = 87;
constexpr DWORD kErrorInsufficientBuffer = 122;
constexpr DWORD kErrorModNotFound = 126;
constexpr DWORD kErrorProcNotFound = 127;
constexpr DWORD kErrorEnvvarNotFound = 203;
constexpr DWORD kErrorInvalidAddress = 487;
constexpr DWORD kErrorNoUnicodeTranslation = 1113;

constexpr DWORD kMbErrInvalidChars = 0x8;
constexpr DWORD kTlsOutOfIndexes = 0xFFFFFFFF;
// TlsAlloc hands out indexes 0 to 63 and then fails.
constexpr uint32_t kTlsSlots = 64;

// HostProtection matches these as whole values, so a protection with any further bit set is
// refused.
constexpr DWORD kPageNoAccess = 0x01;
constexpr DWORD kPageReadOnly = 0x02;
constexpr DWORD kPageReadWrite = 0x04;
constexpr DWORD kPageWriteCopy = 0x08;
constexpr DWORD kPageExecute = 0x10;
constexpr DWORD kPageExecuteRead = 0x20;
constexpr DWORD kPageExecuteReadWrite = 0x40;
constexpr DWORD kPageExecuteWriteCopy = 0x80;
constexpr DWORD kMemCommit = 0x1000;
constexpr DWORD kMemImage = 0x1000000;

// The program allocates this record itself, so its size and field order must stay those of 32-bit
// Windows; a larger one would write past the program's memory.
struct CriticalSection {
  void* debugInfo;
  LONG lockCount;
  LONG recursionCount;
  HANDLE owningThread;
  HANDLE lockSemaphore;
  DWORD spinCount;
};
static_assert(sizeof(CriticalSection) == 24, "CRITICAL_SECTION");

// Filled in a buffer the program provides. VirtualQuery refuses a buffer smaller than these 28
// bytes.
struct MemoryBasicInformation {
  void* baseAddress;
  void* allocationBase;
  DWORD allocationProtect;
  SIZE_T regionSize;
  DWORD state;
  DWORD protect;
  DWORD type;
};
static_assert(sizeof(MemoryBasicInformation) == 28, "MEMORY_BASIC_INFORMATION");

struct StartupInfo {
  DWORD cb;
  uint8_t rest[64];
};
static_assert(sizeof(StartupInfo) == 68, "STARTUPINFOA");

struct LargeInteger {
  DWORD low;
  LONG high;
};

struct FileTime {
  DWORD low;
  DWORD high;
};

typedef LONG(WINAPI* ExceptionFilter)(void* exceptionPointers);
// Kept only so that the next SetUnhandledExceptionFilter can return it.
ExceptionFilter exceptionFilter = nullptr;

// One plain array is enough for thread-local values because the program has a single thread. A
// value means something only while its tlsTaken entry is true.
LPVOID tlsValues[kTlsSlots];
bool tlsTaken[kTlsSlots];

uint32_t PageBytes() { return static_cast<uint32_t>(sysconf(_SC_PAGESIZE)); }

// The same number GetCurrentThreadId returns, so a section's owner can be compared with it.
HANDLE CurrentThreadToken() { return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(gettid())); }

// --- Processes and threads --------------------------------------------------

void WINAPI ExitProcess(UINT status) { EndProgram(status); }

// Fixed pseudo-handles, as on Windows: they need no closing and name whatever process or thread
// uses them.
HANDLE WINAPI GetCurrentProcess() { return reinterpret_cast<HANDLE>(-1); }
HANDLE WINAPI GetCurrentThread() { return reinterpret_cast<HANDLE>(-2); }
DWORD WINAPI GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }
DWORD WINAPI GetCurrentThreadId() { return static_cast<DWORD>(gettid()); }

void WINAPI Sleep(DWORD milliseconds) {
  // 1500 ms becomes 1 s and 500000000 ns. The remainder is at most 999 ms, so the product fits a
  // 32-bit long.
  timespec wait{static_cast<time_t>(milliseconds / 1000), static_cast<long>(milliseconds % 1000) * 1000000L};
  // A signal ends nanosleep early and leaves the remaining time in wait, so the loop sleeps only
  // what is left.
  while (nanosleep(&wait, &wait) != 0) {
  }
}

LPSTR WINAPI GetCommandLineA() { return ProgramCommandLine(); }
LPWSTR WINAPI GetCommandLineW() { return reinterpret_cast<LPWSTR>(ProgramWideCommandLine()); }

// The narrow and the wide records have the same size; the runner fills in
// nothing but that.
void WINAPI GetStartupInfoA(StartupInfo* info) {
  std::memset(info, 0, sizeof(*info));
  info->cb = sizeof(*info);
}

ExceptionFilter WINAPI SetUnhandledExceptionFilter(ExceptionFilter filter) {
  const ExceptionFilter previous = exceptionFilter;
  exceptionFilter = filter;
  return previous;
}

DWORD WINAPI GetEnvironmentVariableA(LPCSTR name, LPSTR buffer, DWORD size) {
  // A null name is kept away from getenv and reported as a variable that was not found.
  const char* value = name != nullptr ? std::getenv(name) : nullptr;
  if (value == nullptr) {
    SetLastError(kErrorEnvvarNotFound);
    return 0;
  }
  const DWORD length = static_cast<DWORD>(std::strlen(value));
  // The two results count differently: a buffer too small gets nothing and the size needed with
  // the zero, a success gives the length without it. For the value "abc", size 3 returns 4 and
  // size 4 returns 3.
  if (buffer == nullptr || length >= size) return length + 1;
  std::memcpy(buffer, value, length + 1);
  return length;
}

// --- Time ----------------------------------------------------------------------

uint64_t Nanoseconds(clockid_t clock) {
  timespec now;
  clock_gettime(clock, &now);
  // The seconds are widened before multiplying; in 32 bits the product would overflow after four
  // seconds.
  return static_cast<uint64_t>(now.tv_sec) * 1000000000u + static_cast<uint64_t>(now.tv_nsec);
}

// The cast keeps the low 32 bits, so the count wraps to 0 after about 49.7 days of the monotonic
// clock. Differences between two readings survive one wrap in unsigned arithmetic.
DWORD WINAPI GetTickCount() { return static_cast<DWORD>(Nanoseconds(CLOCK_MONOTONIC) / 1000000u); }

BOOL WINAPI QueryPerformanceCounter(LargeInteger* count) {
  // Dividing nanoseconds by 100 must agree with the 10000000 per second that
  // QueryPerformanceFrequency reports; change both or neither. The high half matters soon, as the
  // low one wraps after about 429 seconds.
  const uint64_t value = Nanoseconds(CLOCK_MONOTONIC) / 100u;
  *count = {static_cast<DWORD>(value), static_cast<LONG>(value >> 32)};
  return TRUE;
}

// The counter counts in 100 ns units, as Windows' does on most machines.
BOOL WINAPI QueryPerformanceFrequency(LargeInteger* frequency) {
  *frequency = {10000000, 0};
  return TRUE;
}

// 100 ns units since 1601, which lies 11644473600 seconds before 1970.
void WINAPI GetSystemTimeAsFileTime(FileTime* time) {
  // The offset is 11644473600 s times 10000000 units per second. It uses the real-time clock, so
  // unlike the counters above it follows changes to the system time.
  const uint64_t value = Nanoseconds(CLOCK_REALTIME) / 100u + 116444736000000000ull;
  *time = {static_cast<DWORD>(value), static_cast<DWORD>(value >> 32)};
}

// --- Console -------------------------------------------------------------------

// The standard handles are the host's file descriptors 0 to 2, as tokens.
HANDLE StandardHandle(int descriptor) { return reinterpret_cast<HANDLE>(static_cast<uintptr_t>(descriptor * 4 + 3)); }

HANDLE WINAPI GetStdHandle(DWORD which) {
  const int32_t id = static_cast<int32_t>(which);
  // Only -10, -11 and -12 are known; they become descriptors 0, 1 and 2, whose tokens are 3, 7 and
  // 11. None of these is null or -1, which callers take for failure.
  if (id < -12 || id > -10) {
    SetLastError(kErrorInvalidHandle);
    return reinterpret_cast<HANDLE>(-1);
  }
  return StandardHandle(-10 - id);
}

BOOL WINAPI WriteFile(HANDLE file, LPCVOID data, DWORD bytes, DWORD* written, void* overlapped) {
  int descriptor = -1;
  // The search covers only 1 and 2, so the token for standard input is refused as an invalid
  // handle, like any unknown one.
  for (int d = 1; d <= 2; ++d) descriptor = file == StandardHandle(d) ? d : descriptor;
  if (descriptor < 0 || overlapped != nullptr) {
    SetLastError(descriptor < 0 ? kErrorInvalidHandle : kErrorInvalidParameter);
    return FALSE;
  }
  // What the C runtime holds for the same stream goes first.
  std::fflush(descriptor == 1 ? stdout : stderr);
  DWORD done = 0;
  // write may take fewer bytes than asked, for instance on a pipe, so it is repeated from where it
  // stopped.
  while (done < bytes) {
    const ssize_t n = write(descriptor, static_cast<const uint8_t*>(data) + done, bytes - done);
    if (n <= 0) break;
    done += static_cast<DWORD>(n);
  }
  // The count is stored for a short write too, so the caller can see how much went out before
  // FALSE.
  if (written != nullptr) *written = done;
  return done == bytes;
}

// --- Modules -------------------------------------------------------------------

std::string NarrowName(LPCWSTR name) {
  // The name must be non-null and end with a zero; the callers deal with null before they get
  // here. Characters that code page 1252 lacks become '?'.
  size_t length = 0;
  while (name[length] != 0) ++length;
  bool lossy = false;
  return EncodeNarrow(kAnsiCodePage, reinterpret_cast<const char16_t*>(name), length, '?', &lossy);
}

HMODULE WINAPI GetModuleHandleA(LPCSTR name) {
  // A null name is passed on as it is; GetProcAddress and GetModuleFileNameA use the same
  // ModuleNamed(nullptr) for a null handle.
  const Win32Module* module = ModuleNamed(name);
  if (module == nullptr) SetLastError(kErrorModNotFound);
  return module != nullptr ? module->handle : nullptr;
}

HMODULE WINAPI GetModuleHandleW(LPCWSTR name) {
  // The temporary string lives until the whole call has returned, so its c_str() stays valid
  // throughout the lookup.
  return name == nullptr ? GetModuleHandleA(nullptr) : GetModuleHandleA(NarrowName(name).c_str());
}

// Only the modules the program already has can be loaded: the runner maps
// no other DLL.
HMODULE WINAPI LoadLibraryA(LPCSTR name) {
  // Null has to be refused here, since GetModuleHandleA accepts it as a request.
  if (name == nullptr) {
    SetLastError(kErrorInvalidParameter);
    return nullptr;
  }
  return GetModuleHandleA(name);
}

HMODULE WINAPI LoadLibraryW(LPCWSTR name) {
  if (name == nullptr) {
    SetLastError(kErrorInvalidParameter);
    return nullptr;
  }
  return GetModuleHandleA(NarrowName(name).c_str());
}

BOOL WINAPI FreeLibrary(HMODULE module) {
  // Nothing is counted or unmapped: a known handle stays valid after any number of calls, and
  // LoadLibrary takes no reference to balance.
  if (ModuleWithHandle(module) != nullptr) return TRUE;
  SetLastError(kErrorInvalidHandle);
  return FALSE;
}

FARPROC WINAPI GetProcAddress(HMODULE handle, LPCSTR name) {
  const Win32Module* module = handle == nullptr ? ModuleNamed(nullptr) : ModuleWithHandle(handle);
  if (module == nullptr) {
    SetLastError(kErrorInvalidHandle);
    return nullptr;
  }
  // A name below 0x10000 is an ordinal, which no module here is looked up by.
  void* address = reinterpret_cast<uintptr_t>(name) >= 0x10000 && module->find ? module->find(name) : nullptr;
  // An ordinal, a module without a find function and an unknown name all end in this one error.
  if (address == nullptr) SetLastError(kErrorProcNotFound);
  return reinterpret_cast<FARPROC>(address);
}

DWORD WINAPI GetModuleFileNameA(HMODULE handle, LPSTR buffer, DWORD size) {
  const Win32Module* module = handle == nullptr ? ModuleNamed(nullptr) : ModuleWithHandle(handle);
  if (module == nullptr) {
    SetLastError(kErrorModNotFound);
    return 0;
  }
  if (size == 0) {
    SetLastError(kErrorInsufficientBuffer);
    return 0;
  }
  const DWORD length = static_cast<DWORD>(module->path.size());
  // One byte is kept for the zero. A path of 10 characters with size 11 is copied whole and
  // returns 10; with size 10, nine characters and the zero are stored and the result is 10 again,
  // so only the last error tells the two apart.
  const DWORD copied = length < size ? length : size - 1;
  std::memcpy(buffer, module->path.data(), copied);
  buffer[copied] = '\0';
  if (copied < length) {
    SetLastError(kErrorInsufficientBuffer);
    return size;
  }
  return length;
}

// --- Synchronization (one thread) -----------------------------------------------

void WINAPI InitializeCriticalSection(CriticalSection* section) {
  std::memset(section, 0, sizeof(*section));
  // -1 means free: the first entry brings lockCount to 0 and recursionCount to 1, and each nested
  // entry adds one to both.
  section->lockCount = -1;
}

BOOL WINAPI InitializeCriticalSectionAndSpinCount(CriticalSection* section, DWORD spinCount) {
  InitializeCriticalSection(section);
  section->spinCount = spinCount;
  return TRUE;
}

void WINAPI DeleteCriticalSection(CriticalSection* section) { std::memset(section, 0, sizeof(*section)); }

// There is no waiting, because no second thread could hold the section. The fields are kept up to
// date all the same, since they lie in the program's own memory.
void WINAPI EnterCriticalSection(CriticalSection* section) {
  ++section->lockCount;
  ++section->recursionCount;
  section->owningThread = CurrentThreadToken();
}

BOOL WINAPI TryEnterCriticalSection(CriticalSection* section) {
  // With one thread an attempt cannot find the section held by another, so it succeeds every time.
  EnterCriticalSection(section);
  return TRUE;
}

void WINAPI LeaveCriticalSection(CriticalSection* section) {
  // A leave without a matching enter changes nothing, which keeps the counts from falling below
  // their free state.
  if (section->recursionCount <= 0) return;
  --section->lockCount;
  if (--section->recursionCount == 0) section->owningThread = nullptr;
}

DWORD WINAPI TlsAlloc() {
  for (uint32_t i = 0; i < kTlsSlots; ++i) {
    if (!tlsTaken[i]) {
      tlsTaken[i] = true;
      // Cleared on allocation, because TlsFree leaves the old value in place and a reused index
      // must start as null.
      tlsValues[i] = nullptr;
      return i;
    }
  }
  return kTlsOutOfIndexes;
}

// Sets the last error itself when it says no, so callers only have to return their failure value.
bool TlsIndexTaken(DWORD index) {
  if (index < kTlsSlots && tlsTaken[index]) return true;
  SetLastError(kErrorInvalidParameter);
  return false;
}

BOOL WINAPI TlsFree(DWORD index) {
  if (!TlsIndexTaken(index)) return FALSE;
  tlsTaken[index] = false;
  return TRUE;
}

LPVOID WINAPI TlsGetValue(DWORD index) {
  if (!TlsIndexTaken(index)) return nullptr;
  // Null can be a stored value as well as a failure; clearing the last error lets the caller tell
  // them apart.
  SetLastError(0);
  return tlsValues[index];
}

BOOL WINAPI TlsSetValue(DWORD index, LPVOID value) {
  if (!TlsIndexTaken(index)) return FALSE;
  tlsValues[index] = value;
  return TRUE;
}

// --- Memory of the mapped images -----------------------------------------------

DWORD SectionProtection(uint32_t characteristics) {
  const bool write = (characteristics & pe::kSectionWrite) != 0;
  // Execute is tested first, and read access comes with it or with write whether or not the read
  // bit is set. 0x60000000 gives kPageExecuteRead, 0xC0000000 gives kPageReadWrite, and a section
  // with none of the three bits gives kPageNoAccess.
  if ((characteristics & pe::kSectionExecute) != 0) return write ? kPageExecuteReadWrite : kPageExecuteRead;
  if (write) return kPageReadWrite;
  return (characteristics & pe::kSectionRead) != 0 ? kPageReadOnly : kPageNoAccess;
}

// The host protection for a Win32 one, or -1 for a value not listed. Execute alone also grants
// reading, and the write-copy kinds become ordinary writable pages.
int HostProtection(DWORD protect) {
  switch (protect) {
    case kPageNoAccess: return PROT_NONE;
    case kPageReadOnly: return PROT_READ;
    case kPageReadWrite:
    case kPageWriteCopy: return PROT_READ | PROT_WRITE;
    case kPageExecute:
    case kPageExecuteRead: return PROT_READ | PROT_EXEC;
    case kPageExecuteReadWrite:
    case kPageExecuteWriteCopy: return PROT_READ | PROT_WRITE | PROT_EXEC;
    default: return -1;
  }
}

// The protection of each page of an image, as the loader set it and
// VirtualProtect changed it since: the headers read-only, each section as
// its characteristics say, everything read-write-execute in an image whose
// sections are not page-aligned (which the loader maps so).
std::vector<DWORD>& PageProtections(const PeImage& image) {
  // Built at the first question about an image and kept for the life of the process under the
  // image's address. Elements of a std::map do not move, so a returned reference stays valid when
  // other images are added.
  static std::map<const PeImage*, std::vector<DWORD>> protections;
  auto found = protections.find(&image);
  if (found != protections.end()) return found->second;
  const uint32_t page = PageBytes();
  // Rounded up so that a partial last page has an entry: with 4096-byte pages, 0x5001 bytes take
  // 6.
  std::vector<DWORD> pages((image.Size() + page - 1) / page, kPageReadOnly);
  bool aligned = true;
  // A single section off a page boundary is enough to treat the whole image as unaligned.
  for (const PeSection& section : image.Sections()) aligned &= section.rva % page == 0;
  for (const PeSection& section : image.Sections()) {
    const DWORD protect = aligned ? SectionProtection(section.characteristics) : kPageExecuteReadWrite;
    // The end is rounded up as well: a section at 0x2000 of 0x1200 bytes covers pages 2 and 3. The
    // second condition keeps a section that reaches beyond the image's size inside the vector.
    for (uint32_t p = section.rva / page; p < (section.rva + section.size + page - 1) / page && p < pages.size(); ++p) {
      pages[p] = protect;
    }
  }
  // The loop above reached only the sections; this also covers the headers and any gaps between
  // sections.
  if (!aligned) pages.assign(pages.size(), kPageExecuteReadWrite);
  return protections.emplace(&image, std::move(pages)).first->second;
}

// Answers only for addresses inside a mapped image; the heap and the stack give
// kErrorInvalidAddress.
SIZE_T WINAPI VirtualQuery(LPCVOID address, MemoryBasicInformation* info, SIZE_T length) {
  const PeImage* image = ImageHolding(address);
  if (image == nullptr || info == nullptr || length < sizeof(*info)) {
    SetLastError(image == nullptr ? kErrorInvalidAddress : kErrorInvalidParameter);
    return 0;
  }
  const uint32_t page = PageBytes();
  const std::vector<DWORD>& pages = PageProtections(*image);
  const uint32_t first = static_cast<uint32_t>(static_cast<const uint8_t*>(address) - image->Base()) / page;
  // The region runs forward from the queried page and does not look back. With 4096-byte pages
  // protected R, RX, RX, RW, a query in page 1 reports 0x2000 bytes, and one in page 2 reports
  // 0x1000.
  uint32_t end = first + 1;
  while (end < pages.size() && pages[end] == pages[first]) ++end;
  info->baseAddress = image->Base() + first * page;
  info->allocationBase = image->Base();
  // The same for every image, whatever its sections say; the current protection is in protect.
  info->allocationProtect = kPageExecuteWriteCopy;
  info->regionSize = (end - first) * page;
  info->state = kMemCommit;
  info->protect = pages[first];
  info->type = kMemImage;
  return sizeof(*info);
}

BOOL WINAPI VirtualProtect(LPVOID address, SIZE_T bytes, DWORD protect, DWORD* oldProtect) {
  const PeImage* image = ImageHolding(address);
  const auto* start = static_cast<uint8_t*>(address);
  // The last byte is tested, not the one after it, so a range that ends exactly at the image's end
  // is accepted. Zero bytes are refused first, because the last byte would then lie before start.
  if (image == nullptr || bytes == 0 || !image->Contains(start + bytes - 1) || oldProtect == nullptr) {
    SetLastError(image == nullptr ? kErrorInvalidAddress : kErrorInvalidParameter);
    return FALSE;
  }
  const int host = HostProtection(protect);
  const uint32_t page = PageBytes();
  // Whole pages change, not just the bytes named: with 4096-byte pages, 8 bytes at offset 0xFFC
  // touch pages 0 and 1, and both get the new protection.
  const uint32_t first = static_cast<uint32_t>(start - image->Base()) / page;
  const uint32_t last = static_cast<uint32_t>(start + bytes - 1 - image->Base()) / page;
  // The system call comes before the record, so a refused change leaves PageProtections as it was
  // and VirtualQuery keeps reporting what is in force.
  if (host < 0 || mprotect(image->Base() + first * page, (last - first + 1) * page, host) != 0) {
    SetLastError(kErrorInvalidParameter);
    return FALSE;
  }
  std::vector<DWORD>& pages = PageProtections(*image);
  *oldProtect = pages[first];
  // Both ends were checked to lie in the image, so p stays within the vector. *oldProtect holds
  // the first page's protection only, even if later pages differed.
  for (uint32_t p = first; p <= last; ++p) pages[p] = protect;
  return TRUE;
}

// --- Code pages ----------------------------------------------------------------

UINT WINAPI GetACP() { return kAnsiCodePage; }

// No code page the runner knows has lead bytes.
BOOL WINAPI IsDBCSLeadByteEx(UINT, BYTE) { return FALSE; }
BOOL WINAPI IsDBCSLeadByte(BYTE) { return FALSE; }

// Where a conversion's input ends: a length of -1 takes the text with its
// terminating zero.
template <class Char>
size_t InputLength(const Char* text, int length) {
  // A given length is taken as it is: zeros inside count as text, and none is added at the end.
  // For "ab", a length of -1 gives 3 and a length of 2 gives 2.
  if (length >= 0) return static_cast<size_t>(length);
  size_t n = 0;
  while (text[n] != 0) ++n;
  return n + 1;
}

// Hands over a finished conversion. Size 0 asks only for the length needed and leaves the buffer
// alone; a buffer too small gets nothing and 0 is returned. Sizes count characters, not bytes, and
// no zero is added beyond one converted from the input. Out and Char must be equally wide, as the
// bytes are copied unchanged.
template <class Out, class Char>
int Deliver(const std::basic_string<Out>& converted, Char* buffer, int size) {
  if (size == 0) return static_cast<int>(converted.size());
  if (converted.size() > static_cast<size_t>(size)) {
    SetLastError(kErrorInsufficientBuffer);
    return 0;
  }
  std::memcpy(buffer, converted.data(), converted.size() * sizeof(Out));
  return static_cast<int>(converted.size());
}

int WINAPI MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR text, int length, LPWSTR buffer, int size) {
  const uint32_t known = KnownCodePage(codePage);
  // A length of 0 is an error, which leaves the result 0 free to mean failure. A null buffer is
  // allowed only together with size 0.
  if (known == 0 || text == nullptr || length == 0 || length < -1 || size < 0 || (size > 0 && buffer == nullptr)) {
    SetLastError(kErrorInvalidParameter);
    return 0;
  }
  bool malformed = false;
  const std::u16string wide = DecodeNarrow(known, text, InputLength(text, length), &malformed);
  // Without the flag, malformed UTF-8 is still converted, with U+FFFD in place of the bad bytes.
  if (malformed && (flags & kMbErrInvalidChars) != 0) {
    SetLastError(kErrorNoUnicodeTranslation);
    return 0;
  }
  return Deliver(wide, buffer, size);
}

int WINAPI WideCharToMultiByte(UINT codePage, DWORD, LPCWSTR text, int length, LPSTR buffer, int size,
                               LPCSTR defaultChar, BOOL* usedDefault) {
  const uint32_t known = KnownCodePage(codePage);
  const bool utf8 = known == kUtf8CodePage;
  // UTF-8 takes neither a default character nor a request to report its use, so passing either one
  // fails the call.
  if (known == 0 || text == nullptr || length == 0 || length < -1 || size < 0 || (size > 0 && buffer == nullptr) ||
      (utf8 && (defaultChar != nullptr || usedDefault != nullptr))) {
    SetLastError(kErrorInvalidParameter);
    return 0;
  }
  bool lossy = false;
  const std::string narrow = EncodeNarrow(known, reinterpret_cast<const char16_t*>(text), InputLength(text, length),
                                          defaultChar != nullptr ? *defaultChar : '?', &lossy);
  // Stored before delivery, so a call that only asks for the length also learns whether characters
  // would be lost.
  if (usedDefault != nullptr) *usedDefault = lossy;
  return Deliver(narrow, buffer, size);
}

// Deduces the function's type, so functions of any signature can share one table of untyped
// addresses.
template <class F>
void* Address(F* function) {
  return reinterpret_cast<void*>(function);
}

// The imported name and the function come from one token and cannot drift apart. SUPPLY finds the
// runner's function in this namespace; SUPPLY_HOST starts at the global scope to take the host
// platform's.
#define SUPPLY(name) \
  { #name, Address(&name) }
#define SUPPLY_HOST(name) \
  { #name, Address(&::name) }

// Inside the namespace, where its names are the runner's own functions.
const std::vector<SuppliedImport> kSupplied = {
    SUPPLY(DeleteCriticalSection),
    SUPPLY(EnterCriticalSection),
    SUPPLY(ExitProcess),
    SUPPLY(FreeLibrary),
    SUPPLY(GetACP),
    SUPPLY(GetCommandLineA),
    SUPPLY(GetCommandLineW),
    SUPPLY(GetCurrentProcess),
    SUPPLY(GetCurrentProcessId),
    SUPPLY(GetCurrentThread),
    SUPPLY(GetCurrentThreadId),
    SUPPLY(GetEnvironmentVariableA),
    SUPPLY(GetModuleFileNameA),
    SUPPLY(GetModuleHandleA),
    SUPPLY(GetModuleHandleW),
    SUPPLY(GetProcAddress),
    SUPPLY(GetStartupInfoA),
    {"GetStartupInfoW", Address(&GetStartupInfoA)},
    SUPPLY(GetStdHandle),
    SUPPLY(GetSystemTimeAsFileTime),
    SUPPLY(GetTickCount),
    SUPPLY(InitializeCriticalSection),
    SUPPLY(InitializeCriticalSectionAndSpinCount),
    SUPPLY(IsDBCSLeadByte),
    SUPPLY(IsDBCSLeadByteEx),
    SUPPLY(LeaveCriticalSection),
    SUPPLY(LoadLibraryA),
    SUPPLY(LoadLibraryW),
    SUPPLY(MultiByteToWideChar),
    SUPPLY(QueryPerformanceCounter),
    SUPPLY(QueryPerformanceFrequency),
    SUPPLY(SetUnhandledExceptionFilter),
    SUPPLY(Sleep),
    SUPPLY(TlsAlloc),
    SUPPLY(TlsFree),
    SUPPLY(TlsGetValue),
    SUPPLY(TlsSetValue),
    SUPPLY(TryEnterCriticalSection),
    SUPPLY(VirtualProtect),
    SUPPLY(VirtualQuery),
    SUPPLY(WideCharToMultiByte),
    SUPPLY(WriteFile),
    // The host platform's, which GDI32.DLL shares with the program.
    SUPPLY_HOST(DisableThreadLibraryCalls),
    SUPPLY_HOST(GetLastError),
    SUPPLY_HOST(GetProcessHeap),
    SUPPLY_HOST(HeapAlloc),
    SUPPLY_HOST(HeapCreate),
    SUPPLY_HOST(HeapDestroy),
    SUPPLY_HOST(HeapFree),
    SUPPLY_HOST(RtlMoveMemory),
    SUPPLY_HOST(RtlZeroMemory),
    SUPPLY_HOST(SetLastError),
    SUPPLY_HOST(_llseek),
    SUPPLY_HOST(_lclose),
    SUPPLY_HOST(_lopen),
    SUPPLY_HOST(_lread),
    SUPPLY_HOST(lstrcmpiA),
    SUPPLY_HOST(lstrcpyA),
    SUPPLY_HOST(lstrlenA),
    SUPPLY_HOST(lstrlenW),
};

}  // namespace

// Gives the table a name outside the unnamed namespace. Objects in one source file are initialized
// in order of definition, so kSupplied is filled before it is copied here; static initializers in
// other files cannot count on either being ready.
const std::vector<SuppliedImport> kKernel32Supplied = kSupplied;
