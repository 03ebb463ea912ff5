/*
 * Draws double-line boxes and asks the programs' shared questions through a Console, which does
 * the printing and the key reading. A question box is a frame plus a label; the entry questions
 * then move the cursor behind the label and read a line or a number. The Yes/No overloads all end
 * in one loop that repeats until a valid key comes. No state is kept here: each step relies on the
 * cursor and colours the step before it left on the console.
 */
#include "console/dialogue/Dialogs.h"

#include "console/dialogue/Console.h"
#include "console/dialogue/TunePlayer.h"

namespace console {
namespace {

constexpr char kTopLeft = '\xC9';
constexpr char kHorizontal = '\xCD';
constexpr char kTopRight = '\xBB';
constexpr char kVertical = '\xBA';
constexpr char kBottomLeft = '\xC8';
constexpr char kBottomRight = '\xBC';

constexpr int kGameBoxTop = 14;
constexpr int kGameBoxRight = 54;
// The label takes 36 cells from column 15 to 50, so the answer starts at 51 and has columns 51 to
// 53 before the right side at 54.
constexpr ScreenPosition kGameAnswerAt{15, 51};
constexpr ScreenPosition kCheckAnotherFileAt{22, 10};

// `width` counts the cells between the corners and must not be negative: the cast would turn -1
// into a huge length.
std::string edge(char left, int width, char right) {
  std::string text(1, left);
  text.append(static_cast<std::size_t>(width), kHorizontal);
  text.push_back(right);
  return text;
}

}  // namespace

void startProgram(Console& console, TunePlayer& tune) {
  console.clearScreen();
  tune.playOpeningTune();
}

void drawFrame(Console& console, int top, int left, int bottom, int right) {
  // Leaves out both side columns: for the full-screen frame 80 - 1 - 1 = 78, and the two corners
  // bring the row to 80.
  const int width = right - left - 1;
  console.locate(top, left);
  console.printText(edge(kTopLeft, width, kTopRight), PrintEnd::NewLine);
  // Each side is printed on its own, because a full row with blanks would wipe the text already
  // inside.
  for (int row = top + 1; row < bottom; ++row) {
    console.locate(row, left);
    console.printText(std::string(1, kVertical), PrintEnd::Stay);
    console.locate(row, right);
    console.printText(std::string(1, kVertical), PrintEnd::NewLine);
  }
  console.locate(bottom, left);
  console.printText(edge(kBottomLeft, width, kBottomRight), PrintEnd::NewLine);
}

void drawScreenFrame(Console& console) { drawFrame(console, 1, 1, 23, kColumns); }

void printMarked(Console& console, std::string_view text, PrintEnd end) {
  console.setColor(kMarked);
  console.printText(text, end);
  console.setColor(kNormal);
}

void drawQuestionBox(Console& console, int top, int right, std::string_view label,
                     Colors labelColors) {
  constexpr int kLeft = 14;
  drawFrame(console, top, kLeft, top + 2, right);
  console.locate(top + 1, kLeft + 1);
  console.setColor(labelColors);
  console.printText(label, PrintEnd::Stay);
  console.setColor(kNormal);
}

std::string askDataFileName(Console& console) {
  drawQuestionBox(console, 17, 64, " Enter DATA file to process... ");
  console.locate(18, 46);
  console.setColor(kMarked);
  std::string name = console.readLine();
  console.setColor(kNormal);
  return name;
}

std::int16_t askDrawingCount(Console& console, std::string_view label, int answerColumn) {
  drawQuestionBox(console, 20, 64, label);
  console.locate(21, answerColumn);
  return console.readInteger();
}

YesNoAnswer askYesNo(Console& console, const std::function<void()>& printQuestion,
                     const std::function<void()>& wrongKeySignal) {
  for (;;) {
    printQuestion();
    // Runs on every round, after any wrong-key tune has ended, so keys struck while it sounded
    // cannot answer the repeated question.
    console.flushTypeAhead();
    const std::uint8_t key = console.readKey();
    if (key == 'n' || key == 'N') {
      return YesNoAnswer::No;
    }
    if (key == 'y' || key == 'Y') {
      return YesNoAnswer::Yes;
    }
    // Cursor and function keys end up here too, since readKey returns 0 for them.
    wrongKeySignal();
  }
}

YesNoAnswer askYesNo(Console& console, const std::function<void()>& printQuestion,
                     TunePlayer& tune) {
  return askYesNo(console, printQuestion, [&tune] { tune.play(kTuneSecondPhrase); });
}

YesNoAnswer askYesNo(Console& console, ScreenPosition at, std::string_view question,
                     TunePlayer& tune) {
  return askYesNo(
      console,
      [&] {
        console.locate(at);
        printMarked(console, question, PrintEnd::NewLine);
      },
      tune);
}

std::int16_t askDigitGame(Console& console, TunePlayer& tune) {
  for (;;) {
    drawQuestionBox(console, kGameBoxTop, kGameBoxRight, "Which digit game to run now: 3 or 4 ",
                    kMarked);
    console.locate(kGameAnswerAt);
    const std::int16_t game = console.readInteger();
    if (game == 3 || game == 4) {
      return game;
    }
    tune.play(kTuneFirstPhrase);
  }
}

YesNoAnswer askCheckAnotherFile(Console& console, TunePlayer& tune) {
  return askYesNo(console, kCheckAnotherFileAt,
                  " Check another DATA* file (Yes/No) ?               ", tune);
}

}  // namespace console
