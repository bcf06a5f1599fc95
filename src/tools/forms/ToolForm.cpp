/*
 * Manages the life of a form tool's current form, from creation through editing to release. A
 * creation adds the form to the drill and pushes one paste step, whose address and form name are
 * remembered. If the form is replaced before the creation ends, those two notes decide whether it
 * leaves the drill and whether its paste step leaves the history. Ending the creation clears the
 * notes, so any removal has to come first.
 */
#include "tools/forms/ToolForm.h"

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/ObjectGroup.h"
#include "forms/Form.h"
#include "forms/FormPod.h"
#include "foundation/KeyHintRegistry.h"
#include "platform/Log.h"
#include "widgets/ToolPanel.h"
#include "undo/UAChangeForm.h"
#include "undo/UAPasteForms.h"
#include "undo/UndoSingleton.h"

ToolForm::ToolForm(bool creating, int formKind, const wxString& contextName)
    : Tool(creating), creationMode(creating), formKind(formKind), contextName(contextName)
{
}

ToolForm::~ToolForm() = default;

void ToolForm::BeginCreationMode()
{
    // Notes left from an earlier creation would let prv_RemoveHalfMadeForm take a finished form
    // for a half-made one.
    creationStep = nullptr;
    creationStepForm.clear();
    creationMode = true;
    SetTakesCanvasClicks(true);
}

void ToolForm::EndCreationMode()
{
    // A finished form keeps its paste step.
    if (creationMode)
    {
        // Clears just the tool's notes; the action itself stays in the undo history.
        creationStep = nullptr;
        creationStepForm.clear();
    }
    creationMode = false;
    SetTakesCanvasClicks(false);
}

int ToolForm::GetToolId() const
{
    // A kind of 503 gives tool id 813, while kind 0 stays 0 without the offset.
    return formKind == 0 ? 0 : formKind + Form::kToolIdOffset;
}

bool ToolForm::IsCurrentFormValid()
{
    // The check has a side effect: a form that is no longer selected is released here, so
    // currentForm may be null after a false result.
    if (currentForm && currentForm->IsSelected())
        return true;
    currentForm.reset();
    return false;
}

void ToolForm::PushChangeFormUndo()
{
    if (!IsCurrentFormValid())
        return;
    if (UndoSingleton* undo = GetUndoSingleton())
        undo->AddUndo(new UAChangeForm(currentForm));
}

void ToolForm::SetCurrentForm(std::shared_ptr<Form> form)
{
    if (formKind == 0)
        return;
    // Must run before the assignment, because the removal reads the name from the old currentForm,
    // and before EndCreationMode, which clears the notes it compares. Passing the same form again
    // removes nothing.
    if (form != currentForm && creationMode && IsCurrentFormValid())
        prv_RemoveHalfMadeForm();
    currentForm = std::move(form);
    EndCreationMode();
    if (currentForm)
        UpdateToolDisplay();
}

void ToolForm::OnFormDeselected(std::string name)
{
    if (currentForm && currentForm->GetName() == name)
        SetCurrentForm(nullptr);
}

void ToolForm::StartNewForm()
{
    SetCurrentForm(nullptr);
    // Has to follow SetCurrentForm, which switches creation mode off.
    BeginCreationMode();
    if (KeyHintRegistry* hints = KeyHintRegistry::Instance())
        hints->SetToolContext(contextName);
}

void ToolForm::DropCurrentForm()
{
    if (formKind != 0)
        SetCurrentForm(nullptr);
}

void ToolForm::prv_AddToDrill(const std::shared_ptr<Form>& form, bool select)
{
    if (DrillSet* drillSet = DrillSetListSingleton::Instance()->GetDrillSetAt(-1))
        drillSet->AddForm(form, select);
    else
        ZLOG_ERROR("ToolForm::prv_AddToDrill", "ToolForm::prv_AddToDrill there is no current set for the new form");
}

// Call this after prv_AddToDrill, which names the form: the name stored here is what a later
// removal looks for.
void ToolForm::prv_PushPasteStep(const std::shared_ptr<Form>& form)
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    FormPod pod;
    pod.GetGroup()->SetShouldPop(false);
    pod.AddForm(form);
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    auto* step = new UAPasteForms(set, subset, &pod, true);
    // Kept for comparing addresses and never dereferenced, so it does not matter if the history
    // deletes the action first.
    creationStep = step;
    creationStepForm = form->GetName();
    if (UndoSingleton* undo = GetUndoSingleton())
        undo->AddUndo(step);
    else
        delete step;
}

void ToolForm::prv_RemoveHalfMadeForm()
{
    const std::string name = currentForm->GetName();
    // Only a form made by this creation is half-made: one that was finished before (the clone
    // tool's "Add New Dots") stays in the drill.
    if (creationStepForm.empty() || creationStepForm != name)
        return;
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    if (DrillSet* drillSet = sets->GetDrillSetAt(-1))
        drillSet->RemoveFormByName(name);
    sets->GetFormSelection().RemoveForm(name);
    // Without its paste step, no redo can bring back a form that was never finished.
    UndoSingleton* undo = GetUndoSingleton();
    // The newest step is at count - 1, so with 5 steps index 4 is compared. If another edit was
    // recorded after the paste, the addresses differ and the history stays as it is. Without an
    // undo object the count is 0 and the pointer is not touched.
    const int count = undo ? undo->GetUndoCount() : 0;
    if (count > 0 && creationStep != nullptr && creationStepForm == name &&
        undo->GetUndo(count - 1) == creationStep)
        undo->RemoveLastUndo();
    creationStep = nullptr;
    creationStepForm.clear();
}
