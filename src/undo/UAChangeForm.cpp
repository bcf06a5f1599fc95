#include "undo/UAChangeForm.h"

#include "drill/DrillSetListSingleton.h"
#include "forms/Form.h"
#include "platform/Log.h"
#include "undo/UndoHelpers.h"

UAChangeForm::UAChangeForm(const std::shared_ptr<Form>& form)
{
    set = DrillSetListSingleton::Instance()->GetCurrentSet(&subset);
    if (!form)
        return;
    formName = form->GetName();
    storedForm = form->Clone();
}

UAChangeForm::~UAChangeForm() = default;

void UAChangeForm::HandleUndo()
{
    DrillSetListSingleton::Instance()->SetCurrentSetAndSubset(set, subset, 0);
    zeq::undo::RefreshDrillView();
    if (!zeq::undo::FindSet(set))
    {
        ZLOG_ERROR("UAChangeForm::HandleUndo", "drillSet does not exist: %i", set);
        return;
    }
    std::shared_ptr<Form> live = zeq::undo::FindForm(set, subset, formName);
    if (!live || !storedForm)
        return;
    std::shared_ptr<Form> kept = live->Clone();
    live->CopyFrom(*storedForm);
    storedForm->CopyFrom(*kept);
    live->RebuildGeometry();
    live->MoveAllPerformers();
}
