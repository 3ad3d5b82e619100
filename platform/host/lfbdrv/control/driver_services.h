// The six display functions as the display state serves them; each LFBDRV
// variant exports the ones it offers.
#pragma once

#include "platform/win32.h"

DWORD ServeVesaMouseInit();
DWORD ServeGetVesaMode();
BOOL ServeGetVesaModeInfo(DWORD mode, void* modeInfoBlock);
void ServeSetVesaPaletteEntries(DWORD first, DWORD count, const void* entries);
void ServeGetVesaPaletteEntries(DWORD first, DWORD count, void* entries);
LONG ServeGetVesaDisplayStart();
