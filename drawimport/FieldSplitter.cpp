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

bool isEmpty(const Record& record) {
  for (const std::string_view field : record.fields) {
    if (!field.empty()) return false;
  }
  return !record.unclosedQuote;
}

}  // namespace

RecordReader::RecordReader(std::string_view text, Separator separator)
    : text_(withoutByteOrderMark(text)),
      blankSeparated_(separator == Separator::Blank),
      separator_(separatorChar(separator)) {
  for (const char c : {separator_, '\r', '\n'}) endsField_.at(static_cast<unsigned char>(c)) = true;
  if (blankSeparated_) endsField_.at(static_cast<unsigned char>('\t')) = true;
}

bool RecordReader::next(Record& record) {
  while (!atEnd()) {
    readRecord(record);
    if (!isEmpty(record)) return true;
  }
  return false;
}

bool RecordReader::atLineEnd() const { return text_[pos_] == '\n' || text_[pos_] == '\r'; }

bool RecordReader::isSeparator(char c) const {
  return blankSeparated_ ? isBlank(c) : c == separator_;
}

// Consumes one line end (CR LF, LF or CR) at the current position.
void RecordReader::consumeLineEnd() {
  if (text_[pos_] == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
  ++pos_;
  ++line_;
}

// Blanks that are no separator: around the fields of a comma, semicolon or tab file, and the
// whole run between two fields of a blank-separated one.
void RecordReader::skipBlanks() {
  std::size_t pos = pos_;  // a local, which the compiler keeps in a register
  while (pos < text_.size() && isBlank(text_[pos]) &&
         (blankSeparated_ || text_[pos] != separator_)) {
    ++pos;
  }
  pos_ = pos;
}

void RecordReader::readRecord(Record& record) {
  record.fields.clear();
  record.unclosedQuote = false;
  record.line = line_;
  if (blankSeparated_) skipBlanks();
  while (true) {
    if (!blankSeparated_) skipBlanks();
    record.fields.push_back(readField(record));
    if (atEnd()) return;
    if (atLineEnd()) {
      consumeLineEnd();
      return;
    }
    ++pos_;  // the separator; for blanks the whole run, and no field at the line's end
    if (blankSeparated_) {
      skipBlanks();
      if (atEnd()) return;
      if (atLineEnd()) {
        consumeLineEnd();
        return;
      }
    }
  }
}

// One field up to its separator or line end, which are left in place; blanks at its end are
// no part of it.
std::string_view RecordReader::readField(Record& record) {
  std::string_view quoted;
  bool copied = false;
  const bool isQuoted = !atEnd() && text_[pos_] == '"';
  if (isQuoted) {
    ++pos_;
    quoted = readQuoted(record, copied);
  }
  const std::size_t start = pos_;
  std::size_t end = start;
  while (end < text_.size() && !endsField_[static_cast<unsigned char>(text_[end])]) ++end;
  pos_ = end;
  std::string_view rest = text_.substr(start, end - start);
  while (!rest.empty() && isBlank(rest.back())) rest.remove_suffix(1);
  if (!isQuoted) return rest;
  if (rest.empty()) return quoted;
  // Text after the closing quote is kept as written, joined to the quoted part.
  if (!copied) rewritten_.emplace_back(quoted);
  rewritten_.back().append(rest);
  return rewritten_.back();
}

// The inside of a quoted field, the opening quote consumed; the closing one and the blanks
// after it are consumed too. A view of the text unless a doubled quote had to be undone.
std::string_view RecordReader::readQuoted(Record& record, bool& copied) {
  const std::size_t start = pos_;
  std::string* rewritten = nullptr;
  std::size_t runStart = start;
  // Plain text, the whole of most quoted fields, skipped in one tight scan.
  std::size_t plain = pos_;
  while (plain < text_.size() && text_[plain] != '"' && text_[plain] != '\r' &&
         text_[plain] != '\n') {
    ++plain;
  }
  pos_ = plain;
  while (!atEnd()) {
    const char c = text_[pos_];
    if (c == '"') {
      const bool doubled = pos_ + 1 < text_.size() && text_[pos_ + 1] == '"';
      if (rewritten == nullptr && doubled) {
        rewritten = &rewritten_.emplace_back();
        copied = true;
      }
      if (rewritten != nullptr) rewritten->append(text_.substr(runStart, pos_ - runStart));
      if (doubled) {
        rewritten->push_back('"');
        pos_ += 2;
        runStart = pos_;
        continue;
      }
      const std::string_view inside =
          rewritten != nullptr ? std::string_view(*rewritten) : text_.substr(start, pos_ - start);
      ++pos_;
      while (!atEnd() && isBlank(text_[pos_]) && !isSeparator(text_[pos_])) ++pos_;
      return inside;
    }
    if (c == '\r' || c == '\n') {
      consumeLineEnd();
    } else {
      ++pos_;
    }
  }
  record.unclosedQuote = true;
  if (rewritten != nullptr) {
    rewritten->append(text_.substr(runStart));
    return *rewritten;
  }
  return text_.substr(start);
}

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
