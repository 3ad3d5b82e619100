/* An ordinary MinGW-w64 console program (its default C runtime, built with
 * -lgdi32) whose first argument picks what it does, for the runner's tests.
 * Each case prints what it found, one fact to a line. */
#include <ctype.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <windows.h>

/* Reports how the C runtime and Win32 calls behave, one case per run. main compares argv[1] with
   the case names in turn and returns the chosen function's result as the exit code: 0 from a case
   that ran through, 10 when Streams cannot open its file, 100 for an unknown name. The return,
   exit and exit-process cases take their code from argv[2], which the caller must supply, as it
   must the path for streams. */
static void FirstHandler(void) { puts("first handler"); }
static void SecondHandler(void) { puts("second handler"); }

static void OnInterrupt(int number) { printf("caught %d\n", number); }

static int Arguments(int argc, char** argv) {
  /* The count includes the case name but the list starts after it: "args a b" prints 3 [a] [b]. */
  printf("%d", argc - 1);
  for (int i = 2; i < argc; ++i) printf(" [%s]", argv[i]);
  const char* line = GetCommandLineA();
  const char* rest = strchr(line, ' ');
  printf("\ncommand line after the program: %s\n", rest != NULL ? rest + 1 : "");
  return 0;
}

static int Streams(const char* path) {
  /* Text mode writes each \n as \r\n on Windows, and the text-mode read below turns it back. */
  FILE* file = fopen(path, "wt");
  if (file == NULL) return 10;
  fprintf(file, "line %d\n", 1);
  fputs("line 2\n", file);
  fwrite("line 3\n", 1, 7, file);
  fclose(file);
  file = fopen(path, "r");
  char line[32];
  while (fgets(line, sizeof(line), file) != NULL) printf("read %s", line);
  printf("end of file %d\n", feof(file) != 0);
  fclose(file);
  fprintf(stderr, "to stderr\n");
  putchar('!');
  putchar('\n');
  DWORD written = 0;
  /* Goes straight to the handle, past stdio's buffer, so when stdout is buffered this line can
     come out ahead of text printed earlier. The 18 bytes are 17 characters and the newline. */
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), "through WriteFile\n", 18, &written, NULL);
  printf("wrote %lu\n", (unsigned long)written);
  return 0;
}

static int Errors(void) {
  errno = 0;
  FILE* missing = fopen("/nonexistent/file", "r");
  printf("fopen %s, errno %d: %s\n", missing == NULL ? "failed" : "opened", errno, strerror(errno));
  errno = 0;
  /* long is 32 bits on Windows, so this overflows: strtol returns 2147483647 and sets errno to
     ERANGE. errno is cleared first because success would not reset it. */
  long big = strtol("99999999999", NULL, 10);
  printf("strtol %ld, errno %d\n", big, errno);
  return 0;
}

static int Modules(void) {
  extern IMAGE_DOS_HEADER __ImageBase;
  printf("own handle is the image base: %d\n", GetModuleHandleA(NULL) == (HMODULE)&__ImageBase);
  HMODULE gdi = GetModuleHandleA("gdi32");
  printf("GDI32 TextOutA found: %d\n", GetProcAddress(gdi, "TextOutA") != NULL);
  /* Each call before the printf that shows its error, which is read as an
   * argument in no set order. */
  const BOOL found = GetProcAddress(gdi, "NoSuchCall") != NULL;
  printf("GDI32 NoSuchCall: %d, error %lu\n", found, GetLastError());
  const BOOL loaded = LoadLibraryA("user32.dll") != NULL;
  printf("user32 loaded: %d, error %lu\n", loaded, GetLastError());
  char path[4];
  /* A path of more than three characters does not fit with its terminator; the call then truncates
     it and returns the buffer size, 4. */
  const DWORD length = GetModuleFileNameA(NULL, path, sizeof(path));
  printf("short file name buffer: %lu, \"%s\", error %lu\n", length, path, GetLastError());
  return 0;
}

/* msvcrt's own printf, as a program compiled without MinGW's replacement
 * reaches it. */
static int Format(void) {
  typedef int(__cdecl * SprintfFunction)(char*, const char*, ...);
  SprintfFunction msvcrtSprintf = (SprintfFunction)GetProcAddress(GetModuleHandleA("msvcrt.dll"), "sprintf");
  char text[200];
  const wchar_t wide[] = {'w', 0xE9, 0x20AC, 0x4E00, 0};
  /* %hd keeps the low 16 bits, so 65537 prints as 1; %.2s cuts "abc" to "ab", and %05X pads to
     0BEEF. */
  msvcrtSprintf(text, "[%I64d] [%ls] [%p] [%5.2f] [%-4d] [%c%c] [%%] [%hd] [%S] [%.2s] [%05X]", -12345678901LL, wide,
                (void*)0x1234, 3.14159, 7, 'o', 'k', 65537, wide, "abc", 0xBEEF);
  puts(text);
  /* Prints sprintf's own return value: 1 would mean %n was accepted after the "a", a negative
     number that the call failed. */
  printf("%%n refused: %d\n", msvcrtSprintf(text, "a%n", (int*)text));
  return 0;
}

