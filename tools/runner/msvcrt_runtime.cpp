// The msvcrt.dll start-up, exit, error, signal, locale and character-class
// functions a MinGW-w64 program calls, the runner's own where msvcrt's
// meaning differs from the host's: its argument list, exit handlers,
// signal numbers, locale categories and character-class table.
#include <signal.h>

#include <cctype>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "tools/runner/supplied_imports.h"
#include "tools/runner/win32_process.h"

extern char** environ;

namespace {

typedef void (*VoidFunction)();
typedef int (*OnExitFunction)();
typedef void (*SignalHandler)(int);

// --- Start-up ------------------------------------------------------------------

// msvcrt's variables, which a program imports by address.
char** initialEnvironment = environ;
int fileMode = 0;
int commitMode = 0;
int mbCurMax = 1;
char* commandLineText = nullptr;
int argumentCount = 0;
char** argumentVector = nullptr;

int GetMainArgs(int* argc, char*** argv, char*** env, int, void*) {
  argumentCount = ProgramArgc();
  argumentVector = ProgramArgv();
  initialEnvironment = environ;
  *argc = argumentCount;
  *argv = argumentVector;
  *env = environ;
  return 0;
}

// A Unicode program's (-municode) start-up asks for the same in UTF-16.
char16_t** initialWideEnvironment = nullptr;
char16_t* wideCommandLineText = nullptr;

int GetWideMainArgs(int* argc, char16_t*** argv, char16_t*** env, int, void*) {
  initialWideEnvironment = ProgramWideEnvironment();
  *argc = ProgramArgc();
  *argv = ProgramWideArgv();
  *env = initialWideEnvironment;
  return 0;
}

char16_t** WideCommandLinePointer() {
  wideCommandLineText = ProgramWideCommandLine();
  return &wideCommandLineText;
}

char** CommandLinePointer() {
  commandLineText = ProgramCommandLine();
  return &commandLineText;
}

int* FileModePointer() { return &fileMode; }
int* CommitModePointer() { return &commitMode; }
int* ArgcPointer() { return &argumentCount; }
char*** ArgvPointer() { return &argumentVector; }
char*** EnvironmentPointer() { return &environ; }
int* MbCurMaxPointer() { return &mbCurMax; }
int MbCurMax() { return mbCurMax; }

void SetAppType(int) {}
// The runner's math functions report through errno, never to a handler.
void SetUserMathErr(void*) {}

void InitTerm(VoidFunction* begin, VoidFunction* end) {
  for (VoidFunction* entry = begin; entry < end; ++entry) {
    if (*entry != nullptr) (*entry)();
  }
}

// One thread: nothing to lock against.
void Lock(int) {}
void Unlock(int) {}

// --- Exit ----------------------------------------------------------------------

std::vector<OnExitFunction> exitHandlers;

OnExitFunction OnExit(OnExitFunction function) {
  if (function == nullptr) return nullptr;
  exitHandlers.push_back(function);
  return function;
}

int AtExit(VoidFunction function) {
  return OnExit(reinterpret_cast<OnExitFunction>(function)) != nullptr ? 0 : -1;
}

// A DLL's own exit list, which its C runtime start-up keeps in a block from
// malloc and runs itself as the DLL detaches.
OnExitFunction DllOnExit(OnExitFunction function, OnExitFunction** begin, OnExitFunction** end) {
  if (function == nullptr || begin == nullptr || end == nullptr) return nullptr;
  const size_t count = *begin != nullptr && *end >= *begin ? static_cast<size_t>(*end - *begin) : 0;
  auto* grown = static_cast<OnExitFunction*>(std::realloc(*begin, (count + 1) * sizeof(OnExitFunction)));
  if (grown == nullptr) return nullptr;
  grown[count] = function;
  *begin = grown;
  *end = grown + count + 1;
  return function;
}

// Last registered, first run; a handler may register more.
void RunExitHandlers() {
  while (!exitHandlers.empty()) {
    const OnExitFunction handler = exitHandlers.back();
    exitHandlers.pop_back();
    handler();
  }
}

void CExit() {
  RunExitHandlers();
  std::fflush(nullptr);
}

void CExitQuietly() { std::fflush(nullptr); }

[[noreturn]] void Exit(int status) {
  CExit();
  EndProgram(static_cast<uint32_t>(status));
}

[[noreturn]] void ExitWithoutHandlers(int status) {
  std::fflush(nullptr);
  EndProgram(static_cast<uint32_t>(status));
}

// msvcrt ends an aborted program with status 3, after its message.
[[noreturn]] void Abort() {
  std::fflush(nullptr);
  std::fputs("\nabnormal program termination\n", stderr);
  EndProgram(3);
}

[[noreturn]] void RuntimeErrorExit(int code) {
  std::fflush(nullptr);
  std::fprintf(stderr, "runtime error R60%02d\n", code);
  EndProgram(255);
}

// errno is the host's: the two agree from EPERM (1) to ERANGE (34), which
// is every error the supplied functions report but ENAMETOOLONG and EILSEQ.
int* ErrnoPointer() { return &errno; }

// --- Signals -------------------------------------------------------------------

struct SignalNumber {
  int msvcrt;
  int host;
};

// SIGSEGV and SIGILL are the runner's: it serves the program's interrupts
// through them. msvcrt's SIGABRT is 22, with 6 kept for older programs.
constexpr SignalNumber kSignals[] = {{2, SIGINT}, {8, SIGFPE}, {15, SIGTERM}, {22, SIGABRT}, {6, SIGABRT}};

SignalHandler programHandlers[NSIG];
const SignalHandler kDefault = reinterpret_cast<SignalHandler>(0);
const SignalHandler kIgnore = reinterpret_cast<SignalHandler>(1);
const SignalHandler kError = reinterpret_cast<SignalHandler>(-1);

int MsvcrtNumberOf(int host) {
  for (const SignalNumber& number : kSignals) {
    if (number.host == host) return number.msvcrt;
  }
  return 0;
}

// As msvcrt does, the handler goes back to the default before it runs.
void OnHostSignal(int host) {
  const SignalHandler handler = programHandlers[host];
  programHandlers[host] = kDefault;
  if (handler != kDefault && handler != kIgnore) handler(MsvcrtNumberOf(host));
}

SignalHandler Signal(int number, SignalHandler handler) {
  for (const SignalNumber& known : kSignals) {
    if (known.msvcrt != number) continue;
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    sigemptyset(&action.sa_mask);
    if (handler == kDefault || handler == kIgnore) {
      action.sa_handler = handler == kDefault ? SIG_DFL : SIG_IGN;
    } else {
      action.sa_handler = &OnHostSignal;
      action.sa_flags = SA_RESETHAND | SA_NODEFER;
    }
    const SignalHandler previous = programHandlers[known.host];
    programHandlers[known.host] = handler;
    if (sigaction(known.host, &action, nullptr) != 0) return kError;
    return previous;
  }
  errno = EINVAL;
  return kError;
}

int Raise(int number) {
  for (const SignalNumber& known : kSignals) {
    if (known.msvcrt == number) return raise(known.host);
  }
  return -1;
}

// --- Locale --------------------------------------------------------------------

// msvcrt's categories: LC_ALL, LC_COLLATE, LC_CTYPE, LC_MONETARY, LC_NUMERIC,
// LC_TIME; the names are the host's.
char* SetLocale(int category, const char* name) {
  static constexpr int kHostCategories[] = {LC_ALL, LC_COLLATE, LC_CTYPE, LC_MONETARY, LC_NUMERIC, LC_TIME};
  if (category < 0 || category > 5) return nullptr;
  return std::setlocale(kHostCategories[category], name);
}

// The host's record begins with msvcrt's fields in msvcrt's order.
struct lconv* LocaleConventions() {
  return std::localeconv();
}

// --- Character classes ---------------------------------------------------------

constexpr unsigned short kUpper = 0x1, kLower = 0x2, kDigit = 0x4, kSpace = 0x8, kPunct = 0x10, kControl = 0x20,
                         kBlank = 0x40, kHex = 0x80, kAlpha = 0x100;

// msvcrt's table of the "C" locale, from EOF (-1) to 255: the characters
// above 127 are in no class.
struct CharacterClasses {
  unsigned short table[257] = {};
  CharacterClasses() {
    for (int c = 0; c < 128; ++c) {
      unsigned short flags = 0;
      flags |= std::isupper(c) ? kUpper : 0;
      flags |= std::islower(c) ? kLower : 0;
      flags |= std::isdigit(c) ? kDigit : 0;
      flags |= std::isspace(c) ? kSpace : 0;
      flags |= std::ispunct(c) ? kPunct : 0;
      flags |= std::iscntrl(c) ? kControl : 0;
      flags |= std::isblank(c) ? kBlank : 0;
      flags |= std::isxdigit(c) ? kHex : 0;
      flags |= std::isalpha(c) ? kAlpha : 0;
      table[c + 1] = flags;
    }
  }
};

const CharacterClasses characterClasses;
const unsigned short* characterClassPointer = characterClasses.table + 1;

const unsigned short* CharacterClassTable() { return characterClassPointer; }

int IsCharacterClass(int c, int mask) { return c >= -1 && c <= 255 ? characterClassPointer[c] & mask : 0; }

template <class F>
void* Address(F* function) {
  return reinterpret_cast<void*>(function);
}

void* Data(const void* variable) { return const_cast<void*>(variable); }

}  // namespace

