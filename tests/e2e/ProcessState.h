#pragma once
// What /proc tells of a child the tests started.

#include <sys/types.h>

namespace e2e {

// The process's state letter: 'T' when stopped, 'Z' once it has ended (and is not yet reaped).
char processState(pid_t pid);
// True while the process sits in a write (the terminal holds its output back).
bool blockedInWrite(pid_t pid);

}  // namespace e2e
