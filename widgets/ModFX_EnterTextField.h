/********************************************************************************
*                                                                               *
*                 C o m m i t - o n - E n t e r   T e x t   F i e l d           *
*                                                                               *
* SPDX-License-Identifier: MIT                                                  *
*********************************************************************************
* ModFX_EnterTextField is an FXTextField that turns the end of an edit into a   *
* commit request to itself.                                                     *
********************************************************************************/
#ifndef MENSURO_WIDGETS_MODFX_ENTERTEXTFIELD_H
#define MENSURO_WIDGETS_MODFX_ENTERTEXTFIELD_H

#include <fx.h>

#include "Export.h"

/**
* A text field that commits its text on Tab, Return or keypad Enter (whatever
* modifier keys are held) and whenever it loses the keyboard focus.
*
* A commit is the message FXSEL(SEL_COMMAND,ID_COMMIT) that the field sends
* itself through the virtual handle(), with a pointer to its own text as an
* FXString (the object, not its characters). Subclasses override onCmdCommit()
* to judge the text: a non-zero answer accepts it, 0 refuses it. This class
* accepts every commit and changes nothing.
*
* After Tab, Return or keypad Enter an accepted commit moves the focus to the
* next window of the shell that can take the focus, as FOX's own Tab
* traversal chooses it (a label, a disabled or hidden window is passed over,
* a composite is searched inside, and a composite with a traversal of its
* own, such as a tab book, is asked for its next window): after the shell's
* last such window comes its first one again, as Shift+Tab at the first
* goes to the last. A text field that receives the focus this way has its
* whole text selected, so that typing replaces it. A refused commit selects
* the whole text and keeps the focus.
*
* Return or keypad Enter in the last field of the shell (no shown, enabled,
* editable text field that is a traversal stop comes after it) presses the
* shell's default button instead, when it has one, once the commit is
* accepted; the focus stays in the field. The default button is FOX's
* default window (FXWindow::findDefault) or, while the field itself holds
* the default as a focused FXTextField does, the shell's initial window (a
* button made with BUTTON_INITIAL), to which FOX gives the default back when
* the field loses the focus; a text field, a hidden or a disabled window is
* none. The button is sent a press and release of the space bar, which
* FOX's buttons take as a click, after the field's target was told the
* commit (below), so that the button's action finds the value taken.
* Without a default button Return goes on as Tab does.
*
* Traversal stops: by default the field is one. setTraversalStop(FALSE)
* leaves it out of the keyboard's traversal (Tab, Shift+Tab, Return, keypad
* Enter and the arrow keys of FOX's composites, from any window): traversal
* passes over it as over a label, while a click or setFocus() still gives it
* the focus, and Tab or Return in it still commit and move on. A row uses it
* to leave its unit field out, so that Return in one value goes on to the
* next row's value.
*
* One refused text gives one bell: after a commit was refused, the commit
* request of the next focus loss carries the same text again when nothing
* changed it since; isRepeatedRefusal() is TRUE during that request, and a
* subclass that beeps at a refusal skips its beep then (it still shows what
* it shows after a refusal on a focus loss).
*
* Moving the focus away makes the field lose the focus, so such a key brings
* two commit requests with the same text. A disabled field ignores every
* key, but still commits when it loses the focus.
*
* A field that is not editable (TEXTFIELD_READONLY, setEditable(FALSE)) is
* passed through: Tab moves the focus on by the same rule, with no commit
* request (neither for the key nor for the focus loss it brings), no
* SEL_COMMAND and no beep, as in any FOX dialog. Return and keypad Enter
* only sound the application's beep there. Shift+Tab goes back through
* every field, as FOX's own traversal does.
*
* Towards its target the field sends everything FXTextField sends; in
* addition, after Tab, Return or keypad Enter in an editable field, it sends
* SEL_COMMAND with its message identifier and the text (const FXchar*) as it
* reads after the focus moved (or before the default button is pressed). A
* target that handles SEL_KEYPRESS for a key vetoes all of the above for
* that key.
*
* The text is bounded: the field never holds more than MAX_TEXT_LENGTH
* characters, so that the X server can always draw it. Characters are those
* of UTF-8: a well-formed sequence of one to four bytes is one character,
* and every byte of a text that is no part of one counts as a character by
* itself. An insertion by the user (typing, overstrike, Ctrl+V or
* Shift+Insert from the clipboard, a middle click from the PRIMARY
* selection, ID_INSERT_STRING and the other editing commands) whose result
* is not valid UTF-8 (while the text before it was), or would pass the
* bound, is refused with the application's beep and leaves the text,
* selection included, as it was; validity is judged first, before any
* character is counted, so no paste of stray bytes is taken.
* A paste from the clipboard or the PRIMARY selection whose text holds a NUL
* byte is refused whole the same way, instead of being cut at the NUL.
* A longer text given by program keeps its first MAX_TEXT_LENGTH characters:
* at once through this class's setText(), and through FXTextField::setText()
* or the toolkit's ID_SETSTRINGVALUE and ID_SETVALUE as soon as the field
* lays itself out or paints, which a created field does at once. The cut is
* not notified.
*
* Every insertion that passes the bound is then judged by acceptsInsertion(),
* which subclasses may override; by default it applies the toolkit's checks
* (TEXTFIELD_LIMITED, TEXTFIELD_INTEGER, TEXTFIELD_REAL and the target's
* SEL_VERIFY veto). A subclass judges insertions there and maps no SEL_VERIFY
* of its own: its map comes first, so such an entry would pass the bound by.
*
* Escape takes back an edit: an edit begins with the first change of the
* text by the user after the field last showed a text set by program (with
* this class's setText()) or an accepted commit. While one is under way,
* Escape in an editable field puts back the text the field showed before it
* began, commits nothing, sounds nothing, keeps the focus and tells the
* target SEL_CHANGED with the restored text. When nothing was edited, Escape
* goes on to FXTextField and from there wherever FOX sends it.
*
* Like every FOX window, the field belongs to its parent composite.
*/
class MENSURO_WIDGETS_API ModFX_EnterTextField : public FX::FXTextField {
  FXDECLARE(ModFX_EnterTextField)
private:
  struct Private;
  Private *priv;                    // Everything the field keeps, behind one pointer
protected:
  /// @cond IMPLEMENTATION
  /// For the toolkit's object factory
  ModFX_EnterTextField();
  /// @endcond

