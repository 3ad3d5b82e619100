/*
 * Simulates a linear frame buffer display in memory: one shared state holds the mode, the pixels,
 * the palette and a record of driver calls. The Serve functions answer a display driver's calls
 * from that state and count them, while the Lfb functions let the hosting program set it up and
 * inspect it. A mode set works out the pitch, checks the mode, allocates a new guarded buffer and
 * then swaps it in under the state's lock. Replaced buffers stay in a list until the host releases
 * them. The lock is not recursive, so code that holds it uses the helpers that take a state, not
 * the public functions.
 */
#include "platform/host/lfbdrv/control/display_state.h"

#include <cstring>
#include <new>
#include <string>
#include <utility>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

#include "platform/host/host_control.h"
#include "platform/host/lfbdrv/control/driver_services.h"

namespace {

constexpr uint32_t kPaletteSize = 256;

// Under AddressSanitizer the guard areas are poisoned as well, so that a
// stray access is reported where it happens.
void SetGuardsPoisoned(const FrameBuffer& frameBuffer, bool poisoned) {
#if defined(__SANITIZE_ADDRESS__)
  // The size leaves out the guards, so base() + size is the first byte of the rear guard.
  uint8_t* before = frameBuffer.storage.get();
  uint8_t* after = frameBuffer.base() + frameBuffer.size;
  if (poisoned) {
    ASAN_POISON_MEMORY_REGION(before, kLfbGuardBytes);
    ASAN_POISON_MEMORY_REGION(after, kLfbGuardBytes);
  } else {
    ASAN_UNPOISON_MEMORY_REGION(before, kLfbGuardBytes);
    ASAN_UNPOISON_MEMORY_REGION(after, kLfbGuardBytes);
  }
#else
  (void)frameBuffer;
  (void)poisoned;
#endif
}

// Rounds up to whole bytes, so 15 bits take (15 + 7) / 8 = 2 bytes, the same as 16.
uint32_t BytesPerPixel(uint8_t bitsPerPixel) { return (bitsPerPixel + 7u) / 8u; }

bool SupportedDepth(uint8_t bitsPerPixel) {
  return bitsPerPixel == 8 || bitsPerPixel == 15 || bitsPerPixel == 16 || bitsPerPixel == 24 ||
         bitsPerPixel == 32;
}

// Rounds the line up to a multiple of 4 bytes: 101 pixels at 24 bits are 303 bytes, and (303 + 3)
// & ~3 gives 304. The result can exceed 16 bits, which ModeRefusal checks before it is stored in
// the mode.
uint32_t PackedPitch(const LfbMode& mode) {
  return (mode.width * BytesPerPixel(mode.bitsPerPixel) + 3u) & ~3u;
}

// Holds the mode's scan lines twice over, so that the display start can
// move down by a whole screen; null when there is not memory enough.
std::unique_ptr<FrameBuffer> AllocateFrameBuffer(uint32_t pitch, uint32_t height) {
  auto frameBuffer = std::make_unique<FrameBuffer>();
  // These 32-bit products do not wrap because LfbSetMode passes only sizes that ModeRefusal
  // accepted. The default mode needs 640 * 480 * 2 = 614400 bytes, plus 8192 for the guards.
  frameBuffer->size = pitch * height * 2;
  const uint32_t total = frameBuffer->size + 2 * kLfbGuardBytes;
  frameBuffer->storage.reset(new (std::nothrow) uint8_t[total]);
  if (frameBuffer->storage == nullptr) return nullptr;
  // The pattern goes over the whole block first and the middle is then zeroed, which leaves it in
  // the two guards. Poisoning must come last, since these writes touch the guards.
  std::memset(frameBuffer->storage.get(), kLfbGuardPattern, total);
  std::memset(frameBuffer->base(), 0, frameBuffer->size);
  SetGuardsPoisoned(*frameBuffer, true);
  return frameBuffer;
}

// The caller holds the lock, or is still creating the state. The raw pointer stays good when the
// vector grows, because only the unique_ptrs move and not the FrameBuffer objects. The stored mode
// gets the real pitch in place of a 0 that asked for the packed one.
void ApplyMode(DisplayState& state, const LfbMode& mode, uint32_t pitch,
               std::unique_ptr<FrameBuffer> frameBuffer) {
  state.frameBuffers.push_back(std::move(frameBuffer));
  state.frameBuffer = state.frameBuffers.back().get();
  state.mode = mode;
  state.mode.bytesPerScanLine = static_cast<uint16_t>(pitch);
  state.pitch = pitch;
  state.displayStart = 0;
}

// Takes the state as a parameter because it also runs inside Display()'s initialiser, where
// calling Display() again would re-enter an unfinished static. Earlier frame buffers stay in the
// list.
void ResetState(DisplayState& state) {
  ApplyMode(state, kLfbDefaultMode, kLfbDefaultMode.bytesPerScanLine,
            AllocateFrameBuffer(kLfbDefaultMode.bytesPerScanLine, kLfbDefaultMode.height));
  state.failModeInfo = false;
  state.mousePresent = true;
  std::memset(state.palette, 0, sizeof(state.palette));
  state.paletteLog.clear();
  state.counts = LfbCallCounts{};
}

// Low byte first, and bits above the sixteenth are dropped. Writing by bytes also works at odd
// offsets.
void Put16(uint8_t* block, uint32_t offset, uint32_t value) {
  block[offset] = static_cast<uint8_t>(value);
  block[offset + 1] = static_cast<uint8_t>(value >> 8);
}

void Put32(uint8_t* block, uint32_t offset, uint32_t value) {
  Put16(block, offset, value & 0xFFFFu);
  Put16(block, offset + 2, value >> 16);
}

struct ColourFields {
  uint8_t redSize, redPosition, greenSize, greenPosition, blueSize, bluePosition;
  uint8_t reservedSize, reservedPosition;
};

// Sizes and positions count bits within a pixel. At 16 bits green is 6 bits wide from bit 5, so
// full green is 0x07E0. A depth of 8 gets all zeros, as its pixels are palette indices.
ColourFields FieldsFor(uint8_t bitsPerPixel) {
  switch (bitsPerPixel) {
    case 15: return {5, 10, 5, 5, 5, 0, 1, 15};
    case 16: return {5, 11, 6, 5, 5, 0, 0, 0};
    case 24: return {8, 16, 8, 8, 8, 0, 0, 0};
    case 32: return {8, 16, 8, 8, 8, 0, 8, 24};
    default: return {};
  }
}

constexpr uint8_t kPackedPixelModel = 4;
constexpr uint8_t kDirectColourModel = 6;

// Clears and fills 256 bytes, so the caller's block must be at least that long; fields not set
// here read as zero.
void FillModeInfo(const DisplayState& state, uint8_t* block) {
  const LfbMode& mode = state.mode;
  std::memset(block, 0, 256);
  Put16(block, 0x00, mode.modeAttributes);
  Put16(block, 0x10, state.pitch);
  Put16(block, 0x12, mode.width);
  Put16(block, 0x14, mode.height);
  block[0x16] = mode.xCharSize;
  block[0x17] = mode.yCharSize;
  block[0x18] = 1;
  block[0x19] = mode.bitsPerPixel;
  block[0x1A] = 1;
  block[0x1B] = mode.bitsPerPixel <= 8 ? kPackedPixelModel : kDirectColourModel;
  block[0x1D] = 1;
  const ColourFields fields = FieldsFor(mode.bitsPerPixel);
  // The order must match the block's layout, a size and then a position for each colour, since the
  // eight bytes are copied as they stand to 0x1F through 0x26.
  const uint8_t maskBytes[] = {fields.redSize, fields.redPosition, fields.greenSize,
                               fields.greenPosition, fields.blueSize, fields.bluePosition,
                               fields.reservedSize, fields.reservedPosition};
  std::memcpy(block + 0x1F, maskBytes, sizeof(maskBytes));
  Put32(block, 0x28, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(state.frameBuffer->base())));
  Put16(block, 0x32, state.pitch);
}

