#include "undo/UAChangeForm.h"

#include "platform/NotBuiltYet.h"

UAChangeForm::UAChangeForm(std::shared_ptr<Form>)
{
    NOT_BUILT_YET_VOID("UAChangeForm::UAChangeForm");
}

void UAChangeForm::Undo()
{
    NOT_BUILT_YET_VOID("UAChangeForm::Undo");
}

void UAChangeForm::Redo()
{
    NOT_BUILT_YET_VOID("UAChangeForm::Redo");
}
