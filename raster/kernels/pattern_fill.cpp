#include "raster/kernels/pattern_fill.h"

namespace {

uint32_t PixelBytes(const PatternFill* fill) { return fill->target.pixelBytes; }

// Repeats the first tile of a run until the run is full: each copy doubles
// the repeated part, so a run costs about its own length in moves.
void RepeatTile(const PatternFill* fill, uint8_t* run) {
  const uint32_t total = fill->runPixels * PixelBytes(fill);
  for (uint32_t filled = fill->tileWidth * PixelBytes(fill); filled < total;) {
    const uint32_t n = filled < total - filled ? filled : total - filled;
    __builtin_memcpy(run + filled, run, n);
    filled += n;
  }
}

// The pattern row (from its top) that area row j takes: row j mod the tile
// height in a top-down target; in a bottom-up one each band is turned over
// within its own height, which is short for the last band.
uint32_t PatternRowOf(const PatternFill* fill, int64_t j) {
  const int64_t th = fill->tileHeight;
  const int64_t inBand = j % th;
  if (!fill->target.bottomUp) return static_cast<uint32_t>(inBand);
  const int64_t bandRows = fill->areaHeight - (j - inBand);
  return static_cast<uint32_t>((bandRows < th ? bandRows : th) - 1 - inBand);
}

// The pattern's storage row of the pattern row counted from its top.
int StorageRow(const PatternFill* fill, uint32_t patternRow) {
  const uint32_t row = fill->pattern.bottomUp ? fill->tileHeight - 1 - patternRow : patternRow;
  return static_cast<int>(row);
}

// The run of one pattern row, made now if the runs are made one at a time.
const uint8_t* RunOf(PatternFill* fill, uint32_t patternRow) {
  if (fill->slots == fill->tileHeight) return fill->buffer + patternRow * fill->runs.pitch;
  if (fill->slotRow != patternRow) {
    CopyBetweenSurfaces(fill->runs, DevicePoint{0, 0}, static_cast<int>(fill->tileWidth), 1, fill->pattern,
                        DevicePoint{0, StorageRow(fill, patternRow)}, fill->mono);
    RepeatTile(fill, fill->buffer);
    fill->slotRow = patternRow;
  }
  return fill->buffer;
}

// A tile row longer than the buffer goes straight from the pattern to the
// target, one tile piece at a time.
void CopyPatternRowDirect(PatternFill* fill, uint32_t patternRow, int32_t y, uint32_t count,
                          int32_t left, int32_t right, uint32_t phase) {
  const int source = StorageRow(fill, patternRow);
  for (uint32_t k = 0; k < count; ++k) {
    const int row = y + static_cast<int>(k * fill->tileHeight);
    uint32_t column = phase;
    for (int32_t x = left; x < right; column = 0) {
      const int32_t tileRest = static_cast<int32_t>(fill->tileWidth - column);
      const int32_t n = tileRest < right - x ? tileRest : right - x;
      CopyBetweenSurfaces(fill->target, DevicePoint{x, row}, n, 1, fill->pattern, DevicePoint{column, source},
                          fill->mono);
      x += n;
    }
  }
}

// Columns left .. right - 1 of `count` rows, a tile height apart from
// device row y, which all take the same pattern row: each piece of a run is
// one block copy over all the rows.
void CopyPatternRow(PatternFill* fill, uint32_t patternRow, int32_t y, uint32_t count, int32_t left,
                    int32_t right) {
  const uint32_t phase = static_cast<uint32_t>((left - fill->areaLeft) % fill->tileWidth);
  if (fill->slots == 0) return CopyPatternRowDirect(fill, patternRow, y, count, left, right, phase);
  const uint8_t* run = RunOf(fill, patternRow);
  const uint32_t bytes = PixelBytes(fill);
  const intptr_t advance = static_cast<intptr_t>(fill->tileHeight) * static_cast<intptr_t>(fill->target.pitch);
  const BlitContext unused{nullptr, nullptr, 0, false};
  uint8_t* at = WholeBytePixelAddress(fill->target, left, y);
  uint32_t offset = phase;
  for (uint32_t remaining = static_cast<uint32_t>(right - left); remaining != 0; offset = 0) {
    const uint32_t n = fill->runPixels - offset < remaining ? fill->runPixels - offset : remaining;
    fill->copy(BlitRows{at, run + offset * bytes, 0, n, count, advance, 0}, unused);
    at += n * bytes;
    remaining -= n;
  }
}

// Area rows j0 .. j1 - 1 in which rows a tile height apart take the same
// pattern row.
void FillRowsAlike(PatternFill* fill, int64_t j0, int64_t j1, int32_t left, int32_t right) {
  const int64_t th = fill->tileHeight;
  for (int64_t j = j0; j < j1 && j < j0 + th; ++j) {
    const uint32_t count = static_cast<uint32_t>((j1 - 1 - j) / th + 1);
    CopyPatternRow(fill, PatternRowOf(fill, j), static_cast<int32_t>(fill->areaTop + j), count, left,
                   right);
  }
}

// The converted pixel at the start of the first run, little-endian.
uint32_t FirstPixel(const PatternFill* fill) {
  uint32_t pixel = 0;
  for (uint32_t i = PixelBytes(fill); i-- != 0;) pixel = pixel << 8 | fill->buffer[i];
  return pixel;
}

uint32_t Smaller(uint64_t a, uint64_t b) { return static_cast<uint32_t>(a < b ? a : b); }

// Slots and run length: every pattern row gets a run when they all fit,
// else one run is made at a time; a run is cut at the tiles the area needs.
void PlanRuns(PatternFill* fill, int64_t width) {
  const uint64_t tileBytes = uint64_t{fill->tileWidth} * PixelBytes(fill);
  uint64_t slotBytes = kPatternRunBytes;
  fill->slots = 1;
  if (tileBytes * fill->tileHeight <= kPatternRunBytes) {
    fill->slots = fill->tileHeight;
    slotBytes = kPatternRunBytes / fill->tileHeight;
  } else if (tileBytes > kPatternRunBytes) {
    fill->slots = 0;
    return;
  }
  const uint64_t tilesWanted = static_cast<uint64_t>(width) / fill->tileWidth + 2;
  fill->runPixels = Smaller(slotBytes / tileBytes, tilesWanted) * fill->tileWidth;
}

}  // namespace

