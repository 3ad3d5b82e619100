#include "palette/nearest_map.h"

#include "palette/nearest_entry.h"
#include "palette/table_generation.h"
#include "raster/pixel_values.h"
#include "runtime/cleanup_list.h"
#include "runtime/private_heap.h"

namespace {

// Fine cells span 4 levels of each byte (64 x 64 x 64 cells), coarse ones 32
// (8 x 8 x 8). A cell's candidates are a subset of its coarse cell's.
constexpr uint32_t kFineCells = 1u << 18;
constexpr uint32_t kFineSize = 4;
constexpr uint32_t kCoarseCells = 1u << 9;
constexpr uint32_t kCoarseSize = 32;
constexpr uint32_t kPoolBytes = 1u << 17;
constexpr uint32_t kMaps = 3;
constexpr uint32_t kMemoBits = 16;
// Tables this short are searched directly: a search costs less than a map.
constexpr uint32_t kShortTable = 16;
// A map clears over a megabyte, so a table is searched directly until it has
// been asked for this many colours since it last changed.
constexpr uint32_t kDemand = 1024;

// A list of candidate indexes in the pool, ascending: start << 9 | count,
// with a count from 1 to 256. 0 marks a cell not yet built.
typedef uint32_t CandidateList;
constexpr uint32_t kCountBits = 9;

// Which table a map serves, and how far it is from being worth building.
struct MapKey {
  const void* table;
  uint32_t entries;
  bool exchangeRedBlue;
  uint32_t generation;
  uint32_t demand;
  bool built;
};

struct NearestMap {
  uint32_t poolUsed;
  CandidateList distinct;
  uint32_t colours[256];
  CandidateList coarse[kCoarseCells];
  CandidateList fine[kFineCells];
  // Colours searched among several candidates, colour << 8 | index, by a
  // hash of the colour. A slot not yet written holds a colour of another
  // hash, so it never matches.
  uint32_t memo[1u << kMemoBits];
  uint8_t pool[kPoolBytes];
};

uint32_t tableGeneration = 1;
// The tables most recently searched and their maps, in one block made when
// the first map is built and kept: once a map has been had, no later drawing
// allocates for one.
MapKey keys[kMaps];
NearestMap* maps;
uint32_t lastKey;
uint32_t nextReplaced;

inline uint32_t MemoSlot(uint32_t colour) { return (colour * 2654435761u) >> (32 - kMemoBits); }

inline uint32_t AbsDiff(uint32_t a, uint32_t b) { return a > b ? a - b : b - a; }

inline uint32_t Channel(uint32_t colour, uint32_t shift) { return (colour >> shift) & 0xFFu; }

inline uint32_t Distance(uint32_t a, uint32_t b) {
  return AbsDiff(Channel(a, 0), Channel(b, 0)) + AbsDiff(Channel(a, 8), Channel(b, 8)) +
         AbsDiff(Channel(a, 16), Channel(b, 16));
}

// The fine cell of a colour: the top six bits of each byte.
inline uint32_t FineCell(uint32_t colour) {
  return ((colour >> 6) & 0x3F000u) | ((colour >> 4) & 0xFC0u) | ((colour >> 2) & 0x3Fu);
}

inline uint32_t CoarseOfFine(uint32_t cell) {
  return ((cell >> 15) & 7u) << 6 | ((cell >> 9) & 7u) << 3 | ((cell >> 3) & 7u);
}

// The lowest corner of a cell, as a colour.
inline uint32_t FineCorner(uint32_t cell) {
  return ((cell >> 12) & 63u) * kFineSize << 16 | ((cell >> 6) & 63u) * kFineSize << 8 |
         (cell & 63u) * kFineSize;
}

inline uint32_t CoarseCorner(uint32_t cell) {
  return ((cell >> 6) & 7u) * kCoarseSize << 16 | ((cell >> 3) & 7u) * kCoarseSize << 8 |
         (cell & 7u) * kCoarseSize;
}

inline const uint8_t* ListStart(const NearestMap& map, CandidateList list) {
  return map.pool + (list >> kCountBits);
}

inline uint32_t ListCount(CandidateList list) { return list & ((1u << kCountBits) - 1u); }

// Distances from an entry to the nearest and the farthest colour of the cube
// low .. low + size - 1 on each byte.
void CubeDistances(uint32_t entry, uint32_t low, uint32_t size, uint32_t* nearest,
                   uint32_t* farthest) {
  uint32_t near = 0, far = 0;
  for (uint32_t shift = 0; shift < 24; shift += 8) {
    const uint32_t v = Channel(entry, shift);
    const uint32_t lo = Channel(low, shift);
    const uint32_t hi = lo + size - 1u;
    near += v < lo ? lo - v : v > hi ? v - hi : 0u;
    far += AbsDiff(v, lo) > AbsDiff(v, hi) ? AbsDiff(v, lo) : AbsDiff(v, hi);
  }
  *nearest = near;
  *farthest = far;
}

// The candidates of `from` that can be nearest to some colour of the cube:
// no colour of the cube lies farther than `bound` from the best-placed
// candidate, so an entry whose nearest colour of the cube is farther than
// that is never the nearest one. Ties survive. Falls back to `from` itself
// when the pool is full.
CandidateList Narrow(NearestMap* map, CandidateList from, uint32_t low, uint32_t size) {
  const uint8_t* list = ListStart(*map, from);
  const uint32_t count = ListCount(from);
  uint32_t nearest[256];
  uint32_t bound = 0xFFFFFFFFu;
  for (uint32_t k = 0; k < count; ++k) {
    uint32_t farthest;
    CubeDistances(map->colours[list[k]], low, size, &nearest[k], &farthest);
    if (farthest < bound) bound = farthest;
  }
  uint32_t kept = 0;
  for (uint32_t k = 0; k < count; ++k) kept += nearest[k] <= bound ? 1u : 0u;
  if (kept == count || map->poolUsed + kept > kPoolBytes) return from;
  uint8_t* out = map->pool + map->poolUsed;
  for (uint32_t k = 0; k < count; ++k) {
    if (nearest[k] <= bound) *out++ = list[k];
  }
  const CandidateList narrowed = map->poolUsed << kCountBits | kept;
  map->poolUsed += kept;
  return narrowed;
}

// An entry equal to an earlier one is never the nearest: ties go to the
// lowest index. The distinct entries start the pool.
void Rebuild(NearestMap* map, const MapKey& key) {
  const auto* bytes = static_cast<const uint8_t*>(key.table);
  uint32_t distinct = 0;
  for (uint32_t i = 0; i < key.entries; ++i) {
    uint32_t entry;
    __builtin_memcpy(&entry, bytes + 4 * i, 4);
    entry = key.exchangeRedBlue ? ColorRefToRgbQuad(entry) : entry & 0x00FFFFFFu;
    map->colours[i] = entry;
    bool repeated = false;
    for (uint32_t k = 0; k < distinct && !repeated; ++k) repeated = map->colours[map->pool[k]] == entry;
    if (!repeated) map->pool[distinct++] = static_cast<uint8_t>(i);
  }
  map->poolUsed = distinct;
  map->distinct = distinct;
  for (CandidateList& list : map->coarse) list = 0;
  for (CandidateList& list : map->fine) list = 0;
  // Black's slot is 0 and colour 1's is not.
  for (uint32_t& word : map->memo) word = 0;
  map->memo[0] = 1u << 8;
}

__attribute__((noinline)) CandidateList BuildFine(NearestMap* map, uint32_t cell) {
  const uint32_t coarseCell = CoarseOfFine(cell);
  CandidateList& coarse = map->coarse[coarseCell];
  if (coarse == 0) coarse = Narrow(map, map->distinct, CoarseCorner(coarseCell), kCoarseSize);
  map->fine[cell] = Narrow(map, coarse, FineCorner(cell), kFineSize);
  return map->fine[cell];
}

inline uint32_t MappedIndex(NearestMap* map, uint32_t colour) {
  colour &= 0x00FFFFFFu;
  const uint32_t cell = FineCell(colour);
  CandidateList list = map->fine[cell];
  if (list == 0) list = BuildFine(map, cell);
  const uint8_t* candidates = ListStart(*map, list);
  const uint32_t count = ListCount(list);
  uint32_t result = candidates[0];
  if (count == 1) return result;
  uint32_t& memo = map->memo[MemoSlot(colour)];
  if ((memo >> 8) == colour) return memo & 0xFFu;
  uint32_t best = 0xFFFFFFFFu;
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t d = Distance(map->colours[candidates[k]], colour);
    if (d < best) {
      best = d;
      result = candidates[k];
    }
  }
  memo = colour << 8 | result;
  return result;
}

