#include "GroupSkipProgram.h"
#include "console/platform/RunOnTerminal.h"

int main() {
  return console::runProgram("GROUPSKIP", [](console::Console& c, console::TunePlayer& t) {
    groupskip::GroupSkipProgram(c, t).run();
  });
}
