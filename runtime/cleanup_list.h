// Callbacks that release module-wide resources at the last detach, run
// newest registration first.
#pragma once

typedef void (*CleanupCallback)();

// Registers nothing when the list node cannot be allocated.
void RegisterCleanup(CleanupCallback callback);
void RunCleanupList();
