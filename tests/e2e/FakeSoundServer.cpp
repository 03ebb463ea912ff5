// A sound server's client library that misbehaves on purpose, put first on the library path by
// the tests of the program's defences. FAKE_SOUND says how, the first time only (a file
// FAKE_SOUND_STATE tells that it has been done): "abort" aborts in the set-up; "crash" faults
// in the middle of a tune; "hang" writes to standard error and never comes back from the
// set-up; "hang-always" does that every time. After that, and without FAKE_SOUND, it plays in real
// time like a server would and adds a line to FAKE_SOUND_LOG at the end of each tune: how many
// samples were not silence.

#include <pulse/simple.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <thread>

namespace {

constexpr double kBufferSeconds = 0.02;

const char* setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

// The misbehaviour asked for, once in all the players of a run.
bool misbehaves(const char* how) {
  if (std::strcmp(setting("FAKE_SOUND"), how) != 0) return false;
  const char* state = setting("FAKE_SOUND_STATE");
  if (std::ifstream(state).good()) return false;
  std::ofstream(state) << how << '\n';
  return true;
}

struct Stream {
  long writes = 0;
  long sounded = 0;
  pa_sample_spec format{};
};

}  // namespace

extern "C" {

pa_simple* pa_simple_new(const char*, const char*, pa_stream_direction_t, const char*, const char*,
                         const pa_sample_spec* format, const pa_channel_map*, const pa_buffer_attr*,
                         int*) {
  if (misbehaves("abort")) std::abort();
  if (misbehaves("hang") || std::strcmp(setting("FAKE_SOUND"), "hang-always") == 0) {
    std::fprintf(stderr, "fake library: the server does not answer\n");
    for (;;) pause();
  }
  auto* stream = new Stream;
  stream->format = *format;
  return reinterpret_cast<pa_simple*>(stream);
}

int pa_simple_write(pa_simple* simple, const void* data, size_t bytes, int*) {
  auto& stream = *reinterpret_cast<Stream*>(simple);
  if (++stream.writes == 100 && misbehaves("crash")) {
    volatile int* nowhere = nullptr;
    *nowhere = 1;
  }
  const auto* samples = static_cast<const float*>(data);
  const std::size_t count = bytes / sizeof(float);
  for (std::size_t i = 0; i < count; ++i) {
    if (samples[i] != 0.0f) ++stream.sounded;
  }
  std::this_thread::sleep_for(
      std::chrono::duration<double>(static_cast<double>(count) / stream.format.rate));
  return 0;
}

int pa_simple_drain(pa_simple*, int*) {
  std::this_thread::sleep_for(std::chrono::duration<double>(kBufferSeconds));
  return 0;
}

pa_usec_t pa_simple_get_latency(pa_simple*, int*) {
  return static_cast<pa_usec_t>(kBufferSeconds * 1e6);
}

void pa_simple_free(pa_simple* simple) {
  auto* stream = reinterpret_cast<Stream*>(simple);
  std::ofstream(setting("FAKE_SOUND_LOG"), std::ios::app) << stream->sounded << '\n';
  delete stream;
}

}  // extern "C"
