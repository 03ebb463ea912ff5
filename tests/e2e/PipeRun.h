#pragma once
// Runs a program with pipes for standard input, output and error: the not-a-terminal case,
// where keys are read from the input in order and the output is a plain-text transcript.
//
//   const e2e::PipeResult run = e2e::runWithPipes({e2e::binary("randfill")}, "5\rN",
//                                                 {.workDir = dir});
//   EXPECT_EQ(run.exitCode, 0);
//   EXPECT_NE(run.output.find("..."), std::string::npos);

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace e2e {

struct PipeOptions {
  std::string workDir{};           // empty: the test's own
  std::vector<std::string> env{};  // extra NAME=value entries
  std::chrono::milliseconds timeout{3000};
  // The output's reader is gone before the program starts, as after `| head -1` has read its
  // line: every write to standard output breaks the pipe.
  bool outputUnread = false;
};

struct PipeResult {
  std::string output;     // standard output
  std::string errors;     // standard error
  bool finished = false;  // false: killed at the timeout
  int exitCode = -1;      // -1 when ended by a signal
  int termSignal = 0;
};

// Feeds `input` to the program, closes its input and collects everything until it ends.
PipeResult runWithPipes(std::vector<std::string> argv, std::string_view input,
                        const PipeOptions& options = {});

}  // namespace e2e
