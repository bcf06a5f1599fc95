// The information panel at the left of the main window (pane "Information"): the readouts of the
// current set, count, time, positions, step size and selection.
#pragma once

#include <wx/panel.h>

class InfoPanel : public wxPanel
{
public:
    explicit InfoPanel(wxWindow* parent);
};
