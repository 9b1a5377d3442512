// SPDX-License-Identifier: MIT
// The bounded waits on child processes: whatever a child does with
// SIGTERM, stopChild ends it within its bounds, and a test program's X
// server that no longer answers at all is stopped just the same.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ChildProcess.h"
#include "VirtualDisplay.h"

namespace {

// Runs script under /bin/sh and returns once it has written its first line
// (after setting up its traps), or -1.
pid_t startShell(const char* script) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl("/bin/sh", "sh", "-c", script, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  pollfd p = {fds[0], POLLIN, 0};
  char c = 0;
  const bool ready = poll(&p, 1, 5000) == 1 && read(fds[0], &c, 1) == 1;
  close(fds[0]);
  return ready ? pid : -1;
}

struct Case {
  const char* name;
  const char* script;
  int termMs;
  int exitStatus;   // >= 0: ended with this status
  int signal;       // else: ended by this signal
  int atLeastMs, atMostMs;
};

const Case cases[] = {
    {"ends on SIGTERM", "echo; exec sleep 30", 2000, -1, SIGTERM, 0, 900},
    {"misses the first SIGTERM", "n=0; trap 'n=$((n+1)); [ $n -ge 2 ] && exit 3' TERM; echo; "
     "while :; do sleep 0.02; done", 2000, 3, 0, 900, 1900},
    {"ignores SIGTERM", "trap '' TERM; echo; while :; do sleep 0.02; done", 2000, -1, SIGKILL, 1900, 3500},
    {"has ended already", "echo; exit 5", 2000, 5, 0, 0, 900},
    {"no time for SIGTERM", "trap '' TERM; echo; exec sleep 30", 0, -1, SIGKILL, 0, 900},
};

TEST(StopChild, EndsEveryChildWithinItsBounds) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const pid_t pid = startShell(c.script);
    ASSERT_GT(pid, 0);
    if (c.exitStatus == 5) usleep(100 * 1000);
    const long long start = testsupport::nowMs();
    int raw = 0;
    ASSERT_TRUE(testsupport::stopChild(pid, c.termMs, 2000, &raw));
    const long long took = testsupport::nowMs() - start;
    EXPECT_GE(took, c.atLeastMs);
    EXPECT_LE(took, c.atMostMs);
    if (c.exitStatus >= 0) {
      ASSERT_TRUE(WIFEXITED(raw));
      EXPECT_EQ(c.exitStatus, WEXITSTATUS(raw));
    } else {
      ASSERT_TRUE(WIFSIGNALED(raw));
      EXPECT_EQ(c.signal, WTERMSIG(raw));
    }
    EXPECT_FALSE(testsupport::waitForChild(pid, 0));  // reaped: no longer our child
  }
}

// An X server stopped dead (SIGSTOP: it reads nothing, answers nothing,
// sees no SIGTERM) is still gone within a few seconds.
TEST(VirtualDisplay, StopsAServerThatNoLongerAnswers) {
  if (std::getenv("MENSURO_TEST_DISPLAY")) GTEST_SKIP() << "uses the display it was given";
  ASSERT_TRUE(testsupport::startVirtualDisplay(320, 240));
  const pid_t server = testsupport::virtualDisplayPid();
  ASSERT_GT(server, 0);
  ASSERT_EQ(0, kill(server, SIGSTOP));

  const long long start = testsupport::nowMs();
  testsupport::stopVirtualDisplay();
  EXPECT_LE(testsupport::nowMs() - start, 6000);
  EXPECT_NE(0, kill(server, 0)) << "the server still runs";
  EXPECT_EQ(-1, testsupport::virtualDisplayPid());
}

}  // namespace
