// Records and fields: the separators, RFC 4180 quoting and the line numbers of records.

#include "FieldSplitter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drawimport {
namespace {

using Fields = std::vector<std::string_view>;

// Every record of a text, with the reader whose fields they view.
struct Split {
  // Each pass refills the same record, so the copy pushed here is what keeps it. Its fields are
  // copied as views, not as text.
  Split(std::string_view text, Separator separator) : reader(text, separator) {
    for (Record record; reader.next(record);) records.push_back(record);
  }
  // Kept beside the records because a field whose doubled quotes were undone views a string this
  // reader owns; with a reader local to the constructor those views would dangle.
  RecordReader reader;
  std::vector<Record> records;
};

TEST(FieldSplitter, TellsTheSeparatorFromTheFirstLine) {
  struct Case {
    std::string text;
    Separator separator;
  };
  // The first case counts two commas against one semicolon. The second skips the empty lines, then
  // stops at the end of its first filled line, so the four commas below it count for nothing. In
  // the fourth the comma lies inside quotes, which leaves the semicolon alone.
  for (const Case& c : std::vector<Case>{{"a,b;c,d\n", Separator::Comma},
                                         {"\n\n a;b;c\n1,2,3,4,5\n", Separator::Semicolon},
                                         {"a\tb\tc,d\n", Separator::Tab},
                                         {"\"a,b\";c\n", Separator::Semicolon},
                                         {"1 2 3\n", Separator::Blank},
                                         {"\xEF\xBB\xBF;\n", Separator::Semicolon}}) {
    EXPECT_EQ(detectSeparator(c.text), c.separator) << c.text;
  }
}

TEST(FieldSplitter, QuotedFieldsHoldSeparatorsQuotesAndLineEnds) {
  // Held in a named string since the fields view it until the last check. A lone CR after x ends
  // the second record.
  const std::string text = "\"a,b\",\"say \"\"hi\"\"\", c \r\n\"two\r\nlines\",x\rlast,\"\"\"x\"";
  const Split split(text, Separator::Comma);
  const std::vector<Record>& records = split.records;
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].fields, (Fields{"a,b", "say \"hi\"", "c"}));
  EXPECT_EQ(records[1].fields, (Fields{"two\r\nlines", "x"}));
  EXPECT_EQ(records[1].line, 2u);
  // The record after the quoted line end starts on the editor's fourth line.
  EXPECT_EQ(records[2].fields, (Fields{"last", "\"x"}));
  EXPECT_EQ(records[2].line, 4u);
  EXPECT_FALSE(records[2].unclosedQuote);
}

TEST(FieldSplitter, BlanksSeparateAsRunsAndEmptyLinesAreNoRecords) {
  const Split split("\xEF\xBB\xBF  3  11\t12 \n\n   \n\"a b\" 4\n", Separator::Blank);
  const std::vector<Record>& records = split.records;
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].fields, (Fields{"3", "11", "12"}));
  EXPECT_EQ(records[1].fields, (Fields{"a b", "4"}));
  EXPECT_EQ(records[1].line, 4u);
}

TEST(FieldSplitter, EmptyFieldsStayInTheirPlaceAndAnOpenQuoteIsTold) {
  const Split split("1;;3;\n4;\"5\n6", Separator::Semicolon);
  const std::vector<Record>& records = split.records;
  ASSERT_EQ(records.size(), 2u);
  // A separator at the line's end opens one more, empty field, unlike a trailing blank in a
  // blank-separated file.
  EXPECT_EQ(records[0].fields, (Fields{"1", "", "3", ""}));
  EXPECT_TRUE(records[1].unclosedQuote);
  // The open quote takes in the line end and the 6, so no third record follows.
  EXPECT_EQ(records[1].fields, (Fields{"4", "5\n6"}));
}

}  // namespace
}  // namespace drawimport
