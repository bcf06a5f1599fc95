/*
 * Makes a line form from one press and lets that same press begin the drag of its end point.
 * LeftMouseDown acts only in creation mode with no current form; it places both ends at the press,
 * adds the line to the drill, leaves creation mode and passes the hit to the set list.
 */
#include "tools/forms/ToolFormLine.h"

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "forms/FormLine.h"
#include "tools/forms/ToolFLPanel.h"
#include "foundation/PickNames.h"

ToolFormLine::ToolFormLine() : ToolForm(false, Form::kKindLine, "Line Form")
{
    StartNewForm();
}

ToolFormLine::~ToolFormLine()
{
    SetCurrentForm(nullptr);
}

ToolPanel* ToolFormLine::CreateToolPanel(wxWindow* parent)
{
    panel = new ToolFLPanel(parent, this);
    return panel;
}

bool ToolFormLine::LeftMouseDown(const VECTOR3& point)
{
    if (!IsCreationMode() || currentForm)
        return true;
    auto line = std::make_shared<FormLine>();
    currentForm = line;
    const VECTOR2 at(point.v[0], point.v[1]);
    line->SetPoint(at, 0);
    line->SetPoint(at, 1);
    line->SetEndPointPlaced(true);
    line->SetInterval(line->GetInterval());
    prv_AddToDrill(line);
    EndCreationMode();
    prv_PushPasteStep(line);
    // The press counts as a press on the new line's end point: the drag that follows moves it.
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    if (DrillSet* drillSet = sets->GetDrillSetAt(-1))
    {
        // The hit names the line as the set's last form, so it must follow prv_AddToDrill.
        const int names[3] = {zeq::pick_name::kForm, drillSet->GetNumberOfForms() - 1, FormLine::kPickEnd};
        sets->ProcessMouseHits(3, names);
    }
    return true;
}
