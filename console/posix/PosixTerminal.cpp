#include "console/posix/PosixTerminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <utility>

#include "console/platform/LiveTranscriptTerminal.h"
#include "console/platform/TranscriptTerminal.h"
#include "console/posix/PosixScreenTerminal.h"
#include "console/posix/PosixTranscriptStreams.h"
#include "console/posix/SignalHandlers.h"
#include "console/posix/TerminalColors.h"
#include "console/posix/TerminalGlyphs.h"
#include "console/posix/TerminalModes.h"

namespace console::posix {
namespace {

// A dumb terminal cannot place the cursor: it gets the transcript like a file would.
bool terminalPlacesCursor() {
  const char* term = std::getenv("TERM");
  return term != nullptr && *term != '\0' && std::string_view(term) != "dumb";
}

bool outputIsTerminal() { return ::isatty(STDOUT_FILENO) == 1 && terminalPlacesCursor(); }

// The terminal the keyboard belongs to, for the live screen when standard output is elsewhere;
// -1 when there is none. It stays open for the whole run.
int openControllingTerminal() {
  if (!terminalPlacesCursor()) return -1;
  const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0 && ::isatty(fd) == 1) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// Someone types at a dumb terminal and must see each question before answering it.
bool typedAtDumbTerminal() {
  return ::isatty(STDOUT_FILENO) == 1 && ::isatty(STDIN_FILENO) == 1 && !terminalPlacesCursor();
}

}  // namespace

std::unique_ptr<Terminal> makeTerminal(std::string_view programName) {
  posix::installHandlers();
  // A file size limit ends a write with an error instead of ending the program: the data
  // file reports "Disk full", and the sound server's client gets by without its memory pool.
  ::signal(SIGXFSZ, SIG_IGN);
  const bool keyboard = posix::enterRawMode(STDIN_FILENO);  // only when it is a terminal
  if (outputIsTerminal()) {
    posix::setDisplay(STDOUT_FILENO);
    return std::make_unique<posix::PosixScreenTerminal>(
        STDIN_FILENO, STDOUT_FILENO, posix::drawsWithoutColors(), posix::localeGlyphs());
  }
  if (const int display = keyboard ? openControllingTerminal() : -1; display >= 0) {
    posix::setDisplay(display);
    auto live = std::make_unique<posix::PosixScreenTerminal>(
        STDIN_FILENO, display, posix::drawsWithoutColors(), posix::localeGlyphs());
    auto transcript = std::make_unique<TranscriptTerminal>(
        std::make_unique<posix::PosixTranscriptStreams>(STDIN_FILENO, STDOUT_FILENO));
    return std::make_unique<LiveTranscriptTerminal>(std::move(live), std::move(transcript));
  }
  const bool typedAtDumb = typedAtDumbTerminal();
  if (keyboard && !typedAtDumb) {
    // Someone types, and neither the questions nor the keys show: this one line says why, and
    // that typing still works. An echo of the keys alone would show answers without their
    // questions, and could not follow the entry's editing keys.
    std::fprintf(stderr, "%.*s: no terminal to draw on: the answers are read without echo\n",
                 static_cast<int>(programName.size()), programName.data());
  }
  return std::make_unique<TranscriptTerminal>(
      std::make_unique<posix::PosixTranscriptStreams>(STDIN_FILENO, STDOUT_FILENO), typedAtDumb);
}

}  // namespace console::posix
