// 128-bit vectors for the SSE2 and SSE4.1 forms of kernels, fills and
// searches, written with the compiler's vector extensions, its builtins and
// intrinsics. Only functions marked WIDE (SSE2) or SSE41 (SSE4.1 and SSSE3)
// may use them; such functions run only once chosen for a processor that has
// the instructions (raster/formats/chosen_forms.h). Callers may pass a stack aligned
// to 4 bytes only, so each such function realigns its own.
#pragma once

#include <cstdint>

#define WIDE __attribute__((target("sse2"), force_align_arg_pointer))
// A WIDE step always folded into the WIDE function that calls it.
#define WIDE_INLINE WIDE inline __attribute__((always_inline))
#define SSE41 __attribute__((target("sse4.1"), force_align_arg_pointer))
#define SSE41_INLINE SSE41 inline __attribute__((always_inline))

typedef long long Vec128 __attribute__((vector_size(16)));
// The same 128 bits seen as lanes: U unsigned, S signed, then the lane
// width and the number of lanes. VecS8x16 has plain `char` lanes (signed
// here), the type the byte builtins take.
typedef uint8_t VecU8x16 __attribute__((vector_size(16)));
typedef char VecS8x16 __attribute__((vector_size(16)));
typedef uint16_t VecU16x8 __attribute__((vector_size(16)));
typedef int16_t VecS16x8 __attribute__((vector_size(16)));
typedef uint32_t VecU32x4 __attribute__((vector_size(16)));
typedef int32_t VecS32x4 __attribute__((vector_size(16)));
typedef uint64_t VecU64x2 __attribute__((vector_size(16)));
typedef int64_t VecS64x2 __attribute__((vector_size(16)));
typedef long long UnalignedVec128 __attribute__((vector_size(16), aligned(1), may_alias));
typedef long long AlignedVec128 __attribute__((vector_size(16), may_alias));

WIDE inline Vec128 LoadUnaligned(const uint8_t* p) {
  return *reinterpret_cast<const UnalignedVec128*>(p);
}
WIDE inline void StoreUnaligned(uint8_t* p, Vec128 v) { *reinterpret_cast<UnalignedVec128*>(p) = v; }
WIDE inline void StoreAligned(uint8_t* p, Vec128 v) { *reinterpret_cast<AlignedVec128*>(p) = v; }

// A store that goes around the caches, for writes too large to keep there;
// StreamFence orders such stores before whatever follows.
WIDE inline void StoreStreaming(uint8_t* p, Vec128 v) {
#if defined(__clang__)
  __builtin_nontemporal_store(v, reinterpret_cast<AlignedVec128*>(p));
#else
  __builtin_ia32_movntdq(reinterpret_cast<Vec128*>(p), v);
#endif
}
WIDE inline void StreamFence() { __builtin_ia32_sfence(); }
