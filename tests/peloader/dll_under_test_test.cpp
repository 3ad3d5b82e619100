// When the suite runs against GDI32.DLL (scripts/test_dll.sh), the exports
// the tests call are the DLL's, reached through the checked stand-in.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include "dc/stock_objects.h"
#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "tools/peloader/pe_image.h"

namespace {

PeImage* DllUnderTest() {
  void* symbol = dlsym(RTLD_DEFAULT, "flatgdiDllUnderTest");
  return symbol != nullptr ? *static_cast<PeImage**>(symbol) : nullptr;
}

TEST(DllUnderTest, ExportsAndTheEntryRoutineAreTheDlls) {
  const PeImage* image = DllUnderTest();
  if (image == nullptr) GTEST_SKIP() << "this run is against the host build";
  EXPECT_EQ(image->ModuleName(), "GDI32.DLL");
  EXPECT_TRUE(image->Contains(GetStockObject(0)));
  EXPECT_EQ(HostModuleInstance(), image->Base());
  const uint32_t disablesBefore = HostGetModuleCounts().disableThreadLibraryCalls;
  EXPECT_EQ(HostModuleEntry()(HostModuleInstance(), 1, nullptr), TRUE);
  EXPECT_EQ(HostGetModuleCounts().disableThreadLibraryCalls, disablesBefore + 1);
  EXPECT_EQ(HostModuleEntry()(HostModuleInstance(), 0, nullptr), TRUE);
}

}  // namespace
