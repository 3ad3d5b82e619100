// The memory routines that the compiler's own code calls.
#include <cstddef>
#include <cstdint>

extern "C" {

void* memcpy(void* destination, const void* source, size_t bytes) {
  auto* d = static_cast<uint8_t*>(destination);
  const auto* s = static_cast<const uint8_t*>(source);
  while (bytes-- != 0) *d++ = *s++;
  return destination;
}

void* memmove(void* destination, const void* source, size_t bytes) {
  auto* d = static_cast<uint8_t*>(destination);
  const auto* s = static_cast<const uint8_t*>(source);
  // Copying upwards, as memcpy above does, suits a destination at or below the source, or past its
  // end. In between, as with d = s + 1, it would overwrite source bytes before reading them, so
  // the loop below runs from the last byte down.
  if (d <= s || d >= s + bytes) return memcpy(destination, source, bytes);
  while (bytes-- != 0) d[bytes] = s[bytes];
  return destination;
}

void* memset(void* destination, int value, size_t bytes) {
  auto* d = static_cast<uint8_t*>(destination);
  while (bytes-- != 0) *d++ = static_cast<uint8_t>(value);
  return destination;
}

int memcmp(const void* a, const void* b, size_t bytes) {
  const auto* p = static_cast<const uint8_t*>(a);
  const auto* q = static_cast<const uint8_t*>(b);
  for (size_t i = 0; i < bytes; ++i) {
    // Bytes compare as unsigned, so 0x80 ranks above 0x7F.
    if (p[i] != q[i]) return p[i] < q[i] ? -1 : 1;
  }
  return 0;
}

}  // extern "C"
