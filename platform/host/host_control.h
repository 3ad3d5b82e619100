// Observations and fault injection of the host platform, for the programs
// that host the library (tests, benchmarks, tools). The core never includes
// this header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32.h"

// --- Errors --------------------------------------------------------------

// The value of the last SetLastError call, as KERNEL32 answers it.
extern "C" DWORD WINAPI GetLastError();

// --- Heaps ---------------------------------------------------------------

struct HostHeapCounts {
  uint32_t heapsCreated;      // successful HeapCreate calls
  uint32_t heapsDestroyed;    // heaps freed by HeapDestroy
  uint32_t heapDestroyCalls;  // every HeapDestroy call, valid or not
  uint32_t allocations;       // successful HeapAlloc calls, any heap
  uint32_t frees;             // successful HeapFree calls, any heap
  uint32_t rejectedCalls;     // calls naming an unknown heap or block
};

HostHeapCounts HostGetHeapCounts();
// Blocks allocated from the heap and not yet freed; 0 for an unknown heap.
uint32_t HostLiveBlocks(HANDLE heap);
// Heaps created by HeapCreate and not yet destroyed.
uint32_t HostLiveHeaps();
// Whether the handle names a heap that exists now (the process heap included).
bool HostHeapExists(HANDLE heap);
// The heap a live block belongs to, or null.
HANDLE HostHeapOfBlock(const void* block);
// The heap whose live block holds the address, or null: the heap of a record
// that does not start its block, as a DC's does not.
HANDLE HostHeapOfAddress(const void* address);

// Every later HeapCreate fails while set.
void HostFailHeapCreate(bool fail);
// The n-th HeapAlloc from now (1 = the next one) fails; 0 cancels.
void HostFailAllocationNumber(uint32_t n);
// Clears the counts and cancels every injected fault; live heaps stay.
void HostResetHeapControl();

// --- Modules --------------------------------------------------------------

// LoadLibraryA and GetModuleHandleA look the first name up as the second.
void HostRedirectModule(const char* name, const char* replacement);
// LoadLibraryA of this name fails.
void HostRefuseModule(const char* name);
// Forgets every redirection and refusal.
void HostResetModuleControl();
// Why the last LoadLibraryA of this thread that failed found no module: the
// dynamic loader's message, or where the name was looked for.
std::string HostModuleLoadFailure();

struct HostModuleCounts {
  uint32_t loadLibraryCalls;
  uint32_t loadLibraryFailures;
  uint32_t freeLibraryCalls;
  uint32_t disableThreadLibraryCalls;
};
HostModuleCounts HostGetModuleCounts();

// The library's entry routine, as the host glue registers it when the
// library is loaded; null before. Lets a test attach and detach by hand.
typedef BOOL(WINAPI* HostModuleEntryFn)(HINSTANCE module, DWORD reason, LPVOID reserved);
void HostRegisterModuleEntry(HostModuleEntryFn entry, HINSTANCE module);
HostModuleEntryFn HostModuleEntry();
HINSTANCE HostModuleInstance();

// --- Call trace -----------------------------------------------------------

// The heap and module calls in the order they were made, while tracing is on.
enum class HostCall : uint8_t {
  kHeapCreate,
  kHeapAlloc,
  kHeapFree,
  kHeapDestroy,
  kLoadLibrary,
  kFreeLibrary
};

struct HostTraceEntry {
  HostCall call;
  const void* subject;  // the heap, the block or the module
};

// Clears the trace and starts recording.
void HostStartTrace();
// Stops recording and returns what was recorded.
std::vector<HostTraceEntry> HostStopTrace();
// Records one call; used by the host platform itself.
void HostTrace(HostCall call, const void* subject);

// --- Files ----------------------------------------------------------------

// Files opened by _lopen and not yet closed.
uint32_t HostOpenFiles();

// --- DPMI -----------------------------------------------------------------

struct HostDpmiCounts {
  uint32_t disableCalls;  // function 0900h
  uint32_t enableCalls;   // function 0901h
  uint32_t vectorCalls;   // function 0200h
};
HostDpmiCounts HostGetDpmiCounts();
void HostResetDpmiCounts();
bool HostVirtualInterruptsEnabled();

// --- Low memory and the video BIOS font ------------------------------------

constexpr uint32_t kHostLowMemorySize = 0x100000;
constexpr uint32_t kHostCharHeightAddress = 0x485;

// The simulated real-mode memory, 1 MiB, addressed linearly.
uint8_t* HostLowMemory();
// Sets the BIOS character height (8, 14 or 16) and points vector 43h at the
// character table for that height. Other heights only set the byte.
void HostSetCharHeight(uint8_t height);
// The linear address of the character table for 8-, 14- or 16-line cells
// (256 glyphs, one byte per row); 0 for other heights.
uint32_t HostCharTableAddress(uint8_t height);
// Whether the tables were filled from the console fonts (false when a font
// file could not be read and its table was left blank).
bool HostCharTablesLoaded();

// --- Mouse driver -----------------------------------------------------------

struct HostMouseState {
  int32_t visibility;   // 0 = visible, below 0 = hidden that many times
  uint32_t showCalls;   // function 1
  uint32_t hideCalls;   // function 2
  uint32_t otherCalls;  // any other function
};
HostMouseState HostGetMouseState();
// Pointer visible, counts cleared.
void HostResetMouse();
