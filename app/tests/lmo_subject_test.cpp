/*
 * Checks the order, the arguments and the removal rule of LmoSubject's notifications.
 * RecordingObserver appends what it receives to a vector owned by the test, so several observers
 * share one log and their relative order shows. The observers hold only a pointer to that vector,
 * which must therefore outlive them.
 */
#include "util/lmo_subject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Call {
  std::string observer;
  LmoSubject* subject;
  intptr_t arg;
};

class RecordingObserver : public LmoObserver {
 public:
  RecordingObserver(std::string name, std::vector<Call>* calls) : name(std::move(name)), calls(calls) {}
  void OnNotify(LmoSubject* subject, intptr_t arg) override { calls->push_back({name, subject, arg}); }

 private:
  std::string name;
  std::vector<Call>* calls;
};

std::vector<std::string> Names(const std::vector<Call>& calls) {
  std::vector<std::string> names;
  for (const Call& call : calls) names.push_back(call.observer);
  return names;
}

TEST(LmoSubjectTest, NotifiesInAttachOrderWithSubjectAndArgument) {
  std::vector<Call> calls;
  RecordingObserver first("first", &calls);
  RecordingObserver second("second", &calls);
  LmoSubject subject;
  subject.Notify(1);
  EXPECT_TRUE(calls.empty());

  // Attached as second, first, second: the log must repeat this order, with one call per entry for
  // an observer attached twice.
  subject.Attach(&second);
  subject.Attach(&first);
  subject.Attach(&second);
  int record = 0;
  subject.Notify(reinterpret_cast<intptr_t>(&record));
  EXPECT_EQ(Names(calls), (std::vector<std::string>{"second", "first", "second"}));
  for (const Call& call : calls) {
    EXPECT_EQ(call.subject, &subject);
    EXPECT_EQ(reinterpret_cast<int*>(call.arg), &record);
  }
}

TEST(LmoSubjectTest, DetachRemovesEveryEntryOfThatObserverOnly) {
  std::vector<Call> calls;
  RecordingObserver first("first", &calls);
  RecordingObserver second("second", &calls);
  RecordingObserver absent("absent", &calls);
  LmoSubject subject;
  subject.Attach(&first);
  subject.Attach(&second);
  subject.Attach(&first);
  // One Detach must drop both of first's entries, on either side of second; detaching absent,
  // which was not attached, must change nothing.
  subject.Detach(&first);
  subject.Detach(&absent);
  subject.Notify(0);
  EXPECT_EQ(Names(calls), (std::vector<std::string>{"second"}));
}

}  // namespace
