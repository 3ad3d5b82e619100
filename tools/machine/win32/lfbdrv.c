/* LFBDRV for the emulated PC: the display-mode library whose six functions
 * GDI32.DLL binds by name, done by the machine's own VESA BIOS. Every BIOS
 * call goes through the DPMI host (interrupt 31h, function 0300h) with a
 * buffer in conventional memory (function 0100h); the linear frame buffer
 * is mapped with function 0800h. A BIOS without VBE's palette function
 * gets its palette through the VGA BIOS's DAC block calls. SetVesaMode and GetVesaDacBits are this
 * library's own, for the program that picks the modes. Built freestanding:
 * it imports nothing. */
#include <stdint.h>

#define EXPORT __declspec(dllexport)
#define STDCALL __attribute__((stdcall))

typedef struct __attribute__((packed)) {
  uint32_t edi, esi, ebp, reserved, ebx, edx, ecx, eax;
  uint16_t flags, es, ds, fs, gs, ip, cs, sp, ss;
} RealModeRegisters;

enum {
  kVbeSuccess = 0x004F,
  kBufferBytes = 1024,
  kPaletteSize = 256,
  kLinearFrameBuffer = 0x4000,
  kModeNumberBits = 0x3FFF,
  kPhysBasePtrOffset = 0x28,
  kTotalMemoryOffset = 0x12,
};

static uint16_t bufferSegment;
static uint16_t bufferSelector;
static uint32_t videoMemoryBytes;
static uint32_t dacBits = 6;

static uint8_t* Buffer(void) { return (uint8_t*)((uint32_t)bufferSegment << 4); }

/* Interrupt 31h with AX = function; false when the host sets the carry. */
static int Dpmi(uint32_t* eax, uint32_t* ebx, uint32_t* ecx, uint32_t* edx, uint32_t esi, uint32_t edi) {
  uint8_t failed;
  __asm__ volatile("int $0x31\n\tsetc %0"
                   : "=m"(failed), "+a"(*eax), "+b"(*ebx), "+c"(*ecx), "+d"(*edx)
                   : "S"(esi), "D"(edi)
                   : "cc", "memory");
  return !failed;
}

static void Clear(void* record, uint32_t bytes) {
  uint8_t* p = (uint8_t*)record;
  for (uint32_t i = 0; i < bytes; ++i) p[i] = 0;
}

/* Video BIOS interrupt 10h in real mode; false when the host refuses. */
static int VideoBios(RealModeRegisters* r) {
  uint32_t eax = 0x0300, ebx = 0x10, ecx = 0, edx = 0;
  return Dpmi(&eax, &ebx, &ecx, &edx, 0, (uint32_t)r);
}

/* A VBE call; true when AX comes back 004Fh. */
static int Vbe(RealModeRegisters* r) { return VideoBios(r) && (r->eax & 0xFFFF) == kVbeSuccess; }

static int Attach(void) {
  uint32_t eax = 0x0100, ebx = kBufferBytes / 16, ecx = 0, edx = 0;
  if (!Dpmi(&eax, &ebx, &ecx, &edx, 0, 0)) return 0;
  bufferSegment = (uint16_t)eax;
  bufferSelector = (uint16_t)edx;
  uint8_t* info = Buffer();
  Clear(info, 512);
  info[0] = 'V', info[1] = 'B', info[2] = 'E', info[3] = '2';
  RealModeRegisters r;
  Clear(&r, sizeof(r));
  r.eax = 0x4F00;
  r.es = bufferSegment;
  if (!Vbe(&r)) return 0;
  videoMemoryBytes = (uint32_t)(info[kTotalMemoryOffset] | info[kTotalMemoryOffset + 1] << 8) << 16;
  return 1;
}

static void Detach(void) {
  if (bufferSegment == 0) return;
  uint32_t eax = 0x0101, ebx = 0, ecx = 0, edx = bufferSelector;
  Dpmi(&eax, &ebx, &ecx, &edx, 0, 0);
  bufferSegment = 0;
}

int STDCALL LfbdrvEntry(void* module, uint32_t reason, void* reserved) {
  (void)module;
  (void)reserved;
  if (reason == 1) return Attach();
  if (reason == 0) Detach();
  return 1;
}

/* The DAC's width after a mode set: 8 bits where the BIOS can switch to
 * them (function 4F08h), else the VGA's 6. */
static void ChooseDacWidth(void) {
  RealModeRegisters r;
  Clear(&r, sizeof(r));
  r.eax = 0x4F08;
  r.ebx = 0x0800;
  dacBits = Vbe(&r) ? (r.ebx >> 8) & 0xFF : 6;
  if (dacBits < 6 || dacBits > 8) dacBits = 6;
}

EXPORT int STDCALL SetVesaMode(uint32_t mode) {
  RealModeRegisters r;
  Clear(&r, sizeof(r));
  r.eax = 0x4F02;
  r.ebx = (mode & kModeNumberBits) | kLinearFrameBuffer;
  if (!Vbe(&r)) return 0;
  ChooseDacWidth();
  return 1;
}

EXPORT uint32_t STDCALL GetVesaDacBits(void) { return dacBits; }

/* Interrupt 33h, function 0: AX = FFFFh when a mouse driver answers. */
EXPORT uint32_t STDCALL VesaMouseInit(void) {
  uint32_t ax = 0;
  __asm__ volatile("int $0x33"
                   : "+a"(ax)
                   :
                   : "ebx", "ecx", "edx", "cc", "memory");
  return (ax & 0xFFFF) == 0xFFFF ? 1 : 0;
}

EXPORT uint32_t STDCALL GetVesaMode(void) {
  RealModeRegisters r;
  Clear(&r, sizeof(r));
  r.eax = 0x4F03;
  return Vbe(&r) ? r.ebx & 0xFFFF : 0;
}

