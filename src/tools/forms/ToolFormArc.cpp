/*
 * Draws a new arc in one press, drag and release. The press builds the arc, adds it to the drill
 * and records its paste step; each motion moves its end point, and the release ends the creation.
 * The tool arms itself on construction, so the first press can draw at once.
 */
#include "tools/forms/ToolFormArc.h"

#include "drill/DrillSetListSingleton.h"
#include "forms/FormArc.h"
#include "platform/Log.h"
#include "tools/forms/ToolFAPanel.h"

ToolFormArc::ToolFormArc() : ToolForm(false, Form::kKindArc, "Arc Form")
{
    StartNewForm();
}

ToolFormArc::~ToolFormArc()
{
    // If the tool goes in mid-drag, this also takes the half-made arc out of the drill, provided
    // it is still selected.
    SetCurrentForm(nullptr);
}

ToolPanel* ToolFormArc::CreateToolPanel(wxWindow* parent)
{
    panel = new ToolFAPanel(parent, this);
    return panel;
}

bool ToolFormArc::LeftMouseDown(const VECTOR3& point)
{
    if (!IsCreationMode() || currentForm)
        return true;
    auto arc = std::make_shared<FormArc>();
    // Assigned directly because SetCurrentForm would end creation mode, which OnMouseUp still
    // needs to find on.
    currentForm = arc;
    arc->SetCreating(true);
    const VECTOR2 at(point.v[0], point.v[1]);
    arc->SetControlPoint(at, FormArc::kPickEnd);
    arc->SetControlPoint(at, FormArc::kPickStart);
    arc->SetControlPoint(at, 0);
    // Keeps the points from all coinciding: a press at (10, 4) puts this one at (11, 5).
    arc->SetControlPoint(VECTOR2(at.v[0] + 1.0f, at.v[1] + 1.0f), FormArc::kPickThrough);
    arc->SetPointsDefined(true);
    arc->Select(false);
    arc->SetInterval(arc->GetInterval());
    prv_AddToDrill(arc);
    prv_PushPasteStep(arc);
    return true;
}

void ToolFormArc::OnMouseMotion(const VECTOR3& point)
{
    if (!currentForm)
    {
        ZLOG_ERROR("ToolFormArc::OnMouseMotion", "ToolFormArc::OnMouseMotion form is not valid!");
        return;
    }
    const int names[3] = {0, 0, FormArc::kPickEnd};
    currentForm->DragPickedPoint(point.v[0], point.v[1], 3, names);
    DrillSetListSingleton::Instance()->UpdateFormWidgets(true);
}

void ToolFormArc::OnMouseUp(const VECTOR3&)
{
    // A release with no arc drawn leaves the tool armed for the next press.
    if (!currentForm || !IsCreationMode())
        return;
    if (auto* arc = dynamic_cast<FormArc*>(currentForm.get()))
        arc->SetCreating(false);
    EndCreationMode();
}
