// SPDX-License-Identifier: MIT
// End-to-end tests of the built mensuro program: it runs as a child process
// on the test's private X server and is driven with real input events, the
// way a person uses it. Texts are read back through the X server (a
// triple-click selects a field's text, which the test then reads from the
// PRIMARY selection); the labels, which hold no selection, are checked by
// the in-process window tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ChildProcess.h"
#include "ProgramProcess.h"
#include "SelectionServer.h"
#include "XClient.h"

#ifndef MENSURO_PROGRAM
#error "MENSURO_PROGRAM must name the built mensuro executable"
#endif

namespace {

// Generous bounds: the sanitizer and valgrind builds start slowly.
constexpr int startTimeoutMs = 30000;
constexpr int exitTimeoutMs = 15000;
constexpr int valgrindTimeoutMs = 90000;
constexpr int pasteTimeoutMs = 20000;

// The window's parts, found in the X window tree the toolkit builds: every
// widget is an X window, created (and so stacked) in the order the window's
// constructor builds it.
struct Layout {
  Window window = None;
  Window menubar = None;
  Window fileTitle = None;
  Window tabs[2] = {None, None};
  Window pages[2] = {None, None};
};

class ProgramTest : public testing::Test {
protected:
  // Every run of the program has a home of its own, with its configuration
  // folder in it, so that no file of the developer's (their own unit
  // definitions, the toolkit's settings) changes what a test sees.
  void SetUp() override {
    ASSERT_TRUE(x.connected()) << "no X server with XTest on DISPLAY";
    char folder[] = "/tmp/mensuro-program-test-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    home = folder;
    configHome = home + "/config";
  }

  void TearDown() override {
    if (HasFailure()) {
      std::string output = program.errorOutput();
      if (!output.empty()) std::cerr << "--- mensuro's standard error ---\n" << output << "---\n";
    }
    if (!home.empty()) {
      std::error_code ignored;
      std::filesystem::remove_all(home, ignored);
    }
  }

  // Writes a file of unit definitions where the program looks for it: under
  // XDG_CONFIG_HOME, or with it empty under HOME's .config.
  void writeUnitsFile(const std::string& text, bool underXdg = true) {
    if (!underXdg) configHome.clear();
    const std::string folder = (underXdg ? configHome : home + "/.config") + "/mensuro";
    std::filesystem::create_directories(folder);
    unitsFile = folder + "/units";
    std::ofstream(unitsFile, std::ios::binary) << text;
  }

  // Starts the program and waits for its window; fills layout.
  void launch(const std::vector<std::string>& arguments = {},
              const std::vector<std::string>& wrapper = {}, int timeoutMs = startTimeoutMs) {
    std::vector<std::string> command = {"/usr/bin/env", "HOME=" + home, "XDG_CONFIG_HOME=" + configHome};
    command.insert(command.end(), wrapper.begin(), wrapper.end());
    command.push_back(MENSURO_PROGRAM);
    command.insert(command.end(), arguments.begin(), arguments.end());
    ASSERT_TRUE(program.start(command));
    layout.window = x.waitForTopLevel("Mensuro", timeoutMs);
    ASSERT_NE(layout.window, None) << "no window titled Mensuro appeared; the program "
                                   << (program.running() ? "still runs" : program.describeEnd());
    findParts();
  }

  void findParts() {
    // The window's children, top to bottom: menu bar, separator, contents frame.
    std::vector<Window> top = x.children(layout.window);
    ASSERT_EQ(top.size(), 3u);
    std::sort(top.begin(), top.end(),
              [this](Window a, Window b) { return x.geometry(a).y < x.geometry(b).y; });
    layout.menubar = top[0];
    std::vector<Window> titles = x.children(layout.menubar);
    ASSERT_EQ(titles.size(), 1u);
    layout.fileTitle = titles[0];
    std::vector<Window> contents = x.children(top[2]);
    ASSERT_EQ(contents.size(), 1u);
    // The tab book holds two tabs and two pages; the toolkit raises the
    // current tab, so the stacking order says nothing. Tabs are the short
    // windows, first from the left; the first page is the one with widgets.
    std::vector<Window> book = x.children(contents[0]);
    ASSERT_EQ(book.size(), 4u);
    std::sort(book.begin(), book.end(), [this](Window a, Window b) {
      XClient::Rect ra = x.geometry(a), rb = x.geometry(b);
      return ra.height != rb.height ? ra.height < rb.height : ra.x < rb.x;
    });
    layout.tabs[0] = book[0];
    layout.tabs[1] = book[1];
    bool firstHasWidgets = !x.children(book[2]).empty();
    layout.pages[0] = firstHasWidgets ? book[2] : book[3];
    layout.pages[1] = firstHasWidgets ? book[3] : book[2];
    ASSERT_LT(x.geometry(layout.tabs[0]).height, x.geometry(layout.pages[0]).height);
  }

