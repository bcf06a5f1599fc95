// The information panel at the left of the main window (pane "Information"): seven readouts (the
// field position under the mouse, the selection count, the largest step, a rotate or expand drag,
// the time and tempo, the set and count). The panel creates and places them and hands each to
// the set list, which writes them from then on.
#pragma once

#include <wx/bitmap.h>
#include <wx/colour.h>

#include "widgets/ToolPanel.h"

class myStaticText;

class InfoPanel : public ToolPanel
{
public:
    explicit InfoPanel(wxWindow* parent);
    ~InfoPanel() override;

    void OnPaint(wxPaintEvent& event) override;
    // The tool-panel background with the box behind the time and set readouts.
    void DrawBackground(wxDC& dc) override;

    // The readouts in creation order (0 horizontal position ... 6 set and count).
    static constexpr int kReadoutCount = 7;
    // The colour of readouts 0 to 4; the time and the set readouts are white.
    static inline const wxColour kReadoutColour {220, 226, 232};
    myStaticText* GetReadout(int index) const;

private:
    wxBitmap timePanelBackground;
    myStaticText* readouts[kReadoutCount] = {};
};
