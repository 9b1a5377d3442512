// SPDX-License-Identifier: MIT
// In-process tests of MensuroWindow: the window the program shows, built on
// a real FXApp connected to the test's X server, and checked against its
// construction (every option, padding and spacing), its placement, its one
// handler and what it deletes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fx.h>
#include <fxkeys.h>

#include "app/MensuroWindow.h"
#include "widgets/ParameterWidget.h"
#include "widgets/UnitList.h"

using namespace FX;

namespace {

// FOX allows one application object per process: the tests share it.
FXApp* application = nullptr;

class ApplicationEnvironment : public testing::Environment {
public:
  void SetUp() override {
    static char name[] = "window_test";
    static char* argv[] = {name, nullptr};
    int argc = 1;
    application = new FXApp("Mensuro", "Mensuro");
    application->init(argc, argv, true);
    application->create();
  }
  void TearDown() override {
    delete application;
    application = nullptr;
  }
};

const testing::Environment* const environment =
    testing::AddGlobalTestEnvironment(new ApplicationEnvironment);

// Opens the window's members for the checks; adds nothing else.
class WindowProbe : public MensuroWindow {
public:
  explicit WindowProbe(FXApp* a) : MensuroWindow(a) {}
  FXMenuBar* menuBar() const { return menubar; }
  FXMenuPane* fileMenu() const { return filemenu; }
  FXHorizontalFrame* contentsFrame() const { return contents; }
  FXTabBook* tabBook() const { return tabbook; }
  ParameterWidget* lengthField() const { return lengthParameter; }
  ParameterWidget* pressureField() const { return pressureParameter; }
  FXTabItem* tab(int i) const { return tabs[i]; }
  FXHorizontalFrame* page(int i) const { return pages[i]; }
};

std::vector<FXWindow*> childrenOf(const FXWindow* w) {
  std::vector<FXWindow*> result;
  for (FXWindow* c = w->getFirst(); c; c = c->getNext()) result.push_back(c);
  return result;
}

template <class T>
int countRootChildren() {
  int n = 0;
  for (FXWindow* c : childrenOf(application->getRootWindow()))
    if (c->isMemberOf(FXMETACLASS(T))) n++;
  return n;
}

struct Pads {
  FXint left, right, top, bottom;
};

template <class W>
void expectPads(const W* w, Pads p, const char* what) {
  EXPECT_EQ(w->getPadLeft(), p.left) << what;
  EXPECT_EQ(w->getPadRight(), p.right) << what;
  EXPECT_EQ(w->getPadTop(), p.top) << what;
  EXPECT_EQ(w->getPadBottom(), p.bottom) << what;
}

class WindowTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(application, nullptr);
    window = new WindowProbe(application);
  }
  void TearDown() override { delete window; }

  void createAndLayOut() {
    window->create();
    window->layout();
    application->runWhileEvents();
  }

  WindowProbe* window = nullptr;
};

TEST_F(WindowTest, MainWindowIsTitledSizedAndDecorated) {
  EXPECT_STREQ(window->getClassName(), "MensuroWindow");
  EXPECT_STREQ(window->getTitle().text(), "Mensuro");
  EXPECT_EQ(window->getDecorations(), static_cast<FXuint>(DECOR_ALL));
  EXPECT_EQ(window->getIcon(), nullptr);
  EXPECT_EQ(window->getMiniIcon(), nullptr);
  EXPECT_EQ(window->getWidth(), 600);
  EXPECT_EQ(window->getHeight(), 400);
  expectPads(window, {0, 0, 0, 0}, "window");
  EXPECT_EQ(window->getHSpacing(), 0);
  EXPECT_EQ(window->getVSpacing(), 0);
  EXPECT_EQ(window->getTarget(), nullptr);
  EXPECT_EQ(window->getParent(), application->getRootWindow());
}

