/*
 * Sends transcript text through writeAll, whose result is dropped: a standard output failure is
 * remembered there.
 */
#include "console/windows/WindowsTranscriptStreams.h"

#include "console/windows/ConsoleModes.h"
#include "console/windows/WindowsOutput.h"

namespace console::windows {

void WindowsTranscriptStreams::write(std::string_view text) { writeAll(output_, text); }

void WindowsTranscriptStreams::restoreModes() { restoreConsole(); }

}  // namespace console::windows
