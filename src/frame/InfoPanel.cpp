#include "frame/InfoPanel.h"

#include <wx/dcbuffer.h>
#include <wx/sizer.h>

#include "drill/DrillSetListSingleton.h"
#include "widgets/myStaticText.h"

InfoPanel::InfoPanel(wxWindow* parent) : ToolPanel(parent, false, false)
{
    {
        wxLogNull quiet;
        timePanelBackground.LoadFile("bitmaps/Interface/TimePanelBKG.bmp", wxBITMAP_TYPE_BMP);
    }
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    const wxString tenSpaces(' ', 10);
    // The readouts take the panel's text colour: light, so that they read on the dark strip.
    SetForegroundColour(kReadoutColour);

    readouts[0] = new myStaticText(this, wxID_ANY, _("Horz Position") + tenSpaces, wxDefaultPosition,
                                   wxDefaultSize, wxST_NO_AUTORESIZE);
    readouts[1] = new myStaticText(this, wxID_ANY, _("Vert Position") + tenSpaces, wxDefaultPosition,
                                   wxDefaultSize, wxST_NO_AUTORESIZE);
    auto* positions = new wxBoxSizer(wxVERTICAL);
    positions->Add(readouts[0], 0, wxEXPAND);
    positions->Add(readouts[1], 0, wxEXPAND);

    readouts[2] = new myStaticText(this, wxID_ANY, _("# Selected: "));
    readouts[3] = new myStaticText(this, wxID_ANY, _("Largest Pace: "));
    readouts[4] = new myStaticText(this, wxID_ANY, _("Angle: 0"), wxDefaultPosition, wxDefaultSize,
                                   wxALIGN_RIGHT, "rotateAndExpandTxt");

    const auto whiteAndBold = [](myStaticText* readout)
    {
        readout->SetForegroundColour(wxColour(255, 255, 255));
        wxFont font = readout->GetFont();
        font.SetWeight(wxFONTWEIGHT_BOLD);
        readout->SetFont(font);
    };
    readouts[5] = new myStaticText(this, wxID_ANY, "00:00:00     " + _("Tempo:") + "0", wxPoint(9, 77),
                                   wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL, "tempoTxt");
    whiteAndBold(readouts[5]);
    readouts[6] = new myStaticText(this, wxID_ANY, _("Set:") + " 1           " + _("Count:") + " 0",
                                   wxPoint(9, 92), wxSize(100, 32), wxALIGN_CENTRE_HORIZONTAL, "setTxt");
    whiteAndBold(readouts[6]);

    mainSizer->Add(readouts[2], 0, wxALL, 1);
    mainSizer->Add(readouts[3], 0, wxBOTTOM, 1);
    // The position lines are as wide as the panel's column: they keep their width while the
    // texts change, and a long position still fits.
    mainSizer->Add(positions, 0, wxEXPAND);
    mainSizer->Add(readouts[4], 0, wxALL, 1);
    LayoutSections();
    sets->GetStatusTexts().SetObserver(this);
}

void InfoPanel::OnStatusTextChanged(SetListStatusTexts::Kind kind, const wxString& text)
{
    // The readout of each kind of text.
    static constexpr int kReadoutOf[SetListStatusTexts::kKinds] = {6, 5, 4, 2, 0, 1, 3};
    myStaticText* readout = readouts[kReadoutOf[kind]];
    if (readout == nullptr)
        return;
    readout->SetLabel(text);
    // The position lines share the panel's background: it is drawn again behind them.
    if (kind == SetListStatusTexts::kFieldPositionY)
        Refresh(false);
}

InfoPanel::~InfoPanel()
{
    // The set list outlives a panel that a new main window replaces: it must not write into
    // readouts that are gone. Each text shown in one of this panel's readouts is detached, whichever
    // of its texts another window has taken over since.
    DrillSetListSingleton* sets = DrillSetListSingleton::ExistingInstance();
    if (sets == nullptr)
        return;
    SetListStatusTexts& texts = sets->GetStatusTexts();
    if (texts.GetObserver() == this)
        texts.SetObserver(nullptr);
}

myStaticText* InfoPanel::GetReadout(int index) const
{
    return index >= 0 && index < kReadoutCount ? readouts[index] : nullptr;
}

void InfoPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    DrawBackground(dc);
}

void InfoPanel::DrawBackground(wxDC& dc)
{
    ToolPanel::DrawBackground(dc);
    // The readouts draw the panel's background under their text: the time box is part of it.
    if (timePanelBackground.IsOk())
        dc.DrawBitmap(timePanelBackground, 5, 75, false);
}
