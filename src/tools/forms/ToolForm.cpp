#include "tools/forms/ToolForm.h"

#include "platform/NotBuiltYet.h"

void ToolForm::SetCurrentForm(std::shared_ptr<Form>)
{
    NOT_BUILT_YET_VOID("ToolForm::SetCurrentForm");
}

void ToolForm::OnFormDeselected(std::string)
{
    NOT_BUILT_YET_VOID("ToolForm::OnFormDeselected");
}
