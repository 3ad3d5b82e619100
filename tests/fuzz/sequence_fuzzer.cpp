// The input is a small program of calls over a few DCs and objects:
// creation, selection (of any kind of handle, into any kind of handle),
// saved states, palettes and their realization, clipping, drawing and
// deletion, so that the state the calls leave behind meets later calls.
// A program deletes any object at any time: the library refuses to delete
// one that a DC or a saved state still uses, and keeps a bitmap that only
// pattern brushes use until the last of them goes. Handles whose deletion
// was answered TRUE stay in the pool, beside made-up values, and go
// wherever a handle goes, as programs pass stale handles; the library must
// refuse them without reading freed memory. Any allocation may be made to
// fail.
#include <algorithm>
#include <iterator>

#include "platform/host/host_control.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr int kDcSlots = 4;
constexpr int kObjectSlots = 8;

struct Program {
  HDC dcs[kDcSlots] = {};
  HGDIOBJ objects[kObjectSlots] = {};
  std::vector<HGDIOBJ> refused;  // objects whose deletion was refused: still in use
  std::vector<HGDIOBJ> stale;    // DCs and objects already deleted
};

constexpr uintptr_t kMadeUp[] = {0xDEADBEEFu, 4u, 0xFFFFFFF0u, 0x00010000u, 0x7FFFFFFCu};

HGDIOBJ StaleOrMadeUp(FuzzInput& in, const Program& p) {
  const uint32_t pick = in.Below(static_cast<uint32_t>(p.stale.size() + std::size(kMadeUp)));
  if (pick < p.stale.size()) return p.stale[pick];
  return reinterpret_cast<HGDIOBJ>(kMadeUp[pick - p.stale.size()]);
}

HGDIOBJ AnyHandle(FuzzInput& in, Program& p) {
  const uint32_t pick = in.Below(kDcSlots + kObjectSlots + 2);
  if (pick < kDcSlots) return p.dcs[pick];
  if (pick < kDcSlots + kObjectSlots) return p.objects[pick - kDcSlots];
  if (pick == kDcSlots + kObjectSlots) return StaleOrMadeUp(in, p);
  return GetStockObject(static_cast<int>(in.Byte() % 20));
}

void Forget(Program& p, HGDIOBJ handle) {
  if (handle != nullptr) p.stale.push_back(handle);
}

// Deletes the object in a slot; one still in use is kept aside and
// deleted again once every DC is gone.
void Release(Program& p, int slot) {
  if (p.objects[slot] != nullptr) {
    if (DeleteObject(p.objects[slot])) {
      Forget(p, p.objects[slot]);
    } else {
      p.refused.push_back(p.objects[slot]);
    }
  }
  p.objects[slot] = nullptr;
}

HGDIOBJ NewObject(FuzzInput& in, Program& p, HDC dc) {
  switch (in.Byte() % 7) {
    case 0: return CreateSolidBrush(in.Word() & 0x01FFFFFFu);
    case 1: return CreatePen(PS_SOLID, in.Byte() % 3, in.Word());
    case 2: return CreateRectRgn(in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate());
    case 3: return CreateCompatibleBitmap(dc, in.Byte() % 40, in.Byte() % 40);
    case 4: return CreateBitmap(in.Byte() % 40, in.Byte() % 40, 1, kBitmapDepths[in.Below(7)], nullptr);
    case 5: {
      return CreatePatternBrush(p.objects[in.Below(kObjectSlots)]);
    }
    default: {
      const uint32_t count = in.Byte();
      CallerBuffer buffer(4 + 4 * count);
      auto* palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
      palette->palVersion = 0x300;
      palette->palNumEntries = static_cast<WORD>(count);
      for (uint32_t i = 0; i < count; ++i) {
        const uint32_t word = in.Word();
        std::memcpy(buffer.data() + 4 + 4 * i, &word, 4);
      }
      return CreatePalette(palette);
    }
  }
}

