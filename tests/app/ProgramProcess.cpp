// SPDX-License-Identifier: MIT
#include "ProgramProcess.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "ChildProcess.h"

namespace {

void removeTree(const std::string& path) {
  if (path.empty()) return;
  std::error_code ignored;
  std::filesystem::remove_all(path, ignored);
}

}  // namespace

ProgramProcess::ProgramProcess() {
  char pattern[] = "/tmp/mensuro-test-XXXXXX";
  if (mkdtemp(pattern)) {
    home = pattern;
    errorFile = home + "/stderr.txt";
  }
}

ProgramProcess::~ProgramProcess() {
  killAndReap();
  removeTree(home);
}

bool ProgramProcess::start(const std::vector<std::string>& command) {
  if (command.empty() || pid > 0 || home.empty()) return false;
  std::vector<char*> argv;
  for (const std::string& s : command) argv.push_back(const_cast<char*>(s.c_str()));
  argv.push_back(nullptr);

  pid_t parent = getpid();
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // No child survives a test process that crashes or is killed.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(126);
    int in = open("/dev/null", O_RDONLY);
    int err = open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in >= 0) dup2(in, STDIN_FILENO);
    if (err >= 0) {
      dup2(err, STDOUT_FILENO);
      dup2(err, STDERR_FILENO);
    }
    setenv("HOME", home.c_str(), 1);
    execv(argv[0], argv.data());
    std::perror(argv[0]);
    _exit(127);
  }
  pid = child;
  ended = false;
  return true;
}

void ProgramProcess::reap(int rawStatus) {
  ended = true;
  normalExit = WIFEXITED(rawStatus);
  status = normalExit ? WEXITSTATUS(rawStatus) : (WIFSIGNALED(rawStatus) ? WTERMSIG(rawStatus) : -1);
}

bool ProgramProcess::waitForExit(int timeoutMs) {
  if (pid <= 0) return false;
  if (ended) return true;
  int raw = 0;
  if (!testsupport::waitForChild(pid, timeoutMs, &raw)) return false;
  reap(raw);
  return true;
}

bool ProgramProcess::running() { return pid > 0 && !waitForExit(0); }

std::string ProgramProcess::describeEnd() const {
  if (!ended) return "still running";
  return (normalExit ? "exit status " : "killed by signal ") + std::to_string(status);
}

// SIGTERM first, so that a program under valgrind still writes its report;
// a child that even SIGKILL does not end within the bound is left to the
// system (it dies with this process at the latest, by PR_SET_PDEATHSIG).
void ProgramProcess::killAndReap() {
  if (pid <= 0 || ended) return;
  int raw = 0;
  if (testsupport::stopChild(pid, 3000, 2000, &raw)) reap(raw);
}

std::string ProgramProcess::errorOutput() const {
  std::ifstream in(errorFile);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
