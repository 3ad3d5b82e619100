/* The simulated display of the host build, for programs that draw through
 * libgdi32.so on Linux: the display-mode library LFBDRV serves the mode set
 * here to the GDI, and the screen can be saved as a picture. C99 or C++;
 * link with -llfbdrv_control (pkg-config flatgdi gives the libraries).
 *
 * Until a program sets a mode the screen is 640 x 480 pixels of 8 bits,
 * through a 256-entry hardware palette. */
#ifndef FLATGDI_LFBDRV_H
#define FLATGDI_LFBDRV_H

#include "gdi32.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Makes a graphics mode of width x height pixels and 8, 15, 16, 24 or 32
 * bits per pixel current, with a cleared frame buffer. Every call makes a
 * mode of its own number, so the DCs created afterwards draw on it. Nonzero
 * on success. 0, changing nothing, when the mode cannot be made (a depth
 * or size the display does not have, no memory for its frame buffer) or
 * when the GDI could not draw on it: no display library LFBDRV where the
 * GDI looks for it (beside the running program or beside the platform
 * library), or one without the mode functions. A failure says why on
 * stderr and in LfbErrorText, and sets GetLastError: 87 for the mode,
 * 8 for memory, 126 and 127 for the display library. */
int LfbSetGraphicsMode(int width, int height, int bitsPerPixel);

/* Writes the visible screen to path as an RGB PNG (palette modes through the
 * hardware palette). Nonzero on success; 0, with the reason in
 * LfbErrorText, when the file cannot be written. */
int LfbSaveScreenPng(const char* path);

/* Why the last failed call of this thread to LfbSetGraphicsMode or
 * LfbSaveScreenPng failed, as one line of text; empty after a success. */
const char* LfbErrorText(void);

/* The last-error code of the calling thread, as the host platform's
 * KERNEL32 keeps it (SetLastError of the GDI and of the calls above). */
DWORD WINAPI GetLastError(void);

#ifdef __cplusplus
}
#endif

#endif /* FLATGDI_LFBDRV_H */
