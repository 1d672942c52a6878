/*
 * Checks a queue of delayed actions on a clock the tests supply, so nothing has to sleep. Post
 * sets an action's due time from the given time and the delay, and TakeDue removes one due action
 * per call. Among those due the order of posting decides, whereas NextDue looks for the earliest
 * time.
 */
#include "session/pending_actions.h"

#include <gtest/gtest.h>

#include <vector>

namespace quorrel {
namespace {

using std::chrono::milliseconds;
using Action = PendingAction;

TEST(PendingActions, TheFirstPostedOfThoseDueGoesFirst) {
  struct Posting {
    Action action;
    int delay_ms;
  };
  struct Case {
    const char* what;
    std::vector<Posting> posted;
    int at_ms;  // when they are taken, after posting at 0
    std::vector<Action> taken;
  };
  // The close falls due at 3000 ms: at 2999 it waits, and at 3000 it goes before the Enter, which
  // was due earlier but posted later.
  const Case cases[] = {
      {"keys in the order posted",
       {{Action::kShiftPress, 0}, {Action::kSimulatedEnter, 0}, {Action::kSimulatedEnter, 0}},
       0,
       {Action::kShiftPress, Action::kSimulatedEnter, Action::kSimulatedEnter}},
      {"a delayed close lets later keys go first",
       {{Action::kCloseMainWindow, 3000}, {Action::kSimulatedEnter, 0}},
       0,
       {Action::kSimulatedEnter}},
      {"a close not yet due waits", {{Action::kCloseMainWindow, 3000}}, 2999, {}},
      {"once due it goes in its place",
       {{Action::kCloseMainWindow, 3000}, {Action::kSimulatedEnter, 0}},
       3000,
       {Action::kCloseMainWindow, Action::kSimulatedEnter}},
      {"a delay below zero is none", {{Action::kSimulatedEnter, -5}}, 0, {Action::kSimulatedEnter}},
  };
  for (const Case& c : cases) {
    PendingActions pending;
    const PendingActions::TimePoint start{};
    for (const Posting& p : c.posted) pending.Post(p.action, milliseconds(p.delay_ms), start);
    std::vector<Action> taken;
    // An empty optional ends the loop, so the value of the action itself plays no part in the
    // test.
    while (const std::optional<Action> action = pending.TakeDue(start + milliseconds(c.at_ms)))
      taken.push_back(*action);
    EXPECT_EQ(taken, c.taken) << c.what;
    // Actions not yet due must stay in the queue instead of being dropped.
    EXPECT_EQ(pending.Waiting().size(), c.posted.size() - c.taken.size()) << c.what;
  }
}

TEST(PendingActions, NextDueIsTheEarliestOfTheWaiting) {
  PendingActions pending;
  const PendingActions::TimePoint start{};
  EXPECT_FALSE(pending.NextDue());
  pending.Post(Action::kCloseMainWindow, milliseconds(3000), start);
  // Posted second but due at 10 ms, ahead of the close at 3000; taking it makes the close the next
  // one due.
  pending.Post(Action::kSimulatedEnter, milliseconds(0), start + milliseconds(10));
  EXPECT_EQ(pending.NextDue(), start + milliseconds(10));
  (void)pending.TakeDue(start + milliseconds(10));
  EXPECT_EQ(pending.NextDue(), start + milliseconds(3000));
  // Also discards the close, which is still waiting for its time.
  pending.Clear();
  EXPECT_TRUE(pending.Empty());
  EXPECT_FALSE(pending.NextDue());
}

}  // namespace
}  // namespace quorrel
