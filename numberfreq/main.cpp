/*
 * Hands the program's name and usage text, with the command line, to console::runProgram, which
 * supplies the console and the tune player that the lambda passes on to the dialogue; its result
 * becomes the exit status.
 */
#include <string_view>

#include "NumberFreqProgram.h"
#include "console/platform/ProgramMain.h"

namespace {

// A raw string: the \n in the printf example stays a backslash and an n, and each line break here
// is part of the text.
constexpr std::string_view kUsage =
    R"(Counts how often each number of a lotto game came out in the first N drawings
of a data file, and the partner each was most drawn with. After its opening
tune and help screen it asks, each answer ended with Enter:
  How many numbers has your lotto game   the game size, such as 49
  Enter DATA file to process...          a data file, such as DATA6
  How many past drawings to analyze:     the count N, such as 100
then prints the report and asks "Run it again (Yes/No) ?": one key, y or n.
A file that cannot be opened is asked for again once the count is typed, and
one key goes on after the corrected name.

F10, from the first loading on, abandons the loading, the report or an answer
(after its Enter) and asks "Run it again (Yes/No) ?".

Batch use: the answers piped in, the report as plain text on standard output:
  printf '49\nDATA6\n100\nn' | numberfreq > report.txt
)";

}  // namespace

int main(int argc, char** argv) {
  return console::runProgram({.name = "NUMBERFREQ", .usage = kUsage}, argc, argv,
                             [](console::Console& console, console::TunePlayer& tune) {
                               // A temporary is enough, as it lives until run() is left.
                               numberfreq::NumberFreqProgram(console, tune).run();
                             });
}
