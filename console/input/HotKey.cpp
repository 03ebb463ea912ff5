/*
 * Moves the hot key between its states, passing every change through enter, which keeps the firing
 * flag in step with the state and the deferral count.
 */
#include "console/input/HotKey.h"

namespace console {

void HotKey::arm() {
  switch (state_) {
    case State::Pending:
      break;  // a press not yet acted on stays pending
    case State::HeldWithPress:
      enter(State::Pending);
      break;
    default:
      enter(State::Armed);
  }
}

bool HotKey::press() {
  switch (state_) {
    case State::Disarmed:
      return false;
    case State::Armed:
      enter(State::Pending);
      break;
    case State::Held:
      enter(State::HeldWithPress);
      break;
    default:
      break;  // one press is enough
  }
  return true;
}

bool HotKey::fire() {
  if (!firesNow_) return false;
  enter(State::Held);
  return true;
}

void HotKey::beginDeferral() {
  ++deferrals_;
  enter(state_);
}

void HotKey::endDeferral() {
  --deferrals_;
  // Re-entering the same state recomputes the flag: with two deferrals, the first end leaves 1 and
  // a pending press still waits.
  enter(state_);
}

void HotKey::enter(State state) {
  state_ = state;
  firesNow_ = state_ == State::Pending && deferrals_ == 0;
}

}  // namespace console