TEST_F(WindowTest, ChildrenFollowTheConstructionOrderAndOptions) {
  std::vector<FXWindow*> top = childrenOf(window);
  ASSERT_EQ(top.size(), 3u);

  // Menu bar.
  ASSERT_EQ(top[0], window->menuBar());
  EXPECT_TRUE(top[0]->isMemberOf(FXMETACLASS(FXMenuBar)));
  EXPECT_EQ(top[0]->getLayoutHints(), static_cast<FXuint>(LAYOUT_FILL_X));
  expectPads(window->menuBar(), {3, 3, 2, 2}, "menu bar");
  EXPECT_EQ(window->menuBar()->getHSpacing(), 4);
  EXPECT_EQ(window->menuBar()->getVSpacing(), 4);

  // Grooved separator.
  auto* separator = dynamic_cast<FXHorizontalSeparator*>(top[1]);
  ASSERT_NE(separator, nullptr);
  EXPECT_EQ(separator->getSeparatorStyle(), static_cast<FXuint>(SEPARATOR_GROOVE));
  EXPECT_EQ(separator->getLayoutHints(), static_cast<FXuint>(LAYOUT_FILL_X));
  expectPads(separator, {1, 1, 0, 0}, "separator");

  // Contents frame.
  ASSERT_EQ(top[2], window->contentsFrame());
  FXHorizontalFrame* contents = window->contentsFrame();
  EXPECT_EQ(contents->getLayoutHints(), static_cast<FXuint>(LAYOUT_FILL_X | LAYOUT_FILL_Y));
  EXPECT_EQ(contents->getPackingHints(), static_cast<FXuint>(PACK_UNIFORM_WIDTH));
  EXPECT_EQ(contents->getFrameStyle(), static_cast<FXuint>(FRAME_NONE));
  expectPads(contents, {4, 4, 4, 4}, "contents");
  EXPECT_EQ(contents->getHSpacing(), 4);
  EXPECT_EQ(contents->getVSpacing(), 4);

  // Tab book, with the window as its target.
  std::vector<FXWindow*> inContents = childrenOf(contents);
  ASSERT_EQ(inContents.size(), 1u);
  ASSERT_EQ(inContents[0], window->tabBook());
  FXTabBook* book = window->tabBook();
  EXPECT_EQ(book->getLayoutHints(), static_cast<FXuint>(LAYOUT_FILL_X | LAYOUT_FILL_Y | LAYOUT_RIGHT));
  EXPECT_EQ(book->getTabStyle(), static_cast<FXuint>(TABBOOK_NORMAL));
  expectPads(book, {4, 4, 4, 4}, "tab book");
  EXPECT_EQ(book->getTarget(), window);
  EXPECT_EQ(book->getSelector(), static_cast<FXSelector>(MensuroWindow::ID_TABBOOK));
  // The window's own identifier continues its base's numbering: it shadows
  // no identifier of FXMainWindow or its bases.
  EXPECT_EQ(static_cast<FXSelector>(MensuroWindow::ID_TABBOOK), static_cast<FXSelector>(FXMainWindow::ID_LAST));

  // Tab, page, tab, page.
  std::vector<FXWindow*> inBook = childrenOf(book);
  ASSERT_EQ(inBook.size(), 4u);
  for (int i = 0; i < 2; i++) {
    SCOPED_TRACE(i);
    ASSERT_EQ(inBook[2 * i], window->tab(i));
    ASSERT_EQ(inBook[2 * i + 1], window->page(i));
    FXTabItem* tab = window->tab(i);
    EXPECT_STREQ(tab->getText().text(), "Whatever");
    EXPECT_EQ(tab->getIcon(), nullptr);
    EXPECT_EQ(tab->getTabOrientation(), static_cast<FXuint>(TAB_TOP));
    EXPECT_EQ(tab->getJustify(), static_cast<FXuint>(JUSTIFY_NORMAL));
    EXPECT_EQ(tab->getIconPosition(), static_cast<FXuint>(ICON_BEFORE_TEXT));
    EXPECT_EQ(tab->getFrameStyle(), static_cast<FXuint>(FRAME_RAISED | FRAME_THICK));
    expectPads(tab, {2, 2, 2, 2}, "tab");
    FXHorizontalFrame* page = window->page(i);
    EXPECT_EQ(page->getFrameStyle(), static_cast<FXuint>(FRAME_THICK | FRAME_RAISED));
    EXPECT_EQ(page->getLayoutHints(), static_cast<FXuint>(LAYOUT_NORMAL));
    expectPads(page, {4, 4, 4, 4}, "page");
    EXPECT_EQ(page->getHSpacing(), 4);
    EXPECT_EQ(page->getVSpacing(), 4);
  }
  EXPECT_TRUE(childrenOf(window->page(1)).empty()) << "the second page is empty";
}

