/********************************************************************************
*                                                                               *
*                 C o m m i t - o n - E n t e r   T e x t   F i e l d           *
*                                                                               *
********************************************************************************/
#include "widgets/ModFX_EnterTextField.h"

#include <fxkeys.h>

/*
  Notes:
  - Tab, Return and keypad Enter commit whatever modifier keys are held; the
    key code alone decides.  The key never reaches FXTextField's own handling.
  - The commit request goes through the virtual handle(), so the map of the
    object's own class is searched first and a subclass's onCmdCommit runs.
  - The request carries a copy of the text: a subclass may rewrite the field's
    text while it still reads the string it was given.
  - A text field that receives the focus this way has its whole text
    selected, as the toolkit's own Tab traversal leaves it, so that typing
    replaces it: Tab from a value into its unit field, then 'in', gives "in".
  - Moving the focus to the next sibling makes this field lose the focus, so
    onFocusOut commits a second time, before the flags are settled and the
    target is told.
*/

using namespace FX;

// Map
FXDEFMAP(ModFX_EnterTextField) ModFX_EnterTextFieldMap[]={
  FXMAPFUNC(SEL_KEYPRESS,0,ModFX_EnterTextField::onKeyPress),
  FXMAPFUNC(SEL_FOCUSOUT,0,ModFX_EnterTextField::onFocusOut),
  FXMAPFUNC(SEL_COMMAND,ModFX_EnterTextField::ID_COMMIT,ModFX_EnterTextField::onCmdCommit),
  };


// Object implementation
FXIMPLEMENT(ModFX_EnterTextField,FXTextField,ModFX_EnterTextFieldMap,ARRAYNUMBER(ModFX_EnterTextFieldMap))


// Construct; every argument goes unchanged to FXTextField
ModFX_EnterTextField::ModFX_EnterTextField(FXComposite* p,FXint ncols,FXObject* tgt,FXSelector sel,FXuint opts,FXint x,FXint y,FXint w,FXint h,FXint pl,FXint pr,FXint pt,FXint pb):
  FXTextField(p,ncols,tgt,sel,opts,x,y,w,h,pl,pr,pt,pb){
  }


// Take over the text; a request without a string keeps the text as it is
long ModFX_EnterTextField::onCmdCommit(FXObject*,FXSelector,void* ptr){
  if(ptr) setText(*static_cast<const FXString*>(ptr));
  return 1;
  }


// Pressed a key
long ModFX_EnterTextField::onKeyPress(FXObject* sender,FXSelector sel,void* ptr){
  FXEvent* event=static_cast<FXEvent*>(ptr);
  flags&=~FLAG_TIP;
  if(!isEnabled()) return 0;
  if(target && target->tryHandle(this,FXSEL(SEL_KEYPRESS,message),ptr)) return 1;
  flags&=~FLAG_UPDATE;
  switch(event->code){
    case KEY_Tab:
    case KEY_Return:
    case KEY_KP_Enter:{
      if(!isEditable()){
        getApp()->beep();
        return 1;
        }
      FXString text(contents);
      if(handle(this,FXSEL(SEL_COMMAND,ID_COMMIT),&text)){
        FXWindow* next=getNext();
        if(next){
          next->setFocus();
          if(next->isMemberOf(FXMETACLASS(FXTextField))) static_cast<FXTextField*>(next)->selectAll();
          }
        else{
          killFocus();
          }
        }
      else{
        selectAll();
        }
      flags|=FLAG_UPDATE;
      flags&=~FLAG_CHANGED;
      if(target) target->tryHandle(this,FXSEL(SEL_COMMAND,message),(void*)contents.text());
      return 1;
      }
    }
  return FXTextField::onKeyPress(sender,sel,ptr);
  }


// Lost the focus: every focus loss commits, read-only or disabled alike
long ModFX_EnterTextField::onFocusOut(FXObject* sender,FXSelector sel,void* ptr){
  FXString text(contents);
  handle(this,FXSEL(SEL_COMMAND,ID_COMMIT),&text);
  FXTextField::onFocusOut(sender,sel,ptr);
  return 1;
  }


// Destroy
ModFX_EnterTextField::~ModFX_EnterTextField(){
  }
