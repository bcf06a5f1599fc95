/*
 * Lays the about texts in one column and paints the picture behind them. The constructor loads the
 * picture once and keeps it for the dialog's life; each paint event reaches OnPaint, which has
 * DrawSkinBackground stretch the picture over the client area and fills with the plain background
 * colour when that returns false. Close ends the modal loop with wxID_OK.
 */
#include "frame/DialogAbout.h"

#include <wx/dcclient.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "widgets/CloseOnEscape.h"
#include "foundation/FileFormatVersion.h"
#include "platform/Log.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myStaticText.h"

DialogAbout::DialogAbout(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                         const wxSize& size, long style)
    : wxDialog(parent, id, title, position, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    // With this style the toolkit does not erase the background first, so OnPaint has to cover the
    // whole client area itself, with or without a picture.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    // Relative to the working directory, which is the executable's folder.
    if (wxFileExists(kPicturePath))
        background.LoadFile(kPicturePath, wxBITMAP_TYPE_GIF);
    else
        ZLOG_ERROR("DialogAbout::DialogAbout", "the picture %s is missing", kPicturePath);
    // The labels take the dialog's text colour: light on the picture's dark field.
    if (background.IsOk())
        SetForegroundColour(*wxWHITE);

    auto* column = new wxBoxSizer(wxVERTICAL);
    auto label = [this](const wxString& text) { return new myStaticText(this, wxID_ANY, text); };
    nameLabel = label(_("Tremolan"));
    column->Add(nameLabel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 2);
    makerLabel = label(_("Presented by Orlo Software"));
    column->Add(makerLabel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 2);
    // This spacer and the one after the version share the spare height equally: 100 spare pixels
    // put 50 above the version and 50 below it.
    column->Add(0, 0, 1, wxALL | wxEXPAND, 2);
    versionLabel = label(wxString("Version ") + zeq::version::kProgramVersion);
    column->Add(versionLabel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 2);
    column->Add(0, 0, 1, wxALL | wxEXPAND, 2);
    visitLabel = label(_("Visit us online at:"));
    column->Add(visitLabel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 2);
    webSiteLabel = label(kWebSite);
    column->Add(webSiteLabel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 2);
    column->Add(label(_("Tremolan uses the following open source libraries:")), 0, wxALL | wxALIGN_LEFT, 2);
    column->Add(label(_("wxWidgets, Cal3D, Boost, RapidJSON, libcurl, SDL2, libsndfile and Cairo")), 0,
                wxALL | wxALIGN_LEFT, 2);
    closeButton = new myPropertiesButton(this, wxID_ANY, _("Close"));
    column->Add(closeButton, 0, wxALL | wxALIGN_LEFT, 2);

    SetSizer(column);
    Layout();
    Centre(wxBOTH);

    Bind(wxEVT_PAINT, &DialogAbout::OnPaint, this);
    closeButton->Bind(wxEVT_BUTTON, &DialogAbout::OnClose, this);
    CloseOnEscape(*this);
}

DialogAbout::~DialogAbout()
{
    // Unbind finds a handler by the same event, method and object that Bind was given, so the two
    // lists must be kept alike.
    Unbind(wxEVT_PAINT, &DialogAbout::OnPaint, this);
    closeButton->Unbind(wxEVT_BUTTON, &DialogAbout::OnClose, this);
}

bool DialogAbout::DrawSkinBackground(wxDC& dc)
{
    if (!background.IsOk())
        return false;
    const wxSize client = GetClientSize();
    // An image cannot be scaled to a zero width or height, which a window may have before it is
    // laid out.
    if (client.x <= 0 || client.y <= 0)
        return false;
    // Stretched in each direction on its own; converted afresh at every paint.
    const wxImage scaled = background.ConvertToImage().Scale(client.x, client.y, wxIMAGE_QUALITY_NORMAL);
    dc.DrawBitmap(wxBitmap(scaled), 0, 0, false);
    return true;
}

void DialogAbout::OnPaint(wxPaintEvent&)
{
    // A paint handler must create its wxPaintDC even when little is drawn; on Windows the area
    // otherwise stays invalid and paint events keep coming.
    wxPaintDC dc(this);
    if (!DrawSkinBackground(dc))
    {
        dc.SetBackground(wxBrush(GetBackgroundColour()));
        dc.Clear();
    }
}

void DialogAbout::OnClose(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
