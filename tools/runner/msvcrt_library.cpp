// The msvcrt.dll functions that mean on the host what they mean in msvcrt,
// forwarded: memory, strings, conversions, sorting, the environment and
// <math.h>. Each goes through a function of this file, which realigns the
// stack for the host's code (a Win32 caller keeps it 4-byte aligned). Where
// the meaning differs the runner's own function stands in: rand's range and
// the 16-bit wchar_t.
#include <strings.h>

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "tools/runner/supplied_imports.h"

namespace {

// Only declared, so that a template argument which is not a plain function pointer fails to
// compile instead of producing a table entry.
template <auto F>
struct Forward;

// Takes the result and parameter types apart from the pointer's own type. The function is a
// compile-time constant, so Call needs no stored state and is an ordinary function whose address
// can go in the table. Two imports with the same host function and type, such as strdup and
// _strdup, share one Call and so one address.
template <class R, class... A, R (*F)(A...)>
struct Forward<F> {
  static R Call(A... arguments) { return F(arguments...); }
};

// The table holds functions as untyped addresses, so the compiler no longer checks the signature
// after this point; the types written in the table's entries must be right.
template <class F>
void* Address(F* function) {
  return reinterpret_cast<void*>(function);
}

// msvcrt's RAND_MAX is 0x7FFF.
int Rand() { return std::rand() >> 16; }

// Counts 16-bit units up to the terminator, which is not included, so a surrogate pair counts as
// 2. The text must not be null. The host's wcslen would step by its own wchar_t, which may be
// wider.
size_t WideLength(const char16_t* text) {
  size_t length = 0;
  while (text[length] != 0) ++length;
  return length;
}

}  // namespace

// The function of the host's C library of this name and type.
#define FORWARD(name, result, arguments) \
  { #name, Address(&Forward <static_cast <result(*) arguments>(&::name)>::Call) }
// For an import whose host function has another name: _stricmp is looked up under that name but
// calls strcasecmp. The cast picks one overload where the host's headers declare several, as with
// abs or strchr. The argument list is written in its own parentheses, so its commas do not split
// the macro's arguments and it completes the function pointer type.
#define FORWARD_AS(name, host, result, arguments) \
  { #name, Address(&Forward <static_cast <result(*) arguments>(&::host)>::Call) }

// Pairs each import name with the address that serves it. The allocation functions belong
// together: a block from malloc, calloc, realloc or strdup is released by the host's free, so
// replacing just one of them would mix two heaps. The comparison functions given to qsort and
// bsearch are the caller's and are called straight from the host's code. Entries for rand and
// wcslen skip Forward, as their functions are defined above.
const std::vector<SuppliedImport> kMsvcrtLibrarySupplied = {
    FORWARD(malloc, void*, (size_t)),
    FORWARD(calloc, void*, (size_t, size_t)),
    FORWARD(realloc, void*, (void*, size_t)),
    FORWARD(free, void, (void*)),
    FORWARD(memcpy, void*, (void*, const void*, size_t)),
    FORWARD(memmove, void*, (void*, const void*, size_t)),
    FORWARD(memset, void*, (void*, int, size_t)),
    FORWARD(memcmp, int, (const void*, const void*, size_t)),
    FORWARD(memchr, const void*, (const void*, int, size_t)),
    FORWARD(strlen, size_t, (const char*)),
    FORWARD(strnlen, size_t, (const char*, size_t)),
    FORWARD(strcmp, int, (const char*, const char*)),
    FORWARD(strncmp, int, (const char*, const char*, size_t)),
    FORWARD_AS(_stricmp, strcasecmp, int, (const char*, const char*)),
    FORWARD_AS(_strcmpi, strcasecmp, int, (const char*, const char*)),
    FORWARD_AS(_strnicmp, strncasecmp, int, (const char*, const char*, size_t)),
    FORWARD(strcpy, char*, (char*, const char*)),
    FORWARD(strncpy, char*, (char*, const char*, size_t)),
    FORWARD(strcat, char*, (char*, const char*)),
    FORWARD(strncat, char*, (char*, const char*, size_t)),
    FORWARD(strchr, const char*, (const char*, int)),
    FORWARD(strrchr, const char*, (const char*, int)),
    FORWARD(strstr, const char*, (const char*, const char*)),
    FORWARD(strpbrk, const char*, (const char*, const char*)),
    FORWARD(strspn, size_t, (const char*, const char*)),
    FORWARD(strcspn, size_t, (const char*, const char*)),
    FORWARD(strtok, char*, (char*, const char*)),
    FORWARD(strdup, char*, (const char*)),
    FORWARD_AS(_strdup, strdup, char*, (const char*)),
    FORWARD(strerror, char*, (int)),
    FORWARD(atoi, int, (const char*)),
    FORWARD(atol, long, (const char*)),
    FORWARD(atof, double, (const char*)),
    FORWARD(strtol, long, (const char*, char**, int)),
    FORWARD(strtoul, unsigned long, (const char*, char**, int)),
    FORWARD(strtod, double, (const char*, char**)),
    FORWARD(abs, int, (int)),
    FORWARD(labs, long, (long)),
    FORWARD(qsort, void, (void*, size_t, size_t, int (*)(const void*, const void*))),
    FORWARD(bsearch, void*, (const void*, const void*, size_t, size_t, int (*)(const void*, const void*))),
    FORWARD(getenv, char*, (const char*)),
    FORWARD(srand, void, (unsigned)),
    {"rand", Address(&Rand)},
    {"wcslen", Address(&WideLength)},
    FORWARD(isalnum, int, (int)),
    FORWARD(isalpha, int, (int)),
    FORWARD(iscntrl, int, (int)),
    FORWARD(isdigit, int, (int)),
    FORWARD(isgraph, int, (int)),
    FORWARD(islower, int, (int)),
    FORWARD(isprint, int, (int)),
    FORWARD(ispunct, int, (int)),
    FORWARD(isspace, int, (int)),
    FORWARD(isupper, int, (int)),
    FORWARD(isxdigit, int, (int)),
    FORWARD(tolower, int, (int)),
    FORWARD(toupper, int, (int)),
    FORWARD(acos, double, (double)),
    FORWARD(asin, double, (double)),
    FORWARD(atan, double, (double)),
    FORWARD(atan2, double, (double, double)),
    FORWARD(ceil, double, (double)),
    FORWARD(cos, double, (double)),
    FORWARD(cosh, double, (double)),
    FORWARD(exp, double, (double)),
    FORWARD(fabs, double, (double)),
    FORWARD(floor, double, (double)),
    FORWARD(fmod, double, (double, double)),
    FORWARD(frexp, double, (double, int*)),
    FORWARD(ldexp, double, (double, int)),
    FORWARD(log, double, (double)),
    FORWARD(log10, double, (double)),
    FORWARD(modf, double, (double, double*)),
    FORWARD(pow, double, (double, double)),
    FORWARD(sin, double, (double)),
    FORWARD(sinh, double, (double)),
    FORWARD(sqrt, double, (double)),
    FORWARD(tan, double, (double)),
    FORWARD(tanh, double, (double)),
};
