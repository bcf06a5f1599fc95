/*
 * Records a form's clone and its performers' labels, and each undo exchanges both with the live
 * form. The form is looked up by name in the recorded set and subset, so no pointer to it is kept.
 * Contents go in first, then geometry and performers, and labels last, because the layout
 * overwrites them.
 */
#include "undo/UAChangeForm.h"

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "forms/Dot.h"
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
    labels = prv_LabelsOn(*form);
}

std::map<std::string, UAChangeForm::Label> UAChangeForm::prv_LabelsOn(Form& form) const
{
    std::map<std::string, Label> on;
    // A dot is passed over when its performer is not found or, past subset 0, does not have the
    // subset.
    for (int d = 0; d < form.GetDotCount(); ++d)
        if (Dot* dot = form.GetDot(d))
            if (std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(dot->GetStoredPerformerName());
                performer && (subset == 0 || performer->HasSubset(set, subset)))
                on[dot->GetStoredPerformerName()] =
                    Label{performer->GetLabelDirection(set, subset), performer->GetLabelLength(set, subset)};
    return on;
}

UAChangeForm::~UAChangeForm() = default;

void UAChangeForm::StepDone()
{
    // The first StepDone that finds the form counts; a later one must not take a label the user
    // turned for the edit's own.
    if (leftKnown)
        return;
    if (std::shared_ptr<Form> live = zeq::undo::FindForm(set, subset, formName))
    {
        left = prv_LabelsOn(*live);
        leftKnown = true;
    }
}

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
    // Form and labels are both read before CopyFrom and the new layout replace them.
    std::shared_ptr<Form> kept = live->Clone();
    std::map<std::string, Label> liveLabels = prv_LabelsOn(*live);
    live->CopyFrom(*storedForm);
    zeq::undo::FreeDotsOfPerformersDeletedSince(*live);
    storedForm->CopyFrom(*kept);
    live->RebuildGeometry();
    live->MoveAllPerformers();
    // Laying the form out again gives its performers the form's labels: those it had are put back,
    // and a label turned since the edit (or its undo or redo) stays as it was turned.
    for (const auto& [name, label] : labels)
        if (std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name);
            performer && (subset == 0 || performer->HasSubset(set, subset)))
        {
            // Say the stored length is 1, the edit left 2 and the live one is 3: 2 and 3 differ,
            // so 3 stays. Were the live one still 2, the stored 1 would go back.
            const Label* want = &label;
            const auto was = left.find(name);
            const auto now = liveLabels.find(name);
            if (leftKnown && was != left.end() && now != liveLabels.end() &&
                (!(was->second.direction == now->second.direction) || was->second.length != now->second.length))
                want = &now->second;
            performer->SetLabel(want->direction, want->length, set, subset);
        }
    // Read after the labels are set, as the baseline for finding those turned before the next
    // undo.
    if (leftKnown)
        left = prv_LabelsOn(*live);
    labels = std::move(liveLabels);
}
