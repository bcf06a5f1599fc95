/*
 * Drags and resizes performer labels at the current set and subset. A drag starts with
 * SetHeldPerformer, goes through repeated OnMouseMotion calls and ends in OnMouseUp, which lets
 * the performer go. Each motion measures from the performer list's lastDragPoint and then moves
 * that point on, so the two must stay in step. ChangeLabelLength works on the selection instead
 * and needs no held performer.
 */
#include "tools/performers/ToolPerformerLabel.h"

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/VECTOR2.h"
#include "foundation/WindowServices.h"
#include "platform/GlCalls.h"
#include "tools/performers/ToolPLPanel.h"
#include "tools/performers/ToolPerformerEditor.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UAPerformerLabel.h"
#include "undo/UndoSingleton.h"

ToolPerformerLabel::ToolPerformerLabel() : Tool(false) {}

ToolPerformerLabel::~ToolPerformerLabel()
{
    heldPerformer.reset();
}

ToolPanel* ToolPerformerLabel::CreateToolPanel(wxWindow* parent)
{
    auto* created = AdoptPanel(new ToolPLPanel(parent), this);
    created->UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
    return created;
}

void ToolPerformerLabel::Draw(int glRenderMode)
{
    if (glRenderMode == GlCalls::kRenderMode && heldPerformer)
        ToolPerformerEditor::DrawDiamondAt(*heldPerformer);
}

void ToolPerformerLabel::SetHeldPerformer(std::shared_ptr<Performer> performer)
{
    heldPerformer = std::move(performer);
    Tool::UpdateToolDisplay();
}

void ToolPerformerLabel::OnMouseUp(const VECTOR3&)
{
    heldPerformer.reset();
}

void ToolPerformerLabel::OnMouseMotion(const VECTOR3& point)
{
    if (!heldPerformer)
        return;
    PerformerListSingleton* performers = PerformerListSingleton::Instance();
    PerformerGroup moving;
    if (PerformerGroup* selection = performers->GetSelection(false))
        moving = *selection;
    // Membership goes by name. The narrowing to the held performer happens in the local group, not
    // in the selection.
    if (!moving.HasMember(heldPerformer->GetName()))
    {
        moving.Clear();
        moving.AddMember(heldPerformer);
    }
    int subset = 0;
    const int set = DrillSetListSingleton::Instance()->GetCurrentSet(&subset);
    // Scales the pointer's travel by 100 and flips both axes: from (2.00, 1.00) to (2.03, 0.98)
    // the change is (-3, 2).
    const VECTOR2 change(-100.0f * (point.v[0] - performers->lastDragPoint.v[0]),
                         -100.0f * (point.v[1] - performers->lastDragPoint.v[1]));
    for (int i = 0; i < moving.GetSize(); ++i)
    {
        std::shared_ptr<Performer> performer = moving.GetPerformerAt(i);
        if (!performer)
            continue;
        const VECTOR2 old = performer->GetLabelOffset(set, subset);
        // Length and direction are stored apart, so the moved offset is split again below: (0, 5)
        // changed by (-3, -1) gives (-3, 4), stored as length 5 and direction (-0.6, 0.8).
        VECTOR2 offset(old.v[0] + change.v[0], old.v[1] + change.v[1]);
        // Within a hundredth of a unit of the performer the label sits on it.
        const float length = offset.Length() < 1e-3f ? 0.0f : offset.Length();
        // A zero offset cannot be normalised, so a label of length 0 gets this unit direction.
        VECTOR2 direction(1.0f, 0.0f);
        if (length > 0.0f)
        {
            direction = offset;
            direction.Normalize();
        }
        performer->SetLabelLength(length, set, subset);
        performer->SetLabelDirection(direction, set, subset);
    }
    // Moved on only after the loop, once for all labels. Left where it was, the next motion would
    // add the distance already covered a second time.
    performers->lastDragPoint = point;
    UndoSingleton::Instance()->MarkChanged();
}

void ToolPerformerLabel::ChangeLabelLength(float delta, bool toZero)
{
    PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(false);
    if (!selection || selection->IsEmpty())
        return;
    int subset = 0;
    const int set = DrillSetListSingleton::Instance()->GetCurrentSet(&subset);
    auto* actions = new UAMultipleUndos();
    const float step = delta * 100.0f;
    for (int i = 0; i < selection->GetSize(); ++i)
    {
        std::shared_ptr<Performer> performer = selection->GetPerformerAt(i);
        if (!performer)
            continue;
        // With delta -0.5 the step is -50, so a length of 80 becomes 30 and one of 30 stops at 0.
        // With toZero the delta plays no part.
        float length = 0.0f;
        if (!toZero)
            length = std::max(0.0f, performer->GetLabelLength(set, subset) + step);
        // Made before the length is set, while the performer still holds the old one.
        actions->Add(new UAPerformerLabel(performer, set, subset));
        performer->SetLabelLength(length, set, subset);
    }
    UndoSingleton::Instance()->AddUndo(actions);
    RepaintPage();
}

void ToolPerformerLabel::RepaintPage()
{
    // Looked up each time: the page view may be made or closed while the tool is open.
    GetWindowServices().RepaintPrintPage();
}
