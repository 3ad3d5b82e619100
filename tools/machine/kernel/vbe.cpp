/*
 * Asks the video BIOS for its mode list and for single modes through real-mode interrupt 10h. Each
 * query owns a VbeBuffer, whose block of conventional memory the BIOS fills and the destructor
 * gives back, so results are copied out before the query returns. With no memory or a BIOS refusal
 * the caller gets 0 or false.
 */
#include "tools/machine/kernel/vbe.h"

#include "tools/machine/kernel/real_mode_call.h"

namespace {

constexpr uint32_t kVbeSuccess = 0x004F;
constexpr uint32_t kBufferBytes = 512;

struct __attribute__((packed)) VbeInfoBlock {
  char signature[4];
  uint16_t version;
  uint32_t oemString;
  uint32_t capabilities;
  uint32_t modeList;  // segment:offset, often inside this block
  uint16_t totalMemory;
  uint8_t rest[492];
};

// A real-mode buffer, asking for VBE 2.0 information, freed when done.
class VbeBuffer {
 public:
  VbeBuffer() : segment_(AllocateConventionalMemory(kBufferBytes / 16)) {
    uint8_t* bytes = Bytes();
    for (uint32_t i = 0; bytes != nullptr && i < kBufferBytes; ++i) bytes[i] = 0;
    if (bytes != nullptr) bytes[0] = 'V', bytes[1] = 'B', bytes[2] = 'E', bytes[3] = '2';
  }
  ~VbeBuffer() { FreeConventionalMemory(segment_); }

  uint8_t* Bytes() const {
    return segment_ == 0 ? nullptr : reinterpret_cast<uint8_t*>(static_cast<uint32_t>(segment_) << 4);
  }

  bool Call(uint16_t function, uint16_t mode) {
    if (segment_ == 0) return false;
    RealModeRegisters r = {};
    r.eax = function;
    r.ecx = mode;
    // EDI stays 0 from the initialiser, so ES:DI points at the buffer's first byte.
    r.es = segment_;
    CallRealModeInterrupt(0x10, &r);
    return (r.eax & 0xFFFFu) == kVbeSuccess;
  }

 private:
  uint16_t segment_;
};

}  // namespace

uint32_t ListVbeModes(uint16_t* modes, uint32_t room) {
  VbeBuffer buffer;
  if (!buffer.Call(0x4F00, 0)) return 0;
  const auto* info = reinterpret_cast<const VbeInfoBlock*>(buffer.Bytes());
  // A far pointer becomes linear as segment times 16 plus offset: 10000022h gives 10022h.
  const uint32_t linear = ((info->modeList >> 16) << 4) + (info->modeList & 0xFFFFu);
  const auto* list = reinterpret_cast<const uint16_t*>(linear);
  uint32_t count = 0;
  // The list ends with FFFFh; it may lie inside the buffer, so it is read while the buffer still
  // lives.
  while (count < room && list[count] != 0xFFFF) {
    modes[count] = list[count];
    ++count;
  }
  return count;
}

bool GetModeInfo(uint16_t mode, ModeInfoBlock* info) {
  VbeBuffer buffer;
  if (!buffer.Call(0x4F01, mode)) return false;
  *info = *reinterpret_cast<const ModeInfoBlock*>(buffer.Bytes());
  return true;
}
