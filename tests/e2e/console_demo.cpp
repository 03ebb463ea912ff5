// A small program of the console library for the end-to-end tests of the terminal: a frame,
// marked text, a wrap at column 80, row 25, scrolling and a prompted entry. The argument picks
// a variant: "long" (a hundred lines, one frame each), "flood" (lines without end, one frame
// each), "crash" (an uncaught exception).

#include <stdexcept>
#include <string>
#include <string_view>

#include "console/dialogue/Console.h"
#include "console/dialogue/Dialogs.h"
#include "console/platform/ProgramMain.h"

namespace {

using console::Console;
using console::PrintEnd;

void showScreen(Console& c) {
  c.clearScreen();
  console::drawFrame(c, 1, 1, 4, 40);
  c.locate(2, 3);
  c.printText("DEMO SCREEN");
  c.locate(3, 3);
  c.setColor(0, 7);
  c.printText("MARKED");
  c.setColor(7, 0);
  c.printText(" normal");
  c.locate(6, 78);
  c.printText("WRAP");
  c.locate(25, 1);
  c.printText("ROW 25");
  c.locate(10, 5);
  c.printText("Press a key");
  c.beep();
  const std::uint8_t key = c.readKey();
  c.locate(24, 1);
  c.printText("KEY");
  c.printNumber(key, PrintEnd::NewLine);
  c.printText("Name");
  const std::string name = c.readLine();
  c.printText("Hello " + name, PrintEnd::NewLine);
  c.endProgram();
}

void showLongOutput(Console& c) {
  c.clearScreen();
  c.locate(25, 1);
  c.printText("STATUS");
  c.locate(1, 1);
  for (int line = 1; line <= 100; ++line) {
    c.printText("LINE " + std::to_string(line), PrintEnd::NewLine);
    c.refresh();  // a frame per line: every line is a terminal scroll
  }
  c.printText("Press a key");
  (void)c.readKey();
  c.endProgram();
}

[[noreturn]] void flood(Console& c) {
  c.clearScreen();
  for (int line = 1;; ++line) {
    c.printText("FLOOD LINE " + std::to_string(line) + " " + std::string(60, '='),
                PrintEnd::NewLine);
    c.refresh();
  }
}

void crash(Console& c) {
  c.clearScreen();
  c.printText("CRASHING", PrintEnd::NewLine);
  c.refresh();
  throw std::runtime_error("demo crash");
}

}  // namespace

int main(int argc, char** argv) {
  const std::string_view variant = argc > 1 ? argv[1] : "";
  return console::runProgram("DEMO", [variant](Console& c, console::TunePlayer&) {
    if (variant == "long") {
      showLongOutput(c);
    } else if (variant == "flood") {
      flood(c);
    } else if (variant == "crash") {
      crash(c);
    } else {
      showScreen(c);
    }
  });
}
