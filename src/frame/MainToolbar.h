// The main toolbar across the top of the main window (pane "tb"): a row of picture buttons for
// saving, opening, undo, redo and every tool, each carrying the id of the menu command that does
// the same, over a tiled background strip. It shows the open tool by giving its button the
// "_click" picture and enables Undo and Redo from the history in force.
#pragma once

#include <map>

#include <wx/bitmap.h>
#include <wx/panel.h>

#include "frame/ToolbarArt.h"

class wxBitmapButton;
class wxBoxSizer;

class MainToolbar : public wxPanel
{
public:
    static constexpr int kId = 910;

    struct ToolButtonEntry
    {
        wxBitmapButton* button = nullptr;
        ToolbarArt::ButtonImages images;
    };

    explicit MainToolbar(wxWindow* parent);
    ~MainToolbar() override;

    // One button of id with its tooltip and pictures from baseName; style -1 means no border.
    void AddToolButton(int id, const wxString& tooltip, const wxString& baseName, int style = -1);
    // The divider picture between two groups; nothing when it does not load.
    void AddDivider();
    // The button of that tool shows its "_click" picture (on) or its "_off" picture; a warning
    // for an id without a button.
    void HighlightTool(int id, bool on);
    // Undo (5007) and Redo (5008) follow the active tool's own history when it keeps one, else
    // the drill's.
    void UpdateUndoRedoButtons();

    // The entry of the button with that id; null when there is none.
    const ToolButtonEntry* FindButton(int id) const;
    // The id of the button that stands for the tool: the tool's own id, or the command that opens
    // it where the two differ; 0 for a tool that has no button (the welcome, print-mode and paths
    // tools, say).
    int ButtonOfTool(int toolId) const;
    int GetButtonCount() const { return int(buttonMap.size()); }

private:
    void OnPaint(wxPaintEvent& event);

    wxBoxSizer* sizer = nullptr;
    wxBitmap background;
    std::map<int, ToolButtonEntry> buttonMap;
};
