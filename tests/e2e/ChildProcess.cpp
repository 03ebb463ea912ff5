#include "ChildProcess.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string_view>

extern char** environ;

namespace e2e {
namespace {

std::string_view nameOf(std::string_view entry) { return entry.substr(0, entry.find('=')); }

}  // namespace

ChildImage::ChildImage(std::vector<std::string> argv, const std::vector<std::string>& extraEnv,
                       std::string workDir)
    : argv_(std::move(argv)), workDir_(std::move(workDir)) {
  std::vector<std::string> overrides = {"TERM=xterm-256color"};
  overrides.insert(overrides.end(), extraEnv.begin(), extraEnv.end());
  auto overridden = [&overrides](std::string_view entry) {
    // The size comes from the terminal, the colours from its TERM alone.
    return nameOf(entry) == "LINES" || nameOf(entry) == "COLUMNS" || nameOf(entry) == "NO_COLOR" ||
           std::any_of(overrides.begin(), overrides.end(),
                       [entry](const std::string& o) { return nameOf(o) == nameOf(entry); });
  };
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!overridden(*entry)) env_.emplace_back(*entry);
  }
  // A later override of the same name wins.
  std::reverse(overrides.begin(), overrides.end());
  for (const std::string& entry : overrides) {
    if (std::none_of(env_.begin(), env_.end(),
                     [&](const std::string& e) { return nameOf(e) == nameOf(entry); })) {
      env_.push_back(entry);
    }
  }
  for (std::string& arg : argv_) argvPointers_.push_back(arg.data());
  argvPointers_.push_back(nullptr);
  for (std::string& entry : env_) envPointers_.push_back(entry.data());
  envPointers_.push_back(nullptr);
}

void ChildImage::exec() const {
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  signal(SIGPIPE, SIG_DFL);  // the tests ignore it; an ignored signal would stay so after exec
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);  // the tests' fatal signals leave no core files behind
  if (!workDir_.empty() && chdir(workDir_.c_str()) != 0) _exit(127);
  execve(argvPointers_[0], argvPointers_.data(), envPointers_.data());
  _exit(127);
}

}  // namespace e2e
