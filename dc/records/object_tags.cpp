/*
 * Tests that a handle is live before reading its tag.
 */
#include "dc/records/object_tags.h"

uint32_t LiveTag(const void* handle) {
  return IsLiveRecord(handle) || IsStockObject(handle) ? TagOf(handle) : 0;
}
