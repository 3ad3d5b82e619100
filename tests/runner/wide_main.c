/* A Unicode console program (-municode): wmain gets its arguments in
 * UTF-16. */
#include <stdio.h>
#include <string.h>
#include <wchar.h>
#include <windows.h>

int wmain(int argc, wchar_t** argv) {
  printf("%d arguments;", argc);
  for (int i = 1; i < argc; ++i) {
    for (const wchar_t* c = argv[i]; *c != 0; ++c) printf(" U+%04X", (unsigned)*c);
  }
  const wchar_t* line = GetCommandLineW();
  printf("; the wide command line ends in them: %d\n", wcslen(line) >= 2 && line[wcslen(line) - 1] == 0x20AC);
  return 0;
}
