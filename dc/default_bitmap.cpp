#include "dc/default_bitmap.h"

HBITMAP defaultBitmap = nullptr;

HBITMAP SharedDefaultBitmap(DeviceContext* dc) {
  if (defaultBitmap == nullptr) defaultBitmap = CreateCompatibleBitmap(dc, 0, 0);
  return defaultBitmap;
}