  // The widgets of the first page, left to right.
  std::vector<XClient::Rect> firstPageWidgets() {
    std::vector<XClient::Rect> result;
    for (Window w : x.children(layout.pages[0])) result.push_back(x.geometry(w));
    std::sort(result.begin(), result.end(),
              [](const XClient::Rect& a, const XClient::Rect& b) { return a.x < b.x; });
    return result;
  }

  std::string fieldText(const XClient::Rect& field) {
    std::string text;
    EXPECT_TRUE(x.readTextField(field, &text)) << "the field's text could not be read";
    return text;
  }

  // The four texts a person sees in the value and unit fields.
  std::vector<std::string> fieldTexts() {
    std::vector<XClient::Rect> widgets = firstPageWidgets();
    if (widgets.size() != 6) {
      ADD_FAILURE() << "the first page holds " << widgets.size() << " widgets, not 6";
      return {};
    }
    return {fieldText(widgets[0]), fieldText(widgets[1]), fieldText(widgets[3]),
            fieldText(widgets[4])};
  }

  // Types value into the length field, Tab, unit into its unit field, Return.
  // Tab leaves the unit field's text selected, so typing replaces it.
  void enterLength(const std::string& value, const std::string& unit) {
    std::vector<XClient::Rect> widgets = firstPageWidgets();
    ASSERT_EQ(widgets.size(), 6u);
    x.click(widgets[0], 3);  // select the whole value, so typing replaces it
    x.type(value);
    x.key("Tab");
    x.type(unit);
    x.key("Return");
  }

  void expectExitsWithZero(int timeoutMs = exitTimeoutMs) {
    ASSERT_TRUE(program.waitForExit(timeoutMs)) << "the program did not end within " << timeoutMs
                                                 << " ms";
    EXPECT_TRUE(program.exitedNormally()) << program.describeEnd();
    EXPECT_EQ(program.exitStatus(), 0) << program.describeEnd();
  }

  void quitWithCtrlQ() {
    // A click into a field gives the window the keyboard.
    std::vector<XClient::Rect> widgets = firstPageWidgets();
    ASSERT_FALSE(widgets.empty());
    x.click(widgets[0]);
    x.key("q", {"Control_L"});
  }