// Why the display cannot show the mode with this pitch; empty when it can.
std::string ModeRefusal(const LfbMode& mode, uint32_t pitch) {
  if (!SupportedDepth(mode.bitsPerPixel)) {
    return std::to_string(mode.bitsPerPixel) +
           " bits per pixel is not a depth the display has "
           "(8, 15, 16, 24 or 32)";
  }
  if (mode.width == 0 || mode.height == 0) return "a screen needs a width and a height of at least 1 pixel";
  // The upper limit comes from the 16-bit pitch fields. At 32 bits per pixel, 16383 pixels take
  // 65532 bytes and fit, while 16384 take 65536 and are refused.
  if (pitch < mode.width * BytesPerPixel(mode.bitsPerPixel) || pitch > 0xFFFF) {
    return "a scan line of " + std::to_string(mode.width) +
           " pixels does not fit the mode's bytes per scan line (at most 65535)";
  }
  // The frame buffer, twice the screen and the guards, is sized in 32 bits.
  if (uint64_t{pitch} * mode.height * 2 + 2 * kLfbGuardBytes > UINT32_MAX) {
    // The sum is made in 64 bits because it would wrap in 32: a pitch of 65532 with 40000 lines
    // needs over 5.2 billion bytes, yet would wrap to about 948 million and pass.
    return "the frame buffer would exceed 4 GiB";
  }
  return std::string();
}

