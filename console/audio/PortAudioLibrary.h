#pragma once
// PortAudio loaded at run time, only when a tune is first to sound: a program that never plays
// one (batch runs, RANDFILL) never loads the sound libraries, and one on a machine without them
// falls back to the bell. The header gives the types; each function is looked up once.

#include <portaudio.h>

namespace console::audio {

struct PortAudioLibrary {
  decltype(&Pa_Initialize) initialize;
  decltype(&Pa_Terminate) terminate;
  decltype(&Pa_GetDefaultOutputDevice) defaultOutputDevice;
  decltype(&Pa_GetDeviceInfo) deviceInfo;
  decltype(&Pa_OpenStream) openStream;
  decltype(&Pa_GetStreamInfo) streamInfo;
  decltype(&Pa_StartStream) startStream;
  decltype(&Pa_StopStream) stopStream;
  decltype(&Pa_AbortStream) abortStream;
  decltype(&Pa_IsStreamActive) isStreamActive;
  decltype(&Pa_CloseStream) closeStream;
};

// The library, loaded by the first call and kept for the run; nullptr when it is missing or
// lacks a function. Call it inside a LibraryCall: loading runs the libraries' own start-up.
const PortAudioLibrary* portAudioLibrary();

}  // namespace console::audio
