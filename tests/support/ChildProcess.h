// SPDX-License-Identifier: MIT
// Bounded waits on the test programs' own child processes (the X server,
// the program under test, the selection servers): nothing here waits for a
// child without a limit, so a test program ends whatever its children do.
#ifndef MENSURO_TESTS_CHILDPROCESS_H
#define MENSURO_TESTS_CHILDPROCESS_H

#include <sys/types.h>

namespace testsupport {

// Milliseconds of a monotonic clock.
long long nowMs();

// Waits at most timeoutMs (0: just looks) for the child to end and reaps
// it. True when it was reaped; then *rawStatus holds its wait status.
bool waitForChild(pid_t pid, int timeoutMs, int* rawStatus = nullptr);

// Ends the child: SIGTERM, and again halfway through termMs for a child
// that missed the first; then SIGKILL and at most killMs more. True when it
// was reaped (*rawStatus as above); false leaves a child that even SIGKILL
// did not end within killMs, which the system reaps once this process is
// gone. With termMs 0 it sends SIGKILL at once.
bool stopChild(pid_t pid, int termMs = 3000, int killMs = 2000, int* rawStatus = nullptr);

}  // namespace testsupport

#endif
