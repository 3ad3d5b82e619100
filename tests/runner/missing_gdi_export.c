/* Imports a GDI call that GDI32.DLL does not export. */
#include <windows.h>

int main(void) { return GetBkMode(CreateDCA("DISPLAY", NULL, NULL, NULL)); }
