// drawimport's reader for the web page: a results file's text in, and back one text that the
// page splits at its first form feed: the summary (what was done and what to run next, or why
// the import was refused), one line each, then the data file. The summary's first line is "ok"
// or "refused".

#include <emscripten.h>

#include <string>

#include "ResultsImport.h"

namespace {

std::string summaryOf(const drawimport::ImportResult& result) {
  std::string summary = result.refused() ? "refused\n" : "ok\n";
  for (const drawimport::Refusal& refusal : result.refusals) {
    summary += (refusal.line > 0 ? "line " + std::to_string(refusal.line) + ": " : "") +
               refusal.reason + '\n';
  }
  if (result.refusedLines > result.refusals.size()) {
    summary +=
        "and " + std::to_string(result.refusedLines - result.refusals.size()) + " more lines\n";
  }
  if (result.refused()) return summary;
  for (const std::string& line : result.report) summary += line + '\n';
  summary += result.next.program.empty()
                 ? "note: " + result.next.advice + '\n'
                 : "next: " + result.next.program + "; " + result.next.advice + '\n';
  return summary;
}

std::string input;
std::string output;

}  // namespace

// Room for the results file's `length` bytes, which the page writes there.
extern "C" EMSCRIPTEN_KEEPALIVE char* importInput(int length) {
  input.assign(static_cast<std::size_t>(length), '\0');
  return input.data();
}

// The summary and the data file of the text written into importInput; its length in
// importOutputLength.
extern "C" EMSCRIPTEN_KEEPALIVE const char* importResults() {
  const drawimport::ImportResult result = drawimport::importResults(input, {});
  output = summaryOf(result) + '\f' + (result.refused() ? "" : drawimport::dataFileText(result));
  return output.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE int importOutputLength() { return static_cast<int>(output.size()); }