  XClient x;
  ProgramProcess program;
  Layout layout;
  std::string home;
  std::string configHome;
  std::string unitsFile;
};

// ---------------------------------------------------------------------------
// Start-up, with and without arguments that the toolkit does not know

class StartUpTest : public ProgramTest,
                    public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(StartUpTest, ShowsCentredWindowWithBothRowsAndQuits) {
  launch(GetParam());
  XClient::Rect r = x.geometry(layout.window);
  EXPECT_EQ(r.width, 600);
  EXPECT_EQ(r.height, 400);
  EXPECT_EQ(r.x, (x.screenWidth() - 600) / 2);
  EXPECT_EQ(r.y, (x.screenHeight() - 400) / 2);

  EXPECT_TRUE(x.viewable(layout.pages[0]));
  EXPECT_FALSE(x.viewable(layout.pages[1]));
  EXPECT_EQ(fieldTexts(), (std::vector<std::string>{"0", "mm", "0", "psi"}));
  EXPECT_EQ(x.bellsSinceLastCall(), 0);

  EXPECT_TRUE(program.running());
  quitWithCtrlQ();
  expectExitsWithZero();
}

INSTANTIATE_TEST_SUITE_P(Arguments, StartUpTest,
                         testing::Values(std::vector<std::string>{},
                                         std::vector<std::string>{"--no-such-option"},
                                         std::vector<std::string>{"-geometry-typo", "12", "file.txt"},
                                         std::vector<std::string>{"--", "-x", ""}));

// ---------------------------------------------------------------------------
// The three ways to quit, the menu both by keyboard and by mouse

enum class Quit { CtrlQ, MenuDownReturn, MenuMnemonic, MenuMouse, WindowManagerClose };

std::string quitName(const testing::TestParamInfo<Quit>& info) {
  switch (info.param) {
    case Quit::CtrlQ: return "CtrlQ";
    case Quit::MenuDownReturn: return "AltF_Down_Return";
    case Quit::MenuMnemonic: return "AltF_Q";
    case Quit::MenuMouse: return "MenuByMouse";
    case Quit::WindowManagerClose: return "WmDeleteWindow";
  }
  return "unknown";
}

class QuitTest : public ProgramTest, public testing::WithParamInterface<Quit> {
protected:
  // Opens the File menu with Alt+F and returns its pane.
  Window openFileMenuByKeyboard() {
    std::vector<XClient::Rect> widgets = firstPageWidgets();
    if (widgets.empty()) return None;
    x.click(widgets[0]);
    x.key("f", {"Alt_L"});
    return x.waitForNewTopLevel({layout.window}, 5000);
  }
};

TEST_P(QuitTest, EndsWithStatusZero) {
  launch();
  switch (GetParam()) {
    case Quit::CtrlQ:
      quitWithCtrlQ();
      break;
    case Quit::MenuDownReturn: {
      ASSERT_NE(openFileMenuByKeyboard(), None) << "Alt+F opened no menu";
      x.key("Down");
      x.key("Return");
      break;
    }
    case Quit::MenuMnemonic: {
      ASSERT_NE(openFileMenuByKeyboard(), None) << "Alt+F opened no menu";
      x.key("q", {"Alt_L"});
      break;
    }
    case Quit::MenuMouse: {
      x.click(x.geometry(layout.fileTitle));
      Window pane = x.waitForNewTopLevel({layout.window}, 5000);
      ASSERT_NE(pane, None) << "clicking File opened no menu";
      std::vector<Window> entries = x.children(pane);
      ASSERT_EQ(entries.size(), 1u) << "the File menu should hold Quit only";
      x.click(x.geometry(entries[0]));
      break;
    }
    case Quit::WindowManagerClose:
      x.sendDeleteWindow(layout.window);
      break;
  }
  expectExitsWithZero();
}

INSTANTIATE_TEST_SUITE_P(Ways, QuitTest,
                         testing::Values(Quit::CtrlQ, Quit::MenuDownReturn, Quit::MenuMnemonic,
                                         Quit::MenuMouse, Quit::WindowManagerClose),
                         quitName);

// Opening the menu and leaving it with Escape quits nothing.
TEST_F(ProgramTest, EscapeClosesTheFileMenuWithoutQuitting) {
  launch();
  std::vector<XClient::Rect> widgets = firstPageWidgets();
  ASSERT_EQ(widgets.size(), 6u);
  x.click(widgets[0]);
  x.key("f", {"Alt_L"});
  Window pane = x.waitForNewTopLevel({layout.window}, 5000);
  ASSERT_NE(pane, None);
  x.key("Escape");
  EXPECT_TRUE(x.waitForViewable(pane, false, 5000));
  usleep(200 * 1000);
  EXPECT_TRUE(program.running());
  EXPECT_EQ(fieldTexts(), (std::vector<std::string>{"0", "mm", "0", "psi"}));
  quitWithCtrlQ();
  expectExitsWithZero();
}

// ---------------------------------------------------------------------------
// Converting and refusing units

TEST_F(ProgramTest, TypedUnitConvertsTheLength) {
  launch();
  enterLength("25.4", "in");
  EXPECT_EQ(fieldTexts(), (std::vector<std::string>{"1", "in", "0", "psi"}));
  EXPECT_EQ(x.bellsSinceLastCall(), 0);
  quitWithCtrlQ();
  expectExitsWithZero();
}

// ---------------------------------------------------------------------------
// The user's own units

// A file of definitions under XDG_CONFIG_HOME: its units read in the length
// field and convert.
TEST_F(ProgramTest, UnitsOfTheUsersFileReadAndConvert) {
  writeUnitsFile("# my units\nftX FootX = 0.3048 m\nhand Hand = 4 in\n");
  launch();
  enterLength("304.8", "ftX");
  EXPECT_EQ(fieldTexts(), (std::vector<std::string>{"1", "ftX", "0", "psi"}));
  // 3 ftX, typed while the field shows ftX, are 9 hands.
  enterLength("3", "hand");
  EXPECT_EQ(fieldTexts(), (std::vector<std::string>{"9", "hand", "0", "psi"}));
  enterLength("3", "in");
  EXPECT_EQ(fieldTexts(), (std::vector<std::string>{"12", "in", "0", "psi"}));
  EXPECT_EQ(x.bellsSinceLastCall(), 0);
  EXPECT_EQ(program.errorOutput(), "");
  quitWithCtrlQ();
  expectExitsWithZero();
}

// A faulty file (here under HOME's .config, XDG_CONFIG_HOME empty): its
// first fault on standard error and in a message box, which Return
// dismisses; the program then runs with the built-in units, none of the
// file's.
TEST_F(ProgramTest, AFaultyUnitsFileIsShownAndTheBuiltInUnitsServe) {
  writeUnitsFile("hand Hand = 4 in\nft Foot = 1 m\nbad Bad = 1 qqq\n", false);
  launch();
  Window box = x.waitForTopLevel("Unit definitions", startTimeoutMs);
  ASSERT_NE(box, None) << "no message box titled Unit definitions appeared";
  EXPECT_NE(program.errorOutput().find("mensuro: " + unitsFile + ":2:1: the symbol 'ft' reads as a unit already\n"),
            std::string::npos)
      << program.errorOutput();
  x.focus(box);
  x.key("Return");
  ASSERT_TRUE(x.waitForDestroyed(box, 5000) || x.waitForViewable(box, false, 5000)) << "the box stayed";
  enterLength("25.4", "in");
  EXPECT_EQ(fieldTexts(), (std::vector<std::string>{"1", "in", "0", "psi"}));
  enterLength("1", "hand");
  EXPECT_EQ(fieldTexts(), (std::vector<std::string>{"1", "in", "0", "psi"}));
  EXPECT_EQ(x.bellsSinceLastCall(), 1);
  quitWithCtrlQ();
  expectExitsWithZero();
}

// The length field's unit list: Alt+Down opens it below the field, typing
// "nmi" jumps to the nautical mile, which typing into the field cannot
// reach, and Return chooses it.
TEST_F(ProgramTest, UnitListPicksNauticalMilesForTheLength) {
  launch();
  std::vector<XClient::Rect> widgets = firstPageWidgets();
  ASSERT_EQ(widgets.size(), 6u);
  x.click(widgets[0], 3);
  x.type("25.4");
  x.key("Tab");
  x.key("Down", {"Alt_L"});
  Window list = x.waitForNewTopLevel({layout.window}, 5000);
  ASSERT_NE(list, None) << "Alt+Down opened no list";
  XClient::Rect r = x.geometry(list);
  EXPECT_EQ(r.x, widgets[1].x);
  EXPECT_EQ(r.y, widgets[1].y + widgets[1].height);
  x.type("nmi");
  x.key("Return");
  EXPECT_TRUE(x.waitForViewable(list, false, 5000)) << "the list did not close";
  EXPECT_EQ(fieldTexts(), (std::vector<std::string>{"1.37149028077754e-05", "nmi", "0", "psi"}));
  EXPECT_EQ(x.bellsSinceLastCall(), 0);
  quitWithCtrlQ();
  expectExitsWithZero();
}

// Texts that are no unit of length: each is refused with one beep, the unit
// field shows "mm" again and the value is left as typed.
class RefusedUnitTest : public ProgramTest, public testing::WithParamInterface<const char*> {};

TEST_P(RefusedUnitTest, RestoresMillimetresAndBeeps) {
  launch();
  enterLength("25.4", GetParam());
  EXPECT_EQ(fieldTexts(), (std::vector<std::string>{"25.4", "mm", "0", "psi"}));
  EXPECT_EQ(x.bellsSinceLastCall(), 1);
  EXPECT_TRUE(program.running());
  quitWithCtrlQ();
  expectExitsWithZero();
}

INSTANTIATE_TEST_SUITE_P(Texts, RefusedUnitTest, testing::Values("kg", "psi", "xyz", "mmm"));

// In a German session the value field writes the decimal comma: 25,4 mm is
// 1 in, and 1 in is 25,4 mm again. The locale is the tests' own.
TEST_F(ProgramTest, GermanSessionTakesTheDecimalComma) {
  launch({}, {"/usr/bin/env", "LOCPATH=" MENSURO_TEST_LOCALES, "LC_ALL=de_DE.UTF-8"});
  enterLength("25,4", "in");
  EXPECT_EQ(fieldTexts(), (std::vector<std::string>{"1", "in", "0", "psi"}));
  std::vector<XClient::Rect> widgets = firstPageWidgets();
  ASSERT_EQ(widgets.size(), 6u);
  x.click(widgets[1], 3);
  x.type("mm");
  x.key("Return");
  EXPECT_EQ(fieldTexts(), (std::vector<std::string>{"25,4", "mm", "0", "psi"}));
  EXPECT_EQ(x.bellsSinceLastCall(), 0);
  quitWithCtrlQ();
  expectExitsWithZero();
}

// ---------------------------------------------------------------------------
// A paste of far more than a field holds, offered by another program (xclip)
// as a person copies text elsewhere: refused with one beep, the program
// keeps running and every field keeps its text.

struct HugePaste {
  const char* name;
  size_t widget;      // index on the first page: 0 and 3 values, 1 and 4 units
  bool clipboard;     // Ctrl+V over the selected text; else a middle click (PRIMARY)
  char character;     // what the text is made of: digits for values, letters for units
};

class HugePasteTest : public ProgramTest, public testing::WithParamInterface<HugePaste> {};

TEST_P(HugePasteTest, IsRefusedAndTheProgramRuns) {
  const HugePaste& c = GetParam();
  launch();
  std::vector<XClient::Rect> widgets = firstPageWidgets();
  ASSERT_EQ(widgets.size(), 6u);
  const std::vector<std::string> before = fieldTexts();
  x.bellsSinceLastCall();

  testsupport::SelectionServer server;
  const std::string text(1000000, c.character);
  if (c.clipboard) {
    x.click(widgets[c.widget], 3);  // the field's whole text selected, as Ctrl+V replaces it
    ASSERT_TRUE(server.offer("clipboard", text)) << server.error();
    x.key("v", {"Control_L"});
  } else {
    x.click(widgets[c.widget]);
    ASSERT_TRUE(server.offer("primary", text)) << server.error();
    x.click(widgets[c.widget].centreX(), widgets[c.widget].centreY(), 1, Button2);
  }

  // The refusal's beep first: a megabyte comes over the X connection in
  // pieces, and on a busy machine reading the fields before the program
  // has taken it all would race the paste itself.
  int bells = 0;
  const long long deadline = testsupport::nowMs() + pasteTimeoutMs;
  while (bells == 0 && testsupport::nowMs() < deadline) {
    usleep(10 * 1000);
    bells += x.bellsSinceLastCall();
  }
  // The pasted field next: reading another would move the focus, and the
  // unit field's commit would put its unit back whatever it held.
  const size_t field = c.widget == 0 || c.widget == 1 ? c.widget : c.widget - 1;
  EXPECT_EQ(fieldText(widgets[c.widget]), before[field]);
  EXPECT_EQ(bells + x.bellsSinceLastCall(), 1);
  EXPECT_EQ(fieldTexts(), before);
  EXPECT_TRUE(program.running()) << program.describeEnd();
  quitWithCtrlQ();
  expectExitsWithZero();
}

INSTANTIATE_TEST_SUITE_P(
    Fields, HugePasteTest,
    testing::Values(HugePaste{"LengthValueByCtrlV", 0, true, '1'},
                    HugePaste{"LengthUnitByMiddleClick", 1, false, 'm'},
                    HugePaste{"PressureValueByMiddleClick", 3, false, '1'},
                    HugePaste{"PressureUnitByCtrlV", 4, true, 'm'}),
    [](const testing::TestParamInfo<HugePaste>& info) { return std::string(info.param.name); });

// Switching to the empty second page and back leaves everything as it was.
TEST_F(ProgramTest, SwitchingTabsAndBackChangesNothing) {
  launch();
  enterLength("25.4", "in");
  XClient::Rect before = x.geometry(layout.window);
  std::vector<XClient::Rect> widgetsBefore = firstPageWidgets();

  x.click(x.geometry(layout.tabs[1]));
  EXPECT_TRUE(x.waitForViewable(layout.pages[1], true, 5000)) << "the second page did not show";
  EXPECT_TRUE(x.waitForViewable(layout.pages[0], false, 5000)) << "the first page did not hide";
  EXPECT_TRUE(x.children(layout.pages[1]).empty());

  x.click(x.geometry(layout.tabs[0]));
  EXPECT_TRUE(x.waitForViewable(layout.pages[0], true, 5000)) << "the first page did not come back";
  EXPECT_FALSE(x.viewable(layout.pages[1]));

  XClient::Rect after = x.geometry(layout.window);
  EXPECT_EQ(after.x, before.x);
  EXPECT_EQ(after.y, before.y);
  EXPECT_EQ(after.width, before.width);
  EXPECT_EQ(after.height, before.height);
  std::vector<XClient::Rect> widgetsAfter = firstPageWidgets();
  ASSERT_EQ(widgetsAfter.size(), widgetsBefore.size());
  for (size_t i = 0; i < widgetsAfter.size(); i++) {
    EXPECT_EQ(widgetsAfter[i].x, widgetsBefore[i].x) << "widget " << i;
    EXPECT_EQ(widgetsAfter[i].width, widgetsBefore[i].width) << "widget " << i;
  }
  EXPECT_EQ(fieldTexts(), (std::vector<std::string>{"1", "in", "0", "psi"}));
  EXPECT_TRUE(program.running());
  quitWithCtrlQ();
  expectExitsWithZero();
}

// A keyboard-only session: the window gets the keyboard from the X server,
// as a window manager gives it, and Tab alone goes from the first tab into
// the page's fields and round again through the tab; Shift+Tab goes back the
// same way. Arrows on the tab and Ctrl+Page Down/Up change pages.
TEST_F(ProgramTest, KeyboardAloneReachesEveryField) {
  launch();
  x.focus(layout.window);
  x.key("Tab");  // the first tab
  x.key("Right");
  EXPECT_TRUE(x.waitForViewable(layout.pages[1], true, 5000)) << "Right on the tab did not show page 2";
  x.key("Left");
  EXPECT_TRUE(x.waitForViewable(layout.pages[0], true, 5000)) << "Left on the tab did not show page 1";
  // Each field reached by Tab has its text selected, so typing replaces it.
  x.key("Tab");
  x.type("12");  // the length
  x.key("Tab");
  x.type("cm");  // its unit: 12 mm are 1.2 cm
  x.key("Tab");
  x.type("3");  // the pressure
  x.key("Tab");  // its unit
  x.key("Tab");  // round to the tab
  x.key("Tab");
  x.type("5");  // the length again, in cm
  x.key("Tab", {"Shift_L"});  // back to the tab
  x.key("Tab", {"Shift_L"});  // round to the pressure unit
  x.key("Tab", {"Shift_L"});  // the pressure
  x.type("4");
  x.key("Return");
  x.key("Next", {"Control_L"});
  EXPECT_TRUE(x.waitForViewable(layout.pages[1], true, 5000)) << "Ctrl+Page Down did not show page 2";
  x.key("Prior", {"Control_L"});
  EXPECT_TRUE(x.waitForViewable(layout.pages[0], true, 5000)) << "Ctrl+Page Up did not show page 1";
  EXPECT_EQ(fieldTexts(), (std::vector<std::string>{"5", "cm", "4", "psi"}));
  EXPECT_EQ(0, x.bellsSinceLastCall());
  EXPECT_TRUE(program.running());
  quitWithCtrlQ();
  expectExitsWithZero();
}

// ---------------------------------------------------------------------------
// Memory: a session that converts and quits, under valgrind. The sanitizer
// build runs the tests above with the instrumented program instead, where
// any invalid access or leak ends the program with a non-zero status.

#ifndef MENSURO_SANITIZED
// Loss records ("N bytes in M blocks are definitely lost ...") that come
// from the project's own code: the allocation was made directly by a
// function of the project (the first frame above the allocator), or its
// stack passes through the project's code below main(). main() alone does
// not count: it is on every stack, also below the toolkit's own allocations
// in FXApp::init.
std::vector<std::string> projectLeaks(const std::string& log) {
  const std::string source = MENSURO_SOURCE_DIR "/";
  std::vector<std::string> found;
  std::istringstream in(log);
  std::string line, record;
  bool inLeak = false, ours = false, callerSeen = false;
  auto finish = [&] {
    if (inLeak && ours) found.push_back(record);
    inLeak = ours = callerSeen = false;
    record.clear();
  };
  while (std::getline(in, line)) {
    std::string body = line.substr(std::min(line.find(' ') + 1, line.size()));  // drop ==pid==
    if (body.find("definitely lost in loss record") != std::string::npos ||
        body.find("indirectly lost in loss record") != std::string::npos) {
      finish();
      inLeak = true;
      record = line + "\n";
      continue;
    }
    if (body.empty()) {
      finish();
      continue;
    }
    if (!inLeak) continue;
    record += line + "\n";
    bool isFrame = body.find("at 0x") != std::string::npos || body.find("by 0x") != std::string::npos;
    if (!isFrame || body.find("vgpreload") != std::string::npos) continue;  // the allocator itself
    // A package build maps the source folder to "." in the debugging
    // information, so frames may also name the project's files relatively.
    bool inProject = body.find(source) != std::string::npos || body.find("(./units/") != std::string::npos ||
                     body.find("(./widgets/") != std::string::npos || body.find("(./app/") != std::string::npos;
    bool isMain = body.find(": main (") != std::string::npos;
    if (!callerSeen && inProject) ours = true;
    if (inProject && !isMain) ours = true;
    callerSeen = true;
  }
  finish();
  return found;
}
#endif

TEST_F(ProgramTest, ConvertingSessionUnderValgrindIsClean) {
#ifdef MENSURO_SANITIZED
  GTEST_SKIP() << "the sanitizer build checks memory itself; valgrind cannot run it";
#else
  if (access("/usr/bin/valgrind", X_OK) != 0) GTEST_SKIP() << "valgrind is not installed";
  std::string log = program.homeDirectory() + "/valgrind.txt";
  launch({}, {"/usr/bin/valgrind", "--leak-check=full", "--show-leak-kinds=definite,indirect",
              "--num-callers=40", "--fullpath-after=", "--log-file=" + log},
         valgrindTimeoutMs);
  // The window reaches the screen before the unit patterns are compiled,
  // which under valgrind takes a good part of a second: typed input waits
  // until the program answers (its field takes the selection).
  std::string ignored;
  ASSERT_TRUE(x.readTextField(firstPageWidgets().at(0), &ignored, valgrindTimeoutMs));
  // Give the window the keyboard as a window manager would: without one, X
  // sends each key to the window under the pointer at the time, and under
  // valgrind the program falls far enough behind a loaded machine that
  // typed keys then went astray.
  x.focus(layout.window);
  enterLength("25.4", "in");
  EXPECT_EQ(fieldTexts(), (std::vector<std::string>{"1", "in", "0", "psi"}));
  // The unit list is built on first use and deleted by its field at exit.
  std::vector<XClient::Rect> widgets = firstPageWidgets();
  ASSERT_EQ(widgets.size(), 6u);
  x.click(widgets[1].centreX(), widgets[1].centreY(), 1, Button3);
  Window list = x.waitForNewTopLevel({layout.window}, valgrindTimeoutMs);
  ASSERT_NE(list, None) << "the right button opened no list";
  x.key("Escape");
  EXPECT_TRUE(x.waitForViewable(list, false, valgrindTimeoutMs));
  EXPECT_EQ(fieldTexts(), (std::vector<std::string>{"1", "in", "0", "psi"}));
  quitWithCtrlQ();
  expectExitsWithZero(valgrindTimeoutMs);

  std::ifstream in(log);
  std::ostringstream text;
  text << in.rdbuf();
  std::string report = text.str();
  ASSERT_NE(report.find("ERROR SUMMARY"), std::string::npos) << "valgrind wrote no summary:\n"
                                                              << report;
  for (const char* fault : {"Invalid read", "Invalid write", "Invalid free",
                            "Mismatched free", "Source and destination overlap"}) {
    EXPECT_EQ(report.find(fault), std::string::npos) << fault << " in:\n" << report;
  }
  std::vector<std::string> leaks = projectLeaks(report);
  EXPECT_TRUE(leaks.empty()) << leaks.size() << " leak(s) from the project's code, the first:\n"
                             << (leaks.empty() ? "" : leaks[0]);
#endif
}

}  // namespace