void Step(FuzzInput& in, Program& p) {
  const int d = static_cast<int>(in.Below(kDcSlots));
  const int o = static_cast<int>(in.Below(kObjectSlots));
  // Now and then the DC and the object a step uses are stale or made up.
  HDC dc = in.Below(8) == 0 ? static_cast<HDC>(StaleOrMadeUp(in, p)) : p.dcs[d];
  HGDIOBJ object = in.Below(8) == 0 ? StaleOrMadeUp(in, p) : p.objects[o];
  if (in.Below(16) == 0) HostFailAllocationNumber(1 + in.Below(8));
  switch (in.Byte() % 16) {
    case 0: {
      HDC made = in.Byte() % 3 == 0 ? CreateDCA("DISPLAY", nullptr, nullptr, nullptr)
                                    : CreateCompatibleDC(p.dcs[in.Below(kDcSlots)]);
      if (p.dcs[d] != nullptr && DeleteDC(p.dcs[d])) Forget(p, p.dcs[d]);
      p.dcs[d] = made;
      break;
    }
    case 1:
      Release(p, o);
      p.objects[o] = NewObject(in, p, dc);
      break;
    case 2:
      SelectObject(static_cast<HDC>(AnyHandle(in, p)), AnyHandle(in, p));
      break;
    case 3:
      if (p.objects[o] != nullptr && DeleteObject(p.objects[o])) {
        Forget(p, p.objects[o]);
        p.objects[o] = nullptr;
      }
      // A handle deleted before is refused however often it comes back.
      DeleteObject(StaleOrMadeUp(in, p));
      DeleteDC(static_cast<HDC>(StaleOrMadeUp(in, p)));
      break;
    case 4:
      SaveDC(static_cast<HDC>(AnyHandle(in, p)));
      break;
    case 5:
      RestoreDC(static_cast<HDC>(AnyHandle(in, p)), static_cast<int>(in.Byte()) - 128);
      break;
    case 6:
      SelectPalette(dc, object, in.Byte() % 2);
      RealizePalette(dc);
      break;
    case 7: {
      PALETTEENTRY entries[16];
      for (PALETTEENTRY& e : entries) {
        const uint32_t word = in.Word();
        std::memcpy(&e, &word, 4);
      }
      const UINT start = static_cast<UINT>(in.Count());
      const UINT count = in.Byte() % 17;
      if (in.Byte() % 2) {
        SetPaletteEntries(object, start, count, entries);
      } else {
        AnimatePalette(object, start, count, entries);
      }
      GetPaletteEntries(object, static_cast<UINT>(in.Count()), in.Byte() % 17, entries);
      ResizePalette(object, in.Byte() * 2);
      break;
    }
    case 8:
      SelectClipRgn(static_cast<HDC>(AnyHandle(in, p)), AnyHandle(in, p));
      GetClipRgn(static_cast<HDC>(AnyHandle(in, p)), AnyHandle(in, p));
      OffsetClipRgn(dc, in.Coordinate(), in.Coordinate());
      IntersectClipRect(dc, in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate());
      break;
    case 9:
      PatBlt(static_cast<HDC>(AnyHandle(in, p)), in.Coordinate(), in.Coordinate(), in.Count(), in.Count(), PATCOPY);
      break;
    case 10:
      BitBlt(dc, in.Coordinate(), in.Coordinate(), in.Count(), in.Count(), p.dcs[in.Below(kDcSlots)],
             in.Coordinate(), in.Coordinate(), SRCCOPY);
      break;
    case 11:
      MoveToEx(dc, in.Coordinate(), in.Coordinate(), nullptr);
      LineTo(dc, in.Coordinate(), in.Coordinate());
      Rectangle(dc, in.Coordinate(), in.Coordinate(), in.Coordinate(), in.Coordinate());
      break;
    case 12:
      TextOutA(dc, in.Coordinate(), in.Coordinate(), "flatgdi", 7);
      SetPixel(dc, in.Coordinate(), in.Coordinate(), in.Word());
      GetPixel(dc, in.Coordinate(), in.Coordinate());
      break;
    case 13: {
      uint8_t buffer[96];
      GetObjectA(AnyHandle(in, p), in.Byte() % 97, buffer);
      GetObjectType(AnyHandle(in, p));
      GetCurrentObject(static_cast<HDC>(AnyHandle(in, p)), in.Byte() % 12);
      break;
    }
    case 14:
      FillRgn(dc, object, AnyHandle(in, p));
      PaintRgn(static_cast<HDC>(AnyHandle(in, p)), AnyHandle(in, p));
      break;
    default:
      SetBkColor(static_cast<HDC>(AnyHandle(in, p)), in.Word());
      SetTextColor(dc, in.Word());
      SetDCBrushColor(dc, in.Word());
      SetDCPenColor(dc, in.Word());
      UnrealizeObject(AnyHandle(in, p));
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  SetFuzzDisplay(kDisplayDepths[in.Below(5)], 32, 24);
  Program p;
  p.dcs[0] = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  for (int n = 0; n < 64 && !in.Empty(); ++n) Step(in, p);
  HostFailAllocationNumber(0);
  for (HDC& dc : p.dcs) {
    if (dc != nullptr) DeleteDC(dc);
  }
  for (int i = 0; i < kObjectSlots; ++i) Release(p, i);
  for (HGDIOBJ object : p.refused) DeleteObject(object);
  if (!LfbGuardBytesIntact()) __builtin_trap();
  RestartModule();
  return 0;
}
