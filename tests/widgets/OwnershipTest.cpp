// SPDX-License-Identifier: MIT
// Destroying parameter rows: every window of a row goes exactly once,
// whatever else shares the parent and in whatever order rows were made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <new>
#include <vector>

#include "WidgetTesting.h"
#include "widgets/ParameterWidget.h"
#include "widgets/UnitList.h"

using namespace FX;
using namespace widgettest;

// Every delete in this program is counted while `watching`, so a test can
// check that each window it built was deleted exactly once.
namespace {
bool watching = false;
std::map<void*, int>* deletions = nullptr;

void noteDelete(void* p) {
  if (watching && p && deletions) {
    watching = false;  // the map allocates
    ++(*deletions)[p];
    watching = true;
  }
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept {
  noteDelete(p);
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { operator delete(p); }

namespace {

// How one parent is filled: 'P' a row with caption, 'B' a bare row (no
// caption), 'E' a row with an empty caption, 'L' an unrelated label, 'T' an
// unrelated text field.
struct Layout {
  const char* name;
  const char* children;
  bool created;     // X windows created and shown before the delete
  bool focusInRow;  // keyboard focus inside the last row's unit field
};

const Layout layouts[] = {
    {"one row with caption", "P", false, false},
    {"one bare row", "B", false, false},
    {"several rows", "PBPE", false, false},
    {"rows among other windows", "LPTBLE", false, false},
    {"bare rows back to back", "BBB", true, false},
    {"created and shown", "TPBL", true, false},
    {"focus in a unit field", "PBP", true, true},
};

std::vector<FXWindow*> fill(FXComposite* parent, const char* children) {
  for (const char* c = children; *c; ++c) {
    switch (*c) {
      case 'P': new ParameterWidget(0, 1, "Caption", parent, 20, nullptr, 0, TEXTFIELD_REAL, 0, 0, 0, 0, 2, 2, 2, 2); break;
      case 'B': new ParameterWidget(0, 1, nullptr, parent, 20, nullptr, 0, TEXTFIELD_REAL, 0, 0, 0, 0, 2, 2, 2, 2); break;
      case 'E': new ParameterWidget(0, 1, "", parent, 8, nullptr, 0, TEXTFIELD_REAL, 0, 0, 0, 0, 2, 2, 2, 2); break;
      case 'L': new FXLabel(parent, "other"); break;
      case 'T': new FXTextField(parent, 5); break;
    }
  }
  std::vector<FXWindow*> windows;
  for (FXWindow* w = parent->getFirst(); w; w = w->getNext()) windows.push_back(w);
  return windows;
}

size_t expectedChildren(const char* children) {
  size_t n = 0;
  for (const char* c = children; *c; ++c) n += (*c == 'P' || *c == 'E') ? 3 : (*c == 'B') ? 2 : 1;
  return n;
}

TEST(ParameterWidgetOwnership, DeletingTheParentDeletesEveryWindowOnce) {
  std::map<void*, int> counts;
  deletions = &counts;
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.name);
    Shell shell;
    FXHorizontalFrame* parent = new FXHorizontalFrame(shell.frame);
    const std::vector<FXWindow*> windows = fill(parent, layout.children);
    ASSERT_EQ(expectedChildren(layout.children), windows.size());
    if (layout.created) {
      ASSERT_TRUE(shell.showWithFocus());
      if (layout.focusInRow) {
        ParameterWidget* last = nullptr;
        for (FXWindow* w : windows)
          if (auto* row = dynamic_cast<ParameterWidget*>(w)) last = row;
        last->getUnitField()->setFocus();
        ASSERT_TRUE(last->getUnitField()->hasFocus());
      }
    }
    counts.clear();
    watching = true;
    delete parent;
    watching = false;
    for (size_t i = 0; i < windows.size(); ++i)
      EXPECT_EQ(1, counts[windows[i]]) << "child " << i;
    EXPECT_EQ(1, counts[parent]);
    EXPECT_EQ(0, shell.frame->numChildren());
  }
  deletions = nullptr;
}

TEST(ParameterWidgetOwnership, DeletingOneRowLeavesItsNeighbours) {
  std::map<void*, int> counts;
  deletions = &counts;
  for (bool withCaption : {true, false}) {
    SCOPED_TRACE(withCaption ? "with caption" : "bare");
    Shell shell;
    FXLabel* before = new FXLabel(shell.frame, "before");
    auto* row = new ParameterWidget(0, 1, withCaption ? "Row" : nullptr, shell.frame, 20, nullptr, 0,
                                    TEXTFIELD_REAL, 0, 0, 0, 0, 2, 2, 2, 2);
    UnitWidget* unitField = row->getUnitField();
    FXLabel* caption = row->getCaptionLabel();
    auto* after = new ParameterWidget(0, 1, "After", shell.frame, 20, nullptr, 0, TEXTFIELD_REAL, 0, 0,
                                      0, 0, 2, 2, 2, 2);
    counts.clear();
    watching = true;
    delete row;
    watching = false;
    EXPECT_EQ(1, counts[row]);
    EXPECT_EQ(1, counts[unitField]);
    if (caption) {
      EXPECT_EQ(1, counts[caption]);
    }
    EXPECT_EQ(0u, counts.count(before));
    EXPECT_EQ(0u, counts.count(after));
    EXPECT_EQ(4, shell.frame->numChildren());
    EXPECT_EQ(after, before->getNext());
  }
  deletions = nullptr;
}

// The unit list a unit field opened is a child of the root window, not of
// the row's parent: deleting the parent deletes it once, whether it is still
// open or was closed, and takes it off the root window.
TEST(ParameterWidgetOwnership, DeletingARowDeletesTheUnitListItOpened) {
  std::map<void*, int> counts;
  deletions = &counts;
  for (bool stillOpen : {false, true}) {
    SCOPED_TRACE(stillOpen ? "still open" : "closed");
    Shell shell;
    FXHorizontalFrame* parent = new FXHorizontalFrame(shell.frame);
    auto* row = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Row", parent);
    ASSERT_TRUE(shell.showWithFocus());
    row->getUnitField()->showUnitList();
    UnitList* list = row->getUnitField()->getUnitList();
    ASSERT_NE(nullptr, list);
    EXPECT_TRUE(list->shown());
    EXPECT_EQ(app()->getRootWindow(), list->getParent());
    EXPECT_EQ(3, parent->numChildren());
    if (!stillOpen) list->popdown();
    counts.clear();
    watching = true;
    delete parent;
    watching = false;
    EXPECT_EQ(1, counts[list]);
    EXPECT_EQ(1, counts[row]);
    for (FXWindow* w = app()->getRootWindow()->getFirst(); w; w = w->getNext()) EXPECT_NE(list, w);
    pump();
  }
  deletions = nullptr;
}

}  // namespace
