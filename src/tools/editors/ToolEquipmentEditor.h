// What the drum-set and flag editor tools share: while the editor is open the field view shows a
// model preview (view type 704, locked, orbiting) with two banner boards and the panel's preview
// figure; closing the editor unlocks the view type and brings the camera back as it was.
#pragma once

#include "tools/Tool.h"

class Gui;
class ToolEquipmentPanel;

class ToolEquipmentEditor : public Tool
{
public:
    // Unlocks the view type and restores the camera saved when the panel was made.
    ~ToolEquipmentEditor() override;

    // The boards, the preview room and the figure, in render mode only: the preview is never
    // picked.
    void Draw(int glRenderMode) override;

protected:
    ToolEquipmentEditor();

    // Makes the panel the tool's own, saves the camera and sets up the preview.
    ToolPanel* Adopt(ToolEquipmentPanel* panel);
    // The panel while it exists.
    ToolEquipmentPanel* EquipmentPanel() const;
    // Around the figure's drawing (the flag editor colours its materials).
    virtual void BeforeFigure() {}
    virtual void AfterFigure() {}

    Gui* _gui = nullptr;

private:
    bool _viewSaved = false;
};
