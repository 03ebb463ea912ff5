#include <cstdio>
#include <string>
#include <system_error>

#include "console/dialogue/Console.h"
#include "console/platform/ChooseAudioOutput.h"
#include "console/platform/ProgramMain.h"
#include "console/screen/Terminal.h"
#include "console/sound/AudioOutput.h"
#include "console/windows/WaveOutAudio.h"
#include "console/windows/WindowsFileSystem.h"
#include "console/windows/WindowsOutput.h"
#include "console/windows/WindowsTerminal.h"

namespace console {
namespace {

// A report that never reached its file must not end as a success; said once, at the very end,
// when the console is the shell's again.
int withOutputLoss(std::string_view programName, int status) {
  const DWORD error = windows::standardOutputLoss();
  if (error == 0) return status;
  const std::string reason = std::system_category().message(static_cast<int>(error));
  std::fprintf(stderr, "%.*s: standard output could not be written: %s\n",
               static_cast<int>(programName.size()), programName.data(), reason.c_str());
  return status == kExitNormal ? kExitOutputLost : status;
}

// No standard output at all (started without one) is a loss from the start.
void noteMissingStandardOutput() {
  const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
  if (out == nullptr || out == INVALID_HANDLE_VALUE) {
    windows::loseStandardOutput(ERROR_INVALID_HANDLE);
  }
}

}  // namespace

int runProgram(std::string_view programName, const ProgramBody& body) {
  noteMissingStandardOutput();
  int status = kExitNormal;
  {
    const auto terminal = windows::makeTerminal(programName);
    const auto audio = chooseAudioOutput(*terminal, windows::makeWaveOutAudio);
    windows::WindowsFileSystem files;
    status = runProgram(*terminal, *audio, files, programName, body);
  }
  return withOutputLoss(programName, status);
}

}  // namespace console
