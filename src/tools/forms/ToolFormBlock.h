// The block tool (813): "Create New Form" (or the block command) arms the tool with a new block;
// the press places it, the drag draws it as the rectangle from the press to the pointer and fills
// it with its grid of dots, and the release ends the creation. Its panel edits the current block's
// intervals, alignment, window, starting corner, line pattern and outline segments.
#pragma once

#include "tools/forms/ToolForm.h"

class ToolFormBlock : public ToolForm
{
public:
    static constexpr int kToolId = 813;
    // The outline a press gives the block: four corners and a closing node.
    static constexpr int kRectangleNodes = 5;

    // Opens idle: neither creating nor holding a form.
    ToolFormBlock();
    ~ToolFormBlock() override;
    ToolPanel* CreateToolPanel(wxWindow* parent) override;
    // Arms the tool: a new block, selected and in no set, becomes the current form and creation
    // mode starts. A block left half-drawn is taken out of the drill first.
    void StartNewForm() override;
    // Places the armed block at the press; true in every case. A press on a block already placed
    // adds nothing.
    bool LeftMouseDown(const VECTOR3& point) override;
    // Drags the rectangle's far corner to the snapped point and fills the grid again.
    void OnMouseMotion(const VECTOR3& point) override;
    // Ends the drawing: the block stays current and is shown finished.
    void OnMouseUp(const VECTOR3& point) override;
};
