/*
 * Checks the leak tracker both through wbNEW and wbDELETE and by calling TrackObject directly with
 * chosen addresses. The count and the map are globals shared by the tests, so each test releases
 * what it recorded, and the fixture refuses to start on a count other than zero.
 */
#include "leak_tracker.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "wb_base.h"
#include "wb_new.h"

namespace {

class TrackedItem : public WbBase, public LeakTracked {};

class LeakTrackerTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(g_leakObjectCount, 0) << "an earlier test left tracked objects"; }
};

TEST_F(LeakTrackerTest, CountsLiveObjectsAndKeepsOneRecordEach) {
  TrackedItem* a = wbNEW("src/kind/call/call_history", 10, new TrackedItem);
  TrackedItem* b = wbNEW("src/kind/call/call_history", 11, new TrackedItem);
  TrackedItem* c = wbNEW("src/kind/call/call_history", 12, new TrackedItem);
  wbDELETE("src/kind/call/call_history", 20, b);
  EXPECT_EQ(g_leakObjectCount, 2);
  EXPECT_EQ(g_leakRecords.size(), 2u);
  EXPECT_EQ(g_leakRecords.count(reinterpret_cast<uintptr_t>(a)), 1u);
  EXPECT_EQ(g_leakRecords.count(reinterpret_cast<uintptr_t>(c)), 1u);
  wbDELETE("f", 1, a);
  wbDELETE("f", 1, c);
  EXPECT_EQ(g_leakObjectCount, 0);
  EXPECT_TRUE(g_leakRecords.empty());
}

TEST_F(LeakTrackerTest, RecordTextHoldsTheWhole64BitAddress) {
  // An address above 4 GiB must survive whole, as a signed decimal number.
  const uintptr_t address = 0x00007F1234567890ull;
  // The address serves only as a key and is never read through, so an invented one will do. Its
  // decimal form is 0x7F12 * 2^32 + 0x34567890 = 139716164221072.
  TrackObject("src/mbdb/mbdb", 42, "wbNEW", 1, reinterpret_cast<void*>(address));
  ASSERT_EQ(g_leakRecords.count(address), 1u);
  EXPECT_STREQ(g_leakRecords[address], "src/mbdb/mbdb:42:wbNEW:1:139716164221072");
  TrackObject("src/mbdb/mbdb", 43, "wbDELETE", 0, reinterpret_cast<void*>(address));
  EXPECT_EQ(g_leakObjectCount, 0);
}

TEST_F(LeakTrackerTest, ReleaseOfAnUnrecordedAddressChangesNothing) {
  int unrelated = 0;
  // The tracker returns before lowering the count when the key is not found, so the count cannot
  // go below zero here.
  TrackObject("f", 1, "wbDELETE", 0, &unrelated);
  EXPECT_EQ(g_leakObjectCount, 0);
  EXPECT_TRUE(g_leakRecords.empty());
}

TEST_F(LeakTrackerTest, RecreationAtTheSameAddressReplacesTheText) {
  int object = 0;
  TrackObject("first", 1, "wbNEW", 1, &object);
  TrackObject("second", 2, "wbNEW", 1, &object);
  ASSERT_EQ(g_leakRecords.size(), 1u);
  // The search may match only at position 0, which makes this a prefix test; the address that
  // follows differs from run to run.
  EXPECT_EQ(std::string(g_leakRecords.begin()->second).rfind("second:2:wbNEW:1:", 0), 0u);
  // The count follows the calls, as the tracker does not look at the map.
  EXPECT_EQ(g_leakObjectCount, 2);
  TrackObject("f", 1, "wbDELETE", 0, &object);
  // The release removes the single record and lowers the count from 2 to 1, so it is reset by hand
  // for the next test's SetUp.
  g_leakObjectCount = 0;
}

TEST_F(LeakTrackerTest, ReportListsTheCountThenEveryRecordInAddressOrder) {
  testing::internal::CaptureStdout();
  ReportLeaks();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "leak obj num 0\n");

  // Recorded in the order b, a but reported as a, b, because the map sorts by address: 0x1000 is
  // 4096 and 0x2000 is 8192.
  TrackObject("b", 2, "wbNEW", 1, reinterpret_cast<void*>(uintptr_t{0x2000}));
  TrackObject("a", 1, "wbNEW", 1, reinterpret_cast<void*>(uintptr_t{0x1000}));
  testing::internal::CaptureStdout();
  ReportLeaks();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "leak obj num 2\na:1:wbNEW:1:4096\nb:2:wbNEW:1:8192\n");
  TrackObject("a", 1, "wbDELETE", 0, reinterpret_cast<void*>(uintptr_t{0x1000}));
  TrackObject("b", 2, "wbDELETE", 0, reinterpret_cast<void*>(uintptr_t{0x2000}));
}

}  // namespace
