// The toggle toolbar below the main toolbar (pane "tbt"): two-state picture buttons for the view
// (print layout, 3-D, 2-D), the tool mode (paths, forms, performers), the selection shape and 17
// display switches, over a tiled background strip, with two empty context-hint texts at its right
// end. It keeps no state: each toggle mirrors state held elsewhere and the main window's handlers
// write it back after every change.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

class wxBoxSizer;

class ToggleToolbar : public wxPanel
{
public:
    explicit ToggleToolbar(wxWindow* parent);
    ~ToggleToolbar() override;

    // One toggle of id with its tooltip, pictures from "bitmaps/Toggles/" + name, and size; style
    // -1 means no border. It starts off.
    void AddToggleButton(int id, const wxString& tooltip, const wxString& name, const wxSize& size,
                         int style = -1);
    // Radio groups: the group's three toggles off, then the given one on.
    void SetViewToggle(int id);
    void SetModeToggle(int id);
    void SetSelectionToggle(int id);
    // One toggle on or off; an id without a toggle here is ignored.
    void SetToggle(int id, bool on);
    // Re-reads the 17 display toggles from the settings of the view now shown.
    void UpdateFromSettings();
    // The toggle's value; false for an id without a toggle.
    bool GetToggle(int id) const;

private:
    void SetRadioGroup(const int (&group)[3], int id);
    void MoveFocusOffIfHeld(wxWindow* button);
    void OnPaint(wxPaintEvent& event);

    wxBoxSizer* sizer = nullptr;
    wxBitmap background;
};
