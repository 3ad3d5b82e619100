#include "palette/search/nearest_map.h"

#include "palette/search/nearest_blocks.h"
#include "palette/search/nearest_entry.h"
#include "palette/search/table_generation.h"
#include "raster/values/pixel_values.h"
#include "runtime/cleanup_list.h"
#include "raster/formats/chosen_forms.h"
#include "runtime/private_heap.h"

namespace {

// Cells span 8 levels of each byte (32 x 32 x 32 cells), coarse ones 32
// (8 x 8 x 8). A cell's candidates are a subset of its coarse cell's.
constexpr uint32_t kCells = 1u << 15;
constexpr uint32_t kCoarseCells = 1u << 9;
constexpr uint32_t kCoarseSize = 32;
constexpr uint32_t kPoolBytes = 1u << 16;
constexpr uint32_t kMaps = 3;
// Block 0 is never named by a cell (a cell naming nothing is not built);
// blocks 1-256 hold one index throughout; the rest are built for the cells
// of several answers, shared by all maps until they run out. Those are had
// in chunks of 1,024 (512 KiB) as they are needed, 16 at most: room for the
// cells of several answers of half the cube, more than a palette spread
// over the whole cube has (a 6 x 7 x 6 or a 3-3-2 cube: 11,000 to 12,500).
constexpr uint32_t kSingleBlocks = 256;
constexpr uint32_t kFirstBuilt = 1 + kSingleBlocks;
constexpr uint32_t kChunkBlocks = 1024;
constexpr uint32_t kChunks = 16;
constexpr uint32_t kBuiltBlocks = kChunkBlocks * kChunks;
// Tables this short are searched directly: a search costs less than a map.
constexpr uint32_t kShortTable = 16;
// A table is searched directly until it has been asked for this many colours
// since it last changed.
constexpr uint32_t kDemand = 1024;

// A list of candidate indexes in the pool, ascending: start << 9 | count,
// with a count from 1 to 256. 0 marks a coarse cell not yet listed.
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

}  // namespace

struct NearestMap {
  uintptr_t cells[kCells];
  // Cells a single colour has been searched in without building them: the
  // second colour asked for in a cell builds it.
  uint32_t searchedOnce[kCells / 32];
  uint32_t poolUsed;
  CandidateList distinct;
  uint32_t colours[256];
  CandidateList coarse[kCoarseCells];
  uint8_t pool[kPoolBytes];
  // Room to build a block in.
  CellDistances distances;
};

namespace {

typedef uint8_t Block[kNearestBlockBytes];

struct MapStore {
  NearestMap maps[kMaps];
  // Built blocks in use, and in the chunks had so far; once a chunk is
  // refused, no other is asked for until the tables change.
  uint32_t blocksUsed;
  uint32_t blocksHeld;
  bool chunkRefused;
  // Candidates weighed to build the blocks in use, and to answer colours
  // singly since they ran out.
  uint32_t buildingWork;
  uint32_t singleWork;
  // Blocks built for an earlier generation of the tables are free again.
  uint32_t blocksGeneration;
  Block* chunks[kChunks];
  Block blocks[kFirstBuilt];
};

// The tables most recently searched and their maps, in one block made when
// the first map is built and kept: once a map has been had, no later drawing
// allocates for one.
MapKey keys[kMaps];
MapStore* store;
uint32_t lastKey;
uint32_t nextReplaced;

inline uint32_t AbsDiff(uint32_t a, uint32_t b) { return a > b ? a - b : b - a; }

inline uint32_t Channel(uint32_t colour, uint32_t shift) { return (colour >> shift) & 0xFFu; }

inline uint32_t Distance(uint32_t a, uint32_t b) {
  return AbsDiff(Channel(a, 0), Channel(b, 0)) + AbsDiff(Channel(a, 8), Channel(b, 8)) +
         AbsDiff(Channel(a, 16), Channel(b, 16));
}

inline uint32_t CoarseOfCell(uint32_t cell) {
  return ((cell >> 12) & 7u) << 6 | ((cell >> 7) & 7u) << 3 | ((cell >> 2) & 7u);
}

// The lowest corner of a cell, as a colour.
inline uint32_t CellCorner(uint32_t cell) {
  return ((cell >> 10) & 31u) * kCellSize << 16 | ((cell >> 5) & 31u) * kCellSize << 8 |
         (cell & 31u) * kCellSize;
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
    near += v < lo ? lo - v : (v > hi ? v - hi : 0u);
    far += AbsDiff(v, lo) > AbsDiff(v, hi) ? AbsDiff(v, lo) : AbsDiff(v, hi);
  }
  *nearest = near;
  *farthest = far;
}

