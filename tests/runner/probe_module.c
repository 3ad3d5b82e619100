/* A DLL with MinGW-w64's default C runtime whose export draws a square, for
 * the runner's --call. */
#include <stdio.h>
#include <windows.h>

BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID reserved) {
  (void)module;
  (void)reserved;
  printf("probe_module: %s\n", reason == DLL_PROCESS_ATTACH ? "attach" : reason == DLL_PROCESS_DETACH ? "detach"
                                                                                                      : "other");
  return TRUE;
}

__declspec(dllexport) BOOL WINAPI DrawSquare(void) {
  HDC screen = CreateDCA("DISPLAY", NULL, NULL, NULL);
  HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
  HGDIOBJ old = SelectObject(screen, brush);
  /* Rectangle leaves out the right and bottom edges, so the square covers 10 to 19 both ways, the
     pen's outline included. */
  const BOOL filled = Rectangle(screen, 10, 10, 20, 20);
  /* The old brush goes back first, since a brush still selected into a DC must not be deleted. */
  SelectObject(screen, old);
  DeleteObject(brush);
  DeleteDC(screen);
  return filled;
}

__declspec(dllexport) BOOL WINAPI AnswerZero(void) { return FALSE; }
