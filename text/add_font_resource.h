// Loading raster fonts from font resource files.
#pragma once

#include "platform/win32.h"

// Appends every font-directory and font resource of the file to the font
// list; returns the number of directories added.
GDIAPI int WINAPI AddFontResourceA(LPCSTR path);