static uint32_t Read32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | (uint32_t)p[3] << 24; }

static void Write32(uint8_t* p, uint32_t value) {
  for (int i = 0; i < 4; ++i) p[i] = (uint8_t)(value >> (8 * i));
}

/* The BIOS's ModeInfoBlock with PhysBasePtr turned into the linear address
 * of the whole of video memory. */
EXPORT uint32_t STDCALL GetVesaModeInfo(uint32_t mode, uint8_t* buffer) {
  if (buffer == 0 || bufferSegment == 0) return 0;
  RealModeRegisters r;
  Clear(&r, sizeof(r));
  r.eax = 0x4F01;
  r.ecx = mode & kModeNumberBits;
  r.es = bufferSegment;
  if (!Vbe(&r)) return 0;
  const uint8_t* info = Buffer();
  for (uint32_t i = 0; i < 256; ++i) buffer[i] = info[i];
  const uint32_t physical = Read32(buffer + kPhysBasePtrOffset);
  if (physical == 0) return 1;
  uint32_t eax = 0x0800, ebx = physical >> 16, ecx = physical & 0xFFFF, edx = 0;
  if (!Dpmi(&eax, &ebx, &ecx, &edx, videoMemoryBytes >> 16, videoMemoryBytes & 0xFFFF)) return 0;
  Write32(buffer + kPhysBasePtrOffset, (ebx & 0xFFFF) << 16 | (ecx & 0xFFFF));
  return 1;
}

EXPORT int32_t STDCALL GetVesaDisplayStart(void) {
  RealModeRegisters r;
  Clear(&r, sizeof(r));
  r.eax = 0x4F07;
  r.ebx = 0x0001;
  return Vbe(&r) ? (int32_t)(r.edx & 0xFFFF) : -1;
}

static uint32_t ClampCount(uint32_t first, uint32_t count) {
  if (first >= kPaletteSize) return 0;
  return count < kPaletteSize - first ? count : kPaletteSize - first;
}

/* VBE function 4F09h (entries blue, green, red, 0): 1 done, -1 refused, 0
 * when the BIOS does not have it (AL is not 4Fh); then the VGA BIOS's block
 * calls 1012h and 1017h (red, green, blue) serve. */
static int VbePaletteCall(uint32_t subfunction, uint32_t first, uint32_t count) {
  RealModeRegisters r;
  Clear(&r, sizeof(r));
  r.eax = 0x4F09;
  r.ebx = subfunction;
  r.ecx = count;
  r.edx = first;
  r.es = bufferSegment;
  if (!VideoBios(&r) || (r.eax & 0xFF) != 0x4F) return 0;
  return (r.eax & 0xFFFF) == kVbeSuccess ? 1 : -1;
}

static void VgaPaletteCall(uint32_t function, uint32_t first, uint32_t count) {
  RealModeRegisters r;
  Clear(&r, sizeof(r));
  r.eax = function;
  r.ebx = first;
  r.ecx = count;
  r.edx = 0;
  r.es = bufferSegment;
  VideoBios(&r);
}

static void PutVbeEntries(const uint8_t* entries, uint32_t count, uint32_t shift) {
  uint8_t* out = Buffer();
  for (uint32_t i = 0; i < count; ++i) {
    out[i * 4 + 0] = entries[i * 4 + 2] >> shift;
    out[i * 4 + 1] = entries[i * 4 + 1] >> shift;
    out[i * 4 + 2] = entries[i * 4 + 0] >> shift;
    out[i * 4 + 3] = 0;
  }
}

static void PutVgaEntries(const uint8_t* entries, uint32_t count, uint32_t shift) {
  uint8_t* out = Buffer();
  for (uint32_t i = 0; i < count; ++i) {
    for (uint32_t c = 0; c < 3; ++c) out[i * 3 + c] = entries[i * 4 + c] >> shift;
  }
}

/* Entries come as GDI32.DLL hands them: red, green, blue, flags, 8 bits a
 * colour; the DAC takes its own width. */
EXPORT uint32_t STDCALL SetVesaPaletteEntries(uint32_t first, uint32_t count, const uint8_t* entries) {
  count = ClampCount(first, count);
  if (entries == 0 || count == 0 || bufferSegment == 0) return 0;
  const uint32_t shift = 8 - dacBits;
  PutVbeEntries(entries, count, shift);
  const int vbe = VbePaletteCall(0x00, first, count);
  if (vbe != 0) return vbe > 0;
  PutVgaEntries(entries, count, shift);
  VgaPaletteCall(0x1012, first, count);
  return 1;
}

/* A value of the DAC's width widened to 8 bits by repeating its top bits. */
static uint8_t Widen(uint8_t value) {
  if (dacBits >= 8) return value;
  return (uint8_t)(value << (8 - dacBits) | value >> (2 * dacBits - 8));
}

EXPORT uint32_t STDCALL GetVesaPaletteEntries(uint32_t first, uint32_t count, uint8_t* entries) {
  count = ClampCount(first, count);
  if (entries == 0 || count == 0 || bufferSegment == 0) return 0;
  const uint8_t* in = Buffer();
  const int vbe = VbePaletteCall(0x01, first, count);
  if (vbe < 0) return 0;
  if (vbe == 0) VgaPaletteCall(0x1017, first, count);
  for (uint32_t i = 0; i < count; ++i) {
    for (uint32_t c = 0; c < 3; ++c) entries[i * 4 + c] = Widen(vbe > 0 ? in[i * 4 + 2 - c] : in[i * 3 + c]);
    entries[i * 4 + 3] = 0;
  }
  return 1;
}
