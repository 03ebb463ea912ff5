/*
 * Hands the console runner the program's name, its usage text and a callback that does the work,
 * and returns the runner's result as the exit status. The callback builds the program on the
 * console it is given and runs it; the tune player goes unused.
 */
#include <string_view>

#include "RandFillProgram.h"
#include "console/dialogue/Console.h"
#include "console/platform/ProgramMain.h"

namespace {

constexpr std::string_view kUsage =
    R"(Appends random six-number combinations, no two numbers equal or consecutive,
to the file DATA in the current directory, creating it if there is none. It
asks, each answer ended with Enter:
  HOW MANY NUMBERS HAS YOUR LOTTO GAME :  the game size, 16 or more, such as 49
  HOW MANY COMBINATIONS TO GENERATE :     the count, such as 200
then writes the lines and ends.

F10 abandons the writing and asks
"RUN THE PROGRAM FOR ANOTHER SET OF NUMBERS (Yes/No) ?": one key, y or n; the
lines written stay. During an answer, F10 waits for its Enter.

Batch use: the answers piped in:
  printf '49\n200\n' | randfill > /dev/null
)";

}  // namespace

int main(int argc, char** argv) {
  return console::runProgram({.name = "RANDFILL", .usage = kUsage}, argc, argv,
                             [](console::Console& console, console::TunePlayer&) {
                               // A temporary, destroyed as soon as run() returns and so before the
                               // callback ends.
                               randfill::RandFillProgram(console).run();
                             });
}