TEST_F(WindowTest, FirstPageHoldsBothParameterRowsLeftToRight) {
  createAndLayOut();
  std::vector<FXWindow*> row = childrenOf(window->page(0));
  ASSERT_EQ(row.size(), 6u);
  ASSERT_EQ(row[0], window->lengthField());
  ASSERT_EQ(row[3], window->pressureField());

  struct Expected {
    const FXMetaClass* type;
    const char* text;
  };
  const Expected expected[6] = {
      {FXMETACLASS(ParameterWidget), "0"},       {FXMETACLASS(UnitWidget), "mm"},
      {FXMETACLASS(FXLabel), "Units of length"}, {FXMETACLASS(ParameterWidget), "0"},
      {FXMETACLASS(UnitWidget), "psi"},          {FXMETACLASS(FXLabel), "Units of pressure"},
  };
  for (int i = 0; i < 6; i++) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(row[i]->isMemberOf(expected[i].type)) << row[i]->getClassName();
    FXString text = row[i]->isMemberOf(FXMETACLASS(FXLabel))
                        ? static_cast<FXLabel*>(row[i])->getText()
                        : static_cast<FXTextField*>(row[i])->getText();
    EXPECT_STREQ(text.text(), expected[i].text);
    if (i > 0) {
      EXPECT_GE(row[i]->getX(), row[i - 1]->getX() + row[i - 1]->getWidth());
    }
    EXPECT_TRUE(row[i]->shown());
  }

  const UnitSpec units[2] = {{prefixBySymbol("m"), unitBySymbol("m")}, {0, unitBySymbol("psi")}};
  for (int r = 0; r < 2; r++) {
    SCOPED_TRACE(r);
    auto* field = static_cast<ParameterWidget*>(row[3 * r]);
    EXPECT_EQ(field->getUnitField(), row[3 * r + 1]);
    EXPECT_EQ(field->getCaptionLabel(), row[3 * r + 2]);
    EXPECT_EQ(field->getUnitField()->getUnitSpec(), units[r]);
    EXPECT_EQ(field->getNumColumns(), 20);
    EXPECT_EQ(field->getTextStyle() & TEXTFIELD_REAL, static_cast<FXuint>(TEXTFIELD_REAL));
    EXPECT_EQ(field->getFrameStyle(), static_cast<FXuint>(FRAME_SUNKEN | FRAME_THICK));
    EXPECT_EQ(field->getTarget(), nullptr);
    EXPECT_EQ(field->getSelector(), 0u);
    expectPads(field, {2, 2, 2, 2}, "parameter field");
    EXPECT_EQ(field->getValue(), 0.0);

    UnitWidget* unitField = field->getUnitField();
    EXPECT_EQ(unitField->getNumColumns(), 6);
    EXPECT_EQ(unitField->getFrameStyle(), static_cast<FXuint>(FRAME_SUNKEN | FRAME_THICK));
    EXPECT_EQ(unitField->getTarget(), field);
    expectPads(unitField, {2, 2, 2, 2}, "unit field");
    FXLabel* caption = field->getCaptionLabel();
    EXPECT_EQ(caption->getIcon(), nullptr);
    EXPECT_EQ(caption->getJustify(), static_cast<FXuint>(JUSTIFY_NORMAL));
    EXPECT_EQ(caption->getIconPosition(), static_cast<FXuint>(ICON_BEFORE_TEXT));
    EXPECT_EQ(caption->getFrameStyle(), static_cast<FXuint>(FRAME_NONE));
    expectPads(caption, {2, 2, 2, 2}, "caption");
  }
}

