// SPDX-License-Identifier: MIT
#include "SelectionServer.h"

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

#include "ChildProcess.h"

// Xlib's macros (None, Bool, Status) last, after every C++ header.
#include <X11/Xlib.h>

namespace testsupport {

// Runs an xclip child fed from a temporary file and watches over a separate X connection until the
// selection changes hands. Each offer first calls stop(), which ends the previous child and
// removes its file; the destructor does the same before it closes the connection. A failed offer
// leaves its reason in why.
SelectionServer::SelectionServer() { display = XOpenDisplay(nullptr); }

SelectionServer::~SelectionServer() {
  stop();
  if (display) XCloseDisplay(display);
}

void SelectionServer::stop() {
  if (pid > 0) stopChild(pid, 2000);
  pid = -1;
  if (!file.empty()) unlink(file.c_str());
  file.clear();
}

bool SelectionServer::offer(const std::string& selection, const std::string& text, int timeoutMs) {
  stop();
  why.clear();
  if (!display) {
    why = "no X server on DISPLAY";
    return false;
  }
  char pattern[] = "/tmp/mensuro-selection-XXXXXX";
  const int fd = mkstemp(pattern);
  if (fd < 0) {
    why = "no temporary file";
    return false;
  }
  // From here on stop() removes the file, so the failed returns below need not.
  file = pattern;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  if (!written) {
    why = "could not write the text";
    return false;
  }

  const Atom atom = XInternAtom(display, selection == "primary" ? "PRIMARY" : "CLIPBOARD", False);
  // An owner that already stands here must not be mistaken for the new xclip.
  const Window before = XGetSelectionOwner(display, atom);
  const pid_t parent = getpid();
  pid = fork();
  if (pid < 0) {
    why = "fork failed";
    return false;
  }
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // Had the parent ended before prctl took effect, no death signal would come, so the child
    // leaves by itself.
    if (getppid() != parent) _exit(126);
    // Opened anew by name, so reading starts at the first byte.
    const int in = open(file.c_str(), O_RDONLY);
    const int out = open("/dev/null", O_WRONLY);
    if (in >= 0) dup2(in, STDIN_FILENO);
    if (out >= 0) {
      dup2(out, STDOUT_FILENO);
      dup2(out, STDERR_FILENO);
    }
    // -quiet keeps xclip in the foreground, as this process's child.
    execlp("xclip", "xclip", "-selection", selection.c_str(), "-i", "-quiet",
           static_cast<char*>(nullptr));
    _exit(127);
  }

  // xclip reads all of its input, then takes the selection.
  const long long deadline = nowMs() + timeoutMs;
  for (;;) {
    const Window owner = XGetSelectionOwner(display, atom);
    if (owner != None && owner != before) return true;
    int raw = 0;
    if (waitForChild(pid, 0, &raw)) {
      // Already reaped: stop() must not signal a number the system may have given to another
      // process.
      pid = -1;
      why = "xclip ended at once (is the xclip package installed?)";
      return false;
    }
    if (nowMs() >= deadline) {
      why = "xclip did not take the selection in time";
      return false;
    }
    usleep(5000);
  }
}

}  // namespace testsupport
