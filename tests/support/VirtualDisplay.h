// SPDX-License-Identifier: MIT
// A private virtual X server (Xvfb) for one test process.
//
// GUI tests run against a real X server with real toolkit objects. Each test
// program starts its own Xvfb, so tests run the same on a desktop, on a
// headless machine and in CI, and never open windows on the developer's
// screen. Setting MENSURO_TEST_DISPLAY (for example to ":0") uses that server
// instead, to watch the tests.
#ifndef MENSURO_TESTS_VIRTUALDISPLAY_H
#define MENSURO_TESTS_VIRTUALDISPLAY_H

#include <sys/types.h>

#include <string>

namespace testsupport {

// Starts Xvfb with one screen of the given size and sets DISPLAY to it.
// Returns false (with a message on stderr) when no server could be started.
bool startVirtualDisplay(int width = 1280, int height = 1024);

// Stops the server started by startVirtualDisplay; harmless when none runs.
void stopVirtualDisplay();

// The display name in use, for example ":42"; empty before start.
std::string displayName();

// The process id of the server startVirtualDisplay started, or -1.
pid_t virtualDisplayPid();

}  // namespace testsupport

#endif
