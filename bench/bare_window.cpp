// SPDX-License-Identifier: MIT
// The floor of scripts/startup's memory figure: a FOX program with nothing
// but a main window of the size of Mensuro's (600 by 400, all decorations),
// started as the program starts, with the same application names. What the
// program's resident memory is above this one is Mensuro's own: its
// libraries, PCRE, the unit patterns and its widgets.
#include <fx.h>

int main(int argc, char* argv[]) {
  FXApp application("Mensuro", "Mensuro");
  application.init(argc, argv, true);
  FXMainWindow* window = new FXMainWindow(&application, "Mensuro", NULL, NULL, DECOR_ALL, 0, 0, 600, 400);
  application.create();
  window->show(PLACEMENT_SCREEN);
  return application.run();
}
