/********************************************************************************
*                                                                               *
*                         P a r a m e t e r   F i e l d                         *
*                                                                               *
********************************************************************************/
#include "widgets/ParameterWidget.h"

#include <cstdio>

/*
  Notes:
  - The row is built in the order value, unit field, caption, so the unit
    field is always the value's next sibling and the caption the unit
    field's.  Focus moves along the row in that order after each commit.
  - The parent composite deletes its children first to last and re-reads
    its first child after each delete.  The unit field and caption always
    come after the parameter field, so deleting them here, before the
    composite reaches them, destroys each exactly once.
  - ID_GETREALVALUE is left to FXTextField: the unit field converts the
    number the text shows, not the value last stored.
  - The unit field gets ID_UNIT_FIELD as its message identifier.  Its own
    notifications to its target (SEL_KEYPRESS, SEL_KEYRELEASE, SEL_CHANGED,
    SEL_COMMAND, SEL_UPDATE, ...) carry that identifier and must land in no
    handler: the system messages are mapped under identifier 0 and every
    command of FXWindow, FXFrame and FXTextField lies below
    FXTextField::ID_LAST, ID_COMMIT and ID_UNITS_CHANGED come next, and
    ID_UNIT_FIELD is the first identifier after those.
  - Fields of 5 columns or fewer show one significant digit.
*/

using namespace FX;

// Map
FXDEFMAP(ParameterWidget) ParameterWidgetMap[]={
  FXMAPFUNC(SEL_COMMAND,ParameterWidget::ID_SETREALVALUE,ParameterWidget::onCmdSetRealValue),
  FXMAPFUNC(SEL_COMMAND,UnitWidget::ID_UNITS_CHANGED,ParameterWidget::onCmdSetRealValue),
  FXMAPFUNC(SEL_COMMAND,ParameterWidget::ID_COMMIT,ParameterWidget::onCmdCommit),
  };


// Object implementation
FXIMPLEMENT(ParameterWidget,ModFX_EnterTextField,ParameterWidgetMap,ARRAYNUMBER(ParameterWidgetMap))


// For the object factory
ParameterWidget::ParameterWidget():unitField(NULL),captionLabel(NULL),value(0.0){
  valueFormat[0]='\0';
  }


// Construct the value field and its row
ParameterWidget::ParameterWidget(FXint prefix,FXint unit,const FXchar* caption,FXComposite* p,FXint ncols,FXObject* tgt,FXSelector sel,FXuint opts,FXint x,FXint y,FXint w,FXint h,FXint pl,FXint pr,FXint pt,FXint pb):
  ModFX_EnterTextField(p,ncols,tgt,sel,opts,x,y,w,h,pl,pr,pt,pb),unitField(NULL),captionLabel(NULL),value(0.0){
  FXint precision=ncols-5;
  if(precision<1) precision=1;
  snprintf(valueFormat,sizeof(valueFormat),"%%.%dg",precision);
  setJustify(JUSTIFY_RIGHT);
  handle(this,FXSEL(SEL_COMMAND,ID_SETREALVALUE),&value);
  unitField=new UnitWidget(prefix,unit,p,6,this,ID_UNIT_FIELD,FRAME_SUNKEN|FRAME_THICK,0,0,0,0,2,2,2,2);
  unitField->setTipText("Enter appropriate units.");
  if(caption){
    captionLabel=new FXLabel(p,caption,NULL,LABEL_NORMAL,0,0,0,0,2,2,2,2);
    }
  }


// Set and show the value
long ParameterWidget::onCmdSetRealValue(FXObject*,FXSelector,void* ptr){
  if(!ptr) return 0;
  value=*static_cast<const FXdouble*>(ptr);
  FXString text;
  text.format(valueFormat,value);
  setText(text);
  return 1;
  }


// Read the value back from the sender's text; every commit is accepted
long ParameterWidget::onCmdCommit(FXObject* sender,FXSelector,void*){
  FXObject* source=sender ? sender : this;
  source->tryHandle(this,FXSEL(SEL_COMMAND,ID_GETREALVALUE),&value);
  return 1;
  }


// Destroy the row's companions, then the field
ParameterWidget::~ParameterWidget(){
  delete unitField;
  delete captionLabel;
  unitField=(UnitWidget*)-1L;
  captionLabel=(FXLabel*)-1L;
  }
