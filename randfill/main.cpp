#include "RandFillProgram.h"
#include "console/dialogue/Console.h"
#include "console/posix/RunOnTerminal.h"

int main() {
  return console::runProgram("RANDFILL", [](console::Console& console, console::TunePlayer&) {
    randfill::RandFillProgram(console).run();
  });
}
