/* Compile-time check of a Win32 header against the table of published
 * layouts: compiled with FLATGDI_HEADER for our public header (as C and as
 * C++), and without it, by MinGW-w64, for <windows.h>. A disagreement stops the compilation
 * naming the record, field or constant. */
#include <stddef.h>

#ifdef FLATGDI_HEADER
#include <flatgdi/gdi32.h>
#else
#include <windows.h>
#endif

#include "win32_layouts.h"

#ifdef __cplusplus
#define STATIC_CHECK static_assert
#else
#define STATIC_CHECK _Static_assert
#endif

#define CHECK_RECORD(type, size) STATIC_CHECK(sizeof(type) == (size), "size of " #type);
#define CHECK_FIELD(type, field, offset) \
  STATIC_CHECK(offsetof(type, field) == (offset), "offset of " #type "." #field);
#define CHECK_CONSTANT(name, value) \
  STATIC_CHECK((long long)(name) == (long long)(value), "value of " #name);

WIN32_RECORDS(CHECK_RECORD, CHECK_FIELD)
WIN32_CONSTANTS(CHECK_CONSTANT)

/* An object file must not be empty. */
int flatgdiLayoutsChecked;
