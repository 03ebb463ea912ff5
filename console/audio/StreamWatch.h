#pragma once
// Whether a sounding stream has been heard to the end of its tune, is still on its way, or has
// stalled, judged from what its callbacks reported. The stream's own clock decides the end: a
// server that holds more than it says would otherwise lose the tune's tail.
//
// A server may take a while to begin taking a new stream (an idle sink wakes, a device
// opens): after the first callbacks fill its buffer it may call again only seconds later.
// Once the stream's time has begun to run, though, a pause is a stall.

#include <chrono>
#include <cstdint>

namespace console::audio {

// What the callbacks have said since the stream started.
struct StreamFigures {
  std::uint64_t callbacks = 0;
  std::uint64_t underflows = 0;  // callbacks that reported a gap in the output
  std::uint64_t advances = 0;    // callbacks whose stream time was later than the one before
  // How far the stream's time has run from its first callback to its latest.
  double runSeconds = 0;
  // The most the server has held ahead of a callback's samples: a server that holds much may
  // call back as rarely.
  double bufferSeconds = 0;
  // The stream time at which the tune's last sample reaches the speaker; below 0 until the
  // callbacks have handed it over.
  double lastSampleDacTime = -1;
  // The stream's time minus the steady clock's, in seconds, by the latest callback; unknown
  // while the stream gives no times.
  double clockOffset = 0;
  bool clockKnown = false;
};

class StreamWatch {
 public:
  using Clock = std::chrono::steady_clock;
  enum class Verdict { Sounding, Done, Stalled };

  // No first callback, or no progress once the stream's time runs, for this long (and what
  // the server holds): a stall.
  static constexpr Clock::duration kNoProgress = std::chrono::milliseconds(200);
  // The time a server may take to begin taking the stream (a null sink renders in blocks of
  // up to 2 s when nothing else asks for less).
  static constexpr Clock::duration kBeginning = std::chrono::milliseconds(2500);
  // The stream's time has begun to run once it has gone this far.
  static constexpr double kRunningSeconds = 0.05;
  // The longest wait, past the handing over of the last sample, for the stream's clock to say
  // it has been heard; the stop then plays what the server still holds.
  static constexpr Clock::duration kOverrun = std::chrono::milliseconds(500);
  // Underflows are judged once the stream's time has run this far (its buffer filled), from
  // this many callbacks on.
  static constexpr double kSettledSeconds = 0.25;
  static constexpr std::uint64_t kCallbacksJudged = 8;

  // `started`: when the stream started; `tuneEnd`: when the tune ends by the program's clock.
  StreamWatch(Clock::time_point started, Clock::time_point tuneEnd)
      : started_(started), tuneEnd_(tuneEnd), progressAt_(started) {}

  Verdict look(const StreamFigures& figures, Clock::time_point now);

 private:
  Clock::time_point started_;
  Clock::time_point tuneEnd_;
  Clock::time_point progressAt_;
  std::uint64_t advances_ = 0;
  bool settled_ = false;
  std::uint64_t settledCallbacks_ = 0;
  std::uint64_t settledUnderflows_ = 0;
  bool handedOver_ = false;
  Clock::time_point handedOverAt_;
};

}  // namespace console::audio
