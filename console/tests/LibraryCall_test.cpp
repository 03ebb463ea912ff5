#include "console/audio/LibraryCall.h"

#include <gtest/gtest.h>

#include <csignal>

namespace console::audio {
namespace {

void programsHandler(int /*signal*/) {}
void librarysHandler(int /*signal*/) {}

void setHandler(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

void (*handlerOf(int signal))(int) {
  struct sigaction now {};
  sigaction(signal, nullptr, &now);
  return now.sa_handler;
}

// A call that begins while the program is in the middle of a suspend (its handler switched off
// around the stop) must not switch it off again at the end of the call.
TEST(SoundLibraryGuards, KeptHandlersLeaveTheProgramsSuspendAndContinueHandlersAlone) {
  for (const int signal : {SIGTSTP, SIGCONT}) {
    SCOPED_TRACE(signal);
    setHandler(signal, SIG_DFL);
    {
      const KeptHandlers handlers;
      setHandler(signal, programsHandler);  // put back by the program's thread meanwhile
    }
    EXPECT_EQ(handlerOf(signal), &programsHandler);
    setHandler(signal, SIG_DFL);
  }
}

// What the library installs during a call is taken away again.
TEST(SoundLibraryGuards, KeptHandlersUndoTheLibrarysHandlers) {
  setHandler(SIGUSR1, SIG_DFL);
  {
    const KeptHandlers handlers;
    setHandler(SIGUSR1, librarysHandler);
  }
  EXPECT_EQ(handlerOf(SIGUSR1), SIG_DFL);
}

}  // namespace
}  // namespace console::audio
