// The host's global descriptor table (flat 32-bit code and data, 16-bit
// code and data for the way to real mode, and descriptors made on request
// for real-mode segments) and its interrupt descriptor table.
#pragma once

#include <cstdint>

void InstallDescriptorTables();
// A data selector whose base is segment * 16 and whose limit is 64 KiB; the
// same selector for the same segment. 0 when the table is full.
uint16_t SelectorForRealSegment(uint16_t segment);
// The real-mode segment a selector from SelectorForRealSegment stands
// for; false for any other selector.
bool SegmentOfSelector(uint16_t selector, uint16_t* segment);
