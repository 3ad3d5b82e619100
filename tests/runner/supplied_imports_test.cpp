// The supplied imports: found by module and name as the loader asks, and
// every one of them listed in docs/win32.md, which lists no other.
#include "tools/runner/supplied_imports.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "tests/support/command.h"

namespace {

// The module name matches in any case, the function name only as spelled. A function is found
// under its own module alone: ExitProcess belongs to KERNEL32, so msvcrt.dll and USER32.dll do not
// give it.
TEST(SuppliedImports, AreFoundByModuleWithoutCaseAndByExactName) {
  EXPECT_NE(FindSuppliedImport("KERNEL32.dll", "ExitProcess"), nullptr);
  EXPECT_NE(FindSuppliedImport("MSVCRT.DLL", "printf"), nullptr);
  EXPECT_EQ(FindSuppliedImport("msvcrt.dll", "PRINTF"), nullptr);
  EXPECT_EQ(FindSuppliedImport("msvcrt.dll", "ExitProcess"), nullptr);
  EXPECT_EQ(FindSuppliedImport("USER32.dll", "ExitProcess"), nullptr);
}

// The words in backquotes of the document's section for a module.
std::set<std::string> QuotedWords(const std::string& document, const std::string& heading, const std::string& next) {
  const size_t begin = document.find(heading);
  // An empty next lets the section run to the end of the document. The search starts at the
  // heading, so an earlier mention of the next one does not count.
  const size_t end = next.empty() ? document.size() : document.find(next, begin);
  EXPECT_NE(begin, std::string::npos) << heading;
  const std::string section = document.substr(begin, end - begin);
  std::set<std::string> words;
  // Only a whole C identifier between backquotes counts; quoted text with spaces, dots or signs is
  // passed over. Group 1 is the word without its quotes.
  const std::regex quoted("`([A-Za-z_][A-Za-z0-9_]*)`");
  for (auto it = std::sregex_iterator(section.begin(), section.end(), quoted); it != std::sregex_iterator(); ++it) {
    words.insert((*it)[1]);
  }
  return words;
}

TEST(SuppliedImports, AreTheOnesTheDocumentLists) {
  const std::string document = ReadTextFile(FLATGDI_SOURCE_DIR "/docs/win32.md");
  // The other words the msvcrt section quotes: types, constants, sizes.
  const std::set<std::string> kProse = {"FILE", "stdin", "stdout", "stderr", "EOF", "errno", "EINVAL", "EPERM",
                                        "ERANGE", "ENAMETOOLONG", "EILSEQ", "SIGINT", "SIGFPE", "SIGTERM",
                                        "SIGABRT", "SIGSEGV", "SIGILL", "SIG_ERR", "double", "wchar_t", "time_t",
                                        "scanf", "_beginthread", "wmain", "tm", "int", "I64", "I32", "I"};
  const struct {
    std::string module, heading, next;
  } kSections[] = {{"KERNEL32.DLL", "### KERNEL32.DLL", "### msvcrt.dll"}, {"msvcrt.dll", "### msvcrt.dll", ""}};
  for (const auto& section : kSections) {
    SCOPED_TRACE(section.module);
    std::set<std::string> listed = QuotedWords(document, section.heading, section.next);
    for (const std::string& name : SuppliedNames(section.module)) {
      // Erasing does two jobs: a result of 0 reveals a supplied name the document lacks, and what
      // stays in the set is what the document lists beyond the supplied names.
      EXPECT_EQ(listed.erase(name), 1u) << name << " is supplied but not listed";
    }
    // Each word left over must be known prose. A newly quoted type or constant therefore has to be
    // added to kProse, or it is reported as a function that is not supplied.
    for (const std::string& word : listed) EXPECT_EQ(kProse.count(word), 1u) << word << " is listed but not supplied";
  }
}

}  // namespace
