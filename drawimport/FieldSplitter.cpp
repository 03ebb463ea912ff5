#include "FieldSplitter.h"

#include <array>

namespace drawimport {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view withoutByteOrderMark(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  return text;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

char separatorChar(Separator separator) {
  switch (separator) {
    case Separator::Comma:
      return ',';
    case Separator::Semicolon:
      return ';';
    case Separator::Tab:
      return '\t';
    case Separator::Blank:
      break;
  }
  return ' ';
}

// Reads one file from its start, record by record.
class RecordReader {
 public:
  RecordReader(std::string_view text, Separator separator)
      : text_(text),
        blankSeparated_(separator == Separator::Blank),
        separator_(separatorChar(separator)) {}

  std::vector<Record> readAll() {
    std::vector<Record> records;
    while (pos_ < text_.size()) {
      Record record = readRecord();
      if (!isEmpty(record)) records.push_back(std::move(record));
    }
    return records;
  }

 private:
  [[nodiscard]] bool atEnd() const { return pos_ >= text_.size(); }
  [[nodiscard]] char peek() const { return text_[pos_]; }
  [[nodiscard]] bool atLineEnd() const { return peek() == '\n' || peek() == '\r'; }

  // Consumes one line end (CR LF, LF or CR) at the current position.
  void consumeLineEnd() {
    if (peek() == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
  }

  [[nodiscard]] bool isSeparator(char c) const {
    return blankSeparated_ ? isBlank(c) : c == separator_;
  }

  void skipBlanks() {
    while (!atEnd() && isBlank(peek()) && !(isSeparator(peek()) && !blankSeparated_)) ++pos_;
  }

  static bool isEmpty(const Record& record) {
    for (const std::string& field : record.fields) {
      if (!field.empty()) return false;
    }
    return !record.unclosedQuote;
  }

  Record readRecord() {
    Record record;
    record.line = line_;
    if (blankSeparated_) skipBlanks();
    while (true) {
      if (!blankSeparated_) skipBlanks();
      record.fields.push_back(readField(record));
      if (atEnd()) break;
      if (atLineEnd()) {
        consumeLineEnd();
        break;
      }
      // A separator: for blanks, the whole run and no field at the line's end.
      ++pos_;
      if (blankSeparated_) {
        skipBlanks();
        if (atEnd()) break;
        if (atLineEnd()) {
          consumeLineEnd();
          break;
        }
      }
    }
    return record;
  }

  // One field up to its separator or line end, which are left in place.
  std::string readField(Record& record) {
    std::string field;
    if (!atEnd() && peek() == '"') {
      ++pos_;
      readQuoted(field, record);
      // Blanks after the closing quote belong to no field; anything else is kept as written.
    }
    std::size_t end = pos_;
    while (end < text_.size() && !isSeparator(text_[end]) && text_[end] != '\n' &&
           text_[end] != '\r') {
      ++end;
    }
    std::string_view rest = text_.substr(pos_, end - pos_);
    while (!rest.empty() && isBlank(rest.back())) rest.remove_suffix(1);
    field.append(rest);
    pos_ = end;
    return field;
  }

  void readQuoted(std::string& field, Record& record) {
    while (!atEnd()) {
      const char c = peek();
      if (c == '"') {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
          field.push_back('"');
          pos_ += 2;
          continue;
        }
        ++pos_;
        while (!atEnd() && isBlank(peek()) && !isSeparator(peek())) ++pos_;
        return;
      }
      if (c == '\r' || c == '\n') {
        const std::size_t before = pos_;
        consumeLineEnd();
        field.append(text_.substr(before, pos_ - before));
        continue;
      }
      field.push_back(c);
      ++pos_;
    }
    record.unclosedQuote = true;
  }

  std::string_view text_;
  bool blankSeparated_;
  char separator_;
  std::size_t pos_ = 0;
  std::size_t line_ = 1;
};

}  // namespace

Separator detectSeparator(std::string_view text) {
  text = withoutByteOrderMark(text);
  // The first line with anything on it.
  std::size_t start = 0;
  while (start < text.size() &&
         (isBlank(text[start]) || text[start] == '\r' || text[start] == '\n')) {
    ++start;
  }
  std::array<std::size_t, 3> counts{};  // comma, semicolon, tab
  bool quoted = false;
  for (std::size_t i = start; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') quoted = !quoted;
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    if (c == ',') ++counts[0];
    if (c == ';') ++counts[1];
    if (c == '\t') ++counts[2];
  }
  if (counts[0] == 0 && counts[1] == 0 && counts[2] == 0) return Separator::Blank;
  if (counts[0] >= counts[1] && counts[0] >= counts[2]) return Separator::Comma;
  return counts[1] >= counts[2] ? Separator::Semicolon : Separator::Tab;
}

std::vector<Record> splitRecords(std::string_view text, Separator separator) {
  return RecordReader(withoutByteOrderMark(text), separator).readAll();
}

std::string_view separatorName(Separator separator) {
  switch (separator) {
    case Separator::Comma:
      return "comma";
    case Separator::Semicolon:
      return "semicolon";
    case Separator::Tab:
      return "tab";
    case Separator::Blank:
      break;
  }
  return "blank";
}

}  // namespace drawimport
