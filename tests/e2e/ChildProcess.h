#pragma once
// A program to start in a forked child, prepared before the fork so that the child calls only
// async-signal-safe functions: the argument and environment arrays, and the working folder.

#include <string>
#include <vector>

namespace e2e {

class ChildImage {
 public:
  // `argv[0]` is the program's path; `extraEnv` entries (NAME=value) replace inherited ones.
  // TERM is xterm-256color unless `extraEnv` says otherwise; LINES and COLUMNS are dropped.
  ChildImage(std::vector<std::string> argv, const std::vector<std::string>& extraEnv,
             std::string workDir);
  ChildImage(const ChildImage&) = delete;
  ChildImage& operator=(const ChildImage&) = delete;

  // In the child: default signal mask, working folder, exec. Never returns (exit 127 on failure).
  [[noreturn]] void exec() const;

 private:
  std::vector<std::string> argv_;
  std::vector<std::string> env_;
  std::vector<char*> argvPointers_;
  std::vector<char*> envPointers_;
  std::string workDir_;
};

}  // namespace e2e
