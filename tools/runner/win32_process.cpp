/*
 * Holds the state of one hosted program in file-level variables: its command line, the list of
 * modules it can look up, and the jump target that ends it. SetProgramCommandLine has to run
 * before the argv and wide getters, because they hand out pointers into what it stored. The
 * lookups walk the modules in the order they were registered. RunUntilEnd and EndProgram work as a
 * setjmp and longjmp pair joined by the running pointer. Nothing here takes a lock.
 */
#include "tools/runner/win32_process.h"

#include <strings.h>

#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tools/runner/code_page.h"

extern char** environ;

namespace {

struct CommandLine {
  std::vector<std::string> parts;
  std::vector<char*> argv;
  std::string text;
};

// Wide forms of the command line and the environment, made when first
// asked for.
struct WideText {
  std::vector<std::u16string> strings;
  std::vector<char16_t*> pointers;
};

CommandLine commandLine;
WideText wideArgv;
WideText wideCommandLine;
WideText wideEnvironment;
std::vector<Win32Module> modules;

std::jmp_buf* running = nullptr;
uint32_t endStatus = 0;

// Backslashes are counted, not copied, until the next character shows whether they stand before a
// quote. An empty part becomes "" so that it still counts as an argument.
std::string Quoted(const std::string& part) {
  if (!part.empty() && part.find_first_of(" \t\"") == std::string::npos) return part;
  std::string quoted = "\"";
  size_t backslashes = 0;
  for (char c : part) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Backslashes double before a quote, which is escaped itself.
    quoted.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    quoted.push_back(c);
  }
  quoted.append(2 * backslashes, '\\');
  return quoted + "\"";
}

bool SameModuleName(const std::string& module, const char* name) {
  if (strcasecmp(module.c_str(), name) == 0) return true;
  const std::string withSuffix = std::string(name) + ".dll";
  return strcasecmp(module.c_str(), withSuffix.c_str()) == 0;
}

}  // namespace

void SetProgramCommandLine(const std::string& path, const std::vector<std::string>& arguments) {
  commandLine.parts.assign(1, path);
  commandLine.parts.insert(commandLine.parts.end(), arguments.begin(), arguments.end());
  commandLine.argv.clear();
  commandLine.text.clear();
  // Pointers are taken only once parts is complete, since its growth could move the strings.
  for (std::string& part : commandLine.parts) {
    commandLine.argv.push_back(&part[0]);
    commandLine.text += (commandLine.text.empty() ? "" : " ") + Quoted(part);
  }
  commandLine.argv.push_back(nullptr);
}

int ProgramArgc() { return static_cast<int>(commandLine.parts.size()); }
char** ProgramArgv() { return commandLine.argv.data(); }
char* ProgramCommandLine() { return &commandLine.text[0]; }

namespace {

// The texts decoded once, as a null-terminated array of their pointers.
char16_t** Widened(WideText* wide, const std::vector<const char*>& texts) {
  // The closing null makes pointers non-empty after the first call, even with no texts, so later
  // calls return the first result and ignore their texts.
  if (wide->pointers.empty()) {
    for (const char* text : texts) {
      bool malformed = false;
      wide->strings.push_back(DecodeNarrow(kUtf8CodePage, text, std::strlen(text), &malformed));
    }
    // A second pass, because growing strings could move the short texts they hold inline.
    for (std::u16string& text : wide->strings) wide->pointers.push_back(&text[0]);
    wide->pointers.push_back(nullptr);
  }
  return wide->pointers.data();
}

}  // namespace

char16_t** ProgramWideArgv() {
  return Widened(&wideArgv, std::vector<const char*>(commandLine.argv.begin(), commandLine.argv.end() - 1));
}

char16_t* ProgramWideCommandLine() { return Widened(&wideCommandLine, {commandLine.text.c_str()})[0]; }

char16_t** ProgramWideEnvironment() {
  std::vector<const char*> variables;
  for (char** variable = environ; *variable != nullptr; ++variable) variables.push_back(*variable);
  return Widened(&wideEnvironment, variables);
}

void RegisterModule(Win32Module module) { modules.push_back(std::move(module)); }

void KeepMapped(std::unique_ptr<PeImage> image) {
  // Never destroyed, so that nothing unmaps it while the process ends.
  static auto* kept = new std::vector<std::unique_ptr<PeImage>>;
  kept->push_back(std::move(image));
}

// The result points into modules, so a later RegisterModule can invalidate it.
const Win32Module* ModuleNamed(const char* name) {
  if (name == nullptr) return modules.empty() ? nullptr : &modules.front();
  // A path names the module by its last part, as the system looks loaded
  // modules up.
  const char* base = name;
  for (const char* p = name; *p != '\0'; ++p) {
    if (*p == '\\' || *p == '/') base = p + 1;
  }
  for (const Win32Module& module : modules) {
    if (SameModuleName(module.name, base)) return &module;
  }
  return nullptr;
}

const Win32Module* ModuleWithHandle(const void* handle) {
  for (const Win32Module& module : modules) {
    if (handle != nullptr && module.handle == handle) return &module;
  }
  return nullptr;
}

const PeImage* ImageHolding(const void* address) {
  for (const Win32Module& module : modules) {
    if (module.image != nullptr && module.image->Contains(address)) return module.image;
  }
  return nullptr;
}

uint32_t RunUntilEnd(uint32_t (*body)(void* context), void* context) {
  std::jmp_buf ending;
  // Saved before setjmp and unchanged afterwards, so it is still valid after the jump; restoring
  // it on both paths lets runs nest.
  std::jmp_buf* outer = running;
  if (setjmp(ending) != 0) {
    running = outer;
    return endStatus;
  }
  running = &ending;
  const uint32_t status = body(context);
  running = outer;
  return status;
}

void EndProgram(uint32_t status) {
  if (running == nullptr) {
    std::fflush(nullptr);
    std::_Exit(static_cast<int>(status));
  }
  // The status travels in endStatus because longjmp cannot deliver 0: setjmp would return 1
  // instead. The jump runs no destructors, so the frames it skips must not depend on them.
  endStatus = status;
  std::longjmp(*running, 1);
}
