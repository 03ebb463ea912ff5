#include "console/posix/PosixTerminal.h"

#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "console/posix/PosixModes.h"
#include "console/posix/PosixScreenTerminal.h"
#include "console/posix/PosixTranscriptTerminal.h"

namespace console {
namespace {

bool termIsDumb() {
  const char* term = std::getenv("TERM");
  return term == nullptr || *term == '\0' || std::string_view(term) == "dumb";
}

// A dumb terminal cannot place the cursor: it gets the transcript like a file would.
bool outputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1 && !termIsDumb(); }

// Someone types at a dumb terminal and must see each question before answering it.
bool typedAtDumbTerminal() {
  return ::isatty(STDOUT_FILENO) == 1 && ::isatty(STDIN_FILENO) == 1 && termIsDumb();
}

}  // namespace

std::unique_ptr<Terminal> makePosixTerminal() {
  posix::installHandlers();
  (void)posix::enterRawMode(STDIN_FILENO);  // only when the keyboard is a terminal
  if (outputIsTerminal()) {
    posix::setDisplay(STDOUT_FILENO);
    return std::make_unique<posix::PosixScreenTerminal>(STDIN_FILENO, STDOUT_FILENO);
  }
  return std::make_unique<posix::PosixTranscriptTerminal>(STDIN_FILENO, STDOUT_FILENO,
                                                          typedAtDumbTerminal());
}

}  // namespace console
