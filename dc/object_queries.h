// Describing an object in the caller's Win32 record.
#pragma once

#include "platform/win32.h"

GDIAPI int WINAPI GetObjectA(HANDLE object, int size, LPVOID buffer);
