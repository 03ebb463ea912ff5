// The import of results files: the shapes sites publish, the published files that became the
// samples, and the refusals.

#include "ResultsImport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace drawimport {
namespace {

// Binary mode keeps CR LF as it stands, which the byte-for-byte comparisons need. A file that does
// not open is reported with its path, but the test goes on with the text it got.
std::string fileText(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  EXPECT_TRUE(file) << path;
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Serves two purposes: the text searched for a case's reportPart, and the message shown when a
// check fails. Refusals are included so that an unexpected one explains itself.
std::string reportText(const ImportResult& result) {
  std::string text;
  for (const std::string& line : result.report) text += line + "\n";
  for (const Refusal& refusal : result.refusals) {
    text += std::to_string(refusal.line) + ": " + refusal.reason + "\n";
  }
  return text;
}

// One accepted input. `name` becomes part of the test's name, so it must be unique in the list and
// hold only letters, digits and underscores. `dataFile` is compared whole.
struct Shape {
  std::string name;
  std::string input;
  ImportOptions options;
  std::string dataFile;    // what the import writes
  std::string reportPart;  // a part of its report
};

class Shapes : public ::testing::TestWithParam<Shape> {};

// The refusal check is an ASSERT so that a refused import stops here with its reasons, and does
// not go on to a confusing comparison with an empty data file.
TEST_P(Shapes, GiveTheDataFileNewestFirst) {
  const Shape& shape = GetParam();
  const ImportResult result = importResults(shape.input, shape.options);
  ASSERT_FALSE(result.refused()) << reportText(result);
  EXPECT_EQ(dataFileText(result), shape.dataFile);
  EXPECT_NE(reportText(result).find(shape.reportPart), std::string::npos) << reportText(result);
}

// This helper and the two after it set one option each and leave the others at their defaults, so
// a case that uses one shows that option at work by itself.
ImportOptions numbers(int count) {
  ImportOptions options;
  options.numbers = count;
  return options;
}
ImportOptions columns(std::string list) {
  ImportOptions options;
  options.columns = std::move(list);
  return options;
}
ImportOptions fileOrder(FileOrder order) {
  ImportOptions options;
  options.order = order;
  return options;
}

// Some cases traced: in "DayFirstSlashesSorted" the dates read as 5, 31 and 10 January, so the
// rows come out third-last, first and second by date: 4,5,6, then 7,8,9, then 1,2,3. In
// "ColumnsByNumberAndName" the list "2-3,e" takes B, C and E, whatever the case of the name, and
// the row 9,1,2,3,4 gives 1,2,4. In "SlashedAndIsoDatesInOneColumn" the days are 12, 13, 5 and 14,
// and the numbers are chosen so that newest first reads 1, 2, 3, 4.
INSTANTIATE_TEST_SUITE_P(
    Published, Shapes,
    ::testing::Values(
        Shape{"UsDatesOldestFirst",
              "Draw Date,Ball 1,Ball 2,Ball 3,Ball 4,Ball 5,Powerball,Multiplier\n"
              "01/03/2024,1,2,3,4,5,6,2\n01/10/2024,7,8,9,10,11,12,3\n",
              {},
              "7,8,9,10,11\r\n1,2,3,4,5\r\n",
              "left out: 'Draw Date', 'Powerball', 'Multiplier'"},
        Shape{"OneNumbersColumnNewestFirst",
              "Draw Date,Winning Numbers,Mega Ball\r\n2024-01-31,11 21 27 36 62,24\r\n"
              "2024-01-27,01 02 03 04 05,6\r\n",
              {},
              "11,21,27,36,62\r\n1,2,3,4,5\r\n",
              "the file is newest first"},
        Shape{"DashedNumbersQuoted",
              "\"Date\",\"Numbers\"\n\"2024-01-30\",\"1-2-3\"\n",
              {},
              "1,2,3\r\n",
              "numbers from 'Numbers': 3 a drawing"},
        // 05/01 is the 5th of January only when the 31/01 in the column says day-first.
        Shape{"DayFirstSlashesSorted",
              "Date,N1,N2,N3\n05/01/2024,1,2,3\n31/01/2024,4,5,6\n10/01/2024,7,8,9\n",
              {},
              "4,5,6\r\n7,8,9\r\n1,2,3\r\n",
              "(day first)"},
        Shape{"DayFirstDots",
              "Date,n1,n2\n30.01.2024,1,2\n31.01.2024,3,4\n",
              {},
              "3,4\r\n1,2\r\n",
              "newest 2024-01-31, oldest 2024-01-30"},
        Shape{"MonthNames",
              "Date,N1\n31-Jan-2024,1\n01-Feb-2024,2\n",
              {},
              "2\r\n1\r\n",
              "oldest first"},
        Shape{"SemicolonsWithByteOrderMark",
              "\xEF\xBB\xBF"
              "Date;Number 1;Number 2;Number 3;Bonus\r\n"
              "31.01.2024;1;2;3;9\r\n30.01.2024;4;5;6;9\r\n",
              {},
              "1,2,3\r\n4,5,6\r\n",
              "semicolon-separated, a header line, 2 rows"},
        Shape{"TabsAndIsoTimes",
              "date\tball1\tball2\n2024-01-01T00:00:00\t1\t2\n",
              {},
              "1,2\r\n",
              "tab-separated"},
        Shape{"NoHeaderNoDates",
              "3 11 12 14 41 43\n8  33 36 37 39 41\n",
              {},
              "3,11,12,14,41,43\r\n8,33,36,37,39,41\r\n",
              "taken as newest first"},
        Shape{"NoHeaderSaidOldestFirst", "1,2,3\n4,5,6\n", fileOrder(FileOrder::OldestFirst),
              "4,5,6\r\n1,2,3\r\n", "said to be oldest first"},
        Shape{"NoHeaderWithDates",
              "2024-01-01,1,2\n2024-01-02,3,4\n",
              {},
              "3,4\r\n1,2\r\n",
              "by the dates of 'column 1'"},
        Shape{"RisingDrawNumbers",
              "Draw,N1,N2\n1,5,6\n2,7,8\n",
              {},
              "7,8\r\n5,6\r\n",
              "by 'Draw': the file is oldest first"},
        Shape{"NumbersTakesTheSpecialColumn",
              "draw_date,num1,num2,num3,num4,num5,special\n1999-10-27,6,13,23,27,36,49\n",
              numbers(6), "6,13,23,27,36,49\r\n", "'num5', 'special': 6 a drawing"},
        Shape{"NumbersCutsASeveralNumbersColumn", "Date,Winning Numbers\n2024-01-01,1 2 3 4 5 6\n",
              numbers(5), "1,2,3,4,5\r\n", "5 a drawing"},
        Shape{"ColumnsByNumberAndName", "A,B,C,D,E\n9,1,2,3,4\n", columns("2-3,e"), "1,2,4\r\n",
              "left out: 'A', 'D'"},
        // Two drawings of one day stay in the file's order, turned newest first with it.
        Shape{"OneDateTwiceOldestFirst",
              "Date,N1\n2024-01-01,1\n2024-01-02,2\n2024-01-02,3\n",
              {},
              "3\r\n2\r\n1\r\n",
              "oldest first"},
        Shape{"DatesOutOfOrderSorted",
              "Date,N1\n2024-01-02,2\n2024-01-03,3\n2024-01-01,1\n",
              {},
              "3\r\n2\r\n1\r\n",
              "out of order: sorted"},
        // The slashed dates wait for the column's order; the others are read at once.
        Shape{"SlashedAndIsoDatesInOneColumn",
              "Date,N1\n2024-01-12,3\n13/01/2024,2\n05/01/2024,4\n2024-01-14,1\n",
              {},
              "1\r\n2\r\n3\r\n4\r\n",
              "(day first): the file is oldest first, with dates out of order: sorted"},
        Shape{"RepeatWrittenOnce",
              "Date,N1,N2\n2024-01-02,3,4\n2024-01-01,1,2\n2024-01-02,3,4\n",
              {},
              "3,4\r\n1,2\r\n",
              "1 repeated drawing written once: line 4"},
        Shape{"QuotedFieldsWithSeparatorsAndBlankLines",
              "\"Game, name\",\"Date\",\"Ball 1\"\n\n\"A, \"\"B\"\"\",\"2024-01-01\", 7 \n\n",
              {},
              "7\r\n",
              "left out: 'Game, name', 'Date'"}),
    [](const ::testing::TestParamInfo<Shape>& shape) { return shape.param.name; });

// Runs real files through the import with no options and compares the result with the suite's
// samples. The paths are string literal macros set by the build, joined to the file names at
// compile time.
TEST(PublishedFiles, GiveTheSamplesByteForByte) {
  const std::string lotto = fileText(DRAWIMPORT_TESTDATA "/ca_lotto649.csv");
  const ImportResult six = importResults(lotto, {});
  ASSERT_FALSE(six.refused()) << reportText(six);
  EXPECT_EQ(dataFileText(six), fileText(SUITE_SAMPLES_DIR "/DATA6"));
  // The indexes follow the order in which importResults fills the report: 0 the separator and row
  // count, 1 the columns taken, 2 those left out, 3 the order, 4 the drawings. A new line put
  // before these shifts them.
  EXPECT_EQ(six.report.at(1),
            "numbers from 'NUMBER DRAWN 1', 'NUMBER DRAWN 2', 'NUMBER DRAWN 3', 'NUMBER DRAWN 4', "
            "'NUMBER DRAWN 5', 'NUMBER DRAWN 6': 6 a drawing");
  EXPECT_EQ(six.report.at(2),
            "left out: 'PRODUCT', 'DRAW NUMBER', 'SEQUENCE NUMBER', 'DRAW DATE', 'BONUS NUMBER'");
  EXPECT_EQ(six.report.at(4), "4256 drawings, newest 2024-11-02, oldest 1982-06-12");
  EXPECT_EQ(six.next.program, "numberfreq");
  // Only the part with the game size is checked, so the rest of the advice may be reworded freely.
  EXPECT_NE(six.next.advice.find("answer 49"), std::string::npos) << six.next.advice;

  const ImportResult three =
      importResults(fileText(DRAWIMPORT_TESTDATA "/fl_pick3_evening.csv"), {});
  // Three numbers a drawing lead to another program than the six above, so both suggestions are
  // covered by this test.
  ASSERT_FALSE(three.refused()) << reportText(three);
  EXPECT_EQ(dataFileText(three), fileText(SUITE_SAMPLES_DIR "/DATA3"));
  EXPECT_EQ(three.report.at(2), "left out: 'draw_date', 'fb'");
  EXPECT_EQ(three.next.program, "digitfreq");
}

// The Florida Lotto's sixth number is its 'special' column: --numbers 6 takes it. The expected
// file is worked out here from the published lines, reversed.
TEST(PublishedFiles, SixNumbersWithTheSpecialColumn) {
  // The same text is used for both imports below, once with six numbers asked for and once with
  // the defaults.
  const std::string text = fileText(DRAWIMPORT_TESTDATA "/fl_lotto.csv");
  std::vector<std::string> lines;
  std::istringstream input(text);
  std::string line;
  std::getline(input, line);  // the header
  while (std::getline(input, line)) {
    // std::getline removes only the LF, so a CR is taken off here; otherwise the line end added
    // below would double it.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Cuts everything up to the first comma, which is the date: "1999-10-27,6,13,23,27,36,49"
    // leaves the six numbers. This relies on the date being the first column and on the numbers
    // being written plainly, as the import would write 07 as 7.
    lines.push_back(line.substr(line.find(',') + 1) + "\r\n");
  }
  // Turns the published order round, as the data file is newest first.
  std::reverse(lines.begin(), lines.end());
  std::string expected;
  for (const std::string& drawing : lines) expected += drawing;
  // Pins the number of drawings, so that a shortened test file fails here and cannot pass by
  // agreeing with an equally short result.
  ASSERT_EQ(lines.size(), 2710u);

  const ImportResult result = importResults(text, numbers(6));
  ASSERT_FALSE(result.refused()) << reportText(result);
  EXPECT_EQ(dataFileText(result), expected);
  EXPECT_EQ(result.next.advice, "answer 53 for the game size (the highest number drawn)");

  // Without it, the special column is a bonus left out, and the drawings have five numbers.
  const ImportResult five = importResults(text, {});
  // The same rows are accepted with five numbers, which shows that leaving out a bonus column is
  // no refusal.
  ASSERT_FALSE(five.refused()) << reportText(five);
  EXPECT_EQ(five.numbersPerDrawing, 5u);
  // An empty program is the sign that none fits; the advice then stands as a note.
  EXPECT_EQ(five.next.program, "");
}

// One refused input. `line` and `reason` describe the first refusal only, and the reason must
// match in full, so a change of wording in the import has to be made here too.
struct Refused {
  std::string name;
  std::string input;
  ImportOptions options;
  std::size_t line;
  std::string reason;
};

// Shares its name with the collector class in ResultsImport.cpp; both sit in unnamed namespaces of
// separate source files, so they do not clash.
class Refusals : public ::testing::TestWithParam<Refused> {};

// The numbers must be empty as well, so that a caller who overlooks refused() gets no partial
// drawings.
TEST_P(Refusals, NameTheLineAndGiveNoDrawings) {
  const Refused& refused = GetParam();
  const ImportResult result = importResults(refused.input, refused.options);
  ASSERT_TRUE(result.refused());
  EXPECT_TRUE(result.numbers.empty());
  // An ASSERT, because front() on an empty vector is undefined.
  ASSERT_FALSE(result.refusals.empty());
  EXPECT_EQ(result.refusals.front().line, refused.line) << reportText(result);
  EXPECT_EQ(result.refusals.front().reason, refused.reason);
}

const std::string kHeader = "Date,Ball 1,Ball 2\n2024-01-02,1,2\n";

INSTANTIATE_TEST_SUITE_P(
    Lines, Refusals,
    ::testing::Values(
        Refused{"MissingNumber", kHeader + "2024-01-01,3,\n", {}, 3, "no number in 'Ball 2'"},
        Refused{"ShortLine", kHeader + "2024-01-01,3\n", {}, 3, "no number in 'Ball 2'"},
        Refused{"Word", kHeader + "2024-01-01,x,4\n", {}, 3, "'x' is not a number in 'Ball 1'"},
        Refused{"AboveTheLargest",
                kHeader + "2024-01-01,32768,4\n",
                {},
                3,
                "'32768' is above 32767 in 'Ball 1'"},
        Refused{
            "Fraction", kHeader + "2024-01-01,3.5,4\n", {}, 3, "'3.5' is not a number in 'Ball 1'"},
        Refused{"UnreadableDate",
                kHeader + "2024-02-30,3,4\n",
                {},
                3,
                "'2024-02-30' is no date in 'Date'"},
        Refused{"MissingDate", kHeader + ",3,4\n", {}, 3, "no date in 'Date'"},
        Refused{"ANumberTooMany",
                "Date,Numbers\n2024-01-02,1 2 3\n2024-01-01,1 2 3 4\n",
                {},
                3,
                "4 numbers, not 3"},
        Refused{"UnclosedQuote",
                kHeader + "2024-01-01,\"3,4\n",
                {},
                3,
                "a quote opened in this line is never closed"},
        Refused{"BothSlashOrders",
                "Date,N1\n13/01/2024,1\n01/13/2024,2\n",
                {},
                2,
                "the dates of 'Date' are month-first in some lines, day-first in others"},
        Refused{"NoNumberColumn",
                "Date,Bonus\n2024-01-01,1\n",
                {},
                2,
                "no column names the drawn numbers (such as 'Ball 1', 'num1' or 'Winning "
                "Numbers'): name them with --columns"},
        Refused{"TooFewForNumbers", kHeader, numbers(3), 2,
                "--numbers 3: the file has only 2 numbers a drawing"},
        Refused{"ColumnPastTheLast", kHeader, columns("2-4"), 2,
                "--columns: column 4 is past the last column (3)"},
        Refused{"ColumnUnknown", kHeader, columns("Ball 9"), 2,
                "--columns: 'Ball 9' is no column name, number or range"},
        Refused{"HeaderOnly", "Date,Ball 1\n", {}, 1, "a header line and no drawings"},
        Refused{"Empty", "\r\n \n", {}, 0, "no drawings"}),
    [](const ::testing::TestParamInfo<Refused>& refused) { return refused.param.name; });

// A plain TEST may use this suite name, because the parameterised cases are registered under
// "Lines/Refusals".
TEST(Refusals, ListTheFirstTwentyAndCountTheRest) {
  std::string input = "Ball 1,Ball 2\n";
  for (int i = 0; i < 30; ++i) input += "1,x\n";
  const ImportResult result = importResults(input, {});
  EXPECT_EQ(result.refusedLines, 30u);
  ASSERT_EQ(result.refusals.size(), kMaxRefusals);
  EXPECT_EQ(result.refusals.back().line, 21u);
}

TEST(Refusals, JoinALinesReasonsInTheOrderOfTheLines) {
  const ImportResult result =
      importResults("Date,Ball 1,Ball 2\n2024-01-02,1,2\n02/30/2024,x,2\n2024-13-01,3,4\n", {});
  ASSERT_EQ(result.refusals.size(), 2u) << reportText(result);
  EXPECT_EQ(result.refusals[0].line, 3u);
  EXPECT_EQ(result.refusals[0].reason,
            "'x' is not a number in 'Ball 1'; '02/30/2024' is no date in 'Date'");
  EXPECT_EQ(result.refusals[1].line, 4u);
  EXPECT_EQ(result.refusals[1].reason, "'2024-13-01' is no date in 'Date'");
}

// Said order: the dates are read for the report only, and a bad one refuses nothing.
TEST(Order, SaidByTheUserOverDates) {
  const ImportResult result =
      importResults("Date,N1\n2024-01-02,1\nsoon,2\n", fileOrder(FileOrder::OldestFirst));
  ASSERT_FALSE(result.refused()) << reportText(result);
  EXPECT_EQ(dataFileText(result), "2\r\n1\r\n");
}

}  // namespace
}  // namespace drawimport
