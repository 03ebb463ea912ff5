#pragma once
// The F10 hot key as one small state machine.
//
//   Disarmed --arm--> Armed --press--> Pending --fire--> Held --arm--> Armed
//                                                         |press
//                                                         v
//                                                  HeldWithPress --arm--> Pending
//
// A press while disarmed is an ordinary key. A press while held is remembered once and
// becomes pending when the program arms the hot key again. Deferrals (the recovery screen, a
// report line that must not be cut) keep a pending press from firing until the last ends.

namespace console {

class HotKey {
 public:
  enum class State { Disarmed, Armed, Pending, Held, HeldWithPress };

  // Arms the hot key (again): ends the hold; a press remembered meanwhile is pending at once.
  void arm();
  // F10 was pressed. False when the hot key is disarmed: the key is then an ordinary one.
  bool press();
  // At a check point: true when the handler must run now; the hot key is then held.
  bool fire();
  // Whether the next check point fires: one flag, for the inline poll.
  [[nodiscard]] bool firesNow() const { return firesNow_; }
  [[nodiscard]] State state() const { return state_; }

  void beginDeferral();
  void endDeferral();

 private:
  void enter(State state);

  State state_ = State::Disarmed;
  int deferrals_ = 0;
  bool firesNow_ = false;
};

// While it lives, no check point acts on F10: a press stays pending and takes effect at the
// first check point after.
class HotKeyDeferral {
 public:
  explicit HotKeyDeferral(HotKey& hotKey) : hotKey_(hotKey) { hotKey_.beginDeferral(); }
  ~HotKeyDeferral() { hotKey_.endDeferral(); }
  HotKeyDeferral(const HotKeyDeferral&) = delete;
  HotKeyDeferral& operator=(const HotKeyDeferral&) = delete;

 private:
  HotKey& hotKey_;
};

}  // namespace console
