// The thread environment block a Win32 program finds through FS: its stack
// bounds, the end of an empty exception chain, its thread-local storage and
// a process environment block holding the program's base and heap.
#pragma once

#include <string>

#include "tools/peloader/pe_image.h"

// Builds the blocks for this thread, with the program's thread-local
// storage (its index stored where the image asks), and points FS at them.
// False with *error set when the system gives no selector for them.
bool EnterThreadBlock(const PeImage& program, std::string* error);

// Points FS back where it was.
void LeaveThreadBlock();

// Runs the program's thread-storage callbacks, as the system does before
// the entry routine (reason 1) and as the process ends (reason 0).
void RunThreadStorageCallbacks(const PeImage& program, uint32_t reason);