// The maps go with the private heap at the last detach.
void ForgetMaps() {
  maps = nullptr;
  for (MapKey& key : keys) key = MapKey{};
}

inline bool Serves(const MapKey& key, const void* table, uint32_t entries, bool exchange) {
  return key.table == table && key.entries == entries && key.exchangeRedBlue == exchange;
}

MapKey& KeyFor(const void* table, uint32_t entries, bool exchange) {
  if (Serves(keys[lastKey], table, entries, exchange)) return keys[lastKey];
  for (lastKey = 0; lastKey < kMaps; ++lastKey) {
    if (Serves(keys[lastKey], table, entries, exchange)) return keys[lastKey];
  }
  lastKey = nextReplaced;
  nextReplaced = (nextReplaced + 1u) % kMaps;
  keys[lastKey] = MapKey{table, entries, exchange, 0, 0, false};
  return keys[lastKey];
}

// The map of a table asked for `colours` more colours, built or brought up
// to date; null while the table is searched directly, or when no memory can
// be had for a map.
NearestMap* MapFor(const void* table, uint32_t entries, bool exchange, uint32_t colours) {
  MapKey& key = KeyFor(table, entries, exchange);
  if (key.generation != tableGeneration) key = MapKey{table, entries, exchange, tableGeneration, 0, false};
  const uint32_t slot = static_cast<uint32_t>(&key - keys);
  if (key.built) return &maps[slot];
  key.demand += colours;
  if (key.demand < kDemand) return nullptr;
  if (maps == nullptr) {
    maps = static_cast<NearestMap*>(PrivateAlloc(kMaps * sizeof(NearestMap)));
    if (maps == nullptr) return nullptr;
    RegisterCleanup(ForgetMaps);
  }
  Rebuild(&maps[slot], key);
  key.built = true;
  return &maps[slot];
}

