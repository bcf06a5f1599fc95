/*
 * Draws a block as a rectangle in one drag, once StartNewForm has armed the tool with an empty
 * block. The press stacks all outline nodes on one snapped point and puts the block in the drill,
 * motion pulls the corners apart and refills the dots, and the release ends the creation. The
 * outline's node count tells the stages apart: zero means armed but not placed.
 */
#include "tools/forms/ToolFormBlock.h"

#include "drill/DrillSetListSingleton.h"
#include "forms/FormBlock.h"
#include "foundation/Bezier.h"
#include "foundation/KeyHintRegistry.h"
#include "foundation/WindowServices.h"
#include "tools/forms/ToolFBPanel.h"

namespace toolformblock
{
constexpr int kStraight = 2;

FormBlock* AsBlock(const std::shared_ptr<Form>& form)
{
    return dynamic_cast<FormBlock*>(form.get());
}
} // namespace toolformblock

ToolFormBlock::ToolFormBlock() : ToolForm(false, Form::kKindBlock, "Block Form")
{
    if (KeyHintRegistry* hints = KeyHintRegistry::Instance())
        hints->SetToolContext("Block Form");
}

ToolFormBlock::~ToolFormBlock()
{
    SetCurrentForm(nullptr);
}

ToolPanel* ToolFormBlock::CreateToolPanel(wxWindow* parent)
{
    panel = new ToolFBPanel(parent, this);
    return panel;
}

void ToolFormBlock::StartNewForm()
{
    FormBlock* drawing = toolformblock::AsBlock(currentForm);
    // An armed block without nodes was never added to the drill, so only a placed one needs
    // removing. This has to precede BeginCreationMode, which clears the notes the removal depends
    // on.
    if (IsCreationMode() && drawing != nullptr && drawing->GetOutline()->GetNodeCount() > 0)
        prv_RemoveHalfMadeForm();
    auto block = std::make_shared<FormBlock>(3.0f);
    currentForm = block;
    block->Select(false);
    BeginCreationMode();
    if (KeyHintRegistry* hints = KeyHintRegistry::Instance())
        hints->SetToolContext("Block Form");
}

bool ToolFormBlock::LeftMouseDown(const VECTOR3& point)
{
    FormBlock* block = toolformblock::AsBlock(currentForm);
    // Only an armed block, whose outline is still empty, is placed.
    if (!IsCreationMode() || block == nullptr || block->GetOutline()->GetNodeCount() > 0)
        return true;
    const VECTOR3 snapped = Form::SnapPoint(point);
    // All five nodes start on the press. OnMouseMotion moves nodes 1 to 3, so 0 and 4 stay
    // together there and keep the outline closed.
    for (int i = 0; i < kRectangleNodes; ++i)
        block->AddOutlineNode(snapped);
    prv_AddToDrill(currentForm);
    prv_PushPasteStep(currentForm);
    block->GetOutline()->SetAllSegmentTypes(toolformblock::kStraight);
    return true;
}

void ToolFormBlock::OnMouseMotion(const VECTOR3& point)
{
    FormBlock* block = toolformblock::AsBlock(currentForm);
    if (block == nullptr)
        return;
    Bezier& outline = *block->GetOutline();
    if (outline.GetNodeCount() < kRectangleNodes)
        return;
    const VECTOR3 s = Form::SnapPoint(point);
    // Node 0 is the fixed corner. With it at (0, 0) and the pointer snapped to (8, 4), node 2 goes
    // to (8, 4), node 1 to (0, 4) and node 3 to (8, 0).
    const VECTOR3 corner = *outline.GetNodePosition(0);
    outline.MoveNode(s.v[0], s.v[1], 2, true);
    outline.MoveNode(corner.v[0], s.v[1], 1, true);
    outline.MoveNode(s.v[0], corner.v[1], 3, true);
    // Done once after all three moves and before FindDots, so the grid is filled from the complete
    // rectangle.
    outline.RecalculatePath();
    block->FindDots();
    block->UpdateWidgets(true);
    DrillSetListSingleton::Instance()->UpdateFormWidgets(true);
}

void ToolFormBlock::OnMouseUp(const VECTOR3&)
{
    FormBlock* block = toolformblock::AsBlock(currentForm);
    // A release outside a creation changes nothing, so a finished block is not processed again.
    if (!IsCreationMode() || block == nullptr)
        return;
    EndCreationMode();
    block->GetOutline()->SetAllSegmentTypes(toolformblock::kStraight);
    block->FindDots();
    block->ShowAsSelected();
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}