// The registers from `first` that a call of `count` entries reaches.
uint32_t RegistersReached(DWORD first, DWORD count) {
  if (first >= kPaletteSize) return 0;
  // Compares with the room left instead of adding first and count, which could wrap. From register
  // 250 a count of 10 reaches 6 registers.
  return count < kPaletteSize - first ? count : kPaletteSize - first;
}

}  // namespace

// Returns the state unlocked; callers take the lock themselves. The language runs the initialiser
// once, even when several threads arrive together.
DisplayState& Display() {
  static DisplayState* state = [] {
    auto* created = new DisplayState;
    ResetState(*created);
    return created;
  }();
  return *state;
}

DWORD ServeVesaMouseInit() {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  ++state.counts.mouseInit;
  return state.mousePresent ? 1 : 0;
}

DWORD ServeGetVesaMode() {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  ++state.counts.getMode;
  return state.mode.number;
}

BOOL ServeGetVesaModeInfo(DWORD mode, void* modeInfoBlock) {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  ++state.counts.getModeInfo;
  // Only the current mode can be described, and a refused call has already been counted.
  if (state.failModeInfo || modeInfoBlock == nullptr || mode != state.mode.number) return FALSE;
  FillModeInfo(state, static_cast<uint8_t*>(modeInfoBlock));
  return TRUE;
}

void ServeSetVesaPaletteEntries(DWORD first, DWORD count, const void* entries) {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  ++state.counts.setPalette;
  const uint32_t reached = entries != nullptr ? RegistersReached(first, count) : 0;
  const auto* source = static_cast<const PALETTEENTRY*>(entries);
  if (reached != 0) std::memcpy(state.palette + first, source, reached * sizeof(PALETTEENTRY));
  // The log keeps the range as asked but only the entries loaded: a call for 10 from register 250
  // logs a count of 10 with 6 entries. A null source logs an empty list.
  state.paletteLog.push_back({true, first, count, std::vector<PALETTEENTRY>(source, source + reached)});
}

void ServeGetVesaPaletteEntries(DWORD first, DWORD count, void* entries) {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  ++state.counts.getPalette;
  const uint32_t reached = entries != nullptr ? RegistersReached(first, count) : 0;
  // When nothing is reached, first may lie far past the array, so the pointer stays at register 0
  // and the log gets an empty range.
  const PALETTEENTRY* registers = state.palette + (reached != 0 ? first : 0);
  if (reached != 0) std::memcpy(entries, registers, reached * sizeof(PALETTEENTRY));
  state.paletteLog.push_back({false, first, count, std::vector<PALETTEENTRY>(registers, registers + reached)});
}

LONG ServeGetVesaDisplayStart() {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  ++state.counts.getDisplayStart;
  return state.displayStart;
}