const std::vector<SuppliedImport> kMsvcrtRuntimeSupplied = {
    {"__getmainargs", Address(&GetMainArgs)},
    {"__initenv", Data(&initialEnvironment)},
    {"__wgetmainargs", Address(&GetWideMainArgs)},
    {"__winitenv", Data(&initialWideEnvironment)},
    {"__p__wcmdln", Address(&WideCommandLinePointer)},
    {"__mb_cur_max", Data(&mbCurMax)},
    {"___mb_cur_max_func", Address(&MbCurMax)},
    {"__p___mb_cur_max", Address(&MbCurMaxPointer)},
    {"__p__acmdln", Address(&CommandLinePointer)},
    {"__p__commode", Address(&CommitModePointer)},
    {"__p__fmode", Address(&FileModePointer)},
    {"__p___argc", Address(&ArgcPointer)},
    {"__p___argv", Address(&ArgvPointer)},
    {"__p__environ", Address(&EnvironmentPointer)},
    {"_fmode", Data(&fileMode)},
    {"_commode", Data(&commitMode)},
    {"__set_app_type", Address(&SetAppType)},
    {"__setusermatherr", Address(&SetUserMathErr)},
    {"_initterm", Address(&InitTerm)},
    {"_lock", Address(&Lock)},
    {"_unlock", Address(&Unlock)},
    {"_onexit", Address(&OnExit)},
    {"atexit", Address(&AtExit)},
    {"__dllonexit", Address(&DllOnExit)},
    {"_cexit", Address(&CExit)},
    {"_c_exit", Address(&CExitQuietly)},
    {"exit", Address(&Exit)},
    {"_exit", Address(&ExitWithoutHandlers)},
    {"abort", Address(&Abort)},
    {"_amsg_exit", Address(&RuntimeErrorExit)},
    {"_errno", Address(&ErrnoPointer)},
    {"signal", Address(&Signal)},
    {"raise", Address(&Raise)},
    {"setlocale", Address(&SetLocale)},
    {"localeconv", Address(&LocaleConventions)},
    {"_pctype", Data(&characterClassPointer)},
    {"__pctype_func", Address(&CharacterClassTable)},
    {"_isctype", Address(&IsCharacterClass)},
};
