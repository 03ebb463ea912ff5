/*
 * Prints a table's lines in order through the console; the positioned form moves the cursor before
 * each line, so where entries overlap the later one stays visible.
 */
#include "console/dialogue/HelpScreen.h"

#include "console/dialogue/Console.h"
#include "console/dialogue/Dialogs.h"

namespace console {

void printHelp(Console& console, std::span<const HelpLine> lines) {
  for (const HelpLine& line : lines) {
    console.locate(line.at);
    if (line.marked) {
      printMarked(console, line.text, PrintEnd::NewLine);
    } else {
      console.printText(line.text, PrintEnd::NewLine);
    }
  }
}

void printHelp(Console& console, std::span<const std::string_view> lines) {
  for (const std::string_view line : lines) {
    console.printText(line, PrintEnd::NewLine);
  }
}

}  // namespace console
