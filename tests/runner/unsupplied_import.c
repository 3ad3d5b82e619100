/* Imports a KERNEL32 function the runner does not supply. */
#include <windows.h>

int main(void) {
  HANDLE file = CreateFileA("x", GENERIC_READ, 0, NULL, OPEN_EXISTING, 0, NULL);
  return file == INVALID_HANDLE_VALUE;
}
