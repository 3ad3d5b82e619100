/*
 * Exercises how CreateCompatibleDC builds a memory DC: it copies the source record, or the
 * screen's when the source is null, clears the origins, flags and saved states, and selects a
 * default bitmap that memory DCs share. A handle of another kind gives null. The failure tests
 * create their display DC before arming HostFailAllocationNumber, so that only allocations made by
 * the copy are counted, and pass 0 to disarm it.
 */
#include <gtest/gtest.h>

#include "dc/records/brush_object.h"
#include "dc/device_context.h"
#include "dc/saved_states.h"
#include "dc/stock_objects.h"
#include "exports/gdi32.h"
#include "platform/host/host_control.h"
#include "platform/host/lfbdrv/lfbdrv_control.h"

namespace {

TEST(CreateCompatibleDc, NullSourceCopiesTheScreenWithTheDefaultBitmap) {
  DeviceContext* memory = AsDc(CreateCompatibleDC(nullptr));
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(memory->tag, kTagDc);
  EXPECT_EQ(memory->pOrigin, LfbVisibleScreen());
  EXPECT_EQ(memory->width, kLfbDefaultMode.width);
  EXPECT_EQ(memory->hBrush, GetStockObject(WHITE_BRUSH));
  ASSERT_NE(memory->hBitmap, nullptr);
  EXPECT_EQ(GetObjectType(memory), 10u);
  DeviceContext* other = AsDc(CreateCompatibleDC(nullptr));
  // The default bitmap is shared by handle, so a second memory DC holds the same one.
  EXPECT_EQ(other->hBitmap, memory->hBitmap);
}

TEST(CreateCompatibleDc, CopyDropsOriginsFlagsAndSavedStatesButKeepsTheClip) {
  DeviceContext* source = AsDc(CreateDCA("DISPLAY", nullptr, nullptr, nullptr));
  ASSERT_NE(source, nullptr);
  SetViewportOrgEx(source, 5, 5, nullptr);
  SetWindowOrgEx(source, 3, 4, nullptr);
  HRGN clip = CreateRectRgn(1, 2, 30, 40);
  SelectClipRgn(source, clip);
  // The DC keeps its own clip rectangle, so the region can go before the copy is made.
  DeleteObject(clip);
  SetTextColor(source, 0x123456);
  // Gives the source a chain for the copy to drop. DeleteDC frees a DC's saved states, so a shared
  // chain would be freed twice when both DCs are deleted below.
  ASSERT_NE(SaveDC(source), 0);
  ASSERT_NE(source->savedStates, nullptr);
  DeviceContext* memory = AsDc(CreateCompatibleDC(source));
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(memory->viewportOrg.x, 0);
  EXPECT_EQ(memory->viewportOrg.y, 0);
  EXPECT_EQ(memory->windowOrg.x, 0);
  EXPECT_EQ(memory->windowOrg.y, 0);
  EXPECT_EQ(memory->flags, 0u);
  EXPECT_EQ(memory->savedStates, nullptr);
  EXPECT_EQ(memory->clipRect.left, 1);
  EXPECT_EQ(memory->clipRect.bottom, 40);
  EXPECT_EQ(memory->textColor, 0x123456u);
  EXPECT_EQ(memory->pOrigin, source->pOrigin);
  EXPECT_TRUE(DeleteDC(source));
  EXPECT_EQ(memory->tag, kTagDc);
  EXPECT_TRUE(DeleteDC(memory));
}

TEST(CreateCompatibleDc, SourceThatIsNotADcGivesNoDc) {
  EXPECT_EQ(CreateCompatibleDC(GetStockObject(BLACK_BRUSH)), nullptr);
  HBRUSH brush = CreateSolidBrush(0x00112233);
  EXPECT_EQ(CreateCompatibleDC(brush), nullptr);
}

TEST(CreateCompatibleDc, DeletedDefaultBitmapIsReplacedByTheNextMemoryDc) {
  DeviceContext* first = AsDc(CreateCompatibleDC(nullptr));
  ASSERT_NE(first, nullptr);
  HBITMAP old = first->hBitmap;
  EXPECT_FALSE(DeleteObject(old));  // the memory DC still holds it
  HBITMAP own = CreateBitmap(2, 2, 1, 1, nullptr);
  // Selecting another bitmap releases the shared one, and DeleteObject accepts it from then on.
  EXPECT_EQ(SelectObject(first, own), old);
  ASSERT_TRUE(DeleteObject(old));
  DeviceContext* second = AsDc(CreateCompatibleDC(nullptr));
  ASSERT_NE(second, nullptr);
  ASSERT_NE(second->hBitmap, nullptr);
  EXPECT_EQ(GetObjectType(second->hBitmap), 7u);
  DeviceContext* third = AsDc(CreateCompatibleDC(nullptr));
  EXPECT_EQ(third->hBitmap, second->hBitmap);
}

TEST(CreateCompatibleDc, FailedDefaultBitmapLeavesADisplayKindOfDc) {
  HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(display, nullptr);
  // Allocation 1 is the DC record and 2 its default bitmap; the second happens only while there is
  // no default bitmap to share.
  HostFailAllocationNumber(2);
  DeviceContext* memory = AsDc(CreateCompatibleDC(display));
  HostFailAllocationNumber(0);
  ASSERT_NE(memory, nullptr);
  EXPECT_EQ(memory->hBitmap, nullptr);
  // 3 is OBJ_DC: with no bitmap, the copy answers like a display DC.
  EXPECT_EQ(GetObjectType(memory), 3u);
  // The failure leaves nothing behind, so the next call tries for the bitmap again.
  DeviceContext* next = AsDc(CreateCompatibleDC(display));
  EXPECT_NE(next->hBitmap, nullptr);
}

TEST(CreateCompatibleDc, AllocationFailureGivesNull) {
  HDC display = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
  ASSERT_NE(display, nullptr);
  HostFailAllocationNumber(1);
  EXPECT_EQ(CreateCompatibleDC(display), nullptr);
  HostFailAllocationNumber(0);
}

}  // namespace
