/*
 * Builds a curve node by node over several presses. StartNewForm makes a selected curve that is
 * not yet in the drill; the first press adds it there with its paste step, and the second offers
 * the finish button. FinishCreation keeps a curve of two or more nodes and discards a shorter one.
 * SetCurrentForm handles the other way out, when a different form replaces the curve before it is
 * finished.
 */
#include "tools/forms/ToolFormBezier.h"

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "forms/FormBezier.h"
#include "foundation/Bezier.h"
#include "foundation/KeyHintRegistry.h"
#include "foundation/WindowServices.h"
#include "tools/forms/ToolBezPanel.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySpinCtrl.h"

namespace toolformbezier
{
constexpr int kCurve = 3;

FormBezier* AsCurve(const std::shared_ptr<Form>& form)
{
    return dynamic_cast<FormBezier*>(form.get());
}

int NodeCount(const std::shared_ptr<Form>& form)
{
    FormBezier* curve = AsCurve(form);
    // No form, a form of another type and a curve without a path all count as 0 nodes, so callers
    // need no separate null test.
    return curve && curve->GetPath() ? curve->GetPath()->GetNodeCount() : 0;
}
} // namespace toolformbezier

ToolFormBezier::ToolFormBezier() : ToolForm(false, Form::kKindBezier, "Multi-Curve")
{
    if (KeyHintRegistry* hints = KeyHintRegistry::Instance())
        hints->SetToolContext("Multi-Curve Form");
    SetCurrentForm(nullptr);
}

ToolFormBezier::~ToolFormBezier()
{
    SetCurrentForm(nullptr);
}

ToolBezPanel* ToolFormBezier::prv_Panel() const
{
    // The cast is unchecked and relies on CreateToolPanel storing a ToolBezPanel; the result is
    // null before that call and after ForgetPanel.
    return static_cast<ToolBezPanel*>(panel);
}

ToolPanel* ToolFormBezier::CreateToolPanel(wxWindow* parent)
{
    panel = new ToolBezPanel(parent, this);
    return panel;
}

void ToolFormBezier::SetCurrentForm(std::shared_ptr<Form> form)
{
    if (currentForm && form != currentForm)
    {
        // A curve enters the drill with its first node, so an empty one has nothing to take out
        // and is just released.
        if (toolformbezier::NodeCount(currentForm) == 0)
            prv_ReleaseForm();
        else if (IsCreationMode() && IsCurrentFormValid())
        {
            prv_RemoveHalfMadeForm();
            // Let go first: deselecting the removed curve must not come back here.
            prv_ReleaseForm();
            DrillSetListSingleton::Instance()->DeSelectAllFormsExcept(std::string());
        }
    }
    EndCreationMode();
    currentForm = std::move(form);
    if (currentForm)
        SetCreateButtonState(false);
    // Runs for an empty form too, unlike in the base class, so the panel also follows when the
    // curve is dropped.
    UpdateToolDisplay();
}

void ToolFormBezier::StartNewForm()
{
    // Finishing first means a curve that already has two nodes is kept; with creation mode still
    // on, SetCurrentForm below would remove it as half-made.
    if (IsCreationMode())
        FinishCreation();
    auto curve = std::make_shared<FormBezier>(3.0f);
    // The curve must be selected before any press, since LeftMouseDown drops a current form that
    // is not.
    curve->Select(false);
    SetCurrentForm(curve);
    // Comes after SetCurrentForm, which ends creation mode.
    BeginCreationMode();
    curve->SetCreating(true);
    if (prv_Panel() != nullptr)
    {
        // LeftMouseDown reads the dot count back from this spin, so a count left over from the
        // previous curve would carry into the new one.
        prv_Panel()->GetDotsSpin()->SetValue(kNewCurveDots);
        UpdateToolDisplay();
    }
    if (KeyHintRegistry* hints = KeyHintRegistry::Instance())
        hints->SetToolContext("Multi-Curve");
}

bool ToolFormBezier::LeftMouseDown(const VECTOR3& point)
{
    if (!IsCurrentFormValid())
        return false;
    FormBezier* curve = toolformbezier::AsCurve(currentForm);
    if (curve == nullptr)
        return false;
    curve->AddNode(point);
    const int nodes = curve->GetPath()->GetNodeCount();
    // The paste step is pushed for the first node alone; later presses add nodes without adding
    // undo steps.
    if (nodes == 1)
    {
        prv_AddToDrill(currentForm, false);
        prv_PushPasteStep(currentForm);
    }
    else if (nodes == 2)
        SetCreateButtonState(true);
    // Repeated on each press so that the segment the new node brings is a curve as well.
    curve->GetPath()->SetAllSegmentTypes(toolformbezier::kCurve);
    curve->SetNumDots(prv_Panel() != nullptr ? prv_Panel()->GetDotsSpin()->GetValue() : kNewCurveDots);
    return true;
}

void ToolFormBezier::FinishCreation()
{
    SetCreateButtonState(false);
    const int nodes = toolformbezier::NodeCount(currentForm);
    // A curve needs two nodes: one that never got any is dropped, a one-node curve is taken out of
    // the drill with its paste step.
    if (currentForm && nodes == 1)
        prv_RemoveHalfMadeForm();
    // Must follow the removal above, because it clears the name by which the removal recognises
    // the curve.
    EndCreationMode();
    if (!currentForm)
        return;
    if (nodes <= 1)
    {
        prv_ReleaseForm();
        UpdateToolDisplay();
        return;
    }
    FormBezier* curve = toolformbezier::AsCurve(currentForm);
    curve->GetPath()->SetAllSegmentTypes(toolformbezier::kCurve);
    curve->SetNumDots(curve->GetNumDots());
    // Shows the finished look and selects the curve with its tool.
    curve->EndCreating();
    DrillSetListSingleton::Instance()->UpdateFormWidgets(true);
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}

void ToolFormBezier::SetCreateButtonState(bool finishing)
{
    if (prv_Panel() == nullptr)
        return;
    wxWindow* button = prv_Panel()->GetCreateButton();
    button->SetLabel(finishing ? _("Finish Setting Points") : _("Create New Form"));
    myPropertiesButton::SetSelected(button, finishing);
    button->Refresh();
}
