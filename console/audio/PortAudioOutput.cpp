// Tunes through PortAudio, every library call on the sound thread. The program's thread posts
// the calls and waits for each with a deadline while it watches the keyboard, so a Ctrl-C or a
// signal is taken at once whatever the sound server does. A call that does not come back in
// time gives the library up for the run; a stream that does not progress gives way to the bell
// for the run. Either way the tune goes on on the bell from where it stands.

#include "console/audio/PortAudioOutput.h"

#include <atomic>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "console/audio/PortAudioStream.h"
#include "console/audio/SoundThread.h"
#include "console/audio/StreamWatch.h"
#include "console/sound/BellAudio.h"

namespace console::audio {
namespace {

using namespace std::chrono_literals;

// Time allowed to open the device, to start the stream and to end it at the close.
constexpr auto kCallAllowed = 500ms;
// Stopping plays what the server holds, which may be half a second and more.
constexpr auto kStopAllowed = 1500ms;
// How often the program's thread looks at a call or a stream, between key reads.
constexpr auto kLookEvery = 2ms;

// A stream given up may still be called by the library's threads until the process ends, so
// it is never freed (and stays reachable, not a leak).
void keepForever(std::shared_ptr<PortAudioStream> stream) {
  static auto* const kept = new std::vector<std::shared_ptr<PortAudioStream>>;
  kept->push_back(std::move(stream));
}

class PortAudioOutput : public AudioOutput {
 public:
  explicit PortAudioOutput(Terminal& terminal) : bell_(terminal) {}
  ~PortAudioOutput() override {
    if (thread_ && opened_ && !abandoned_) {
      thread_->post([stream = stream_] { stream->close(); }, kCallAllowed);
    }
    // The thread ends once the close is done, or is left behind when the library hangs.
  }
  PortAudioOutput(const PortAudioOutput&) = delete;
  PortAudioOutput& operator=(const PortAudioOutput&) = delete;

  void play(const std::vector<ToneEvent>& schedule, TuneClock& clock) override {
    const TuneClock::TimePoint start = clock.now();
    if (!thread_) open(clock);
    if (!useBell_ && sound(schedule, clock, start)) return;
    bell_.play(schedule, clock, start);
  }

 private:
  void open(TuneClock& clock) {
    thread_.emplace();
    auto opened = std::make_shared<std::atomic<bool>>(false);
    // The bell's until the open has come back in time, a Ctrl-C meanwhile included.
    if (!call(clock, [stream = stream_, opened] { opened->store(stream->open()); })) return;
    opened_ = opened->load();
    useBell_ = !opened_;
  }

  // Runs `job` on the sound thread and waits for it with the keyboard watched; false when it
  // took longer than allowed (or a call before it did), and the library is given up.
  bool call(TuneClock& clock, std::function<void()> job) {
    const std::uint64_t ticket = thread_->post(std::move(job), kCallAllowed);
    while (!thread_->done(ticket)) {
      if (thread_->hung()) {
        stream_->giveUp();
        keepForever(stream_);
        thread_->abandon();
        abandoned_ = true;
        useBell_ = true;
        return false;
      }
      clock.waitUntil(clock.now() + kLookEvery);
    }
    return true;
  }

  // False when the tune is the bell's from the start; a stall gives it to the bell midway.
  bool sound(const std::vector<ToneEvent>& schedule, TuneClock& clock, TuneClock::TimePoint start) {
    std::vector<float> samples;
    for (const ToneEvent& event : schedule) {
      const std::vector<float> part = synthesize(event, stream_->sampleRate());
      samples.insert(samples.end(), part.begin(), part.end());
    }
    const auto length = std::chrono::duration_cast<TuneClock::TimePoint::duration>(
        std::chrono::duration<double>(static_cast<double>(samples.size()) / stream_->sampleRate()));
    auto started = std::make_shared<std::atomic<bool>>(false);
    // Cut short by a Ctrl-C (the ending unwinds through here), the tune stops sounding at once
    // and the stream is stopped off the clock.
    struct SilenceOnUnwind {
      PortAudioOutput& output;
      int exceptions = std::uncaught_exceptions();
      ~SilenceOnUnwind() {
        if (std::uncaught_exceptions() > exceptions) output.dropStream();
      }
    } silenceOnUnwind{*this};
    if (!call(clock, [stream = stream_, samples = std::move(samples), start, started]() mutable {
          started->store(stream->start(std::move(samples), start));
        })) {
      return false;
    }
    if (!started->load()) {
      useBell_ = true;
      return false;
    }
    StreamWatch watch(clock.now(), start + length);
    for (;;) {
      const auto now = clock.now();
      const auto verdict = watch.look(stream_->figures(), now);
      switch (verdict) {
        case StreamWatch::Verdict::Done:
          thread_->post([stream = stream_] { stream->stop(); }, kStopAllowed);
          return true;
        case StreamWatch::Verdict::Stalled:
          dropStream();
          useBell_ = true;
          bell_.play(schedule, clock, start);
          return true;
        case StreamWatch::Verdict::Sounding:
          clock.waitUntil(now + kLookEvery);
          break;
      }
    }
  }

  // Silent at once; stopped when the sound thread gets to it.
  void dropStream() {
    stream_->silence();
    if (!abandoned_) thread_->post([stream = stream_] { stream->abort(); }, kCallAllowed);
  }

  BellAudio bell_;
  // Shared with the jobs, which may outlive this object on a thread left behind.
  std::shared_ptr<PortAudioStream> stream_ = std::make_shared<PortAudioStream>();
  std::optional<SoundThread> thread_;
  bool opened_ = false;     // the stream is open, to be closed at the end
  bool useBell_ = true;     // no stream to sound on, for the rest of the run
  bool abandoned_ = false;  // the library no longer answers: never called again
};

}  // namespace

std::unique_ptr<AudioOutput> makePortAudioOutput(Terminal& terminal) {
  return std::make_unique<PortAudioOutput>(terminal);
}

}  // namespace console::audio
