// The main window's centre pane holding the field view and the print-layout page. Only what other
// parts already call is declared so far.
#pragma once

#include <wx/panel.h>

class PanelMain : public wxPanel
{
public:
    explicit PanelMain(wxWindow* parent);
    // 700 print layout, 701 3-D view, 702 2-D view, 99 while a video is rendered.
    int GetViewMode() const;
    // Redraws the view that is shown.
    void UpdateView();
};
