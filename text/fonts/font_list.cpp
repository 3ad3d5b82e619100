/*
 * Owns the loaded font resources as a singly linked list. A node is allocated unlinked, filled by
 * its caller, then appended, which also registers the release of the whole list for cleanup.
 */
#include "text/fonts/font_list.h"

#include "runtime/cleanup_list.h"
#include "runtime/private_heap.h"
#include "text/fonts/font_file_layout.h"
#include "text/fonts/font_validation.h"

FontResourceNode* FontList = nullptr;

namespace {

CleanupNode releaseFontListNode = {nullptr, ReleaseFontList, 0};

}  // namespace

FontResourceNode* AllocateFontNode(uint32_t type, uint32_t length) {
  // Keeps header plus data within 32 bits: with a 16-byte header, lengths above 0xFFFFFFEF are
  // refused.
  if (length > UINT32_MAX - sizeof(FontResourceNode)) return nullptr;
  auto* node = static_cast<FontResourceNode*>(PrivateAlloc(sizeof(FontResourceNode) + length));
  if (node == nullptr) return nullptr;
  node->next = nullptr;
  node->type = type;
  node->length = length;
  node->usable = 0;
  return node;
}

void AppendFontNode(FontResourceNode* node) {
  node->next = nullptr;
  // The resource bytes must already be in place, since validation reads them; directories get 0.
  node->usable = node->type == kResourceFont && IsUsableFontResource(NodeBytes(node), node->length);
  FontResourceNode** link = &FontList;
  while (*link != nullptr) link = &(*link)->next;
  *link = node;
  RegisterCleanup(&releaseFontListNode);
}

void ReleaseFontList() {
  FontResourceNode* node = FontList;
  // The head is cleared first so that FontList never points at a freed node.
  FontList = nullptr;
  while (node != nullptr) {
    FontResourceNode* next = node->next;
    PrivateFree(node);
    node = next;
  }
}

uint32_t BoundedNameLength(const uint8_t* resource, uint32_t length, uint32_t offset) {
  uint32_t end = offset;
  while (end < length && resource[end] != 0) ++end;
  return end > offset ? end - offset : 0;
}
