/*
 * Reads a child's state letter and current system call from its /proc entries; a process that
 * cannot be read gives '?' and false.
 */
#include "ProcessState.h"

#include <sys/syscall.h>

#include <fstream>
#include <string>

namespace e2e {

char processState(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The name in parentheses may itself hold blanks or ')', so the last one marks its end: "7 (a)
  // b) S" gives 'S'.
  const auto end = line.rfind(')');
  return end == std::string::npos || end + 2 >= line.size() ? '?' : line[end + 2];
}

bool blockedInWrite(pid_t pid) {
  std::ifstream syscall("/proc/" + std::to_string(pid) + "/syscall");
  std::string number;
  syscall >> number;
  return number == std::to_string(SYS_write);
}

}  // namespace e2e