TEST_F(WindowTest, FileMenuQuitsTheApplicationOnCtrlQ) {
  FXMenuPane* pane = window->fileMenu();
  ASSERT_NE(pane, nullptr);
  EXPECT_EQ(pane->getOwner(), window);
  EXPECT_EQ(pane->getParent(), application->getRootWindow());

  std::vector<FXWindow*> entries = childrenOf(pane);
  ASSERT_EQ(entries.size(), 1u);
  auto* quit = dynamic_cast<FXMenuCommand*>(entries[0]);
  ASSERT_NE(quit, nullptr);
  EXPECT_STREQ(quit->getText().text(), "Quit");
  EXPECT_STREQ(quit->getAccelText().text(), "Ctl-Q");
  EXPECT_EQ(quit->getIcon(), nullptr);
  EXPECT_EQ(quit->getTarget(), application);
  EXPECT_EQ(quit->getSelector(), static_cast<FXSelector>(FXApp::ID_QUIT));

  std::vector<FXWindow*> titles = childrenOf(window->menuBar());
  ASSERT_EQ(titles.size(), 1u);
  auto* title = dynamic_cast<FXMenuTitle*>(titles[0]);
  ASSERT_NE(title, nullptr);
  EXPECT_STREQ(title->getText().text(), "File");
  EXPECT_EQ(title->getMenu(), pane);

  // The accelerator lives in the owner's table; Alt+F is the title's hot key.
  ASSERT_NE(window->getAccelTable(), nullptr);
  EXPECT_TRUE(window->getAccelTable()->hasAccel(MKUINT(KEY_q, CONTROLMASK)));
  EXPECT_TRUE(window->getAccelTable()->hasAccel(MKUINT(KEY_f, ALTMASK)));
}

TEST_F(WindowTest, ApplicationHasATooltipShell) {
  EXPECT_GE(countRootChildren<FXToolTip>(), 1);
  EXPECT_STREQ(window->lengthField()->getUnitField()->getTipText().text(), "Enter appropriate units.");
}

TEST_F(WindowTest, CreateShowsTheWindowCentredOnTheScreen) {
  window->move(7, 9);
  createAndLayOut();
  FXRootWindow* root = application->getRootWindow();
  EXPECT_TRUE(window->shown());
  EXPECT_EQ(window->getX(), (root->getWidth() - 600) / 2);
  EXPECT_EQ(window->getY(), (root->getHeight() - 400) / 2);
  EXPECT_EQ(window->getWidth(), 600);
  EXPECT_EQ(window->getHeight(), 400);
}

// What the window shows and holds, to compare before and after.
struct WindowState {
  FXint page, x, y, width, height;
  bool shown0, shown1, windowShown;
  std::string lengthText, pressureText, lengthUnit, pressureUnit;
  double length, pressure;
  FXWindow* focus;
  bool operator==(const WindowState& o) const {
    return page == o.page && x == o.x && y == o.y && width == o.width && height == o.height &&
           shown0 == o.shown0 && shown1 == o.shown1 && windowShown == o.windowShown &&
           lengthText == o.lengthText && pressureText == o.pressureText && lengthUnit == o.lengthUnit &&
           pressureUnit == o.pressureUnit && length == o.length && pressure == o.pressure && focus == o.focus;
  }
};

WindowState stateOf(const WindowProbe* w) {
  return {w->tabBook()->getCurrent(),
          w->getX(),
          w->getY(),
          w->getWidth(),
          w->getHeight(),
          w->page(0)->shown() != 0,
          w->page(1)->shown() != 0,
          w->shown() != 0,
          w->lengthField()->getText().text(),
          w->pressureField()->getText().text(),
          w->lengthField()->getUnitField()->getText().text(),
          w->pressureField()->getUnitField()->getText().text(),
          w->lengthField()->getValue(),
          w->pressureField()->getValue(),
          w->getApp()->getFocusWindow()};
}

