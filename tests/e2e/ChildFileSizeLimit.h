#pragma once
// A file size limit for the programs a test starts: the limit of the test's own process while
// the object lives, inherited by every child started meanwhile.

#include <sys/resource.h>

namespace e2e {

// The program started while this holds inherits a file size limit of `bytes`.
class ChildFileSizeLimit {
 public:
  explicit ChildFileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~ChildFileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &previous_); }
  ChildFileSizeLimit(const ChildFileSizeLimit&) = delete;
  ChildFileSizeLimit& operator=(const ChildFileSizeLimit&) = delete;

 private:
  rlimit previous_{};
};

}  // namespace e2e
