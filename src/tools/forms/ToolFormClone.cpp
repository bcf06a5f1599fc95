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

ToolPanel* ToolFormClone::CreateToolPanel(wxWindow* parent)
{
    clonePanel = new ToolFClPanel(parent, this);
    panel = clonePanel;
    StartNewForm();
    return panel;
}

void ToolFormClone::StartNewForm()
{
    if (clonePanel != nullptr)
        clonePanel->SetFinishButtonState(true);
    currentForm = std::make_shared<FormClone>();
    BeginCreationMode();
    if (KeyHintRegistry* hints = KeyHintRegistry::Instance())
        hints->SetToolContext("Clone");
}

void ToolFormClone::SetCurrentForm(std::shared_ptr<Form> form)
{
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
    if (clone->GetSourcePath()->GetNodeCount() == 1)
    {
        prv_AddToDrill(currentForm);
        prv_PushPasteStep(currentForm);
    }
    return true;
}

void ToolFormClone::FinishSettingPoints()
{
    if (clonePanel != nullptr)
        clonePanel->SetFinishButtonState(false);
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
    if (clonePanel != nullptr)
        clonePanel->SetFinishButtonState(true, false);
    BeginCreationMode();
}