// The candidates of a list that can be nearest to some colour of the cube,
// written to `out` in their order; answers how many. No colour of the cube
// lies farther than `bound` from the best-placed candidate, so an entry
// whose nearest colour of the cube is farther than that is never the nearest
// one. Ties survive.
uint32_t Survivors(const NearestMap& map, const uint8_t* list, uint32_t count, uint32_t low,
                   uint32_t size, uint8_t* out) {
  uint32_t nearest[256];
  uint32_t bound = 0xFFFFFFFFu;
  for (uint32_t k = 0; k < count; ++k) {
    uint32_t farthest;
    CubeDistances(map.colours[list[k]], low, size, &nearest[k], &farthest);
    if (farthest < bound) bound = farthest;
  }
  uint32_t kept = 0;
  for (uint32_t k = 0; k < count; ++k) {
    if (nearest[k] <= bound) out[kept++] = list[k];
  }
  return kept;
}

// A coarse cell's candidates, listed in the pool; the distinct entries
// themselves when the pool is full.
CandidateList CoarseList(NearestMap* map, uint32_t coarseCell) {
  CandidateList& coarse = map->coarse[coarseCell];
  if (coarse != 0) return coarse;
  const uint32_t count = ListCount(map->distinct);
  uint8_t kept[256];
  const uint32_t survivors =
      Survivors(*map, map->pool, count, CoarseCorner(coarseCell), kCoarseSize, kept);
  coarse = map->distinct;
  if (survivors < count && map->poolUsed + survivors <= kPoolBytes) {
    __builtin_memcpy(map->pool + map->poolUsed, kept, survivors);
    coarse = map->poolUsed << kCountBits | survivors;
    map->poolUsed += survivors;
  }
  return coarse;
}

// A cell's candidates, ascending, in `out`; answers how many, and adds the
// candidates weighed to `work`.
uint32_t CellCandidates(NearestMap* map, uint32_t cell, uint8_t* out, uint32_t* work) {
  const CandidateList coarse = CoarseList(map, CoarseOfCell(cell));
  *work += ListCount(coarse);
  return Survivors(*map, ListStart(*map, coarse), ListCount(coarse), CellCorner(cell), kCellSize,
                   out);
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
  __builtin_memset(map->coarse, 0, sizeof map->coarse);
  __builtin_memset(map->cells, 0, sizeof map->cells);
  __builtin_memset(map->searchedOnce, 0, sizeof map->searchedOnce);
}

inline uintptr_t BlockAddress(uint32_t block) { return reinterpret_cast<uintptr_t>(store->blocks[block]); }

inline uint8_t* BuiltBlock(uint32_t built) { return store->chunks[built / kChunkBlocks][built % kChunkBlocks]; }

// Whether a built block is free, from the chunks had or from a new one.
bool HaveFreeBlock() {
  if (store->blocksUsed < store->blocksHeld) return true;
  if (store->blocksHeld == kBuiltBlocks || store->chunkRefused) return false;
  void* chunk = PrivateAlloc(sizeof(Block) * kChunkBlocks);
  store->chunkRefused = chunk == nullptr;
  if (chunk == nullptr) return false;
  store->chunks[store->blocksHeld / kChunkBlocks] = static_cast<Block*>(chunk);
  store->blocksHeld += kChunkBlocks;
  return true;
}

void FreeAllBlocks() {
  store->blocksUsed = 0;
  store->chunkRefused = false;
  store->buildingWork = 0;
  store->singleWork = 0;
}

// Every built block is given up: the cells of the maps in use that name one
// are built again when next asked for.
void ReleaseBuiltBlocks() {
  const uintptr_t singles = BlockAddress(1), end = BlockAddress(kFirstBuilt);
  for (uint32_t slot = 0; slot < kMaps; ++slot) {
    if (!keys[slot].built || keys[slot].generation != colourTableGeneration) continue;
    for (uintptr_t& block : store->maps[slot].cells) block = block >= singles && block < end ? block : 0;
  }
  FreeAllBlocks();
}

// The nearest of the candidates to a colour, the lowest index on ties.
uint32_t SearchCandidates(const NearestMap& map, const uint8_t* candidates, uint32_t count,
                          uint32_t colour) {
  uint32_t best = 0xFFFFFFFFu;
  uint32_t index = candidates[0];
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t d = Distance(map.colours[candidates[k]], colour);
    if (d < best) {
      best = d;
      index = candidates[k];
    }
  }
  return index;
}

// The colour at an offset of a cell's block (NearestCellOffset inverted).
inline uint32_t ColourInCell(uint32_t cell, uint32_t offset) {
  return CellCorner(cell) | (offset & 7u) << 16 | ((offset >> 3) & 7u) << 8 | offset >> 6;
}

// A distance is the sum of the distances along each byte, so those are
// worked out once per candidate for the cell's 8 levels of each byte.
void WorkOutDistancesAlong(NearestMap* map, uint32_t cell, const uint8_t* candidates,
                           uint32_t count) {
  const uint32_t corner = CellCorner(cell);
  for (uint32_t k = 0; k < count; ++k) {
    const uint32_t entry = map->colours[candidates[k]];
    for (uint32_t byte = 0; byte < 3; ++byte) {
      for (uint32_t level = 0; level < kCellSize; ++level) {
        map->distances.along[byte][k][level] = static_cast<uint16_t>(
            AbsDiff(Channel(entry, 8 * byte), Channel(corner, 8 * byte) + level));
      }
    }
  }
}

// The maps go with the private heap at the last detach.
void ForgetMaps() {
  store = nullptr;
  for (MapKey& key : keys) key = MapKey{};
}

