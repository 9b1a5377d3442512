// SPDX-License-Identifier: MIT
// Start-up probe for scripts/startup: starts a program on an X display and
// measures the time from launch to the map of its first top-level window,
// then, once the program has settled, its resident memory.
//
//   map_probe SETTLE_MS PROGRAM [ARGUMENTS...]
//
// The display is $DISPLAY. The probe watches the root window for maps of its
// children (a display without a window manager maps a window the moment the
// client asks), takes the clock just before it starts the program and again
// on the first map of a window that is not override-redirect (tool tips and
// menus are), waits SETTLE_MS, reads VmRSS and VmHWM from /proc, ends the
// program and prints one line: milliseconds to the map, then resident and
// peak resident memory in KiB, then the resident memory of seven groups of
// its mappings (from /proc/PID/smaps, in KiB): PCRE's JIT code (anonymous
// executable mappings), other anonymous memory with the heap and the
// stack, libpcre, Mensuro's libraries, libFOX, font files, and the rest.
// Exits non-zero when the program exits or no window maps within ten
// seconds.
#include <X11/Xlib.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

double now() {
  timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// VmRSS or VmHWM of a process in KiB, -1 when it cannot be read.
long statusKib(pid_t pid, const char* field) {
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/status", static_cast<int>(pid));
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) return -1;
  char line[256];
  long value = -1;
  const std::size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, file))
    if (std::strncmp(line, field, n) == 0 && line[n] == ':') value = std::strtol(line + n + 1, nullptr, 10);
  std::fclose(file);
  return value;
}

// The groups of mappings that smapsKib sums, in the order printed.
enum Group { JIT, ANONYMOUS, PCRE, MENSURO, FOX, FONT, OTHER, GROUP_COUNT };

// The group of one mapping, by its permissions and path (empty for an
// anonymous one).
Group groupOf(const char* permissions, const char* path) {
  if (path[0] == '\0' || path[0] == '[') return permissions[2] == 'x' && path[0] == '\0' ? JIT : ANONYMOUS;
  const char* name = std::strrchr(path, '/');
  name = name != nullptr ? name + 1 : path;
  if (std::strncmp(name, "libpcre.", 8) == 0) return PCRE;
  if (std::strncmp(name, "libmensuro-", 11) == 0) return MENSURO;
  if (std::strncmp(name, "libFOX", 6) == 0) return FOX;
  const std::size_t n = std::strlen(name);
  if (n > 4 && (std::strcmp(name + n - 4, ".ttf") == 0 || std::strcmp(name + n - 4, ".otf") == 0 ||
                std::strcmp(name + n - 4, ".pcf") == 0))
    return FONT;
  return OTHER;
}

// The resident memory of each group of the process's mappings, in KiB;
// false when /proc/PID/smaps cannot be read.
bool smapsKib(pid_t pid, long kib[GROUP_COUNT]) {
  for (int g = 0; g < GROUP_COUNT; ++g) kib[g] = 0;
  char path[64];
  std::snprintf(path, sizeof path, "/proc/%d/smaps", static_cast<int>(pid));
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) return false;
  char line[4096];
  Group group = OTHER;
  while (std::fgets(line, sizeof line, file)) {
    unsigned long low = 0, high = 0, offset = 0, inode = 0;
    char permissions[8] = "", device[32] = "";
    int consumed = 0;
    if (std::sscanf(line, "%lx-%lx %7s %lx %31s %lu %n", &low, &high, permissions, &offset, device, &inode,
                    &consumed) == 6) {
      char* mapped = line + consumed;
      mapped[std::strcspn(mapped, "\n")] = '\0';
      group = groupOf(permissions, mapped);
    } else if (std::strncmp(line, "Rss:", 4) == 0) {
      kib[group] += std::strtol(line + 4, nullptr, 10);
    }
  }
  std::fclose(file);
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: map_probe SETTLE_MS PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  const int settleMs = std::atoi(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "map_probe: cannot open the display\n");
    return 2;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);

  const double launched = now();
  const pid_t pid = fork();
  if (pid == 0) {
    close(ConnectionNumber(display));
    execvp(argv[2], argv + 2);
    std::_Exit(127);
  }
  if (pid < 0) return 2;

  double mapped = -1;
  pollfd connection = {ConnectionNumber(display), POLLIN, 0};
  while (mapped < 0 && now() - launched < 10000) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) {
        mapped = now();
        break;
      }
    }
    if (mapped >= 0) break;
    int exitStatus;
    if (waitpid(pid, &exitStatus, WNOHANG) == pid) {
      std::fprintf(stderr, "map_probe: %s exited before a window mapped\n", argv[2]);
      return 1;
    }
    poll(&connection, 1, 10);
  }
  int result = 0;
  if (mapped < 0) {
    std::fprintf(stderr, "map_probe: no window of %s mapped within 10 s\n", argv[2]);
    result = 1;
  } else {
    usleep(static_cast<useconds_t>(settleMs) * 1000);
    long groups[GROUP_COUNT];
    if (!smapsKib(pid, groups))
      for (long& g : groups) g = -1;
    std::printf("%.3f %ld %ld", mapped - launched, statusKib(pid, "VmRSS"), statusKib(pid, "VmHWM"));
    for (const long g : groups) std::printf(" %ld", g);
    std::printf("\n");
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  XCloseDisplay(display);
  return result;
}
