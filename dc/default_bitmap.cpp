#include "dc/default_bitmap.h"

HBITMAP defaultBitmap = nullptr;
