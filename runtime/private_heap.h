// The private heap every record of the module comes from.
#pragma once

#include <cstdint>

void* PrivateAlloc(uint32_t bytes);
void* PrivateAllocZeroed(uint32_t bytes);
// Non-zero when the block was freed; 0 without a heap (which it never creates).
int PrivateFree(void* block);
void DestroyPrivateHeap();
