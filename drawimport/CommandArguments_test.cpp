// drawimport's command line: the options, the two files, and each usage error.

#include "CommandArguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drawimport {
namespace {

// Lets the tests write the arguments as a braced list, which a span can't be built from directly.
std::variant<Invocation, std::string> parse(const std::vector<std::string_view>& arguments) {
  return parseArguments(arguments);
}

TEST(CommandArguments, ReadsEveryOptionAndTheTwoFiles) {
  // Covers both ways to give a value, "--numbers 6" and "--columns=5-10,Bonus", and a file name
  // with a leading dash, which needs the "--" before it.
  const auto parsed = parse({"--numbers", "6", "--columns=5-10,Bonus", "--oldest-first", "--force",
                             "in.csv", "--", "-out"});
  // The streamed std::get runs only when the assertion fails; on success it would throw, as parsed
  // holds an Invocation.
  ASSERT_TRUE(std::holds_alternative<Invocation>(parsed)) << std::get<std::string>(parsed);
  const auto& invocation = std::get<Invocation>(parsed);
  EXPECT_EQ(invocation.action, Invocation::Action::Import);
  EXPECT_EQ(invocation.options.numbers, 6);
  EXPECT_EQ(invocation.options.columns, "5-10,Bonus");
  EXPECT_EQ(invocation.options.order, FileOrder::OldestFirst);
  EXPECT_TRUE(invocation.force);
  EXPECT_EQ(invocation.input, "in.csv");
  EXPECT_EQ(invocation.output, "-out");
}

// The "-h in" case has one file, which would be an error for an import, and still gives Help.
TEST(CommandArguments, HelpAndVersionNeedNoFiles) {
  for (const auto& [arguments, action] :
       std::vector<std::pair<std::vector<std::string_view>, Invocation::Action>>{
           {{"--help"}, Invocation::Action::Help},
           {{"-h", "in"}, Invocation::Action::Help},
           {{"--version"}, Invocation::Action::Version}}) {
    const auto parsed = parse(arguments);
    // ASSERT rather than EXPECT, because std::get below throws if parsed holds an error text.
    ASSERT_TRUE(std::holds_alternative<Invocation>(parsed)) << arguments.front();
    EXPECT_EQ(std::get<Invocation>(parsed).action, action) << arguments.front();
  }
}

// The messages are compared whole, so a change of wording in parseArguments has to be made here
// too.
TEST(CommandArguments, RefusesWithTheReason) {
  struct Case {
    std::vector<std::string_view> arguments;
    std::string error;
  };
  // A count out of range, a word and a missing value share one message. "--force=yes" has to come
  // back in full, not cut at the equals sign.
  for (const Case& c : std::vector<Case>{
           {{}, "an INPUT and an OUTPUT file are needed"},
           {{"in"}, "an INPUT and an OUTPUT file are needed"},
           {{"in", "out", "more"}, "unknown argument 'more'"},
           {{"--hlep", "in", "out"}, "unknown argument '--hlep'"},
           {{"--force=yes", "in", "out"}, "unknown argument '--force=yes'"},
           {{"--numbers", "0", "in", "out"}, "--numbers needs a count from 1 to 99"},
           {{"--numbers", "six", "in", "out"}, "--numbers needs a count from 1 to 99"},
           {{"in", "out", "--numbers"}, "--numbers needs a count from 1 to 99"},
           {{"--columns=", "in", "out"}, "--columns needs a list such as 5-10 or 'Ball 1,Ball 2'"},
           {{"--newest-first", "--oldest-first", "in", "out"},
            "--newest-first and --oldest-first exclude each other"},
       }) {
    const auto parsed = parse(c.arguments);
    // An Invocation returned by mistake ends the test here and shows the message that was
    // expected.
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << c.error;
    EXPECT_EQ(std::get<std::string>(parsed), c.error);
  }
}

}  // namespace
}  // namespace drawimport
