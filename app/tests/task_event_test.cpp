/*
 * Checks who frees the payload of a queued TaskEvent, with a counter that its release function
 * raises. Taker either takes the payload in its handler or leaves it, and the counter is read once
 * event and handler are gone.
 */
#include "util/task_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A payload that says when it is released.
struct Payload {
  explicit Payload(int* released) : released(released) {}
  int* released;
};

// Only a release through the event is counted: a payload in Taker::taken is freed by its
// unique_ptr's plain delete, so a count of 0 means the handler owned it.
void Release(Payload* payload) {
  ++*payload->released;
  delete payload;
}

class Taker : public wxEvtHandler {
 public:
  explicit Taker(bool take) : take(take) { Bind(wxEVT_THREAD, &Taker::OnThreadEvent, this); }

  std::vector<std::unique_ptr<Payload>> taken;

 private:
  void OnThreadEvent(wxThreadEvent& event) {
    if (take) taken.emplace_back(TakeTaskPayload<Payload>(event));
  }

  bool take;
};

TEST(TaskEventTest, WhatNoHandlerTookIsReleasedWithTheEvent) {
  struct Case {
    const char* name;
    bool dispatched;
    bool taken;
    int released;
  };
  const Case cases[] = {
      {"taken by its handler", true, true, 0},
      {"handled without being taken", true, false, 1},
      {"still queued when the handler goes", false, true, 1},
  };
  for (const Case& c : cases) {
    int released = 0;
    {
      // The inner block ends the handler before the count is read, and an event still pending is
      // deleted with its handler.
      Taker handler(c.taken);
      wxQueueEvent(&handler, new TaskEvent(7, new Payload(&released), Release));
      if (c.dispatched) handler.ProcessPendingEvents();
      EXPECT_EQ(handler.taken.size(), c.dispatched && c.taken ? 1u : 0u) << c.name;
    }
    EXPECT_EQ(released, c.released) << c.name;
  }
}

TEST(TaskEventTest, ACopyCarriesNothing) {
  int released = 0;
  {
    TaskEvent event(3, new Payload(&released), Release);
    event.SetString("0:19");
    // Clone is called through the base class, as the toolkit would, and gives a plain thread event
    // with the id and text but no payload to release twice.
    std::unique_ptr<wxEvent> copy(event.Clone());
    auto* thread = dynamic_cast<wxThreadEvent*>(copy.get());
    ASSERT_NE(thread, nullptr);
    EXPECT_EQ(thread->GetId(), 3);
    EXPECT_EQ(thread->GetString(), "0:19");
    EXPECT_EQ(dynamic_cast<TaskEvent*>(thread), nullptr);
  }
  // Released once, by the event itself.
  EXPECT_EQ(released, 1);
}

}  // namespace