static int Signals(void) {
  signal(SIGINT, OnInterrupt);
  raise(SIGINT);
  printf("SIGSEGV refused: %d\n", signal(SIGSEGV, OnInterrupt) == SIG_ERR);
  return 0;
}

static int CodePages(void) {
  WCHAR wide[8];
  int n = MultiByteToWideChar(CP_ACP, 0, "\x80\xE9", 2, wide, 8);
  printf("ANSI: %d characters, U+%04X U+%04X\n", n, wide[0], wide[1]);
  const char utf8[] = "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
  /* Length -1 converts the terminator too. The 2-, 3- and 4-byte sequences become 1, 1 and 2
     UTF-16 units, so n is 5 and the way back gives 10 bytes. */
  n = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide, 8);
  char back[16];
  const int m = WideCharToMultiByte(CP_UTF8, 0, wide, -1, back, sizeof(back), NULL, NULL);
  printf("UTF-8: %d characters, back %d bytes, same %d\n", n, m, strcmp(back, utf8) == 0);
  /* 0xC3 needs a continuation byte and "(" is not one; the flag makes the call fail with 0 instead
     of substituting a character. */
  n = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xC3(", 2, wide, 8);
  const DWORD error = GetLastError();
  printf("malformed: %d, error %lu\n", n, error);
  BOOL lossy = FALSE;
  n = WideCharToMultiByte(CP_ACP, 0, L"\x4E00", 1, back, sizeof(back), NULL, &lossy);
  printf("unmappable: %d, '%c', lossy %d\n", n, back[0], lossy);
  return 0;
}

static int Memory(void) {
  MEMORY_BASIC_INFORMATION info;
  VirtualQuery((void*)&Memory, &info, sizeof(info));
  printf("code: protect 0x%lX\n", info.Protect);
  static const int constant = 5;
  DWORD old = 0;
  VirtualQuery(&constant, &info, sizeof(info));
  /* Protection changes by whole pages, so a size of 1 covers the page holding the constant.
     Without this the write below would fault. */
  const BOOL changed = VirtualProtect(info.BaseAddress, 1, PAGE_READWRITE, &old);
  *(volatile int*)&constant = 6;
  /* info still holds the protection from before the change. The volatile read forces a load;
     otherwise the compiler could print 5 from the initializer. */
  printf("read-only data: protect 0x%lX, made writable %d, was 0x%lX, now %d\n", info.Protect, changed, old,
         *(volatile const int*)&constant);
  return 0;
}

/* Run with TZ=UTC. */
static int Times(void) {
  const time_t when = 1000000000;
  struct tm* parts = gmtime(&when);
  char text[64];
  strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S %a %j", parts);
  printf("gmtime: %s, day of week %d\n", text, parts->tm_wday);
  struct tm later = *localtime(&when);
  /* September 9 plus 31 gives day 40, which mktime normalizes in place to October 10, 2678400
     seconds later. */
  later.tm_mday += 31;
  const time_t made = mktime(&later);
  printf("a month on: %ld, the %d of month %d, %g seconds\n", (long)made, later.tm_mday, later.tm_mon + 1,
         difftime(made, when));
  printf("ctime: %s", ctime(&when));
  printf("clock ticks from 0: %d, now after 2001: %d\n", clock() >= 0, time(NULL) > when);
  return 0;
}

static int Classes(void) {
  printf("isalpha a %d, isdigit 7 %d, isspace tab %d, isupper a %d, toupper %c\n", isalpha('a') != 0,
         isdigit('7') != 0, isspace('\t') != 0, isupper('a') != 0, toupper('q'));
  return 0;
}

int main(int argc, char** argv) {
  const char* what = argc > 1 ? argv[1] : "";
  if (strcmp(what, "args") == 0) return Arguments(argc, argv);
  if (strcmp(what, "return") == 0) return atoi(argv[2]);
  if (strcmp(what, "exit-process") == 0) {
    puts("before");
    /* ExitProcess does not go through exit(), so the buffered line is flushed here first. */
    fflush(stdout);
    ExitProcess(atoi(argv[2]));
  }
  if (strcmp(what, "exit") == 0) {
    /* Handlers run in reverse order of registration: "second handler" prints before "first
       handler". */
    atexit(FirstHandler);
    atexit(SecondHandler);
    exit(atoi(argv[2]));
  }
  if (strcmp(what, "abort") == 0) abort();
  if (strcmp(what, "streams") == 0) return Streams(argv[2]);
  if (strcmp(what, "errors") == 0) return Errors();
  if (strcmp(what, "modules") == 0) return Modules();
  if (strcmp(what, "format") == 0) return Format();
  if (strcmp(what, "signal") == 0) return Signals();
  if (strcmp(what, "code-pages") == 0) return CodePages();
  if (strcmp(what, "memory") == 0) return Memory();
  if (strcmp(what, "classes") == 0) return Classes();
  if (strcmp(what, "time") == 0) return Times();
  fprintf(stderr, "console_probe: no case %s\n", what);
  return 100;
}
