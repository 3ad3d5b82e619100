// Win32 types of the platform interface. The types, records and constants
// exchanged with applications are the public header's; this adds what the
// KERNEL32 services take: modules, files, heap sizes and flags.
#pragma once

#include <cstddef>
#include <cstdint>

#include "include/flatgdi/gdi32.h"

// Marks a function that the module exports under its own name.
#if defined(_WIN32)
#define GDIAPI extern "C"
#else
#define GDIAPI extern "C" __attribute__((visibility("default")))
#endif

typedef uint32_t SIZE_T;
typedef void* HMODULE;
typedef void* HINSTANCE;
typedef int32_t HFILE;
typedef int(WINAPI* FARPROC)();

#define HFILE_ERROR (-1)
#define HEAP_ZERO_MEMORY 0x00000008u
#define ERROR_CALL_NOT_IMPLEMENTED 120u
