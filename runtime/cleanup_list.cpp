#include "runtime/cleanup_list.h"

#include "platform/dpmi.h"

namespace {

CleanupNode* cleanupListHead = nullptr;

}  // namespace

// The push runs with virtual interrupts disabled so that no other insertion
// can interleave with it; the previous state is restored afterwards. A node
// stays listed until the detach, so one already listed needs no guard; the
// test is made again under it for a registration that raced this one.
void RegisterCleanup(CleanupNode* node) {
  if (node->listed != 0) return;
  const uint16_t savedAx = DpmiGetAndDisableVirtualInterrupts();
  if (node->listed == 0) {
    node->listed = 1;
    node->next = cleanupListHead;
    cleanupListHead = node;
  }
  if ((savedAx & 0xFFu) != 0) DpmiRestoreVirtualInterrupts(savedAx);
}

void RunCleanupList() {
  CleanupNode* node = cleanupListHead;
  cleanupListHead = nullptr;
  while (node != nullptr) {
    CleanupNode* next = node->next;
    node->next = nullptr;
    node->listed = 0;
    node->callback();
    node = next;
  }
}
