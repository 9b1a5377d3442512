#include "VirtualDisplay.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

namespace {
pid_t serverPid = -1;
std::string display;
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
    // The server goes with the test process, however that process ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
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
  for (;;) {
    pollfd p = {fds[0], POLLIN, 0};
    int ready = poll(&p, 1, 20000);
    if (ready <= 0) break;
    char c;
    ssize_t n = read(fds[0], &c, 1);
    if (n <= 0 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    std::fprintf(stderr, "could not start Xvfb (is the xvfb package installed?)\n");
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
    return false;
  }
  serverPid = pid;
  display = ":" + number;
  setenv("DISPLAY", display.c_str(), 1);
  return true;
}

void stopVirtualDisplay() {
  if (serverPid <= 0) return;
  kill(serverPid, SIGTERM);
  while (waitpid(serverPid, nullptr, 0) < 0 && errno == EINTR) {
  }
  serverPid = -1;
}

std::string displayName() { return display; }

}  // namespace testsupport