bool LfbSetMode(const LfbMode& mode, LfbModeProblem* problem) {
  const uint32_t pitch = mode.bytesPerScanLine != 0 ? mode.bytesPerScanLine : PackedPitch(mode);
  const std::string refusal = ModeRefusal(mode, pitch);
  std::unique_ptr<FrameBuffer> frameBuffer;
  // Allocating before taking the lock keeps other callers from waiting on the clearing of a large
  // buffer, and a failure leaves the current mode untouched.
  if (refusal.empty()) frameBuffer = AllocateFrameBuffer(pitch, mode.height);
  // A null buffer stands for both failures; an empty refusal means that the memory ran out.
  if (frameBuffer == nullptr) {
    const bool outOfMemory = refusal.empty();
    if (problem != nullptr) {
      *problem = {outOfMemory, outOfMemory ? "not enough memory for the frame buffer" : refusal};
    }
    return false;
  }
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  ApplyMode(state, mode, pitch, std::move(frameBuffer));
  // A mode set reloads the hardware palette, as a BIOS's does; this one
  // loads black into every register.
  std::memset(state.palette, 0, sizeof(state.palette));
  // A mode set loads the character generator for the mode's cell height,
  // which the BIOS data area and vector 43h then describe.
  if (HostCharTableAddress(mode.yCharSize) != 0) HostSetCharHeight(mode.yCharSize);
  return true;
}

LfbMode LfbCurrentMode() {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  return state.mode;
}

uint32_t LfbPitch() {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  return state.pitch;
}

bool LfbSetDisplayStart(LONG firstLine) {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  if (firstLine < -1 || firstLine > static_cast<LONG>(state.mode.height)) return false;
  state.displayStart = firstLine;
  return true;
}

LONG LfbDisplayStart() {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  return state.displayStart;
}

void LfbFailModeInfo(bool fail) {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  state.failModeInfo = fail;
}

void LfbSetMousePresent(bool present) {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  state.mousePresent = present;
}

bool LfbMousePresent() {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  return state.mousePresent;
}

// The pointer outlives the lock and later mode sets, until LfbReleaseEarlierFrameBuffers drops a
// buffer that is no longer current.
uint8_t* LfbFrameBuffer() {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  return state.frameBuffer->base();
}

uint32_t LfbFrameBufferSize() {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  return state.frameBuffer->size;
}

uint8_t* LfbVisibleScreen() {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  // A start of -1 is shown from the top line, as 0 is.
  const uint32_t firstLine = state.displayStart > 0 ? static_cast<uint32_t>(state.displayStart) : 0;
  return state.frameBuffer->base() + firstLine * state.pitch;
}

bool LfbGuardBytesIntact() {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  const uint8_t* before = state.frameBuffer->storage.get();
  const uint8_t* after = state.frameBuffer->base() + state.frameBuffer->size;
  // The guards must be readable for the check, or AddressSanitizer would report the check itself.
  // The loop has no early exit, so they are always poisoned again.
  SetGuardsPoisoned(*state.frameBuffer, false);
  bool intact = true;
  for (uint32_t i = 0; i < kLfbGuardBytes; ++i) {
    if (before[i] != kLfbGuardPattern || after[i] != kLfbGuardPattern) intact = false;
  }
  SetGuardsPoisoned(*state.frameBuffer, true);
  return intact;
}

// Hands out the live registers without the lock, so the caller must keep other threads from
// changing them meanwhile. The address stays the same across mode sets, which only rewrite the
// contents.
PALETTEENTRY* LfbHardwarePalette() { return Display().palette; }

// A reference to the live log, not a copy: a further palette call can move its elements, and
// clearing or resetting empties it.
const std::vector<LfbPaletteCall>& LfbPaletteLog() { return Display().paletteLog; }

void LfbClearPaletteLog() {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  state.paletteLog.clear();
}

void LfbReleaseEarlierFrameBuffers() {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  auto& buffers = state.frameBuffers;
  // Without this, end() - 1 below would step before the start of an empty list.
  if (buffers.empty()) return;
  // Lifts the poison from all but the last buffer before their memory goes back to the allocator.
  // The last one is current, and state.frameBuffer still points to it after the erase moves its
  // unique_ptr to the front.
  for (auto earlier = buffers.begin(); earlier + 1 < buffers.end(); ++earlier) SetGuardsPoisoned(**earlier, false);
  buffers.erase(buffers.begin(), buffers.end() - 1);
}

LfbCallCounts LfbGetCallCounts() {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  return state.counts;
}

void LfbReset() {
  DisplayState& state = Display();
  std::lock_guard<std::mutex> hold(state.lock);
  ResetState(state);
}