// The tab book tells the window of every switch; the window takes the
// notification and does nothing with it: whatever it carries (either page,
// or nothing), nothing the window shows or holds changes, and the event
// loop goes on.
TEST_F(WindowTest, TabBookNotificationsAreHandled) {
  createAndLayOut();
  EXPECT_EQ(window->tabBook()->getTarget(), window);
  EXPECT_EQ(window->tabBook()->getSelector(), static_cast<FXSelector>(MensuroWindow::ID_TABBOOK));
  const WindowState before = stateOf(window);
  for (FXival index : {1, 0, 1}) {
    window->handle(window->tabBook(), FXSEL(SEL_COMMAND, MensuroWindow::ID_TABBOOK), reinterpret_cast<void*>(index));
    window->layout();
    application->runWhileEvents();
    EXPECT_TRUE(stateOf(window) == before) << "after a notification of page " << index;
  }
  window->handle(nullptr, FXSEL(SEL_COMMAND, MensuroWindow::ID_TABBOOK), nullptr);
  application->runWhileEvents();
  EXPECT_TRUE(stateOf(window) == before) << "after a notification without data";

  // A real switch through the tab book, which notifies the window, changes
  // nothing but the page shown.
  window->tabBook()->setCurrent(1, true);
  window->layout();
  application->runWhileEvents();
  EXPECT_EQ(window->tabBook()->getCurrent(), 1);
  EXPECT_TRUE(window->page(1)->shown());
  EXPECT_FALSE(window->page(0)->shown());
  window->tabBook()->setCurrent(0, true);
  window->layout();
  application->runWhileEvents();
  EXPECT_TRUE(window->page(0)->shown());
  EXPECT_STREQ(window->lengthField()->getText().text(), "0");
  EXPECT_EQ(window->getWidth(), 600);
}

// The File menu pane belongs to the root window, not to the window's tree:
// the window has to delete it, whether created or not.
class DestructionTest : public testing::TestWithParam<bool> {};

TEST_P(DestructionTest, DeletingTheWindowDeletesItsMenuPane) {
  ASSERT_NE(application, nullptr);
  const int panesBefore = countRootChildren<FXMenuPane>();
  auto* window = new MensuroWindow(application);
  if (GetParam()) window->create();
  EXPECT_EQ(countRootChildren<FXMenuPane>(), panesBefore + 1);
  delete window;
  EXPECT_EQ(countRootChildren<FXMenuPane>(), panesBefore);
  // The accelerator went with the pane's Quit command: nothing is left that
  // refers to the deleted window's table.
  application->runWhileEvents();
}

INSTANTIATE_TEST_SUITE_P(Created, DestructionTest, testing::Bool());

// The unit fields' lists are popups of the root window as well: opening them
// leaves the window's tree as it was built, and deleting the window deletes
// them.
// The window that holds the keyboard focus inside w, following each
// composite's focus child down (whether or not the X server gave the window
// the focus).
FXWindow* focusedIn(FXWindow* w) {
  while (w->getFocus()) w = w->getFocus();
  return w;
}

// A key as the X server delivers it: to the main window, which passes it
// down its focus chain.
void press(FXWindow* window, FXint code, FXint state = 0) {
  FXEvent event = FXEvent();
  event.type = SEL_KEYPRESS;
  event.code = code;
  event.state = state;
  window->handle(window, FXSEL(SEL_KEYPRESS, 0), &event);
  event.type = SEL_KEYRELEASE;
  window->handle(window, FXSEL(SEL_KEYRELEASE, 0), &event);
  application->runWhileEvents();
}

