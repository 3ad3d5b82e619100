/* The simulated display of the host build, for programs that draw through
 * libgdi32.so on Linux: the display-mode library LFBDRV serves the mode set
 * here to the GDI, and the screen can be saved as a picture. C99 or C++;
 * link with -llfbdrv_control (pkg-config flatgdi gives both libraries). */
#ifndef FLATGDI_LFBDRV_H
#define FLATGDI_LFBDRV_H

#ifdef __cplusplus
extern "C" {
#endif

/* Makes a graphics mode of width x height pixels and 8, 15, 16, 24 or 32
 * bits per pixel current, with a cleared frame buffer. Every call makes a
 * mode of its own number, so the DCs created afterwards draw on it. Nonzero
 * on success; 0, changing nothing, for an unsupported size or depth. */
int LfbSetGraphicsMode(int width, int height, int bitsPerPixel);

/* Writes the visible screen to path as an RGB PNG (palette modes through the
 * hardware palette). Nonzero on success. */
int LfbSaveScreenPng(const char* path);

#ifdef __cplusplus
}
#endif

#endif /* FLATGDI_LFBDRV_H */
