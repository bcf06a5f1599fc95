/*
 * Collects presses into the source path of one clone form and adds that form to the drill with its
 * first point. StartNewForm makes the empty form, LeftMouseDown adds points, and
 * FinishSettingPoints either completes the form or drops it if it has no points. Creation mode
 * marks the time in between and decides whether SetCurrentForm discards the form it replaces.
 */
#include "tools/forms/ToolFormClone.h"

#include "drill/DrillSetListSingleton.h"
#include "forms/FormClone.h"
#include "foundation/Bezier.h"
#include "foundation/KeyHintRegistry.h"
#include "foundation/WindowServices.h"
#include "tools/forms/ToolFClPanel.h"

ToolFormClone::ToolFormClone() : ToolForm(false, Form::kKindClone, "Clone") {}

ToolFormClone::~ToolFormClone()
{
    SetCurrentForm(nullptr);
}

ToolFClPanel* ToolFormClone::prv_Panel() const
{
    return static_cast<ToolFClPanel*>(panel);
}

ToolPanel* ToolFormClone::CreateToolPanel(wxWindow* parent)
{
    panel = new ToolFClPanel(parent, this);
    // Comes after panel is set, because StartNewForm switches the panel's finish button on.
    StartNewForm();
    return panel;
}

void ToolFormClone::StartNewForm()
{
    if (prv_Panel() != nullptr)
        prv_Panel()->SetFinishButtonState(true);
    currentForm = std::make_shared<FormClone>();
    BeginCreationMode();
    if (KeyHintRegistry* hints = KeyHintRegistry::Instance())
        hints->SetToolContext("Clone");
}

void ToolFormClone::SetCurrentForm(std::shared_ptr<Form> form)
{
    // Once creation mode has ended this test fails, so a finished form stays in the drill when
    // another replaces it.
    if (form != currentForm && IsCreationMode() && IsCurrentFormValid())
    {
        prv_RemoveHalfMadeForm();
        // Let go first: deselecting the removed form must not come back here.
        prv_ReleaseForm();
        DrillSetListSingleton::Instance()->DeSelectAllFormsExcept(std::string());
    }
    currentForm = std::move(form);
    EndCreationMode();
    if (currentForm)
        UpdateToolDisplay();
}

bool ToolFormClone::LeftMouseDown(const VECTOR3& point)
{
    auto* clone = dynamic_cast<FormClone*>(currentForm.get());
    if (clone == nullptr)
        return true;
    clone->AddSourcePoint(Form::SnapPoint(point));
    // True only for the first point, so the form joins the drill once; points added later through
    // AddNewDots find a higher count.
    if (clone->GetSourcePath()->GetNodeCount() == 1)
    {
        prv_AddToDrill(currentForm);
        prv_PushPasteStep(currentForm);
    }
    return true;
}

void ToolFormClone::FinishSettingPoints()
{
    if (prv_Panel() != nullptr)
        prv_Panel()->SetFinishButtonState(false);
    EndCreationMode();
    auto* clone = dynamic_cast<FormClone*>(currentForm.get());
    if (clone == nullptr)
        return;
    if (clone->GetSourcePath()->GetNodeCount() == 0)
    {
        // It never joined the drill.
        prv_ReleaseForm();
        UpdateToolDisplay();
        return;
    }
    clone->FinishSettingPoints();
    UpdateToolDisplay();
    DrillSetListSingleton::Instance()->UpdateFormWidgets(true);
    GetWindowServices().RefreshDrillView();
}

void ToolFormClone::AddNewDots()
{
    if (prv_Panel() != nullptr)
        prv_Panel()->SetFinishButtonState(true, false);
    // The current form is kept, so new presses extend its existing path.
    BeginCreationMode();
}
