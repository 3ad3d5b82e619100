/* Stands in for <windows.h> where only its GDI half is wanted: a program
 * written for the platform's header compiles against the library's. */
#include <flatgdi/gdi32.h>
