#include "console/posix/PosixTerminal.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "console/posix/PosixModes.h"
#include "console/posix/PosixScreenTerminal.h"
#include "console/posix/PosixTranscriptTerminal.h"

namespace console {
namespace {

// A dumb terminal cannot place the cursor: it gets the transcript like a file would.
bool outputIsTerminal() {
  const char* term = std::getenv("TERM");
  return ::isatty(STDOUT_FILENO) == 1 && term != nullptr && *term != '\0' &&
         std::string_view(term) != "dumb";
}

}  // namespace

std::unique_ptr<Terminal> makePosixTerminal() {
  posix::installHandlers();
  (void)posix::enterRawMode(STDIN_FILENO);  // only when the keyboard is a terminal
  if (outputIsTerminal()) {
    posix::setDisplay(STDOUT_FILENO);
    return std::make_unique<posix::PosixScreenTerminal>(STDIN_FILENO, STDOUT_FILENO);
  }
  return std::make_unique<posix::PosixTranscriptTerminal>(STDIN_FILENO, STDOUT_FILENO);
}

}  // namespace console
