// SPDX-License-Identifier: MIT
// Counts the bells an X server rings: a connection of its own selects XKB
// bell notifications, one per XBell that reaches the server. GUI tests
// observe a refusal's beep this way instead of assuming it.
#ifndef MENSURO_TESTS_BELLCOUNTER_H
#define MENSURO_TESTS_BELLCOUNTER_H

typedef struct _XDisplay Display;

namespace testsupport {

class BellCounter {
public:
  // A bell reaches the server only once the ringing client's connection is
  // flushed; when that client lives in this process, pass its connection
  // and take() flushes it first.
  explicit BellCounter(Display* ringer = nullptr);
  ~BellCounter();
  BellCounter(const BellCounter&) = delete;
  BellCounter& operator=(const BellCounter&) = delete;

  // False when the server could not be reached or has no XKB.
  bool ready() const { return display != nullptr; }

  // Bells rung since construction or the last call; -1 when not ready.
  int take();

private:
  Display* ringer;
  Display* display = nullptr;
  int eventBase = 0;
};

}  // namespace testsupport

#endif
