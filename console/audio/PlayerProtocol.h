#pragma once
// What the program and its sound player process say to each other, one message a packet on a
// sequenced-packet socket pair. The player first says whether it has opened a stream for the
// first tune; the program asks for a tune; the player answers with how far the tune has been
// heard, and then that it is over or that it could not sound it.

#include <cstdint>
#include <type_traits>

#include "console/sound/TuneNotation.h"

namespace console::audio {

// A tune to sound, followed in the same packet by `events` ToneEvent. Both processes share
// the steady clock, so `dueNanoseconds` is the moment the tune began by the program's clock:
// what has passed of it by the time the player sounds is skipped, not added.
struct PlayRequest {
  std::int64_t dueNanoseconds = 0;
  std::uint32_t events = 0;
};

// The longest tune a packet carries (the programs' tunes have a dozen events).
inline constexpr std::uint32_t kMostEvents = 4096;

struct PlayerReport {
  enum class Kind : std::uint8_t {
    Heard,     // the tune has been heard to `heardSeconds` from its start
    Finished,  // the last sample has been heard
    Failed,    // no sound device answered, or it failed: the player waits for the next tune
    // Once, as the player starts: it has opened a stream for the first tune, or found none.
    Ready,
    Unready,
  };
  Kind kind = Kind::Heard;
  double heardSeconds = 0;
  // What the server holds ahead of the speaker: it may take that long to take more.
  double bufferSeconds = 0;
};

static_assert(std::is_trivially_copyable_v<ToneEvent>);
static_assert(std::is_trivially_copyable_v<PlayerReport>);

}  // namespace console::audio
