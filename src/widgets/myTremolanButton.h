// The wizard's large 32 x 32 button: draws its hover image while the mouse is over it, else its
// normal image while enabled, else its disabled image; images are not stretched.
#pragma once

#include "widgets/wxSkinButton.h"

class myTremolanButton : public wxSkinButton
{
public:
    myTremolanButton(wxWindow* parent, wxWindowID id, const wxString& label = wxEmptyString,
                     const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = 0, const wxString& name = "wxSkinButton");

    bool IsHover() const { return hover; }

protected:
    void Draw(wxDC& dc) override;

private:
    void OnMouseEnter(wxMouseEvent& event);
    void OnMouseLeave(wxMouseEvent& event);

    bool hover = false;

    wxDECLARE_EVENT_TABLE();
};
