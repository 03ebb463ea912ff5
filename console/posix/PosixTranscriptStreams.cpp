/*
 * Transcript text goes straight to the output descriptor; restoring modes is left to the
 * process-wide, run-once restoreTerminal().
 */
#include "console/posix/PosixTranscriptStreams.h"

#include "console/posix/PosixOutput.h"
#include "console/posix/TerminalModes.h"

namespace console::posix {

void PosixTranscriptStreams::write(std::string_view text) { writeAll(outputFd_, text); }

void PosixTranscriptStreams::restoreModes() { restoreTerminal(); }

}  // namespace console::posix
