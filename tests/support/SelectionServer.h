// SPDX-License-Identifier: MIT
// Another program that offers a text as an X selection, the way a person
// copies text elsewhere before pasting it into a field: an xclip child
// process owns the selection and serves every request for it until the
// object goes (or another client takes the selection).
#ifndef MENSURO_TESTS_SELECTIONSERVER_H
#define MENSURO_TESTS_SELECTIONSERVER_H

#include <sys/types.h>

#include <string>

typedef struct _XDisplay Display;

namespace testsupport {

class SelectionServer {
public:
  SelectionServer();
  ~SelectionServer();  // stops xclip, with a bounded wait
  SelectionServer(const SelectionServer&) = delete;
  SelectionServer& operator=(const SelectionServer&) = delete;

  // Offers text as the selection named "primary" or "clipboard" on the
  // display named by DISPLAY, stopping what this object offered before.
  // True once xclip owns the selection, at most timeoutMs later; false
  // (with the reason in error()) when xclip could not start or never did.
  bool offer(const std::string& selection, const std::string& text, int timeoutMs = 10000);

  // Stops xclip; the selection then has no owner.
  void stop();

  const std::string& error() const { return why; }

private:
  Display* display = nullptr;  // our own connection, to watch the owner
  pid_t pid = -1;
  std::string file;            // the text, xclip's standard input
  std::string why;
};

}  // namespace testsupport

#endif
