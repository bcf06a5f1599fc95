/*
 * Turns one press in creation mode into a new circle form and lets that same press begin the drag
 * of its radius point. LeftMouseDown builds the circle, adds it to the drill, leaves creation mode
 * and then reports a hit on the radius point to the set list. Presses outside creation mode, or
 * while a form is current, change nothing.
 */
#include "tools/forms/ToolFormCircle.h"

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "forms/FormCircle.h"
#include "tools/forms/ToolFCPanel.h"
#include "foundation/PickNames.h"

ToolFormCircle::ToolFormCircle() : ToolForm(false, Form::kKindCircle, "Circle Form")
{
    StartNewForm();
}

ToolFormCircle::~ToolFormCircle()
{
    SetCurrentForm(nullptr);
}

ToolPanel* ToolFormCircle::CreateToolPanel(wxWindow* parent)
{
    panel = new ToolFCPanel(parent, this);
    return panel;
}

bool ToolFormCircle::LeftMouseDown(const VECTOR3& point)
{
    if (!IsCreationMode() || currentForm)
        return true;
    auto circle = std::make_shared<FormCircle>();
    currentForm = circle;
    const VECTOR2 at(point.v[0], point.v[1]);
    circle->SetPoint(at, FormCircle::kPickCentre);
    circle->SetPoint(at, FormCircle::kPickRadius);
    prv_AddToDrill(circle);
    circle->SetRadiusPointPlaced(true);
    circle->SetInterval(circle->GetInterval());
    EndCreationMode();
    prv_PushPasteStep(circle);
    // The press counts as a press on the radius point: the drag that follows moves it.
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    if (DrillSet* drillSet = sets->GetDrillSetAt(-1))
    {
        // The circle is addressed as the last form, index 4 of 5, so prv_AddToDrill must have run
        // first.
        const int names[3] = {zeq::pick_name::kForm, drillSet->GetNumberOfForms() - 1, FormCircle::kPickRadius};
        sets->ProcessMouseHits(3, names);
    }
    return true;
}
