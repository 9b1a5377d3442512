// SPDX-License-Identifier: MIT
// The bound on a field's text: insertions that would pass it are refused
// with one beep and leave the text as it was, texts set by program are cut
// to it, and real pastes of far more than the X server can draw leave the
// process alive.
#include <gtest/gtest.h>

#include <string>

#include "SelectionServer.h"
#include "WidgetTesting.h"
#include "units/units.h"
#include "widgets/ParameterWidget.h"

// Xlib's macros (None, Bool, Status) last, after every C++ header.
#include <X11/Xlib.h>
#include <X11/keysym.h>

using namespace FX;
using namespace widgettest;

namespace {

// Drives text fields in a shown window with texts at, just under and far over a character limit,
// and with malformed UTF-8, then checks what text is left and how often the bell rang. Each table
// row sets its field's text anew before acting, so its result does not rest on the row before.
// Control moves from editing commands sent straight to a field, through the paste message and
// texts set by program, to pastes by X clicks and keys served by a selection server. The rows of a
// test share one bell counter, which must be emptied after set-up and read only once events are
// handled. The limit counts characters, while string sizes and cursor positions count bytes.
constexpr int bound = ModFX_EnterTextField::MAX_TEXT_LENGTH;

// Repeats bytes, not characters: a two-byte piece taken 300000 times gives 600000 bytes. Zero
// times gives an empty string. A count below zero must not be passed, because the product given to
// reserve is unsigned and would become huge.
std::string repeat(const std::string& piece, int times) {
  std::string text;
  text.reserve(piece.size() * times);
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Copies the text out of the field as bytes up to the first zero byte, so size() on the result is
// a byte count.
std::string textOf(const FXTextField* field) { return field->getText().text(); }

// A field whose own check accepts every text and notes what it was asked.
class LenientField : public ModFX_EnterTextField {
  FXDECLARE(LenientField)
protected:
  // The function that FXIMPLEMENT generates to make objects by class uses the default constructor,
  // so it has to exist although the tests use the other one.
  LenientField() {}
public:
  // The text from the latest call of acceptsInsertion. It is the whole text the field would hold,
  // not the inserted piece: "25" with ",4" inserted gives "25,4".
  std::string asked;
  LenientField(FXComposite* p, FXuint opts)
      : ModFX_EnterTextField(p, 10, nullptr, 0, opts, 0, 0, 0, 0, 2, 2, 2, 2) {}
  // Accepting everything shows which refusals come from elsewhere: the comma gets into a
  // TEXTFIELD_REAL field, yet the row with one character too many still expects a refusal.
  FXbool acceptsInsertion(const FXString& resulting) override {
    asked = resulting.text();
    return TRUE;
  }
};

// The null map and zero count mean the class handles no messages of its own, so all of them go to
// the base class's handlers.
FXIMPLEMENT(LenientField, ModFX_EnterTextField, nullptr, 0)

// ---------------------------------------------------------------------------
// Insertions through the toolkit's editing commands, which typing and every
// paste end in.

enum class Check { Toolkit, Lenient };

struct Insertion {
  const char* name;
  Check check;
  FXuint options;
  std::string before;  // the field's text
  // Byte offsets: the cursor behind a single euro sign is at 3, not 1.
  int from, to;        // selected range (from == to: the cursor, no selection)
  bool overstrike;
  std::string inserted;
  std::string after;   // the text afterwards; refused when it equals before
};

// These pieces must stay above the tables. Objects in one source file are initialized in order of
// definition, and the tables call repeat on them during start-up.
const std::string e = "\xC3\xA9";              // one character, two bytes
const std::string euro = "\xE2\x82\xAC";        // three bytes
const std::string smile = "\xF0\x9F\x98\x80";  // four bytes
const std::string stray = "\x80";               // no character: a byte by itself

// The rows work out the length that would result. "abc" plus bound - 2 letters makes bound + 1 and
// is refused, but with "abc" selected its three characters drop out and bound letters fit.
// Overstrike replaces what follows the cursor: from 0 all of "abc" goes and bound letters fit,
// from 1 the "a" stays and makes bound + 1. Malformed UTF-8 is refused however short it is, while
// malformed bytes already in the field are kept and counted one by one.
const Insertion insertions[] = {
    {"up to the bound", Check::Toolkit, TEXTFIELD_NORMAL, "", 0, 0, false, repeat("a", bound),
     repeat("a", bound)},
    {"one past the bound", Check::Toolkit, TEXTFIELD_NORMAL, "", 0, 0, false, repeat("a", bound + 1), ""},
    {"the existing text counts", Check::Toolkit, TEXTFIELD_NORMAL, "abc", 3, 3, false,
     repeat("a", bound - 2), "abc"},
    {"a replaced selection does not", Check::Toolkit, TEXTFIELD_NORMAL, "abc", 0, 3, false,
     repeat("a", bound), repeat("a", bound)},
    {"characters, not bytes", Check::Toolkit, TEXTFIELD_NORMAL, "", 0, 0, false, repeat(e, bound),
     repeat(e, bound)},
    {"characters past the bound", Check::Toolkit, TEXTFIELD_NORMAL, e, 1, 1, false, repeat(e, bound), e},
    {"overstrike up to the bound", Check::Toolkit, TEXTFIELD_NORMAL, "abc", 0, 0, true,
     repeat("a", bound), repeat("a", bound)},
    {"overstrike past the bound", Check::Toolkit, TEXTFIELD_NORMAL, "abc", 1, 1, true,
     repeat("a", bound), "abc"},
    {"digits up to the bound in a real field", Check::Toolkit, TEXTFIELD_REAL, "", 0, 0, false,
     repeat("1", bound), repeat("1", bound)},
    {"the real check still refuses", Check::Toolkit, TEXTFIELD_REAL, "25.4", 4, 4, false, "x", "25.4"},
    {"the real check still takes a number", Check::Toolkit, TEXTFIELD_REAL, "25.4", 4, 4, false, "e3",
     "25.4e3"},
    {"the integer check still refuses", Check::Toolkit, TEXTFIELD_INTEGER, "1", 1, 1, false, ".5", "1"},
    {"the limited check still refuses", Check::Toolkit, TEXTFIELD_LIMITED, "abcdefghij", 10, 10, false,
     "k", "abcdefghij"},
    {"three-byte characters up to the bound", Check::Toolkit, TEXTFIELD_NORMAL, "", 0, 0, false,
     repeat(euro, bound), repeat(euro, bound)},
    {"three-byte characters past the bound", Check::Toolkit, TEXTFIELD_NORMAL, euro, 3, 3, false,
     repeat(euro, bound), euro},
    {"four-byte characters up to the bound", Check::Toolkit, TEXTFIELD_NORMAL, "", 0, 0, false,
     repeat(smile, bound), repeat(smile, bound)},
    {"four-byte characters past the bound", Check::Toolkit, TEXTFIELD_NORMAL, "a", 1, 1, false,
     repeat(smile, bound), "a"},
    {"a stray continuation byte", Check::Toolkit, TEXTFIELD_NORMAL, "", 0, 0, false, "1" + stray + " in",
     ""},
    {"continuation bytes past a character", Check::Toolkit, TEXTFIELD_NORMAL, "25", 2, 2, false,
     e + stray, "25"},
    {"an overlong form", Check::Toolkit, TEXTFIELD_NORMAL, "", 0, 0, false, "\xC0\xAF", ""},
    {"an overlong three-byte form", Check::Toolkit, TEXTFIELD_NORMAL, "", 0, 0, false, "\xE0\x80\xAF",
     ""},
    {"a surrogate", Check::Toolkit, TEXTFIELD_NORMAL, "", 0, 0, false, "\xED\xA0\x80", ""},
    {"past U+10FFFF", Check::Toolkit, TEXTFIELD_NORMAL, "", 0, 0, false, "\xF4\x90\x80\x80", ""},
    {"a cut sequence", Check::Toolkit, TEXTFIELD_NORMAL, "x", 1, 1, false, "\xE2\x82", "x"},
    {"a lead byte before an ASCII one", Check::Toolkit, TEXTFIELD_NORMAL, "", 0, 0, false, "\xC3" "a", ""},
    {"the last code point", Check::Toolkit, TEXTFIELD_NORMAL, "", 0, 0, false, "\xF4\x8F\xBF\xBF",
     "\xF4\x8F\xBF\xBF"},
    // A text set by program that is not UTF-8 stays editable, and each of its
    // stray bytes counts as a character.
    {"editing a text set by program that is not UTF-8", Check::Toolkit, TEXTFIELD_NORMAL, stray, 1, 1,
     false, "a", stray + "a"},
    {"its stray bytes count", Check::Toolkit, TEXTFIELD_NORMAL, stray, 1, 1, false, repeat("a", bound),
     stray},
    {"up to the bound with them", Check::Toolkit, TEXTFIELD_NORMAL, stray, 1, 1, false,
     repeat("a", bound - 1), stray + repeat("a", bound - 1)},
    {"an override decides instead of the toolkit", Check::Lenient, TEXTFIELD_REAL, "25", 2, 2, false,
     ",4", "25,4"},
    {"but not past the bound", Check::Lenient, TEXTFIELD_NORMAL, "", 0, 0, false, repeat("a", bound + 1),
     ""},
};

TEST(TextBound, InsertionsPastTheBoundAreRefusedWithOneBeep) {
  Shell shell;
  ASSERT_TRUE(shell.showWithFocus());
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  for (const Insertion& c : insertions) {
    SCOPED_TRACE(c.name);
    ModFX_EnterTextField* field =
        c.check == Check::Lenient
            ? new LenientField(shell.frame, c.options)
            : new ModFX_EnterTextField(shell.frame, 10, nullptr, 0, c.options, 0, 0, 0, 0, 2, 2, 2, 2);
    // The window is already shown at this point, and FOX does not create the server-side window of
    // a child added later by itself.
    field->create();
    field->setText(c.before.c_str());
    field->setOverstrike(c.overstrike);
    // The cursor and anchor are placed after setText, which leaves the cursor at the end of the
    // text. Putting both at the same offset leaves nothing selected for rows where from equals to.
    field->setCursorPos(c.to);
    field->setAnchorPos(c.to);
    // setSelection takes a start and a length, hence the subtraction: 0 to 3 selects three bytes.
    if (c.from != c.to) field->setSelection(c.from, c.to - c.from);
    // Throws away beeps from the set-up, so that the count below belongs to the insertion alone.
    bells.take();

    // The message chooses between inserting and overwriting, so it has to agree with the mode set
    // above. The text travels as an untyped pointer, which is why the const is cast away; it must
    // end in a zero byte.
    field->handle(field, FXSEL(SEL_COMMAND, c.overstrike ? FXTextField::ID_OVERST_STRING
                                                         : FXTextField::ID_INSERT_STRING),
                  const_cast<char*>(c.inserted.c_str()));
    pump();

    // A row counts as a refusal purely because its text is unchanged, so an accepted insertion
    // that happens to give the same text cannot be written in this table.
    const bool refused = c.after == c.before;
    EXPECT_EQ(c.after.size(), textOf(field).size());
    // Compared inside EXPECT_TRUE so that a failure does not print texts of thousands of bytes;
    // the size check before it supplies the useful numbers.
    EXPECT_TRUE(c.after == textOf(field));
    EXPECT_EQ(refused ? 1 : 0, bells.take());
    // The cast is valid only because these rows created a LenientField. Refused rows are left out,
    // so the test does not fix whether the override is asked about a text that is too long.
    if (c.check == Check::Lenient && !refused) {
      EXPECT_EQ(c.after, static_cast<LenientField*>(field)->asked);
    }
    // Takes the field out of the frame again; otherwise the frame would keep one more child for
    // each row.
    delete field;
  }
}

// A paste of the clipboard over a selection replaces it in one edit: when
// the insertion is refused, the selection's text stays; when the clipboard
// holds nothing, the selection goes, as in any FOX text field.
TEST(TextBound, ClipboardPasteKeepsTheSelectionWhenRefused) {
  Shell shell;
  auto* field = new ModFX_EnterTextField(shell.frame, 10, nullptr, 0, TEXTFIELD_NORMAL, 0, 0, 0, 0, 2,
                                         2, 2, 2);
  ASSERT_TRUE(shell.showWithFocus());
  field->setFocus();
  Display* display = static_cast<Display*>(app()->getDisplay());
  const Atom clipboard = XInternAtom(display, "CLIPBOARD", False);
  testsupport::SelectionServer server;
  struct Case {
    const char* name;
    std::string offered;  // empty: nobody offers the clipboard
    std::string after;
  } cases[] = {
      {"refused", repeat("a", bound + 1), "keep me"},
      {"accepted", "pasted", "pasted"},
      {"nothing offered", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case starts with the same text fully selected, so "keep me" afterwards means that
    // neither the removal nor the insertion took place.
    field->setText("keep me");
    field->selectAll();
    if (c.offered.empty()) {
      server.stop();
      // Clears the owner on the X server itself, so the paste finds nobody to ask, even if a
      // program other than the test's server held the clipboard before.
      XSetSelectionOwner(display, clipboard, None, CurrentTime);
    } else {
      ASSERT_TRUE(server.offer("clipboard", c.offered)) << server.error();
    }
    pump();
    field->handle(field, FXSEL(SEL_COMMAND, FXTextField::ID_PASTE_SEL), nullptr);
    pump();
    EXPECT_EQ(c.after, textOf(field));
  }
}

// ---------------------------------------------------------------------------
// Texts set by program: whichever way they come, the field keeps the first
// MAX_TEXT_LENGTH characters and draws them.

enum class Kind { Plain, Unit, Value };
// Field and Toolkit differ only in the static type through which setText is called. BeforeCreate
// sets the text while the field has no server-side window yet.
enum class Way { Field, Toolkit, Message, BeforeCreate };

const char* kindName(Kind k) {
  return k == Kind::Plain ? "plain field" : k == Kind::Unit ? "unit field" : "value field";
}
const char* wayName(Way w) {
  switch (w) {
    case Way::Field: return "the field's setText";
    case Way::Toolkit: return "FXTextField::setText";
    case Way::Message: return "ID_SETSTRINGVALUE";
    case Way::BeforeCreate: return "FXTextField::setText before create";
  }
  return "?";
}

// Three pieces, three kinds of field and four ways make 36 combinations.
TEST(TextBound, LongerTextsSetByProgramAreCutAndDrawn) {
  // The same letter is looked up in two tables: as a unit it is the meter, as a prefix it is
  // milli, and together they make mm.
  const int32_t m = unitBySymbol("m"), milli = prefixBySymbol("m");
  for (const std::string& piece : {std::string("m"), e, stray}) {
    const std::string text = repeat(piece, 300000);
    // The cut has to fall between characters: for the two-byte piece the kept text is 2 * bound
    // bytes long. For the stray byte, each byte counts as a character and bound bytes remain.
    const std::string kept = repeat(piece, bound);
    for (Kind kind : {Kind::Plain, Kind::Unit, Kind::Value}) {
      for (Way way : {Way::Field, Way::Toolkit, Way::Message, Way::BeforeCreate}) {
        SCOPED_TRACE(testing::Message() << kindName(kind) << " by " << wayName(way) << ", "
                                        << piece.size() << "-byte characters");
        // A new window for each combination, because BeforeCreate needs a field that has not been
        // created.
        Shell shell;
        ModFX_EnterTextField* field = nullptr;
        switch (kind) {
          case Kind::Plain:
            field = new ModFX_EnterTextField(shell.frame, 20, nullptr, 0, TEXTFIELD_NORMAL, 0, 0, 0, 0,
                                             2, 2, 2, 2);
            break;
          case Kind::Unit:
            field = new UnitWidget(milli, m, shell.frame, 6, nullptr, 0, FRAME_SUNKEN | FRAME_THICK, 0,
                                   0, 0, 0, 2, 2, 2, 2);
            break;
          case Kind::Value:
            // The field takes real numbers, yet the letters are expected to stay: the number check
            // applies to insertions, not to texts set by program.
            field = new ParameterWidget(milli, m, "Length", shell.frame, 20, nullptr, 0,
                                        TEXTFIELD_REAL | FRAME_SUNKEN | FRAME_THICK, 0, 0, 0, 0, 2, 2,
                                        2, 2);
            break;
        }
        const FXString string(text.c_str());
        if (way == Way::BeforeCreate) static_cast<FXTextField*>(field)->setText(string);
        ASSERT_TRUE(shell.showWithFocus());
        switch (way) {
          case Way::Field: field->setText(string); break;
          case Way::Toolkit: static_cast<FXTextField*>(field)->setText(string); break;
          case Way::Message:
            // This message carries a pointer to an FXString, not to characters, unlike the
            // insertion commands above.
            field->handle(nullptr, FXSEL(SEL_COMMAND, FXWindow::ID_SETSTRINGVALUE),
                          const_cast<FXString*>(&string));
            break;
          case Way::BeforeCreate: break;
        }
        // Marks the field for repainting so that the pump really draws the kept text, whichever
        // way it was set.
        field->update();
        pump();
        EXPECT_TRUE(kept == textOf(field)) << textOf(field).size() << " bytes";
        // The cursor is expected behind the last kept byte, not at an offset in the text that was
        // cut away.
        EXPECT_EQ(static_cast<FXint>(kept.size()), field->getCursorPos());
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Real pastes into a shown parameter row: xclip offers the text, a middle
// click pastes PRIMARY and Ctrl+V the clipboard, as a person does.

enum class Paste { MiddleClick, CtrlV };

struct RealPaste {
  const char* name;
  Kind kind;        // Unit or Value
  Paste paste;
  std::string offered;
  // Compared with FXString's length(), which counts bytes; that works because the rows with a
  // length use ASCII only.
  int length;       // characters the field holds afterwards; its text is unchanged when 0
};

// A middle click adds to the text, so the unit's "mm" leaves room for bound - 2 letters. Ctrl+V
// replaces the selected text, so there the full bound fits. 8 << 20 is 8,388,608 bytes.
const RealPaste realPastes[] = {
    {"300,000 digits into the value by middle click", Kind::Value, Paste::MiddleClick,
     repeat("1", 300000), 0},
    {"300,000 digits into the value by Ctrl+V", Kind::Value, Paste::CtrlV, repeat("1", 300000), 0},
    {"300,000 letters into the unit by middle click", Kind::Unit, Paste::MiddleClick,
     repeat("m", 300000), 0},
    {"300,000 letters into the unit by Ctrl+V", Kind::Unit, Paste::CtrlV, repeat("m", 300000), 0},
    {"digits up to the bound into the value by Ctrl+V", Kind::Value, Paste::CtrlV, repeat("1", bound),
     bound},
    {"letters up to the bound into the unit by middle click", Kind::Unit, Paste::MiddleClick,
     repeat("m", bound - 2), bound},
    {"a digit, 8 MiB of continuation bytes and \" in\" into the value by Ctrl+V", Kind::Value,
     Paste::CtrlV, "1" + repeat(stray, 8 << 20) + " in", 0},
    {"a digit, 8 MiB of continuation bytes and \" in\" into the value by middle click", Kind::Value,
     Paste::MiddleClick, "1" + repeat(stray, 8 << 20) + " in", 0},
    {"a letter and 8 MiB of continuation bytes into the unit by Ctrl+V", Kind::Unit, Paste::CtrlV,
     "m" + repeat(stray, 8 << 20), 0},
};

TEST(TextBound, RealPastesPastTheBoundLeaveTheTextAndBeepOnce) {
  Shell shell;
  auto* row = new ParameterWidget(prefixBySymbol("m"), unitBySymbol("m"), "Length", shell.frame, 20, nullptr,
                                  0, TEXTFIELD_REAL | FRAME_SUNKEN | FRAME_THICK, 0, 0, 0, 0, 2, 2, 2,
                                  2);
  UnitWidget* unitField = row->getUnitField();
  ASSERT_TRUE(shell.showWithFocus());
  BellCounter bells;
  ASSERT_TRUE(bells.ready());
  testsupport::SelectionServer server;
  for (const RealPaste& c : realPastes) {
    SCOPED_TRACE(c.name);
    double value = 25.4;
    // Value and unit text are both set again for each row, since an accepted paste before it has
    // changed one of them.
    row->handle(nullptr, FXSEL(SEL_COMMAND, FXWindow::ID_SETREALVALUE), &value);
    unitField->setText("mm");
    ModFX_EnterTextField* field = c.kind == Kind::Value ? static_cast<ModFX_EnterTextField*>(row)
                                                        : unitField;
    // Read back from the field, so the test does not depend on how the value is formatted.
    const std::string before = textOf(field);
    realClick(field);  // gives it the keyboard; selects nothing
    ASSERT_TRUE(pumpUntil([&] { return field->hasFocus(); }));
    // Only the Ctrl+V rows select the text, which makes their paste a replacement.
    if (c.paste == Paste::CtrlV) field->selectAll();
    ASSERT_TRUE(server.offer(c.paste == Paste::CtrlV ? "clipboard" : "primary", c.offered))
        << server.error();
    pump();
    bells.take();

    if (c.paste == Paste::CtrlV)
      realKey(XK_v, XK_Control_L);
    else
      realClick(field, 2);
    int rung = 0;
    const bool settled = pumpUntil([&] {
      // Reading the counter empties it, so beeps heard while polling are added up here rather than
      // lost.
      rung += bells.take();
      // An accepted paste shows itself by the new length. A refused one changes no text, so its
      // first beep is the only sign that the paste has arrived.
      return c.length ? field->getText().length() == c.length : rung > 0;
    });
    EXPECT_TRUE(settled);
    pump();
    // Waiting ended at the first beep, so events are handled once more to catch a second one,
    // which would break the expected count of 1.
    rung += bells.take();

    if (c.length) {
      EXPECT_EQ(c.length, field->getText().length());
      EXPECT_EQ(0, rung);
    } else {
      EXPECT_EQ(before, textOf(field));
      EXPECT_EQ(1, rung);
    }
    EXPECT_TRUE(field->hasFocus());
    // Withdraws the offer so that the next row cannot paste this row's text.
    server.stop();
  }
}

}  // namespace
