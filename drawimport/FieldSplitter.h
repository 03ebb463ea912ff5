#pragma once
// A results file as records of fields: comma, semicolon, tab or blank separated, quoted fields
// as in RFC 4180 (a quoted field may hold separators, line ends and doubled quotes), CR LF, LF
// or CR line ends, a UTF-8 byte-order mark at the start skipped. Lines of nothing but blanks
// are no records. The fields are views into the text, so that a file of many thousand lines is
// read without a copy of each field.

#include <array>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace drawimport {

enum class Separator { Comma, Semicolon, Tab, Blank };

struct Record {
  std::size_t line = 0;  // where the record starts, from 1
  std::vector<std::string_view> fields;
  bool unclosedQuote = false;  // a quote opened in it runs to the end of the file
};

// The separator of the file: the one of comma, semicolon and tab that its first line holds
// most often outside quotes, or blanks when it holds none of them.
Separator detectSeparator(std::string_view text);

// Reads the records of a text one by one. The fields stay valid while the reader and the text
// live.
class RecordReader {
 public:
  RecordReader(std::string_view text, Separator separator);

  // The next record with anything in it, in place of `record`; false at the end of the text.
  bool next(Record& record);

 private:
  [[nodiscard]] bool atEnd() const { return pos_ >= text_.size(); }
  [[nodiscard]] bool atLineEnd() const;
  [[nodiscard]] bool isSeparator(char c) const;
  void consumeLineEnd();
  void skipBlanks();
  void readRecord(Record& record);
  std::string_view readField(Record& record);
  std::string_view readQuoted(Record& record, bool& copied);

  std::string_view text_;
  bool blankSeparated_;
  char separator_;
  std::array<bool, 256> endsField_{};  // the separator (blanks, for blank separated) and CR, LF
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
  // The fields that are no run of the text (a doubled quote, text after a closing quote).
  std::deque<std::string> rewritten_;
};

std::string_view separatorName(Separator separator);

}  // namespace drawimport
