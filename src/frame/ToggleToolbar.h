// The toggle toolbar below the main toolbar (pane "tbt"): tool mode, selection kind, view and the
// display toggles.
#pragma once

#include <wx/panel.h>

class ToggleToolbar : public wxPanel
{
public:
    explicit ToggleToolbar(wxWindow* parent);
    // Re-reads every display toggle from the settings in force.
    void UpdateFromSettings();
    void SetModeToggle(int mode);
    void SetViewToggle(int view);
    void SetSelectionToggle(int kind);
    // Shows the display toggle of that id down (on) or up.
    void SetToggle(int id, bool on);
};
