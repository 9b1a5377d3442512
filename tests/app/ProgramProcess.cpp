#include "ProgramProcess.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

long long nowMs() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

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
  long long deadline = nowMs() + timeoutMs;
  for (;;) {
    int raw = 0;
    pid_t r = waitpid(pid, &raw, WNOHANG);
    if (r == pid) {
      reap(raw);
      return true;
    }
    if (r < 0 && errno != EINTR) return false;
    if (nowMs() >= deadline) return false;
    usleep(10000);
  }
}

bool ProgramProcess::running() { return pid > 0 && !waitForExit(0); }

std::string ProgramProcess::describeEnd() const {
  if (!ended) return "still running";
  return (normalExit ? "exit status " : "killed by signal ") + std::to_string(status);
}

void ProgramProcess::killAndReap() {
  if (pid <= 0 || ended) return;
  kill(pid, SIGKILL);
  int raw = 0;
  while (waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  reap(raw);
}

std::string ProgramProcess::errorOutput() const {
  std::ifstream in(errorFile);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}
