#include "DigitSpanProgram.h"
#include "console/platform/RunOnTerminal.h"

int main() {
  return console::runProgram("DIGITSPAN", [](console::Console& c, console::TunePlayer& t) {
    digitspan::DigitSpanProgram(c, t).run();
  });
}
