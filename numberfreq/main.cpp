#include "NumberFreqProgram.h"
#include "console/platform/RunOnTerminal.h"

int main() {
  return console::runProgram("NUMBERFREQ",
                             [](console::Console& console, console::TunePlayer& tune) {
                               numberfreq::NumberFreqProgram(console, tune).run();
                             });
}
