/*
 * Checks the self-stamp of WbBase and the deleting macros. The constructor stores the object's
 * address twice, the destructor clears only selfPtr, and CheckedAccess compares the two, so a
 * destroyed object shows up as a mismatch. Cases that end the process run as death tests in a
 * child process, where the pattern "^$" demands empty error output.
 */
#include "wb_base.h"

#include <gtest/gtest.h>

#include <new>

#include "wb_new.h"

namespace {

class Plain : public WbBase {
 public:
  // The counter belongs to the test and must outlive the object; null means that destruction is
  // not counted.
  explicit Plain(int* destroyed = nullptr) : destroyed_(destroyed) {}
  ~Plain() override {
    if (destroyed_) ++*destroyed_;
  }
  int value = 7;

 private:
  int* destroyed_;
};

class Tracked : public WbBase, public LeakTracked {};

TEST(WbBaseTest, ConstructorStampsTheObjectsOwnAddress) {
  Plain object;
  EXPECT_EQ(object.selfPtr, &object);
  EXPECT_EQ(object.selfStamp, reinterpret_cast<uintptr_t>(&object));
}

TEST(WbBaseTest, CheckedAccessReturnsALiveObjectUnchanged) {
  Plain object;
  Plain* checked = CheckedAccess(&object);
  EXPECT_EQ(checked, &object);
  EXPECT_EQ(checked->value, 7);
  EXPECT_EQ(object.selfPtr, &object);
}

TEST(WbBaseTest, CheckedAccessPassesAZeroFilledBlock) {
  alignas(Plain) unsigned char zeros[sizeof(Plain)] = {};
  // Only the two stamp fields are compared, and a null pointer matches a
  // zero stamp, so a block that never held an object passes unchanged.
  WbBase* block = reinterpret_cast<WbBase*>(zeros);
  EXPECT_EQ(CheckedAccess(block), block);
}

TEST(WbBaseDeathTest, CheckedAccessOfNullEndsTheProcessSilently) {
  Plain* nothing = nullptr;
  EXPECT_DEATH(CheckedAccess(nothing), "^$");
}

TEST(WbBaseDeathTest, CheckedAccessOfADestroyedObjectEndsTheProcessSilently) {
  // The object is built in a local buffer, so ending its life does not release the memory that the
  // check reads afterwards.
  alignas(Plain) unsigned char storage[sizeof(Plain)];
  Plain* object = new (storage) Plain;
  object->~Plain();
  // The memory still holds the fields: selfPtr is null, selfStamp is not.
  EXPECT_DEATH(CheckedAccess(object), "^$");
}

TEST(WbBaseDeathTest, RaiseIntegrityFaultAborts) {
  EXPECT_EXIT(RaiseIntegrityFault(), testing::KilledBySignal(SIGABRT), "^$");
}

TEST(WbDeleteTest, DestroysThroughTheBaseAndClearsTheVariable) {
  int destroyed = 0;
  // Held as a WbBase pointer, so the counter in ~Plain moves only if the macro's delete goes
  // through the virtual destructor.
  WbBase* object = new Plain(&destroyed);
  wbDELETE(__FILE__, __LINE__, object);
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(object, nullptr);
}

TEST(WbDeleteTest, NullVariableMakesNoTrackerCall) {
  const int32_t before = g_leakObjectCount;
  Tracked* nothing = nullptr;
  wbDELETE(__FILE__, __LINE__, nothing);
  EXPECT_EQ(nothing, nullptr);
  EXPECT_EQ(g_leakObjectCount, before);
}

int g_countedDestroyed = 0;
struct Counted {
  ~Counted() { ++g_countedDestroyed; }
};

TEST(WbDeleteTest, ArrayFormDestroysEveryElementAndClearsTheVariable) {
  // The counter is a global because array elements are default-constructed and cannot be handed a
  // pointer to one.
  g_countedDestroyed = 0;
  Counted* array = new Counted[3];
  wbDELETE_ARRAY(__FILE__, __LINE__, array);
  EXPECT_EQ(g_countedDestroyed, 3);
  EXPECT_EQ(array, nullptr);
  // The first call left the variable null, so this one checks that the array form accepts null.
  wbDELETE_ARRAY(__FILE__, __LINE__, array);
  EXPECT_EQ(array, nullptr);
}

}  // namespace
