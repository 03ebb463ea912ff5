#pragma once
// Turns a results file as lottery sites publish it (a header or none, quoted fields, a date
// column, bonus columns, any order) into the drawings of a data file: K numbers a drawing,
// newest first. Text in, result out: no input or output here, so that it runs on strings in
// the tests, in the fuzzer and in a web page alike. Nothing is taken on a guess: a row that
// cannot give its K numbers (or its date, when the dates give the order) refuses the import.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drawimport {

// What the file's own order is, when the user says so.
enum class FileOrder { Unknown, NewestFirst, OldestFirst };

struct ImportOptions {
  std::optional<int> numbers;            // --numbers K: the first K number columns
  std::optional<std::string> columns;    // --columns LIST: "3,5-9,Bonus" (1-based, names)
  FileOrder order = FileOrder::Unknown;  // --newest-first / --oldest-first
};

// Why one line (numbered from 1 as an editor shows it; 0 for the file as a whole) cannot be
// taken.
struct Refusal {
  std::size_t line = 0;
  std::string reason;
};

// What the program suggests to run next on the data file.
struct NextStep {
  std::string program;  // "numberfreq", "digitfreq", or empty when no program fits
  std::string advice;   // the answers to give it, such as "answer 49 for the game size"
};

struct ImportResult {
  // The drawings newest first, as the data file holds them, numbersPerDrawing numbers each,
  // one after the other (one block, not a vector a drawing: a history of 32,767 drawings is
  // read in a few milliseconds).
  std::vector<int> numbers;
  std::size_t numbersPerDrawing = 0;
  std::vector<std::string> report;  // what was done: columns, order, count, dates
  std::vector<Refusal> refusals;    // the first kMaxRefusals; the import is refused if any
  std::size_t refusedLines = 0;     // every refused line, listed or not
  NextStep next;

  [[nodiscard]] bool refused() const { return refusedLines > 0; }
  [[nodiscard]] std::size_t drawingCount() const {
    return numbersPerDrawing == 0 ? 0 : numbers.size() / numbersPerDrawing;
  }
};

inline constexpr std::size_t kMaxRefusals = 20;
inline constexpr int kLargestNumber = 32767;

ImportResult importResults(std::string_view text, const ImportOptions& options);

// The data file of the drawings: decimal numbers, commas, CR LF, newest first.
std::string dataFileText(const ImportResult& result);

}  // namespace drawimport
