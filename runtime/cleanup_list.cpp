#include "runtime/cleanup_list.h"

#include "platform/dpmi.h"
#include "runtime/private_heap.h"

namespace {

struct CleanupNode {
  CleanupNode* next;
  CleanupCallback callback;
};

CleanupNode* cleanupListHead = nullptr;

// The push runs with virtual interrupts disabled so that no other insertion
// can interleave with it; the previous state is restored afterwards.
void PushNode(CleanupNode* node) {
  const uint16_t savedAx = DpmiGetAndDisableVirtualInterrupts();
  node->next = cleanupListHead;
  cleanupListHead = node;
  if ((savedAx & 0xFFu) != 0) DpmiRestoreVirtualInterrupts(savedAx);
}

}  // namespace

void RegisterCleanup(CleanupCallback callback) {
  auto* node = static_cast<CleanupNode*>(PrivateAlloc(sizeof(CleanupNode)));
  if (node == nullptr) return;
  node->callback = callback;
  PushNode(node);
}

void RunCleanupList() {
  CleanupNode* node = cleanupListHead;
  while (node != nullptr) {
    CleanupNode* next = node->next;
    CleanupCallback callback = node->callback;
    PrivateFree(node);
    callback();
    node = next;
  }
  cleanupListHead = nullptr;
}
