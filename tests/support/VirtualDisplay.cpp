// SPDX-License-Identifier: MIT
#include "VirtualDisplay.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <unistd.h>

#include "ChildProcess.h"

namespace testsupport {

namespace {
pid_t serverPid = -1;
std::string display;

// How long the server may take to start, and to end once told.
constexpr int startTimeoutMs = 20000;
constexpr int stopTimeoutMs = 3000;
}  // namespace

bool startVirtualDisplay(int width, int height) {
  if (const char* given = std::getenv("MENSURO_TEST_DISPLAY")) {
    display = given;
    setenv("DISPLAY", given, 1);
    return true;
  }
  if (serverPid > 0) return true;

  int fds[2];
  if (pipe(fds) != 0) {
    std::perror("pipe");
    return false;
  }
  char screen[64];
  std::snprintf(screen, sizeof screen, "%dx%dx24", width, height);
  char fdText[16];
  std::snprintf(fdText, sizeof fdText, "%d", fds[1]);

  pid_t pid = fork();
  if (pid < 0) {
    std::perror("fork");
    return false;
  }
  if (pid == 0) {
    // The server goes with the test process, however that process ends;
    // SIGKILL, because a SIGTERM can go unseen for minutes (see below).
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(fds[0]);
    int devnull = open("/dev/null", O_RDWR);
    if (devnull >= 0) {
      dup2(devnull, STDIN_FILENO);
      dup2(devnull, STDOUT_FILENO);
      dup2(devnull, STDERR_FILENO);
    }
    execlp("Xvfb", "Xvfb", "-displayfd", fdText, "-screen", "0", screen,
           "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);

  // Xvfb writes the display number it chose, then a line feed, once it
  // accepts connections.
  std::string number;
  const long long deadline = nowMs() + startTimeoutMs;
  for (;;) {
    const long long left = deadline - nowMs();
    if (left <= 0) {
      number.clear();
      break;
    }
    pollfd p = {fds[0], POLLIN, 0};
    int ready = poll(&p, 1, static_cast<int>(left));
    if (ready <= 0) {
      number.clear();
      break;
    }
    char c;
    ssize_t n = read(fds[0], &c, 1);
    if (n <= 0 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    std::fprintf(stderr, "could not start Xvfb (is the xvfb package installed?)\n");
    stopChild(pid, stopTimeoutMs);
    return false;
  }
  serverPid = pid;
  display = ":" + number;
  setenv("DISPLAY", display.c_str(), 1);
  return true;
}

// The X server takes SIGTERM as a request to end and acts on it when its
// main loop next looks; a SIGTERM that arrives just before the server goes
// to sleep waiting for clients is only seen when something wakes it (its
// next timer can be minutes away). So the wait is bounded: SIGTERM again,
// then SIGKILL.
void stopVirtualDisplay() {
  if (serverPid <= 0) return;
  stopChild(serverPid, stopTimeoutMs);
  serverPid = -1;
}

pid_t virtualDisplayPid() { return serverPid; }

std::string displayName() { return display; }

}  // namespace testsupport
