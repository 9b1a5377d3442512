/********************************************************************************
*                                                                               *
*                 C o m m i t - o n - E n t e r   T e x t   F i e l d           *
*                                                                               *
*********************************************************************************
* ModFX_EnterTextField is an FXTextField that turns the end of an edit into a   *
* commit request to itself.                                                     *
********************************************************************************/
#ifndef MENSURO_WIDGETS_MODFX_ENTERTEXTFIELD_H
#define MENSURO_WIDGETS_MODFX_ENTERTEXTFIELD_H

#include <fx.h>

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
* next sibling window (or removes the focus when the field is the last child
* of its parent), selecting the sibling's whole text when it is a text field,
* so that typing replaces it; a refused one selects the whole text and keeps
* the focus.
* Moving the focus away makes the field lose the focus, so such a key brings
* two commit requests with the same text. In a read-only field the three keys
* only sound the application's beep. A disabled field ignores every key, but
* still commits when it loses the focus.
*
* Towards its target the field sends everything FXTextField sends; in
* addition, after Tab, Return or keypad Enter in an editable field, it sends
* SEL_COMMAND with its message identifier and the text (const FXchar*) as it
* reads after the focus moved. A target that handles SEL_KEYPRESS for a key
* vetoes all of the above for that key.
*
* Like every FOX window, the field belongs to its parent composite.
*/
class ModFX_EnterTextField : public FX::FXTextField {
  FXDECLARE(ModFX_EnterTextField)
protected:
  ModFX_EnterTextField(){}
private:
  ModFX_EnterTextField(const ModFX_EnterTextField&);
  ModFX_EnterTextField &operator=(const ModFX_EnterTextField&);
public:
  enum {
    ID_COMMIT=FX::FXTextField::ID_LAST,     ///< Commit request the field sends itself; data is FX::FXString*
    ID_LAST
    };
public:

  /// Commit request: take over the FXString that data points to; non-zero accepts
  virtual long onCmdCommit(FX::FXObject*,FX::FXSelector,void*);

  /// Key press: commits on Tab, Return and keypad Enter, else FXTextField's handling
  virtual long onKeyPress(FX::FXObject*,FX::FXSelector,void*);

  /// Focus loss: commits, then FXTextField's handling
  virtual long onFocusOut(FX::FXObject*,FX::FXSelector,void*);

public:

  /// Construct a commit-on-Enter text field; the arguments are FXTextField's
  ModFX_EnterTextField(FX::FXComposite* p,FX::FXint ncols,FX::FXObject* tgt=NULL,FX::FXSelector sel=0,FX::FXuint opts=FX::TEXTFIELD_NORMAL,FX::FXint x=0,FX::FXint y=0,FX::FXint w=0,FX::FXint h=0,FX::FXint pl=FX::DEFAULT_PAD,FX::FXint pr=FX::DEFAULT_PAD,FX::FXint pt=FX::DEFAULT_PAD,FX::FXint pb=FX::DEFAULT_PAD);

  /// Destructor
  virtual ~ModFX_EnterTextField();
  };

#endif
