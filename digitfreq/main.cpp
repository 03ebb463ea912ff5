#include "DigitFreqProgram.h"
#include "console/platform/RunOnTerminal.h"

int main() {
  return console::runProgram("DIGITFREQ", [](console::Console& console, console::TunePlayer& tune) {
    digitfreq::DigitFreqProgram(console, tune).run();
  });
}
