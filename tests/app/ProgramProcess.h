// SPDX-License-Identifier: MIT
// The built mensuro program, started as a child process on the test's
// display, the way a person starts it from a shell.
//
// The child gets DISPLAY from the test process, a HOME of its own (so the
// toolkit's per-user settings land in a temporary folder) and its standard
// error in a file that failures print. Whatever happens in the test, the
// destructor ends the child and reaps it (SIGTERM, then SIGKILL, each wait
// bounded), and the child is also told to die when the test process dies.
#ifndef MENSURO_TESTS_APP_PROGRAMPROCESS_H
#define MENSURO_TESTS_APP_PROGRAMPROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

class ProgramProcess {
public:
  ProgramProcess();
  ~ProgramProcess();
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  // Starts command[0] with the rest of command as its arguments. False when
  // the process could not be started.
  bool start(const std::vector<std::string>& command);

  // Waits at most timeoutMs for the child to end. True when it ended; then
  // exitedNormally() and exitStatus() tell how.
  bool waitForExit(int timeoutMs);

  // True while the child has been started and has not been seen to end.
  bool running();

  bool exitedNormally() const { return ended && normalExit; }
  int exitStatus() const { return status; }
  // "exit status N" or "killed by signal N", for messages.
  std::string describeEnd() const;

  // Everything the child wrote to its standard error so far.
  std::string errorOutput() const;

  // The temporary folder that is the child's HOME.
  const std::string& homeDirectory() const { return home; }

private:
  void reap(int rawStatus);
  void killAndReap();

  pid_t pid = -1;
  bool ended = false;
  bool normalExit = false;
  int status = -1;
  std::string home;
  std::string errorFile;
};

#endif