  /**
  * Judge an insertion by the user; resulting is the whole text it would
  * leave, already known to be within MAX_TEXT_LENGTH characters. Return
  * TRUE to let it happen, FALSE to refuse it (the field then beeps and keeps
  * its text). The default applies the toolkit's checks: TEXTFIELD_LIMITED,
  * TEXTFIELD_INTEGER, TEXTFIELD_REAL and the target's SEL_VERIFY veto. An
  * override that accepts more (another decimal separator, say) should hand
  * the text in the form those checks know to this class's version, so that
  * they still apply.
  */
  virtual FX::FXbool acceptsInsertion(const FX::FXString& resulting);

  /// @cond IMPLEMENTATION
  /// Cut the text to MAX_TEXT_LENGTH characters
  void boundText();

  /**
  * Give the focus to the next window after the field that can take it, as
  * FOX's Tab traversal chooses it: each composite from the field's parent
  * up to the shell is asked for its next window after its focus child, and
  * the shell starts again at its first window after its last; event is the
  * key event that moves it (a text field taking the focus for a key event
  * selects its whole text).
  */
  void focusNext(FX::FXEvent* event);

  /// TRUE while the commit request under way comes from a loss of the focus
  FX::FXbool isLeaving() const;

  /**
  * TRUE while the commit request under way comes from a loss of the focus
  * and carries the very text the field's last commit request refused, with
  * no change to the text since: the user was told of that refusal already.
  */
  FX::FXbool isRepeatedRefusal() const;
  /// @endcond
private:
  ModFX_EnterTextField(const ModFX_EnterTextField&);
  ModFX_EnterTextField &operator=(const ModFX_EnterTextField&);
public:
  enum {
    ID_COMMIT=FX::FXTextField::ID_LAST,     ///< Commit request the field sends itself; data is FX::FXString*
    ID_LAST
    };

  /// Most characters a field holds: far above any unit or number a person types, far below what one X drawing request carries
  static constexpr FX::FXint MAX_TEXT_LENGTH=4096;
public:

  /// @name Message handlers
  /// Called by the toolkit through the class's message map; a subclass may override the virtual ones.
  /// @{

  /// Commit request: take over the FXString that data points to; non-zero accepts
  virtual long onCmdCommit(FX::FXObject*,FX::FXSelector,void*);

  /// Key press: commits on Tab, Return and keypad Enter, else FXTextField's handling
  virtual long onKeyPress(FX::FXObject*,FX::FXSelector,void*);

  /// Focus loss: commits, then FXTextField's handling
  virtual long onFocusOut(FX::FXObject*,FX::FXSelector,void*);

  /// Judge a tentative text: the bound, then acceptsInsertion(); non-zero refuses
  long onVerify(FX::FXObject*,FX::FXSelector,void*);

  /// Editing commands (ID_CUT_SEL to ID_DELETE): FXTextField's, noting where an edit begins
  long onCmdEdit(FX::FXObject*,FX::FXSelector,void*);

  /// Paste the clipboard, replacing the selection only when the insertion is accepted; one holding a NUL byte is refused with a beep
  long onCmdPasteSel(FX::FXObject*,FX::FXSelector,void*);

  /// Paste the PRIMARY selection; one holding a NUL byte is refused with a beep
  long onCmdPasteMiddle(FX::FXObject*,FX::FXSelector,void*);

  /// Delete the selection, except while a paste of the clipboard keeps it
  long onCmdDeleteSel(FX::FXObject*,FX::FXSelector,void*);

  /// Paint no more than MAX_TEXT_LENGTH characters
  long onPaint(FX::FXObject*,FX::FXSelector,void*);

  /// Traversal asks the field to take the focus: only as a traversal stop
  long onFocusSelf(FX::FXObject*,FX::FXSelector,void*);

  /// @}

public:

  /// Construct a commit-on-Enter text field; the arguments are FXTextField's
  ModFX_EnterTextField(FX::FXComposite* p,FX::FXint ncols,FX::FXObject* tgt=nullptr,FX::FXSelector sel=0,FX::FXuint opts=FX::TEXTFIELD_NORMAL,FX::FXint x=0,FX::FXint y=0,FX::FXint w=0,FX::FXint h=0,FX::FXint pl=FX::DEFAULT_PAD,FX::FXint pr=FX::DEFAULT_PAD,FX::FXint pt=FX::DEFAULT_PAD,FX::FXint pb=FX::DEFAULT_PAD);

  /// Lay out, first cutting a longer text to MAX_TEXT_LENGTH characters
  void layout() override;

  /// Change the text (cut to MAX_TEXT_LENGTH characters) and move the cursor to its end; ends an edit under way
  void setText(const FX::FXString& text,FX::FXbool notify=FALSE);

  /// Return TRUE while an edit by the user is under way
  FX::FXbool isEdited() const;

  /// Make the field a stop of keyboard traversal (the default) or leave it out; a click still focuses it
  void setTraversalStop(FX::FXbool stop=TRUE);

  /// Return TRUE when keyboard traversal stops at the field
  FX::FXbool isTraversalStop() const;

  /// Destructor
  ~ModFX_EnterTextField() override;
  };

#endif
