#include "runtime/module_entry.h"

#include "platform/kernel32.h"
#include "raster/formats/chosen_forms.h"
#include "runtime/cleanup_list.h"
#include "runtime/private_heap.h"

namespace {

int32_t attachCount = 0;

}  // namespace

// The fast forms are chosen at every attach, before any export can run one.
extern "C" BOOL WINAPI GdiEntry(HINSTANCE module, DWORD reason, LPVOID) {
  if (reason == kProcessAttach) {
    DisableThreadLibraryCalls(module);
    ChooseForms(ReadProcessorFeatures());
    ++attachCount;
  } else if (reason == kProcessDetach) {
    if (--attachCount == 0) {
      RunCleanupList();
      DestroyPrivateHeap();
    }
  }
  return TRUE;
}
