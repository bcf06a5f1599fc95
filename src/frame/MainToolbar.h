// The main toolbar across the top of the main window (pane "tb"): file, undo and tool buttons.
#pragma once

#include <wx/panel.h>

class MainToolbar : public wxPanel
{
public:
    explicit MainToolbar(wxWindow* parent);
    void UpdateUndoRedoButtons();
    void HighlightTool(int toolId, bool on);
};
