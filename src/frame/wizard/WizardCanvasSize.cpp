/*
 * Builds the canvas page and turns what its boxes hold into the choices record. A preset fills the
 * size and grid boxes and sets the field type; the two file buttons only put a path in a box.
 * Nothing reaches the record until the wizard is about to leave the page, when
 * OnWizardPageChanging reads the boxes. A canvas file that exists then wins over everything else;
 * otherwise the numbers have to parse and pass Refusal, or the page change is vetoed.
 */
#include "frame/wizard/WizardCanvasSize.h"

#include <cmath>

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filename.h>
#include <wx/fontenum.h>
#include <wx/image.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>

#include "drill/FieldGeometry.h"
#include "foundation/MiscFiles.h"
#include "widgets/ZeqTextCtrl.h"
#include "platform/PromptService.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "frame/wizard/NewDrillWizardSelections.h"
#include "frame/wizard/WizardPageFonts.h"

namespace wizardcanvassize_detail
{
// The texts stand in the order SetDimensionTexts takes them: width, depth, major width, major
// depth, minor width, minor depth. They are strings because they go straight into text boxes.
struct CanvasPreset
{
    const char* name;
    int code;
    const char* texts[6];
};

// Codes repeat, so a code does not identify a preset: 417 stands in the first and fifth entries
// and 419 in the last two. OnChoicePreset searches by name instead. The first entry has to agree
// with the values the constructor starts from.
const CanvasPreset kPresets[] = {
    {"Marching Band - College", 417, {"360", "160", "7.5", "7.5", "4", "4"}},
    {"MB - Perfect College", 420, {"360", "157.5", "7.5", "7.5", "4", "4"}},
    {"MB - High School", 418, {"360", "160", "7.5", "7.5", "4", "4"}},
    {"MB - Perfect High School", 421, {"360", "157.5", "7.5", "7.5", "4", "4"}},
    {"Drumcorps", 417, {"360", "160", "7.5", "7.5", "4", "4"}},
    {"Pro Football", 423, {"360", "160", "7.5", "7.5", "4", "4"}},
    {"Winterguard", 419, {"90", "60", "7.5", "7.5", "4", "4"}},
    {"Custom", 419, {"90", "60", "7.5", "7.5", "4", "4"}},
};

// The captions' normal 11-pixel font: Tahoma where the system has it, else the Swiss family.
wxFont CaptionFont()
{
    wxFontInfo info(wxSize(0, 11));
    info.Family(wxFONTFAMILY_SWISS);
    if (wxFontEnumerator::IsValidFacename("Tahoma"))
        info.FaceName("Tahoma");
    return wxFont(info);
}

myStaticText* Caption(wxWindow* parent, const wxString& text)
{
    auto* caption = new myStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxTRANSPARENT_WINDOW);
    caption->SetFont(CaptionFont());
    return caption;
}

// A one-line box of the given width, at least as high as the toolkit needs to show its text whole.
ZeqTextCtrl* Field(wxWindow* parent, const wxString& value, const wxSize& size)
{
    // The first size leaves the height to the toolkit, and only a box lower than asked is raised:
    // one that comes out 18 high for a wanted 20 becomes 20, while one of 24 keeps its 24.
    auto* field = new ZeqTextCtrl(parent, wxID_ANY, value, wxDefaultPosition, wxSize(size.x, -1), 0,
                                  wxDefaultValidator, "text");
    if (field->GetSize().y < size.y)
        field->SetInitialSize(size);
    return field;
}

