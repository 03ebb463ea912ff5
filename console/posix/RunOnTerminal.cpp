/*
 * Creates the terminal, then the audio output that depends on it, and runs the body with both;
 * audio is destroyed first.
 */
#include "console/posix/RunOnTerminal.h"

#include "console/AudioOutput.h"
#include "console/Terminal.h"
#include "console/audio/AudioForTerminal.h"
#include "console/posix/PosixTerminal.h"

namespace console {

int runProgram(std::string_view programName, const ProgramBody& body) {
  const auto terminal = makePosixTerminal();
  const auto audio = makeAudioOutput(*terminal);
  return runProgram(*terminal, *audio, programName, body);
}

}  // namespace console