CleanupNode forgetMapsNode = {nullptr, ForgetMaps, 0};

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

// The store of all maps, made once with the blocks of one index throughout.
bool HaveStore() {
  if (store != nullptr) return true;
  store = static_cast<MapStore*>(PrivateAlloc(sizeof(MapStore)));
  if (store == nullptr) return false;
  RegisterCleanup(&forgetMapsNode);
  for (uint32_t index = 0; index < kSingleBlocks; ++index) {
    __builtin_memset(store->blocks[1 + index], static_cast<int>(index), kNearestBlockBytes);
  }
  FreeAllBlocks();
  store->blocksHeld = 0;
  store->blocksGeneration = colourTableGeneration;
  return true;
}

// The map of a table asked for `colours` more colours, built or brought up
// to date; null while the table is searched directly, or when no memory can
// be had for a map.
NearestMap* MapFor(const void* table, uint32_t entries, bool exchange, uint32_t colours) {
  if (entries <= kShortTable) return nullptr;
  MapKey& key = KeyFor(table, entries, exchange);
  if (key.generation != colourTableGeneration) key = MapKey{table, entries, exchange, colourTableGeneration, 0, false};
  const uint32_t slot = static_cast<uint32_t>(&key - keys);
  if (key.built) return &store->maps[slot];
  key.demand += colours;
  if (key.demand < kDemand || !HaveStore()) return nullptr;
  if (store->blocksGeneration != colourTableGeneration) {
    FreeAllBlocks();
    store->blocksGeneration = colourTableGeneration;
  }
  Rebuild(&store->maps[slot], key);
  key.built = true;
  return &store->maps[slot];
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

// One colour on a map: a cell asked for the first time is searched among
// its candidates, not built.
uint32_t MappedIndex(NearestMap* map, uint32_t colour) {
  colour &= 0x00FFFFFFu;
  const uint32_t cell = NearestCell(colour);
  uint32_t& word = map->searchedOnce[cell / 32];
  const uint32_t bit = 1u << (cell % 32);
  if (map->cells[cell] == 0 && (word & bit) == 0) {
    word |= bit;
    uint8_t candidates[256];
    uint32_t work = 0;
    const uint32_t count = CellCandidates(map, cell, candidates, &work);
    return SearchCandidates(*map, candidates, count, colour);
  }
  const NearestLookup lookup{map->cells, map};
  return LookedUpIndex(lookup, colour);
}

}  // namespace

// Once the built blocks run out, a colour in a cell without one is searched
// for among its coarse cell's candidates; when that has weighed as many
// candidates as building the blocks did, all of them are given up and built
// anew for the colours now asked for. Without memory for any built block,
// every such colour is searched for.
uintptr_t BuildNearestCell(NearestMap* map, uint32_t cell, uint32_t offset) {
  if (!HaveFreeBlock()) {
    const CandidateList coarse = CoarseList(map, CoarseOfCell(cell));
    store->singleWork += ListCount(coarse);
    if (store->blocksHeld == 0 || store->singleWork < store->buildingWork) {
      store->blocks[0][offset] = static_cast<uint8_t>(SearchCandidates(
          *map, ListStart(*map, coarse), ListCount(coarse), ColourInCell(cell, offset)));
      return BlockAddress(0);
    }
    ReleaseBuiltBlocks();
  }
  uint8_t candidates[256];
  uint32_t work = 0;
  const uint32_t count = CellCandidates(map, cell, candidates, &work);
  uintptr_t block = BlockAddress(1u + candidates[0]);
  if (count > 1) {
    store->buildingWork += work + count * kNearestBlockBytes;
    WorkOutDistancesAlong(map, cell, candidates, count);
    uint8_t* built = BuiltBlock(store->blocksUsed);
    if (chosenForms.buildBlock(map->distances, candidates, count, built)) {
      block = BlockAddress(1u + built[0]);
    } else {
      block = reinterpret_cast<uintptr_t>(built);
      ++store->blocksUsed;
    }
  }
  map->cells[cell] = block;
  return block;
}

bool NearestLookupFor(const void* table, uint32_t entries, bool exchangeRedBlue,
                      uint32_t colours, NearestLookup* lookup) {
  NearestMap* map = MapFor(table, entries > 256 ? 256 : entries, exchangeRedBlue, colours);
  if (map == nullptr) return false;
  *lookup = NearestLookup{map->cells, map};
  return true;
}

void MapColoursToTableIndexes(const uint32_t* colours, uint32_t count, uint8_t* indexes,
                              const void* table, uint32_t entries, bool exchangeRedBlue) {
  if (entries > 256) entries = 256;
  NearestMap* map = MapFor(table, entries, exchangeRedBlue, count);
  if (map != nullptr && count == 1) {
    indexes[0] = static_cast<uint8_t>(MappedIndex(map, colours[0]));
    return;
  }
  if (map != nullptr) {
    const NearestLookup lookup{map->cells, map};
    for (uint32_t i = 0; i < count; ++i) indexes[i] = LookedUpIndex(lookup, colours[i]);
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
