// The VESA BIOS Extensions as the host's own run uses them: the list of
// modes and their ModeInfoBlocks.
#pragma once

#include <cstdint>

struct __attribute__((packed)) ModeInfoBlock {
  uint16_t modeAttributes;
  uint8_t windowAAttributes, windowBAttributes;
  uint16_t windowGranularity, windowSize, windowASegment, windowBSegment;
  uint32_t windowFunction;
  uint16_t bytesPerScanLine, xResolution, yResolution;
  uint8_t xCharSize, yCharSize, planes, bitsPerPixel, banks, memoryModel, bankSize, imagePages, reserved0;
  uint8_t redSize, redPosition, greenSize, greenPosition, blueSize, bluePosition, reservedSize,
      reservedPosition, directColourInfo;
  uint32_t physBasePtr;
  uint8_t rest[212];
};
static_assert(sizeof(ModeInfoBlock) == 256, "the VBE ModeInfoBlock");

constexpr uint16_t kModeSupported = 0x0001;
constexpr uint16_t kModeGraphics = 0x0010;
constexpr uint16_t kModeLinearFrameBuffer = 0x0080;
constexpr uint8_t kModelPackedPixel = 4;
constexpr uint8_t kModelDirectColour = 6;

// The BIOS's mode list (VBE function 4F00h), at most `room` numbers.
uint32_t ListVbeModes(uint16_t* modes, uint32_t room);
// VBE function 4F01h; false when the BIOS refuses.
bool GetModeInfo(uint16_t mode, ModeInfoBlock* info);
