/*
 * Supplies what the wizard's pages share: text colour, background picture, navigation row and
 * keyboard defaults. The constructor prepares the colour and, on request, the instruction label; a
 * derived page then builds its content and calls AddNavigationRow, which creates the buttons. The
 * paint handler and the skinned child controls both draw the picture through DrawBackground, so
 * the two match.
 */
#include "frame/wizard/myWizardPageSimple.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>

#include "foundation/InterfaceBitmaps.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"
#include "frame/wizard/Wizard.h"

wxBEGIN_EVENT_TABLE(myWizardPageSimple, wxWizardPageSimple)
    EVT_PAINT(myWizardPageSimple::OnPaint)
wxEND_EVENT_TABLE()

myWizardPageSimple::myWizardPageSimple(wxWindow* parent, wxWizardPage* prev, wxWizardPage* next,
                                       const wxBitmap& bitmap, bool withInstructions)
    : wxWizardPageSimple(dynamic_cast<wxWizard*>(parent), prev, next, bitmap)
{
    // The labels and buttons made on the page take this colour from it.
    SetForegroundColour(kTextColour);
    // instructionText then stays null, which AddNavigationRow tests for.
    if (!withInstructions)
        return;
    // The text is a placeholder that a page replaces with its own instructions.
    instructionText = new myStaticText(this, wxID_ANY, "Put \nMultiLine \nInstructions \nHere", wxDefaultPosition,
                                       wxSize(275, 60), wxTRANSPARENT_WINDOW, "staticText");
    wxFont font = GetFont();
    font.SetPointSize(8);
    instructionText->SetFont(font);
}

myWizardPageSimple::~myWizardPageSimple() = default;

void myWizardPageSimple::AddNavigationRow(wxSizer* pageSizer)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* strip = new wxBoxSizer(wxHORIZONTAL);
    if (instructionText)
        row->Add(instructionText, 0, wxALL, 5);
    backButton = new myPropertiesButtonHalf(this, kBackId, _("< Back"), wxDefaultPosition, 0, "wxSkinButton");
    nextButton = new myPropertiesButtonHalf(this, kNextId, _("Next >"), wxDefaultPosition, 0, "wxSkinButton");
    cancelButton = new myPropertiesButtonHalf(this, kCancelId, _("Cancel"), wxDefaultPosition, 0, "wxSkinButton");
    // Gives Next the selected look, in step with GetDefaultButton.
    nextButton->SetSelected(true);
    strip->Add(backButton, 0, wxTOP | wxBOTTOM, 5);
    strip->Add(nextButton, 0, wxTOP | wxBOTTOM, 5);
    strip->Add(cancelButton, 0, wxTOP | wxBOTTOM, 5);
    // The stretching spacer pushes the button strip to the bottom of the column, beside the taller
    // instruction text.
    column->Add(0, 0, 1, wxEXPAND | wxALL, 5);
    column->Add(strip, 0, wxALIGN_RIGHT | wxALL, 5);
    row->Add(column, 1, wxEXPAND | wxALL, 5);
    pageSizer->Add(row, 0, wxEXPAND | wxALL, 10);
}

// Null until AddNavigationRow has run.
wxSkinButton* myWizardPageSimple::GetDefaultButton() const
{
    return nextButton;
}

namespace
{
// The first window inside the holder that the Tab key stops at, in the holder's Tab order.
wxWindow* FirstTabStop(const wxWindow& holder)
{
    // Searches depth first, so a control inside a panel is found before the panel itself is
    // considered.
    for (wxWindow* child : holder.GetChildren())
    {
        // A hidden or disabled child is passed over together with everything inside it.
        if (child == nullptr || child->IsTopLevel() || !child->IsShown() || !child->IsEnabled())
            continue;
        if (wxWindow* inner = FirstTabStop(*child))
            return inner;
        if (child->CanAcceptFocusFromKeyboard())
            return child;
    }
    return nullptr;
}
} // namespace

wxWindow* myWizardPageSimple::GetFirstFocus() const
{
    return FirstTabStop(*this);
}

// The picture belongs to the shared bitmaps object, so it is fitted to this page's current size
// before each drawing.
void myWizardPageSimple::DrawBackground(wxDC& dc)
{
    const wxSize client = GetClientSize();
    InterfaceBitmaps& bitmaps = InterfaceBitmaps::Instance();
    bitmaps.ScaleWizardBackground(client.x, client.y);
    if (bitmaps.wizardBackground.IsOk())
        dc.DrawBitmap(bitmaps.wizardBackground, 0, 0, false);
}

// The result tells the caller whether there was a picture to draw.
bool myWizardPageSimple::DrawSkinBackground(wxDC& dc)
{
    DrawBackground(dc);
    return InterfaceBitmaps::Instance().wizardBackground.IsOk();
}

void myWizardPageSimple::OnPaint(wxPaintEvent&)
{
    // The paint DC has to be created even when no picture is drawn, as it marks the area as
    // repainted.
    wxPaintDC dc(this);
    DrawBackground(dc);
}

NewDrillWizardSelections* myWizardPageSimple::GetWizardSelections() const
{
    auto* wizard = dynamic_cast<Wizard*>(GetParent());
    return wizard ? wizard->GetSelections() : nullptr;
}
