// The about box: the product's name and maker, the running version, the web-site address and the
// open-source libraries the program is built on, in skinned labels over a picture that is
// stretched to fill the whole client area at every paint.
#pragma once

#include <wx/bitmap.h>
#include <wx/dialog.h>

#include "widgets/SkinBackground.h"

class myPropertiesButton;
class myStaticText;

class DialogAbout : public wxDialog, public SkinBackground
{
public:
    static constexpr const char* kPicturePath = "bitmaps/Interface/AboutBG.gif";
    static constexpr const char* kWebSite = "www.tremolan.example";

    DialogAbout(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                long style);
    ~DialogAbout() override;

    // The picture scaled to the client size, drawn at the origin; nothing without a picture.
    bool DrawSkinBackground(wxDC& dc) override;

private:
    void OnPaint(wxPaintEvent& event);
    void OnClose(wxCommandEvent& event);

    wxBitmap background;
    myStaticText* nameLabel = nullptr;
    myStaticText* makerLabel = nullptr;
    myStaticText* versionLabel = nullptr;
    myStaticText* visitLabel = nullptr;
    myStaticText* webSiteLabel = nullptr;
    myPropertiesButton* closeButton = nullptr;
};
