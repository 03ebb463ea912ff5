/*
 * The library is opened and its functions are looked up by name into one table, which callers get
 * only when every entry was found. A missing library and an incomplete one look the same to them:
 * a null pointer.
 */
#include "console/audio/PortAudioLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace console::audio {
namespace {

// The run-time package's library; the version is the one the header describes.
constexpr const char* kLibraryName = "libportaudio.so.2";

template <typename Function>
bool lookUp(void* handle, const char* name, Function& function) {
  // The cast is unchecked, so the name passed must be that of the function whose type the field
  // has.
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

std::optional<PortAudioLibrary> load() {
  // Never closed: the sound server's client keeps threads and exit handlers of its own.
  void* handle = dlopen(kLibraryName, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return std::nullopt;
  PortAudioLibrary library{};
  const bool complete = lookUp(handle, "Pa_Initialize", library.initialize) &&
                        lookUp(handle, "Pa_Terminate", library.terminate) &&
                        lookUp(handle, "Pa_GetDefaultOutputDevice", library.defaultOutputDevice) &&
                        lookUp(handle, "Pa_GetDeviceInfo", library.deviceInfo) &&
                        lookUp(handle, "Pa_OpenStream", library.openStream) &&
                        lookUp(handle, "Pa_GetStreamInfo", library.streamInfo) &&
                        lookUp(handle, "Pa_StartStream", library.startStream) &&
                        lookUp(handle, "Pa_StopStream", library.stopStream) &&
                        lookUp(handle, "Pa_AbortStream", library.abortStream) &&
                        lookUp(handle, "Pa_IsStreamActive", library.isStreamActive) &&
                        lookUp(handle, "Pa_CloseStream", library.closeStream);
  // The lookups stop at the first missing name, leaving later fields null, so a partial table is
  // never handed out.
  if (!complete) return std::nullopt;
  return library;
}

}  // namespace

const PortAudioLibrary* portAudioLibrary() {
  // The static is initialised once, even with several threads calling, and a failed load is
  // remembered too: later calls return null without trying again.
  static const std::optional<PortAudioLibrary> library = load();
  return library ? &*library : nullptr;
}

}  // namespace console::audio
