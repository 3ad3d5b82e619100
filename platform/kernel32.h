// The KERNEL32 services the core calls, and no others. The target imports
// them from KERNEL32.DLL; the host build supplies them from its platform
// library.
#pragma once

#include "platform/win32.h"

extern "C" {

HANDLE WINAPI HeapCreate(DWORD options, SIZE_T initialSize, SIZE_T maximumSize);
LPVOID WINAPI HeapAlloc(HANDLE heap, DWORD flags, SIZE_T bytes);
BOOL WINAPI HeapFree(HANDLE heap, DWORD flags, LPVOID block);
BOOL WINAPI HeapDestroy(HANDLE heap);
HANDLE WINAPI GetProcessHeap();

BOOL WINAPI DisableThreadLibraryCalls(HMODULE module);
HMODULE WINAPI LoadLibraryA(LPCSTR fileName);
FARPROC WINAPI GetProcAddress(HMODULE module, LPCSTR procName);
BOOL WINAPI FreeLibrary(HMODULE module);
HMODULE WINAPI GetModuleHandleA(LPCSTR moduleName);

HFILE WINAPI _lopen(LPCSTR pathName, int readWrite);
LONG WINAPI _llseek(HFILE file, LONG offset, int origin);
UINT WINAPI _lread(HFILE file, LPVOID buffer, UINT bytes);
HFILE WINAPI _lclose(HFILE file);

int WINAPI lstrcmpiA(LPCSTR a, LPCSTR b);
LPSTR WINAPI lstrcpyA(LPSTR destination, LPCSTR source);
int WINAPI lstrlenA(LPCSTR text);
int WINAPI lstrlenW(LPCWSTR text);

void WINAPI RtlMoveMemory(LPVOID destination, LPCVOID source, SIZE_T bytes);
void WINAPI RtlZeroMemory(LPVOID destination, SIZE_T bytes);

void WINAPI SetLastError(DWORD error);

}  // extern "C"

#define OF_READ 0
#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2