// A row of a wide and a deep field with their captions.
wxSizer* PairRow(wxWindow* parent, ZeqTextCtrl* wide, ZeqTextCtrl* deep)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(wide, 0, wxALL, 5);
    row->Add(Caption(parent, _("Wide, by")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    row->Add(deep, 0, wxALL, 5);
    row->Add(Caption(parent, _("Deep")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return row;
}

// An empty box counts as no file, and so does a path that has since vanished or names a folder.
bool IsRegularFile(const wxString& path)
{
    return !path.empty() && wxFileName::FileExists(path);
}

// Why the field's values describe no usable canvas; empty when they do.
wxString Refusal(double sizeWide, double sizeDeep, double majorWide, double majorDeep, long minorWide, long minorDeep)
{
    const double max = FieldGeometry::kMaxFieldFeet;
    // The finite test is needed because NaN fails both comparisons and would pass as a good value.
    // The upper bound is inclusive: a side of exactly kMaxFieldFeet is accepted.
    auto bad = [max](double value) { return !std::isfinite(value) || value <= 0.0 || value > max; };
    if (bad(sizeWide) || bad(sizeDeep))
        return _("Size of Area in feet:") + " " + wxString::Format(_("each side must lie above 0 and at most %g feet."), max);
    if (bad(majorWide) || bad(majorDeep))
        return _("Major Grid Divisions:") + " " +
               wxString::Format(_("each distance must lie above 0 and at most %g feet."), max);
    // This range test has to precede the casts to int below: once both values lie between 1 and
    // kMaxGridLines, narrowing them from long loses nothing.
    if (minorWide < 1 || minorDeep < 1 || minorWide > FieldGeometry::kMaxGridLines ||
        minorDeep > FieldGeometry::kMaxGridLines)
        return _("Minor Grid Divisions:") + " " + _("each value must be a whole number of at least 1.");
    // Sides and distances are finite and positive by now, so GridFits is never handed a zero or
    // negative spacing. It catches values that pass one by one but make too dense a grid together.
    if (!FieldGeometry::GridFits(sizeWide * 0.05, majorWide, static_cast<int>(minorWide)) ||
        !FieldGeometry::GridFits(sizeDeep * 0.05, majorDeep, static_cast<int>(minorDeep)))
        return _("Minor Grid Divisions:") + " " +
               wxString::Format(_("the grid would have more than %d lines."), FieldGeometry::kMaxGridLines);
    return wxString();
}
} // namespace wizardcanvassize_detail

wxBEGIN_EVENT_TABLE(WizardCanvasSize, myWizardPageSimple)
    EVT_WIZARD_PAGE_CHANGING(wxID_ANY, WizardCanvasSize::OnWizardPageChanging)
    EVT_CHOICE(wxID_ANY, WizardCanvasSize::OnChoicePreset)
    EVT_BUTTON(WizardCanvasSize::kLoadId, WizardCanvasSize::OnButtonLoad)
    EVT_BUTTON(WizardCanvasSize::kBrowseId, WizardCanvasSize::OnButtonBrowse)
wxEND_EVENT_TABLE()

WizardCanvasSize::WizardCanvasSize(wxWindow* parent) : myWizardPageSimple(parent, nullptr, nullptr, wxNullBitmap, true)
{
    using namespace wizardpages;
    using namespace wizardcanvassize_detail;
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(Heading(this, _("Canvas")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* top = new wxFlexGridSizer(2, 0, 0);
    top->Add(Label(this, _("Preset"), wxSize(-1, 15), wxALIGN_RIGHT), 0, wxALIGN_RIGHT | wxALL, 5);
    // 180 wide; as high as the toolkit's box needs to show its text whole.
    presetChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(180, -1));
    for (const CanvasPreset& preset : kPresets)
        presetChoice->Append(wxGetTranslation(preset.name));
    // SetSelection raises no choice event, so the starting preset's state is set separately: the
    // texts by SetDimensionTexts further down, the field type by the member's initial 417, and the
    // locked size boxes by the two Enable calls.
    presetChoice->SetSelection(0);
    top->Add(presetChoice, 0, wxALL, 5);
    auto* orRow = new wxBoxSizer(wxHORIZONTAL);
    orRow->AddStretchSpacer(1);
    orRow->Add(Label(this, _("or"), wxDefaultSize), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    orRow->Add(new myPropertiesButtonHalf(this, kLoadId, _("Load")), 0, wxALL, 5);
    top->Add(orRow, 0, wxEXPAND | wxALL, 5);
    canvasFileText = Field(this, wxEmptyString, wxSize(180, 25));
    top->Add(canvasFileText, 0, wxALL, 5);
    column->Add(top, 0, wxALL, 5);

    auto* dividerColumn = new wxBoxSizer(wxVERTICAL);
    dividerColumn->SetMinSize(wxSize(490, 22));
    dividerColumn->Add(new wxStaticBitmap(this, wxID_ANY, wxBitmap("bitmaps/Wizard/wizDivider.gif", wxBITMAP_TYPE_ANY)),
                       0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    dividerColumn->Add(Label(this, _("Customize"), wxSize(-1, 30), wxALIGN_CENTRE_HORIZONTAL, true), 0,
                       wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(dividerColumn, 0, wxEXPAND | wxALL, 5);

    // Each field is made where it stands, so that the Tab key goes through them in reading order.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->Add(Label(this, _("Size of Area in feet:"), wxSize(190, 20), wxALIGN_RIGHT), 0, wxALL, 5);
    sizeWide = Field(this, "360", wxSize(50, 20));
    sizeDeep = Field(this, "160", wxSize(50, 20));
    sizeWide->Enable(false);
    sizeDeep->Enable(false);
    grid->Add(PairRow(this, sizeWide, sizeDeep), 0, wxALL, 5);
    grid->Add(Label(this, _("Flooring Image or Color:"), wxSize(190, 20), wxALIGN_RIGHT), 0, wxALL, 5);
    auto* floorRow = new wxBoxSizer(wxHORIZONTAL);
    floorImageText = Field(this, wxEmptyString, wxSize(100, 20));
    floorRow->Add(floorImageText, 0, wxALL, 5);
    floorRow->Add(new myPropertiesButtonHalf(this, kBrowseId, _("Browse")), 0, wxALL, 5);
    floorRow->Add(Caption(this, "/"), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    colourPicker = new wxColourPickerCtrl(this, wxID_ANY, wxColour(115, 120, 31, 255), wxDefaultPosition,
                                          wxSize(-1, 30), 0);
    floorRow->Add(colourPicker, 0, wxALL, 5);
    grid->Add(floorRow, 0, wxALL, 5);
    grid->Add(Label(this, _("Major Grid Divisions:"), wxSize(190, 20), wxALIGN_RIGHT), 0, wxALL, 5);
    majorWide = Field(this, "7.5", wxSize(50, 20));
    majorDeep = Field(this, "7.5", wxSize(50, 20));
    grid->Add(PairRow(this, majorWide, majorDeep), 0, wxALL, 5);
    grid->Add(Label(this, _("Minor Grid Divisions:"), wxSize(190, -1), wxALIGN_RIGHT), 0, wxALL, 5);
    minorWide = Field(this, "4", wxSize(50, 20));
    minorDeep = Field(this, "4", wxSize(50, 20));
    grid->Add(PairRow(this, minorWide, minorDeep), 0, wxALL, 5);
    column->Add(grid, 0, wxALL, 5);

    SetDimensionTexts("360", "160", "7.5", "7.5", "4", "4");
    instructionText->SetLabel(_("Step 5:") + "\n" + _("Choose the Canvas where your Performance will take place ") +
                              "\n" + _("Use a preset designed by us, or Load one from a file ") + "\n" +
                              _("Customize Size and Colour, even Load an Image!"));
    AddNavigationRow(column);
    nextButton->SetLabel(_("Finish"));
    SetSizer(column);
    Layout();
}

// Writes the boxes only; the field type and the locking of the size boxes stay with the caller.
void WizardCanvasSize::SetDimensionTexts(const wxString& wide, const wxString& deep, const wxString& majorW,
                                         const wxString& majorD, const wxString& minorW, const wxString& minorD)
{
    sizeWide->SetValue(wide);
    sizeDeep->SetValue(deep);
    majorWide->SetValue(majorW);
    majorDeep->SetValue(majorD);
    minorWide->SetValue(minorW);
    minorDeep->SetValue(minorD);
}

void WizardCanvasSize::OnChoicePreset(wxCommandEvent& event)
{
    const wxString chosen = event.GetString().empty() && presetChoice->GetSelection() != wxNOT_FOUND
                                ? presetChoice->GetStringSelection()
                                : event.GetString();
    for (const wizardcanvassize_detail::CanvasPreset& preset : wizardcanvassize_detail::kPresets)
    {
        // The control was filled with translated names, so the comparison translates too. With no
        // match the field type and the texts stay as they were.
        if (chosen != wxGetTranslation(preset.name))
            continue;
        fieldType = preset.code;
        SetDimensionTexts(preset.texts[0], preset.texts[1], preset.texts[2], preset.texts[3], preset.texts[4],
                          preset.texts[5]);
        break;
    }
    // Choosing Winterguard gives 419 with 90 by 60 and opens the size boxes just as Custom does;
    // going on to Drumcorps gives 417 with 360 by 160 and locks them again.
    const bool custom = fieldType == NewDrillWizardSelections::kCustom;
    sizeWide->Enable(custom);
    sizeDeep->Enable(custom);
}

void WizardCanvasSize::OnButtonLoad(wxCommandEvent&)
{
    PromptFileRequest request;
    request.parent = this;
    request.title = _("Choose a Canvas to open");
    request.folder = zeq::misc::GetCanvasesDir(true);
    request.filter = _("Tremolan Field (*.cnv)|*.cnv|All Files (*.*)|*.*");
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    // An empty path leaves the box as it was. The file is not opened here; the page change checks
    // only that it exists.
    const wxString path = PromptService::Instance().ChooseFile(request);
    if (!path.empty())
        canvasFileText->SetValue(path);
}

void WizardCanvasSize::OnButtonBrowse(wxCommandEvent&)
{
    PromptFileRequest request;
    request.parent = this;
    request.title = _("Choose an Image to open");
    request.folder = zeq::misc::GetCanvasesDir(true);
    // The toolkit's wildcard begins with the bracketed patterns, which complete the description,
    // and then adds the bar and the patterns themselves. It covers the image handlers registered
    // at that moment.
    request.filter = _("Image Files") + wxImage::GetImageExtWildcard();
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString path = PromptService::Instance().ChooseFile(request);
    if (!path.empty())
        floorImageText->SetValue(path);
}

// Runs for Back as well as Next, so values that do not pass hold the user here in both directions.
// Without a record the page can be left unchecked.
void WizardCanvasSize::OnWizardPageChanging(wxWizardEvent& event)
{
    NewDrillWizardSelections* selections = GetWizardSelections();
    if (!selections)
        return;
    const wxString canvasFile = canvasFileText->GetValue();
    if (wizardcanvassize_detail::IsRegularFile(canvasFile))
    {
        // The size, grid, colour and floor boxes are not read in this case, so bad numbers in them
        // do not stop the wizard.
        selections->SetCanvasFilePath(canvasFile);
        selections->SetUseCanvasFile(true);
        return;
    }
    // Clears the flag an earlier pass over the page may have set, when a file was named then and
    // has since been taken out of the box.
    selections->SetUseCanvasFile(false);
    double wide = 0.0;
    double deep = 0.0;
    double majorW = 0.0;
    double majorD = 0.0;
    long minorW = 0;
    long minorD = 0;
    // ToCDouble takes a point as the decimal mark whatever the locale, which matches preset texts
    // such as 7.5. Both conversions need the whole text to be a number, so 4.5 fails as a minor
    // division.
    if (!sizeWide->GetValue().ToCDouble(&wide) || !sizeDeep->GetValue().ToCDouble(&deep) ||
        !majorWide->GetValue().ToCDouble(&majorW) || !majorDeep->GetValue().ToCDouble(&majorD) ||
        !minorWide->GetValue().ToLong(&minorW, 10) || !minorDeep->GetValue().ToLong(&minorD, 10))
    {
        event.Veto();
        return;
    }
    const wxString refusal = wizardcanvassize_detail::Refusal(wide, deep, majorW, majorD, minorW, minorD);
    if (!refusal.empty())
    {
        PromptService::Instance().ShowMessage(refusal, "Message", wxOK | wxCENTRE, this);
        event.Veto();
        return;
    }
    // The size and grid are written only after the checks, so a vetoed change leaves the earlier
    // ones in the record.
    selections->SetFieldSize(VECTOR2(static_cast<float>(wide), static_cast<float>(deep)));
    selections->SetMajorLineDistance(VECTOR2(static_cast<float>(majorW), static_cast<float>(majorD)));
    selections->SetGridDivisions(static_cast<int>(minorW), static_cast<int>(minorD));
    selections->SetFieldType(fieldType);
    selections->SetCanvasColour(colourPicker->GetColour());
    const wxString floor = floorImageText->GetValue();
    // The colour is stored in either case. A floor path that is not an existing file only switches
    // the texture off; a path stored earlier stays in the record.
    if (wizardcanvassize_detail::IsRegularFile(floor))
    {
        selections->SetFloorTexturePath(floor);
        selections->SetUseFloorTexture(true);
    }
    else
        selections->SetUseFloorTexture(false);
}