// From the start, Tab alone goes round the current tab and every field of
// its page and comes back to the tab; Shift+Tab goes the same round the
// other way. On the empty second page Tab stays on its tab. Left and Right
// on a tab, Ctrl+Page Down and Ctrl+Page Up in a field change pages.
TEST_F(WindowTest, KeyboardReachesEveryFieldAndTheTabs) {
  createAndLayOut();
  ParameterWidget* length = window->lengthField();
  ParameterWidget* pressure = window->pressureField();
  const std::vector<FXWindow*> round = {window->tab(0), length, length->getUnitField(), pressure,
                                        pressure->getUnitField()};
  ASSERT_EQ(window, focusedIn(window));  // nothing has the focus at the start
  for (int lap = 0; lap < 2; lap++) {
    for (size_t i = 0; i < round.size(); i++) {
      SCOPED_TRACE(testing::Message() << "Tab, lap " << lap << ", stop " << i);
      press(window, KEY_Tab);
      EXPECT_EQ(round[i], focusedIn(window)) << focusedIn(window)->getClassName();
    }
  }
  for (int lap = 0; lap < 2; lap++) {
    for (size_t i = round.size(); i-- > 0;) {
      SCOPED_TRACE(testing::Message() << "Shift+Tab, lap " << lap << ", stop " << i);
      EXPECT_EQ(round[i], focusedIn(window)) << focusedIn(window)->getClassName();
      press(window, KEY_ISO_Left_Tab, SHIFTMASK);
    }
  }

  // The first tab: Right shows the second page, whose tab keeps Tab.
  window->tab(0)->setFocus();
  press(window, KEY_Right);
  EXPECT_EQ(1, window->tabBook()->getCurrent());
  EXPECT_EQ(window->tab(1), focusedIn(window));
  press(window, KEY_Tab);
  EXPECT_EQ(window->tab(1), focusedIn(window));
  press(window, KEY_Left);
  EXPECT_EQ(0, window->tabBook()->getCurrent());
  EXPECT_EQ(window->tab(0), focusedIn(window));

  // Ctrl+Page Down from a field: the next page and its tab; both ways round.
  // The field steps with an increment, and still leaves these keys to the book.
  ASSERT_TRUE(length->setIncrement(1.0, prefixBySymbol("m"), unitBySymbol("m")));
  length->setFocus();
  struct Turn {
    FXint code;
    int page;
  };
  const Turn turns[] = {{KEY_Page_Down, 1}, {KEY_Page_Down, 0}, {KEY_Page_Up, 1}, {KEY_Page_Up, 0}};
  for (const Turn& turn : turns) {
    SCOPED_TRACE(turn.code);
    press(window, turn.code, CONTROLMASK);
    EXPECT_EQ(turn.page, window->tabBook()->getCurrent());
    EXPECT_EQ(window->tab(turn.page), focusedIn(window));
    EXPECT_TRUE(window->page(turn.page)->shown());
  }
  press(window, KEY_Tab);
  EXPECT_EQ(length, focusedIn(window));
  EXPECT_EQ(0.0, length->getValue());

  // With Shift, Alt or Meta beside Ctrl no page changes, and the field keeps the focus.
  const FXint others[] = {CONTROLMASK | SHIFTMASK, CONTROLMASK | ALTMASK, CONTROLMASK | METAMASK};
  for (FXint state : others) {
    for (FXint code : {KEY_Page_Down, KEY_Page_Up}) {
      SCOPED_TRACE(testing::Message() << "state " << state << " key " << code);
      press(window, code, state);
      EXPECT_EQ(0, window->tabBook()->getCurrent());
      EXPECT_EQ(length, focusedIn(window));
      EXPECT_TRUE(window->page(0)->shown());
    }
  }
}

// Tab right after the program changed the page, before the book was laid
// out again, goes into that page's first field, as it does once it is.
TEST_F(WindowTest, TabRightAfterSetCurrentEntersThatPage) {
  FXTextField* second = new FXTextField(window->page(1), 10);
  createAndLayOut();
  window->tab(0)->setFocus();
  window->tabBook()->setCurrent(1);
  ASSERT_FALSE(window->page(1)->shown()) << "the book is laid out only when the application is idle";
  press(window, KEY_Tab);
  EXPECT_EQ(second, focusedIn(window));
  EXPECT_TRUE(window->page(1)->shown());
  EXPECT_EQ(1, window->tabBook()->getCurrent());
}

TEST(UnitListOwnership, ListsLeaveTheTreeAndGoWithTheWindow) {
  ASSERT_NE(application, nullptr);
  const int listsBefore = countRootChildren<UnitList>();
  auto* window = new WindowProbe(application);
  window->create();
  window->layout();
  application->runWhileEvents();
  const std::vector<FXWindow*> page = childrenOf(window->page(0));
  for (ParameterWidget* row : {window->lengthField(), window->pressureField()}) {
    row->getUnitField()->showUnitList();
    ASSERT_NE(row->getUnitField()->getUnitList(), nullptr);
    EXPECT_EQ(row->getUnitField()->getUnitList()->getParent(), application->getRootWindow());
    row->getUnitField()->getUnitList()->popdown();
  }
  application->runWhileEvents();
  EXPECT_EQ(childrenOf(window->page(0)), page);
  EXPECT_EQ(countRootChildren<UnitList>(), listsBefore + 2);
  delete window;
  EXPECT_EQ(countRootChildren<UnitList>(), listsBefore);
  application->runWhileEvents();
}

}  // namespace
