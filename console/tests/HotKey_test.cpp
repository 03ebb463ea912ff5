/*
 * Runs a hot key through tables of operations and compares its answer, its state and its readiness
 * to fire after every step. A scenario starts with a fresh, disarmed key, and its steps build on
 * one another, so their order matters. The tables cover arming, pressing, firing, holding and
 * nested deferrals.
 */
#include "console/input/HotKey.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace console {
namespace {

using State = HotKey::State;

// One step of a scenario: the operation, what it answers, and the state after it.
struct Step {
  char op;  // a arm, p press, f fire, d begin a deferral, e end it
  bool answer;
  State after;
  // Expected result of firesNow() after the operation. In these tables it is true just when a
  // press is pending and no deferral is open.
  bool firesNow;
};

struct Scenario {
  std::string name;
  std::vector<Step> steps;
};

// Turns a step's letter into a call. Operations without a result answer true, so the expected
// answer carries information only for 'p' and 'f'. A letter not listed ends a deferral, as 'e'
// does.
bool apply(HotKey& hotKey, char op) {
  switch (op) {
    case 'a':
      hotKey.arm();
      return true;
    case 'p':
      return hotKey.press();
    case 'f':
      return hotKey.fire();
    case 'd':
      hotKey.beginDeferral();
      return true;
    default:
      hotKey.endDeferral();
      return true;
  }
}

TEST(HotKey, Scenarios) {
  // Repeated presses collapse into one: after two presses the first fire succeeds and the second
  // answers false. Deferrals are counted, so after two begins the first end still blocks the
  // pending press and the second releases it.
  const std::vector<Scenario> scenarios = {
      {"disarmed: F10 is an ordinary key and nothing fires",
       {{'p', false, State::Disarmed, false}, {'f', false, State::Disarmed, false}}},
      {"armed: a press fires once, then the hot key is held",
       {{'a', true, State::Armed, false},
        {'f', false, State::Armed, false},
        {'p', true, State::Pending, true},
        {'p', true, State::Pending, true},
        {'f', true, State::Held, false},
        {'f', false, State::Held, false}}},
      {"held: one press is remembered and fires after arming again",
       {{'a', true, State::Armed, false},
        {'p', true, State::Pending, true},
        {'f', true, State::Held, false},
        {'p', true, State::HeldWithPress, false},
        {'p', true, State::HeldWithPress, false},
        {'f', false, State::HeldWithPress, false},
        {'a', true, State::Pending, true},
        {'f', true, State::Held, false}}},
      {"held without a press: arming again just ends the hold",
       {{'a', true, State::Armed, false},
        {'p', true, State::Pending, true},
        {'f', true, State::Held, false},
        {'a', true, State::Armed, false},
        {'f', false, State::Armed, false}}},
      {"arming keeps a press not yet acted on",
       {{'a', true, State::Armed, false},
        {'p', true, State::Pending, true},
        {'a', true, State::Pending, true}}},
      {"deferred: a press waits until the last deferral ends",
       {{'a', true, State::Armed, false},
        {'d', true, State::Armed, false},
        {'d', true, State::Armed, false},
        {'p', true, State::Pending, false},
        {'f', false, State::Pending, false},
        {'e', true, State::Pending, false},
        {'e', true, State::Pending, true},
        {'f', true, State::Held, false}}},
  };
  for (const auto& [name, steps] : scenarios) {
    SCOPED_TRACE(name);
    HotKey hotKey;
    for (std::size_t i = 0; i < steps.size(); ++i) {
      SCOPED_TRACE("step " + std::to_string(i + 1) + " '" + steps[i].op + "'");
      // The operation must run before the two checks below, which read the state it leaves behind.
      EXPECT_EQ(apply(hotKey, steps[i].op), steps[i].answer);
      EXPECT_EQ(hotKey.state(), steps[i].after);
      EXPECT_EQ(hotKey.firesNow(), steps[i].firesNow);
    }
  }
}

}  // namespace
}  // namespace console
