// The runProgram of a program's main in the web page: the body on the page's terminal, with
// the tunes through Web Audio and the data files in the browser's folder. The page learns the
// exit status when the program has ended.

#include <emscripten.h>

#include "console/platform/ProgramMain.h"
#include "console/web/WebAudioOutput.h"
#include "console/web/WebFileSystem.h"
#include "console/web/WebTerminal.h"

// NOLINTNEXTLINE: the body is JavaScript.
EM_JS(void, hostEnded, (int status), { Module.host.ended(status); });

namespace console {

int runProgram(std::string_view programName, const ProgramBody& body) {
  int status = 0;
  {
    web::WebTerminal terminal;
    const auto audio = web::makeWebAudioOutput(terminal);
    web::WebFileSystem files;
    status = runProgram(terminal, *audio, files, programName, body);
  }
  hostEnded(status);
  return status;
}

}  // namespace console
