#include <cstdio>
#include <cstring>

#include "console/audio/PlayerAudio.h"
#include "console/dialogue/Console.h"
#include "console/platform/ChooseAudioOutput.h"
#include "console/platform/ProgramMain.h"
#include "console/posix/PosixFileSystem.h"
#include "console/posix/PosixOutput.h"
#include "console/posix/PosixTerminal.h"
#include "console/posix/ProcessStart.h"
#include "console/screen/Terminal.h"
#include "console/sound/AudioOutput.h"

namespace console {
namespace {

// A report that never reached its file must not end as a success; said once, at the very end,
// when the terminal is the shell's again.
int withOutputLoss(std::string_view programName, int status) {
  const int error = posix::standardOutputLoss();
  if (error == 0) return status;
  std::fprintf(stderr, "%.*s: standard output could not be written: %s\n",
               static_cast<int>(programName.size()), programName.data(), std::strerror(error));
  return status == kExitNormal ? kExitOutputLost : status;
}

}  // namespace

int runProgram(std::string_view programName, const ProgramBody& body) {
  posix::openMissingStandardStreams();
  int status = kExitNormal;
  {
    const auto terminal = posix::makeTerminal(programName);
    const auto audio = chooseAudioOutput(*terminal, audio::makePlayerAudio);
    posix::PosixFileSystem files;
    status = runProgram(*terminal, *audio, files, programName, body);
  }
  return withOutputLoss(programName, status);
}

}  // namespace console
