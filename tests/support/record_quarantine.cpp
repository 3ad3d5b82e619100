#include "tests/support/record_quarantine.h"

#include <vector>

#include "exports/gdi32.h"
#include "runtime/private_heap.h"

// All are made before any is deleted, so that no new record takes the
// address of a block the deletions free.
void OutlastQuarantine() {
  std::vector<HRGN> regions(kRecordQuarantine);
  for (HRGN& region : regions) region = CreateRectRgn(0, 0, 1, 1);
  for (HRGN region : regions) DeleteObject(region);
}
