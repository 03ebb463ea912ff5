/*
 * Feeds a program its keys from a prepared queue and keeps its last screen, so that a test can run
 * it without a real terminal. Bursts are queued before the run, readInput hands them out in order
 * while the program works or waits, and finish stores the screen that runScripted copies into the
 * run's result. The helpers below turn screens into UTF-8 text and give tests a temporary
 * directory and a temporary change of working directory.
 */
#include "console/testing/ScriptedTerminal.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "console/Cp437.h"

namespace console::testing {

ScriptedTerminal& ScriptedTerminal::type(std::string_view bytes) {
  bursts_.push_back(Burst{std::string(bytes), false});
  return *this;
}

ScriptedTerminal& ScriptedTerminal::pressDuringWork(std::string_view bytes) {
  bursts_.push_back(Burst{std::string(bytes), true});
  return *this;
}

void ScriptedTerminal::present(const Screen& screen) {
  (void)screen;
  ++presents_;
}

std::size_t ScriptedTerminal::readInput(std::span<std::uint8_t> buffer,
                                        std::chrono::milliseconds timeout) {
  // A typed burst waits for the program to wait; a finite wait (the Esc timeout, a poll)
  // sees only what was pressed during work.
  if (bursts_.empty()) {
    if (timeout.count() < 0) {
      throw InputEnded{};
    }
    return 0;
  }
  Burst& burst = bursts_.front();
  if (!burst.duringWork && timeout.count() >= 0) {
    return 0;
  }
  // A read takes bytes from one burst at most; what exceeds the buffer stays queued, so 10 bytes
  // read through a buffer of 4 arrive as 4, 4 and 2.
  const std::size_t count = std::min(buffer.size(), burst.bytes.size());
  std::copy_n(burst.bytes.begin(), count, buffer.begin());
  burst.bytes.erase(0, count);
  if (burst.bytes.empty()) {
    bursts_.pop_front();
  }
  return count;
}

void ScriptedTerminal::finish(const Screen& screen) {
  lastScreen_ = screen;
  lastScreen_.setObserver(nullptr);
  finished_ = true;
}

void runScripted(ScriptedRun& run, std::string_view name, const ProgramBody& body) {
  run.status = runProgram(run.terminal, run.audio, name, body);
  run.lastScreen = run.terminal.lastScreen();
}

std::string rowUtf8(const Screen& screen, int row) {
  std::string text;
  for (const Cell& cell : screen.row(row)) {
    appendUtf8(text, cp437ToUnicode(cell.ch));
  }
  while (!text.empty() && text.back() == ' ') {
    text.pop_back();
  }
  return text;
}

std::string screenUtf8(const Screen& screen) {
  std::string text;
  int lastRow = 0;
  for (int row = 1; row <= kRows; ++row) {
    if (!rowUtf8(screen, row).empty()) {
      lastRow = row;
    }
  }
  // Empty rows after the last text are dropped, but empty rows between texts stay as empty lines.
  for (int row = 1; row <= lastRow; ++row) {
    text += rowUtf8(screen, row);
    if (row < lastRow) {
      text += '\n';
    }
  }
  return text;
}

// Row and column count from 1: column 10 starts at index 9. Column 0 or one beyond the row's end
// makes substr throw.
std::string textAt(const Screen& screen, int row, int column, int length) {
  return screen.rowText(row).substr(static_cast<std::size_t>(column - 1),
                                    static_cast<std::size_t>(length));
}

TempDir::TempDir() {
  const char* base = std::getenv("TMPDIR");
  std::string pattern = std::string(base != nullptr ? base : "/tmp") + "/suite-test-XXXXXX";
  // mkdtemp replaces the X's in place, so the path is taken from the pattern only afterwards.
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a temporary directory");
  }
  path_ = pattern;
}

TempDir::~TempDir() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string TempDir::file(std::string_view name) const { return path_ + "/" + std::string(name); }

void TempDir::write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::read(std::string_view name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

WorkingDirectory::WorkingDirectory(const std::string& path)
    : previous_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(path);
}

WorkingDirectory::~WorkingDirectory() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

}  // namespace console::testing
