// The sound server through its simple blocking client library. The stream asks for a small
// target buffer and lets the server fit the sink's latency to it (the simple API connects
// with latency adjustment), so a sink that idles in long blocks is woken to short ones at
// once and the tune starts on time.

#include <dlfcn.h>
#include <pulse/simple.h>

#include <cmath>

#include "console/audio/player/SoundDevice.h"

namespace console::audio {
namespace {

struct SimpleLibrary {
  decltype(&pa_simple_new) open;
  decltype(&pa_simple_write) write;
  decltype(&pa_simple_drain) drain;
  decltype(&pa_simple_get_latency) latency;
  decltype(&pa_simple_free) close;
};

template <typename Function>
bool lookUp(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

bool load(SimpleLibrary& library) {
  // Never closed: the process is the player's alone and ends with it.
  void* handle = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
  return handle != nullptr && lookUp(handle, "pa_simple_new", library.open) &&
         lookUp(handle, "pa_simple_write", library.write) &&
         lookUp(handle, "pa_simple_drain", library.drain) &&
         lookUp(handle, "pa_simple_get_latency", library.latency) &&
         lookUp(handle, "pa_simple_free", library.close);
}

class ServerStream : public SoundDevice {
 public:
  ServerStream(const SimpleLibrary& library, pa_simple* stream)
      : library_(library), stream_(stream) {}
  ~ServerStream() override { library_.close(stream_); }
  ServerStream(const ServerStream&) = delete;
  ServerStream& operator=(const ServerStream&) = delete;

  bool write(const float* samples, std::size_t count) override {
    int error = 0;
    return library_.write(stream_, samples, count * sizeof(float), &error) == 0;
  }
  double bufferedSeconds() override {
    int error = 0;
    const pa_usec_t usec = library_.latency(stream_, &error);
    return usec == static_cast<pa_usec_t>(-1) ? 0 : static_cast<double>(usec) / 1e6;
  }
  void drain() override {
    int error = 0;
    library_.drain(stream_, &error);
  }

 private:
  const SimpleLibrary& library_;
  pa_simple* stream_;
};

}  // namespace

std::unique_ptr<SoundDevice> openServerStream(int sampleRate, double latencySeconds) {
  static SimpleLibrary library{};
  static const bool loaded = load(library);
  if (!loaded) return nullptr;
  pa_sample_spec format{};
  format.format = PA_SAMPLE_FLOAT32NE;
  format.rate = static_cast<std::uint32_t>(sampleRate);
  format.channels = 1;
  const auto bytes = static_cast<std::uint32_t>(std::lround(latencySeconds * sampleRate)) *
                     static_cast<std::uint32_t>(sizeof(float));
  pa_buffer_attr buffer{};
  buffer.maxlength = static_cast<std::uint32_t>(-1);
  buffer.tlength = bytes;
  buffer.prebuf = static_cast<std::uint32_t>(-1);
  buffer.minreq = static_cast<std::uint32_t>(-1);
  buffer.fragsize = static_cast<std::uint32_t>(-1);
  int error = 0;
  pa_simple* stream = library.open(nullptr, "lottosuite", PA_STREAM_PLAYBACK, nullptr, "tune",
                                   &format, nullptr, &buffer, &error);
  if (stream == nullptr) return nullptr;
  return std::make_unique<ServerStream>(library, stream);
}

}  // namespace console::audio