// The table as the plain search reads it: itself, or its entries with red
// and blue exchanged, copied into quads.
const void* SearchedTable(const void* table, uint32_t entries, bool exchange, uint32_t* quads) {
  if (!exchange) return table;
  const auto* bytes = static_cast<const uint8_t*>(table);
  for (uint32_t i = 0; i < entries; ++i) {
    __builtin_memcpy(&quads[i], bytes + 4 * i, 4);
    quads[i] = ColorRefToRgbQuad(quads[i]);
  }
  return quads;
}

}  // namespace

void MapColoursToTableIndexes(const uint32_t* colours, uint32_t count, uint8_t* indexes,
                              const void* table, uint32_t entries, bool exchangeRedBlue) {
  if (entries > 256) entries = 256;
  NearestMap* map = entries > kShortTable ? MapFor(table, entries, exchangeRedBlue, count) : nullptr;
  if (map != nullptr) {
    for (uint32_t i = 0; i < count; ++i) indexes[i] = static_cast<uint8_t>(MappedIndex(map, colours[i]));
    return;
  }
  uint32_t quads[256];
  const void* searched = SearchedTable(table, entries, exchangeRedBlue, quads);
  for (uint32_t i = 0; i < count; ++i) {
    indexes[i] = static_cast<uint8_t>(NearestColourTableIndex(colours[i], searched, entries));
  }
}

uint32_t NearestTableIndex(uint32_t colour, const void* table, uint32_t entries,
                           bool exchangeRedBlue) {
  uint8_t index;
  MapColoursToTableIndexes(&colour, 1, &index, table, entries, exchangeRedBlue);
  return index;
}

void ColourTablesChanged() {
  ++tableGeneration;
  CountColourTableChange();
}
