// The module's entry routine, called by the loader at process attach and
// detach.
#pragma once

#include "platform/win32.h"

constexpr DWORD kProcessDetach = 0;
constexpr DWORD kProcessAttach = 1;

extern "C" BOOL WINAPI GdiEntry(HINSTANCE module, DWORD reason, LPVOID reserved);
