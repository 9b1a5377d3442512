// SPDX-License-Identifier: MIT
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>

#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace testsupport {

// Polls for a child's end against a deadline on the monotonic clock, so setting the wall clock
// neither stretches nor cuts a wait. Stopping a child runs the same polling after each signal,
// which also reaps it.
long long nowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

bool waitForChild(pid_t pid, int timeoutMs, int* rawStatus) {
  if (pid <= 0) return false;
  const long long deadline = nowMs() + timeoutMs;
  for (;;) {
    int raw = 0;
    const pid_t r = waitpid(pid, &raw, WNOHANG);
    if (r == pid) {
      if (rawStatus) *rawStatus = raw;
      return true;
    }
    if (r < 0 && errno != EINTR) return false;  // not our child, or reaped already
    // Tested after waitpid, so a timeout of 0 still looks once.
    if (nowMs() >= deadline) return false;
    usleep(5000);
  }
}

bool stopChild(pid_t pid, int termMs, int killMs, int* rawStatus) {
  if (pid <= 0) return false;
  if (termMs > 0) {
    kill(pid, SIGTERM);
    if (waitForChild(pid, termMs / 2, rawStatus)) return true;
    kill(pid, SIGTERM);
    // The remainder keeps an odd termMs whole: 2001 gives 1000, then 1001.
    if (waitForChild(pid, termMs - termMs / 2, rawStatus)) return true;
  }
  kill(pid, SIGKILL);
  return waitForChild(pid, killMs, rawStatus);
}

}  // namespace testsupport
