/*
 * Passes the print page's mouse actions to whichever of the text-box, arrow and performer-label
 * tools is current in the tool registry. Picking a label, arrow node or text box switches to the
 * matching tool first; starting, dragging and releasing only address the tool that is already
 * current. The class holds no state, so each call looks the tool up again, and the boolean answers
 * tell the page whether a tool took the action.
 */
#include "tools/print/RegistryPrintPageTools.h"

#include "tools/ToolSingleton.h"
#include "tools/performers/ToolPerformerLabel.h"
#include "tools/print/ToolPrintArrow.h"
#include "tools/print/ToolPrintTxtCtrl.h"

namespace
{
// The current tool as T when its id is id.
template <class T>
T* CurrentToolAs(ToolSingleton& tools, int id)
{
    // The id is compared before the cast, and the cast still gives null if the tool held under
    // that id is of another type.
    if (tools.GetCurrentToolId() != id)
        return nullptr;
    return dynamic_cast<T*>(tools.GetCurrentTool());
}

// Switches to the tool of that id and answers it, or null when the switch did not land there.
template <class T>
T* SwitchTo(ToolSingleton& tools, int id)
{
    // A successful SetTool is not enough: the current tool is checked again, so callers get null
    // unless it has the wanted id and type.
    if (!tools.SetTool(id))
        return nullptr;
    return CurrentToolAs<T>(tools, id);
}
ToolSingleton& Registry()
{
    return *ToolSingleton::Instance();
}
} // namespace

bool RegistryPrintPageTools::DropTextSelection()
{
    ToolSingleton& tools = Registry();
    auto* textTool = CurrentToolAs<ToolPrintTxtCtrl>(tools, ToolPrintTxtCtrl::kToolId);
    if (textTool == nullptr || !textTool->HasSelection())
        return false;
    // A null box clears the selection; the handle number then goes along as 0.
    textTool->SetCurrentSelection(nullptr, 0);
    return true;
}

bool RegistryPrintPageTools::StartOnPage(const wxPoint& position, const VECTOR3& point)
{
    ToolSingleton& tools = Registry();
    // Beginning a text box does not end the call: the answer stays false, and only a started arrow
    // gives true.
    if (auto* textTool = CurrentToolAs<ToolPrintTxtCtrl>(tools, ToolPrintTxtCtrl::kToolId))
        if (textTool->IsArmed())
            textTool->BeginNewTextCtrl(position, point);
    if (auto* arrowTool = CurrentToolAs<ToolPrintArrow>(tools, ToolPrintArrow::kToolId))
        if (arrowTool->IsArmed())
        {
            arrowTool->BeginNewArrow(position, point);
            return true;
        }
    return false;
}

void RegistryPrintPageTools::HoldPerformerLabel(const std::shared_ptr<Performer>& performer)
{
    ToolSingleton& tools = Registry();
    // When the switch fails the performer is not held, and later drags find no label to move.
    if (auto* labelTool = SwitchTo<ToolPerformerLabel>(tools, ToolPerformerLabel::kToolId))
        labelTool->SetHeldPerformer(performer);
}

bool RegistryPrintPageTools::SelectArrowNode(const std::shared_ptr<Bezier>& arrow, int node)
{
    ToolSingleton& tools = Registry();
    auto* arrowTool = SwitchTo<ToolPrintArrow>(tools, ToolPrintArrow::kToolId);
    if (arrowTool == nullptr)
        return false;
    arrowTool->SelectArrowNode(arrow, node);
    return true;
}

void RegistryPrintPageTools::SelectTextBox(const std::function<DrillTextCtrlObj*()>& findBox, int handle)
{
    ToolSingleton& tools = Registry();
    if (auto* textTool = SwitchTo<ToolPrintTxtCtrl>(tools, ToolPrintTxtCtrl::kToolId))
        if (DrillTextCtrlObj* box = findBox())
            textTool->SetCurrentSelection(box, handle);
}

bool RegistryPrintPageTools::DragOnPage(const VECTOR3& point)
{
    ToolSingleton& tools = Registry();
    // At most one tool is chosen, and only while it has something to drag. A current label tool
    // holding no performer gives false, and the other tools are not tried.
    Tool* forward = nullptr;
    if (auto* labelTool = CurrentToolAs<ToolPerformerLabel>(tools, ToolPerformerLabel::kToolId))
        forward = labelTool->HasPerformer() ? labelTool : nullptr;
    else if (auto* textTool = CurrentToolAs<ToolPrintTxtCtrl>(tools, ToolPrintTxtCtrl::kToolId))
        forward = textTool->IsDragging() ? textTool : nullptr;
    else if (auto* arrowTool = CurrentToolAs<ToolPrintArrow>(tools, ToolPrintArrow::kToolId))
        forward = arrowTool->IsArmed() || arrowTool->IsDragging() ? arrowTool : nullptr;
    if (forward == nullptr)
        return false;
    forward->OnMouseMotion(point);
    return true;
}

bool RegistryPrintPageTools::TextSelectionHoldsPage()
{
    ToolSingleton& tools = Registry();
    auto* textTool = CurrentToolAs<ToolPrintTxtCtrl>(tools, ToolPrintTxtCtrl::kToolId);
    // False during a drag of the text box, even though a box is selected then.
    return textTool != nullptr && textTool->HasSelection() && !textTool->IsDragging();
}

void RegistryPrintPageTools::ReleaseOnPage(const wxPoint& position, const VECTOR3& point)
{
    ToolSingleton& tools = Registry();
    if (auto* labelTool = CurrentToolAs<ToolPerformerLabel>(tools, ToolPerformerLabel::kToolId))
        labelTool->OnMouseUp(VECTOR3(0.0f, 0.0f, 0.0f));
    else if (auto* textTool = CurrentToolAs<ToolPrintTxtCtrl>(tools, ToolPrintTxtCtrl::kToolId))
    {
        if (textTool->IsArmed() || textTool->IsDragging())
            textTool->OnMouseUp(position, point);
    }
    else if (auto* arrowTool = CurrentToolAs<ToolPrintArrow>(tools, ToolPrintArrow::kToolId))
    {
        if (arrowTool->IsArmed() || arrowTool->IsDragging())
            arrowTool->OnMouseUp(position, point);
    }
    // Runs after each release, even when no tool took it.
    tools.UpdateToolDisplay();
}
