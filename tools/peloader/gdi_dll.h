// GDI32.DLL as the GDI module of this process: mapped with its KERNEL32
// imports bound to the host platform, its interrupts served, its entry
// routine handed to the platform (as the host build's glue does for the
// core) and run to attach it.
#pragma once

#include <string>

#include "tools/peloader/pe_image.h"

// The attached DLL, or null with *error set when the file is refused: not
// readable, not a DLL, not named GDI32.DLL, without an entry routine, or
// its entry routine failed.
PeImage* AttachGdiDll(const std::string& path, std::string* error);

// Runs the attached DLL's entry routine to detach it; it stays mapped.
void DetachGdiDll();
