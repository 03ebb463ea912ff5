// Any bytes as a results file, with options picked by the first byte: an import or a clear
// refusal, never a crash. An import holds whole drawings of numbers 0..32767 and a report; its
// data file, imported again, gives the same drawings. A refusal names its lines (at most 20)
// and gives no drawing.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ResultsImport.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

drawimport::ImportOptions optionsFrom(std::uint8_t byte) {
  drawimport::ImportOptions options;
  if ((byte & 0x07) != 0) options.numbers = byte & 0x07;
  if ((byte & 0x08) != 0) options.columns = (byte & 0x10) != 0 ? "2-4,1" : "Ball 1,3";
  if ((byte & 0x60) == 0x20) options.order = drawimport::FileOrder::NewestFirst;
  if ((byte & 0x60) == 0x40) options.order = drawimport::FileOrder::OldestFirst;
  return options;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const drawimport::ImportOptions options = optionsFrom(data[0]);
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  const drawimport::ImportResult result = drawimport::importResults(text, options);

  if (result.refused()) {
    check(result.numbers.empty());
    check(!result.refusals.empty() && result.refusals.size() <= drawimport::kMaxRefusals);
    check(result.refusedLines >= result.refusals.size());
    for (const drawimport::Refusal& refusal : result.refusals) check(!refusal.reason.empty());
    return 0;
  }
  check(result.numbersPerDrawing > 0 && result.drawingCount() > 0);
  check(result.numbers.size() == result.drawingCount() * result.numbersPerDrawing);
  if (options.numbers)
    check(result.numbersPerDrawing == static_cast<std::size_t>(*options.numbers));
  for (const int number : result.numbers)
    check(number >= 0 && number <= drawimport::kLargestNumber);
  check(!result.report.empty());

  // The data file reads back as the same drawings: no header, no dates, the file's order.
  const std::string dataFile = drawimport::dataFileText(result);
  const drawimport::ImportResult again = drawimport::importResults(dataFile, {});
  check(!again.refused());
  check(again.numbersPerDrawing == result.numbersPerDrawing);
  check(again.numbers == result.numbers);
  return 0;
}