bool StartPatternFill(PatternFill* fill, const Surface& target, const MonoPixels& mono,
                      const Surface& pattern, int64_t left, int64_t top, int64_t width, int64_t height) {
  const PixelFormat format = target.format;
  if (format == kFormatNone || format == kFormat1 || format == kFormat4) return false;
  if (pattern.format == kFormatNone) return false;
  fill->tileWidth = static_cast<uint32_t>(pattern.width);
  fill->tileHeight = static_cast<uint32_t>(pattern.height);
  if (fill->tileWidth == 0 || fill->tileHeight == 0) return false;
  fill->target = target;
  fill->pattern = pattern;
  fill->mono = mono;
  fill->areaLeft = left;
  fill->areaTop = top;
  fill->areaHeight = height;
  fill->copy = BlitKernelFor(format, format);
  fill->slotRow = fill->tileHeight;
  fill->single.routine = nullptr;
  PlanRuns(fill, width);
  if (fill->slots == 0) return true;
  // The runs form a top-down surface of the target's format with its colour
  // table, so converting into it is an ordinary block transfer.
  Surface& runs = fill->runs;
  runs = fill->target;
  runs.bottomUp = false;
  runs.origin = runs.first = fill->buffer;
  runs.width = static_cast<int32_t>(fill->runPixels);
  runs.height = static_cast<int32_t>(fill->slots);
  runs.pitch = fill->runPixels * PixelBytes(fill);
  runs.end = SurfaceEnd(runs.first, runs.pitch, runs.height);
  runs.bound = RECT{0, 0, runs.width, runs.height};
  if (fill->slots == fill->tileHeight) {
    CopyBetweenSurfaces(runs, DevicePoint{0, 0}, static_cast<int>(fill->tileWidth),
                        static_cast<int>(fill->tileHeight), fill->pattern, DevicePoint{0, 0}, fill->mono);
    for (uint32_t r = 0; r < fill->slots; ++r) RepeatTile(fill, fill->buffer + r * runs.pitch);
  }
  if (fill->tileWidth == 1 && fill->tileHeight == 1) fill->single = PrepareSpanFill(runs.bitsPerPixel, FirstPixel(fill));
  return true;
}

void FillPatternRect(PatternFill* fill, int32_t top, int32_t bottom, int32_t left, int32_t right) {
  if (top >= bottom || left >= right) return;
  if (fill->single.routine != nullptr) {
    fill->single.routine(WholeBytePixelAddress(fill->target, left, top), static_cast<uint32_t>(right - left),
                         static_cast<uint32_t>(bottom - top), static_cast<intptr_t>(fill->target.pitch),
                         fill->single.pattern);
    return;
  }
  const int64_t j0 = top - fill->areaTop;
  const int64_t j1 = bottom - fill->areaTop;
  // In a bottom-up target the last band, when short, is turned over within
  // its own height, so its rows are walked apart from the whole bands.
  const int64_t th = fill->tileHeight;
  const int64_t wholeBands = fill->target.bottomUp ? fill->areaHeight / th * th : j1;
  FillRowsAlike(fill, j0, j1 < wholeBands ? j1 : wholeBands, left, right);
  FillRowsAlike(fill, j0 > wholeBands ? j0 : wholeBands, j1, left, right);
}
