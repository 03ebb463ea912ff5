#pragma once
// A results file as records of fields: comma, semicolon, tab or blank separated, quoted fields
// as in RFC 4180 (a quoted field may hold separators, line ends and doubled quotes), CR LF, LF
// or CR line ends, a UTF-8 byte-order mark at the start skipped. Lines of nothing but blanks
// are no records.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace drawimport {

enum class Separator { Comma, Semicolon, Tab, Blank };

struct Record {
  std::size_t line = 0;  // where the record starts, from 1
  std::vector<std::string> fields;
  bool unclosedQuote = false;  // a quote opened in it runs to the end of the file
};

// The separator of the file: the one of comma, semicolon and tab that its first line holds
// most often outside quotes, or blanks when it holds none of them.
Separator detectSeparator(std::string_view text);

std::vector<Record> splitRecords(std::string_view text, Separator separator);

std::string_view separatorName(Separator separator);

}  // namespace drawimport
