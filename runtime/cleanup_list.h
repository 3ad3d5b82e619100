// Callbacks that release module-wide resources at the last detach, run
// newest registration first.
#pragma once

#include <cstdint>

typedef void (*CleanupCallback)();

// A registration. Each node lives in the module data beside the state whose
// release it names, so registering allocates nothing and cannot fail: the
// state never outlives the private heap for want of a list node.
struct CleanupNode {
  CleanupNode* next;
  CleanupCallback callback;
  uint8_t listed;
};

// Puts the node at the head of the list; a node already listed stays where
// it is, so a resource made again before the detach is released once.
void RegisterCleanup(CleanupNode* node);
// Runs and empties the list; every node may be registered again afterwards.
void RunCleanupList();
