// The canvas editor panel's construction: its four sections, the static event table of the spin
// controls and the events connected to the other controls.
#include "tools/editors/ToolCEPanel.h"

#include <type_traits>

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/translation.h>

#include "drill/FieldGeometry.h"
#include "tools/DisabledWhilePlaying.h"
#include "tools/editors/GridAlignData.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"
#include "undo/UndoSingleton.h"
#include "view/Gui.h"

namespace toolcepanel_build
{
constexpr int kBorder = 5;
constexpr int kChoiceWidth = 112;
constexpr int kSpinWidth = 60;
constexpr int kDivisionsSpinWidth = 66;
constexpr int kSpinHeight = 20;
constexpr int kNameTextWidth = 42;

// The panel becomes the parent window and deletes the label with itself, so callers may drop the
// pointer.
myStaticText* Label(wxWindow* panel, const wxString& text)
{
    return new myStaticText(panel, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
}

// Starts without entries; the caller appends them. The height of -1 lets the platform choose it.
wxChoice* Choice(wxWindow* panel)
{
    return new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxSize(kChoiceWidth, -1), 0, nullptr, 0,
                        wxDefaultValidator, "choice");
}

void AddLeft(wxBoxSizer* sizer, wxWindow* window)
{
    sizer->Add(window, 0, wxALL, kBorder);
}

// The borders argument names the sides that get the 5-pixel margin. A missing side shifts a
// centred control: with top, bottom and right only, the control plus 5 pixels is centred, so the
// control itself sits about 2.5 pixels left of the middle.
void AddCentred(wxBoxSizer* sizer, wxWindow* window, int borders = wxALL)
{
    sizer->Add(window, 0, wxALIGN_CENTER_HORIZONTAL | borders, kBorder);
}

// The outer sizer takes ownership of the inner one.
void AddCentred(wxBoxSizer* sizer, wxSizer* inner)
{
    sizer->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
}

void AddLine(wxWindow* panel, wxBoxSizer* sizer)
{
    sizer->Add(new wxStaticLine(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
               wxEXPAND | wxALL, kBorder);
}
} // namespace toolcepanel_build

// Routes events by window id, so a spin control reaches its handler only if prv_Spin was given the
// id listed here. The feet and inches controls of a grid alignment share one handler, while those
// of the canvas size and the major divisions have one each. Events without an entry go on to the
// table of ToolPanelEditor. Controls made with wxID_ANY have no fixed id to list and are connected
// in prv_ConnectControls.
wxBEGIN_EVENT_TABLE(ToolCEPanel, ToolPanelEditor)
    EVT_CLOSE(ToolCEPanel::OnClose)
    EVT_BUTTON(ToolPanel::kSectionHeader3, ToolCEPanel::OnSectionHeaderNumbering)
    EVT_SPINCTRL(ToolCEPanel::kDepthFeet, ToolCEPanel::OnSpinCanvasDepthFeet)
    EVT_SPINCTRL(ToolCEPanel::kDepthInches, ToolCEPanel::OnSpinCanvasDepthInches)
    EVT_SPINCTRL(ToolCEPanel::kWidthFeet, ToolCEPanel::OnSpinCanvasWidthFeet)
    EVT_SPINCTRL(ToolCEPanel::kWidthInches, ToolCEPanel::OnSpinCanvasWidthInches)
    EVT_SPINCTRL(ToolCEPanel::kAlignWidthFeet, ToolCEPanel::OnSpinGridAlignWidth)
    EVT_SPINCTRL(ToolCEPanel::kAlignWidthInches, ToolCEPanel::OnSpinGridAlignWidth)
    EVT_SPINCTRL(ToolCEPanel::kAlignDepthFeet, ToolCEPanel::OnSpinGridAlignDepth)
    EVT_SPINCTRL(ToolCEPanel::kAlignDepthInches, ToolCEPanel::OnSpinGridAlignDepth)
    EVT_SPINCTRL(ToolCEPanel::kMajorDepthFeet, ToolCEPanel::OnSpinMajorDepthFeet)
    EVT_SPINCTRL(ToolCEPanel::kMajorDepthInches, ToolCEPanel::OnSpinMajorDepthInches)
    EVT_SPINCTRL(ToolCEPanel::kMajorDepthDivisions, ToolCEPanel::OnSpinMajorDepthDivisions)
    EVT_SPINCTRL(ToolCEPanel::kMajorWidthFeet, ToolCEPanel::OnSpinMajorWidthFeet)
    EVT_SPINCTRL(ToolCEPanel::kMajorWidthInches, ToolCEPanel::OnSpinMajorWidthInches)
    EVT_SPINCTRL(ToolCEPanel::kMajorWidthDivisions, ToolCEPanel::OnSpinMajorWidthDivisions)
    EVT_SPINCTRL(ToolCEPanel::kMinorDepthDivisions, ToolCEPanel::OnSpinMinorDepthDivisions)
    EVT_SPINCTRL(ToolCEPanel::kMinorWidthDivisions, ToolCEPanel::OnSpinMinorWidthDivisions)
    EVT_SPINCTRL(ToolCEPanel::kNumberingStart, ToolCEPanel::OnSpinNumberingStart)
    EVT_SPINCTRL(ToolCEPanel::kNumberingIncrement, ToolCEPanel::OnSpinNumberingIncrement)
wxEND_EVENT_TABLE()

ToolCEPanel::ToolCEPanel(wxWindow* parent) : ToolPanelEditor(parent)
{
    zeq::tools::DisableWhilePlaying(*this);
    // Points at the numbering inside the field geometry, not at a copy, so the geometry must
    // outlive the panel's use of it. Set first, before anything below can read it.
    _numbering = &prv_Field().GetNumbering();
    _numberingSide = 1;

    // The sections are created before the prv_Build methods put their controls into
    // sectionSizer[0] to [3]; the index of the sizer matches the number of the section.
    CreateSection0(_("Presets"));
    CreateSection1(_("Size and Color"));
    CreateSection2(_("Grid"));
    CreateSection3(_("Numbering"));
    prv_BuildPresets(sectionSizer[0]);
    prv_BuildSizeAndColour(sectionSizer[1]);
    prv_BuildGrid(sectionSizer[2]);
    prv_BuildNumbering(sectionSizer[3]);
    LayoutSections();
    Layout();

    // The controls get their first values before prv_ConnectControls runs, so the handlers
    // connected there cannot mistake this filling for input by the user.
    UpdateToolDisplay();
    prv_ConnectControls();
}

ToolCEPanel::~ToolCEPanel()
{
    // The panel owns this history and frees it if one is still held; deleting null does nothing.
    // The controls need no delete, since wxWidgets destroys child windows with their parent.
    delete _undoHistory;
    _undoHistory = nullptr;
}

// The start value goes in as a number and the text stays empty. The id has to be one that the
// event table lists, otherwise changes to the control reach no handler.
mySpinCtrl* ToolCEPanel::prv_Spin(int id, int min, int max, int value, int width)
{
    return new mySpinCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(width, toolcepanel_build::kSpinHeight),
                          wxSP_ARROW_KEYS, min, max, value, "mySpinCtrl");
}

void ToolCEPanel::prv_AddSpinRow(wxBoxSizer* sizer, mySpinCtrl* feet, mySpinCtrl* inches)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(feet, 0, wxALL, toolcepanel_build::kBorder);
    row->Add(inches, 0, wxALL, toolcepanel_build::kBorder);
    // Proportion 1, where the other helpers use 0: these rows share whatever spare height the
    // section has. No border is added here because both controls bring their own.
    sizer->Add(row, 1, wxALIGN_CENTER_HORIZONTAL, 0);
}

wxColourPickerCtrl* ToolCEPanel::prv_Picker()
{
    // Black is only a starting colour. The id is wxID_ANY, so GetColourPicker and the member
    // pointers are the way to tell the pickers apart.
    return new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize, wxCLRP_DEFAULT_STYLE,
                                  wxDefaultValidator, "colourpicker");
}

void ToolCEPanel::prv_BuildPresets(wxBoxSizer* sizer)
{
    using namespace toolcepanel_build;
    _presetLabel = Label(this, _("Choose Preset:"));
    AddLeft(sizer, _presetLabel);
    _presetChoice = Choice(this);
    // The order fixes the selection index: "College Football" is 0 and "Custom" is 5. Code that
    // works with the index depends on it, so a new entry in the middle would shift those after it.
    for (const char* entry : {"College Football", "High School Football", "Perfect College", "Perfect HS",
                              "Pro Football", "Custom"})
        _presetChoice->Append(wxGetTranslation(entry));
    // SetSelection sends no event, so choosing the first entry here does not run OnChoicePreset.
    _presetChoice->SetSelection(0);
    AddCentred(sizer, _presetChoice);
    _loadCanvasButton = new myPropertiesButton(this, wxID_ANY, _("Load Custom Canvas"));
    AddCentred(sizer, _loadCanvasButton);
    _saveCanvasButton = new myPropertiesButton(this, wxID_ANY, _("Save Custom Canvas"));
    AddCentred(sizer, _saveCanvasButton, wxTOP | wxBOTTOM | wxRIGHT);
    _imageMapLabel = Label(this, _("Image Map:"));
    AddLeft(sizer, _imageMapLabel);
    _useImageMapCheck = new mySkinCheckBox(this, wxID_ANY, _("Use Image Map"));
    AddCentred(sizer, _useImageMapCheck);
    _clearImageMapButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Clear"));
    AddCentred(sizer, _clearImageMapButton, wxTOP | wxBOTTOM | wxLEFT);
    _loadImageMapButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Load"));
    AddCentred(sizer, _loadImageMapButton, wxTOP | wxBOTTOM | wxLEFT);
    // Empty at first. The width of 42 is only a minimum, since wxEXPAND stretches the text to the
    // width of the section.
    _imageMapNameText = new myStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kNameTextWidth, -1),
                                         0, "staticText");
    sizer->Add(_imageMapNameText, 0, wxEXPAND | wxALL, kBorder);
}

void ToolCEPanel::prv_BuildSizeAndColour(wxBoxSizer* sizer)
{
    using namespace toolcepanel_build;
    _widthLabel = Label(this, _("Canvas Width (ft/in):"));
    AddLeft(sizer, _widthLabel);
    // The numbers after the id are minimum, maximum and start value, here 360 feet. Inches stop at
    // 11, so a length has one way of being written: 12 inches more is one foot more.
    _widthFeetSpin = prv_Spin(kWidthFeet, 0, 1000, 360, kSpinWidth);
    _widthInchesSpin = prv_Spin(kWidthInches, 0, 11, 0, kSpinWidth);
    prv_AddSpinRow(sizer, _widthFeetSpin, _widthInchesSpin);
    _depthLabel = Label(this, _("Canvas Depth (ft/in):"));
    AddLeft(sizer, _depthLabel);
    _depthFeetSpin = prv_Spin(kDepthFeet, 0, 1000, 160, kSpinWidth);
    _depthInchesSpin = prv_Spin(kDepthInches, 0, 11, 0, kSpinWidth);
    prv_AddSpinRow(sizer, _depthFeetSpin, _depthInchesSpin);
    _modeLabel = Label(this, _("2D/3D Mode"));
    sizer->Add(_modeLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    _resetColorsButton = new myPropertiesButton(this, wxID_ANY, _("Reset Colors"));
    AddCentred(sizer, _resetColorsButton);

    // Holds the addresses of the label members, so that the loop below can fill the members
    // themselves.
    const std::pair<myStaticText**, wxString> labels[] = {
        {&_canvasColourLabel, _("Canvas Color:")},
        {&_yardlineColourLabel, _("Yardline Color:")},
        {&_hashColourLabel, _("Hash Color:")},
        {&_majorGridColourLabel, _("Major Grid Color:")},
        {&_minorGridColourLabel, _("Minor Grid Color:")},
    };
    // Must list the pickers in the order of the labels: index 3 pairs "Major Grid Color:" with
    // _majorGridColourPicker.
    wxColourPickerCtrl** pickers[] = {&_canvasColourPicker, &_yardlineColourPicker, &_hashColourPicker,
                                      &_majorGridColourPicker, &_minorGridColourPicker};
    // Runs over the number of pickers, so a colour added to one array has to be added to the other
    // as well. Label and picker are added in turn, which puts each label directly above its
    // picker.
    for (std::size_t i = 0; i < std::size(pickers); ++i)
    {
        *labels[i].first = Label(this, labels[i].second);
        AddLeft(sizer, *labels[i].first);
        *pickers[i] = prv_Picker();
        AddCentred(sizer, *pickers[i]);
    }
}

void ToolCEPanel::prv_BuildGrid(wxBoxSizer* sizer)
{
    using namespace toolcepanel_build;
    AddLeft(sizer, Label(this, _("Align Grid Width (ft/in):")));
    _alignWidthChoice = Choice(this);
    AddCentred(sizer, _alignWidthChoice);
    // Needs the choice created just above. The spin controls for this alignment do not exist yet,
    // so the update must not touch them; the same holds for the depth below.
    UpdateGridAlignWidthChoice();
    // Feet may go down to -100 here, unlike the canvas size, which starts at 0. The inches stay
    // within 0 to 11.
    _alignWidthFeetSpin = prv_Spin(kAlignWidthFeet, -100, 1000, 0, kSpinWidth);
    _alignWidthInchesSpin = prv_Spin(kAlignWidthInches, 0, 11, 0, kSpinWidth);
    prv_AddSpinRow(sizer, _alignWidthFeetSpin, _alignWidthInchesSpin);
    AddLeft(sizer, Label(this, _("Align Grid Depth (ft/in):")));
    _alignDepthChoice = Choice(this);
    AddCentred(sizer, _alignDepthChoice);
    UpdateGridAlignDepthChoice();
    _alignDepthFeetSpin = prv_Spin(kAlignDepthFeet, -100, 1000, 0, kSpinWidth);
    _alignDepthInchesSpin = prv_Spin(kAlignDepthInches, 0, 11, 0, kSpinWidth);
    prv_AddSpinRow(sizer, _alignDepthFeetSpin, _alignDepthInchesSpin);
    AddLine(this, sizer);

    _majorWidthLabel = Label(this, _("Major Width Divisions:"));
    AddLeft(sizer, _majorWidthLabel);
    // wxRB_GROUP begins a new radio group, and "By # of Divisions" joins it by being created later
    // without the flag. The creation order therefore matters: a radio button placed between them
    // could break up the pair.
    _majorWidthByMeasureRadio = new mySkinRadioButton(this, wxID_ANY, _("By Measurement (ft/in)"), wxDefaultPosition,
                                                      wxDefaultSize, wxRB_GROUP);
    _majorWidthByMeasureRadio->SetValue(true);
    AddCentred(sizer, _majorWidthByMeasureRadio);
    // At least 1 foot, so the spacing of the major divisions cannot be set to zero here even with
    // 0 inches.
    _majorWidthFeetSpin = prv_Spin(kMajorWidthFeet, 1, 1000, 15, kSpinWidth);
    _majorWidthInchesSpin = prv_Spin(kMajorWidthInches, 0, 11, 0, kSpinWidth);
    prv_AddSpinRow(sizer, _majorWidthFeetSpin, _majorWidthInchesSpin);
    _majorWidthByDivisionsRadio = new mySkinRadioButton(this, wxID_ANY, _("By # of Divisions"));
    AddCentred(sizer, _majorWidthByDivisionsRadio);
    _majorWidthDivisionsSpin = prv_Spin(kMajorWidthDivisions, 1, 100, 1, kDivisionsSpinWidth);
    // Disabled to match the preselected "By Measurement" button.
    _majorWidthDivisionsSpin->Enable(false);
    AddCentred(sizer, _majorWidthDivisionsSpin);
    _minorWidthLabel = Label(this, _("Minor Width Divisions:"));
    AddLeft(sizer, _minorWidthLabel);
    // A minimum of 1 keeps the number of divisions from being zero; 1 leaves a major division
    // undivided.
    _minorWidthDivisionsSpin = prv_Spin(kMinorWidthDivisions, 1, 100, 1, kDivisionsSpinWidth);
    AddCentred(sizer, _minorWidthDivisionsSpin);
    AddLine(this, sizer);

    _majorDepthLabel = Label(this, _("Major Depth Divisions:"));
    AddLeft(sizer, _majorDepthLabel);
    // A new group, so that choosing how depth is divided leaves the choice for width alone.
    _majorDepthByMeasureRadio = new mySkinRadioButton(this, wxID_ANY, _("By Measurement (ft/in)"), wxDefaultPosition,
                                                      wxDefaultSize, wxRB_GROUP);
    _majorDepthByMeasureRadio->SetValue(true);
    AddCentred(sizer, _majorDepthByMeasureRadio);
    _majorDepthFeetSpin = prv_Spin(kMajorDepthFeet, 1, 1000, 15, kSpinWidth);
    _majorDepthInchesSpin = prv_Spin(kMajorDepthInches, 0, 11, 0, kSpinWidth);
    prv_AddSpinRow(sizer, _majorDepthFeetSpin, _majorDepthInchesSpin);
    _majorDepthByDivisionsRadio = new mySkinRadioButton(this, wxID_ANY, _("By # of Divisions"));
    AddCentred(sizer, _majorDepthByDivisionsRadio);
    _majorDepthDivisionsSpin = prv_Spin(kMajorDepthDivisions, 1, 100, 1, kDivisionsSpinWidth);
    // As for the width, the count starts disabled because measurement is preselected.
    _majorDepthDivisionsSpin->Enable(false);
    AddCentred(sizer, _majorDepthDivisionsSpin);
    _minorDepthLabel = Label(this, _("Minor Depth Divisions:"));
    AddLeft(sizer, _minorDepthLabel);
    _minorDepthDivisionsSpin = prv_Spin(kMinorDepthDivisions, 1, 100, 1, kDivisionsSpinWidth);
    AddCentred(sizer, _minorDepthDivisionsSpin);
}

void ToolCEPanel::prv_BuildNumbering(wxBoxSizer* sizer)
{
    using namespace toolcepanel_build;
    _numberingSideLabel = Label(this, _("Show Options For:"));
    AddLeft(sizer, _numberingSideLabel);
    auto* sides = new wxBoxSizer(wxHORIZONTAL);
    // The first of two radio groups in this section. Without the flag these buttons would join the
    // group of the major depth created before them.
    _numberingFrontRadio =
        new mySkinRadioButton(this, wxID_ANY, _("Front"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    _numberingFrontRadio->SetValue(true);
    _numberingSideRadio = new mySkinRadioButton(this, wxID_ANY, _("Side"));
    sides->Add(_numberingFrontRadio, 0, wxALL, kBorder);
    sides->Add(_numberingSideRadio, 0, wxALL, kBorder);
    sizer->Add(sides, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    AddLine(this, sizer);

    _numberingTypeLabel = Label(this, _("Type:"));
    AddLeft(sizer, _numberingTypeLabel);
    _numberingTypeChoice = Choice(this);
    // The order sets the index: 0 is letters, 1 is numbers.
    _numberingTypeChoice->Append(_("Letters"));
    _numberingTypeChoice->Append(_("Numbers"));
    _numberingTypeChoice->SetSelection(0);
    AddCentred(sizer, _numberingTypeChoice);
    _numberingCenteredLabel = Label(this, _("Centered:"));
    AddLeft(sizer, _numberingCenteredLabel);
    _numberingCenteredCheck = new mySkinCheckBox(this, wxID_ANY, _("Centered"));
    AddCentred(sizer, _numberingCenteredCheck);

    // Start value, increment and order go into a sizer of their own, kept in a member so that the
    // three can be handled together. The section's sizer owns it once it is added at the end.
    _numberingColumnSizer = new wxBoxSizer(wxVERTICAL);
    _numberingStartLabel = Label(this, _("Starting Value:"));
    AddLeft(_numberingColumnSizer, _numberingStartLabel);
    _numberingStartSpin = prv_Spin(kNumberingStart, 0, 100, 0, kDivisionsSpinWidth);
    AddCentred(_numberingColumnSizer, _numberingStartSpin);
    _numberingIncrementLabel = Label(this, _("Increment:"));
    AddLeft(_numberingColumnSizer, _numberingIncrementLabel);
    // At least 1, so that successive numbers differ; the direction comes from the order buttons
    // below, not from a negative increment.
    _numberingIncrementSpin = prv_Spin(kNumberingIncrement, 1, 100, 1, kDivisionsSpinWidth);
    AddCentred(_numberingColumnSizer, _numberingIncrementSpin);
    _numberingOrderLabel = Label(this, _("Asc or Desc:"));
    AddLeft(_numberingColumnSizer, _numberingOrderLabel);
    auto* order = new wxBoxSizer(wxVERTICAL);
    // Starts the second group, which keeps the order independent of the Front and Side buttons.
    _numberingAscendingRadio =
        new mySkinRadioButton(this, wxID_ANY, _("Ascending"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    _numberingAscendingRadio->SetValue(true);
    _numberingDescendingRadio = new mySkinRadioButton(this, wxID_ANY, _("Decesnding"));
    order->Add(_numberingAscendingRadio, 0, wxALL, kBorder);
    order->Add(_numberingDescendingRadio, 0, wxALL, kBorder);
    _numberingColumnSizer->Add(order, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    sizer->Add(_numberingColumnSizer, 0, wxALIGN_CENTER_HORIZONTAL, 0);
}

// Covers the controls made with wxID_ANY; the spin controls are served by the static event table.
// It has to run after the four prv_Build methods, because it uses the control pointers they set.
void ToolCEPanel::prv_ConnectControls()
{
    // Connects each handler on its control (the skinned control of a labelled one), the panel being
    // the sink.
    const auto link = [this](auto* control, wxEventType type, wxObjectEventFunction handler)
    {
        // A control that is itself an event handler, such as wxChoice, is connected directly; for
        // the others the events come from the inner control that GetControl returns. With if
        // constexpr only the matching branch is compiled, so wxChoice needs no GetControl.
        if constexpr (std::is_convertible_v<decltype(control), wxEvtHandler*>)
            bound.Connect(control, type, handler, this);
        else
            bound.Connect(control->GetControl(), type, handler, this);
    };
    link(_presetChoice, wxEVT_CHOICE, wxCommandEventHandler(ToolCEPanel::OnChoicePreset));
    link(_loadCanvasButton, wxEVT_BUTTON, wxCommandEventHandler(ToolCEPanel::OnButtonLoadCustomCanvas));
    link(_saveCanvasButton, wxEVT_BUTTON, wxCommandEventHandler(ToolCEPanel::OnButtonSaveCustomCanvas));
    link(_alignDepthChoice, wxEVT_CHOICE, wxCommandEventHandler(ToolCEPanel::OnChoiceGridAlignDepth));
    link(_alignWidthChoice, wxEVT_CHOICE, wxCommandEventHandler(ToolCEPanel::OnChoiceGridAlignWidth));
    link(_numberingTypeChoice, wxEVT_CHOICE, wxCommandEventHandler(ToolCEPanel::OnChoiceNumberingType));
    link(_majorWidthByMeasureRadio, wxEVT_RADIOBUTTON,
         wxCommandEventHandler(ToolCEPanel::OnRadioMajorWidthByMeasurement));
    link(_majorWidthByDivisionsRadio, wxEVT_RADIOBUTTON,
         wxCommandEventHandler(ToolCEPanel::OnRadioMajorWidthByDivisions));
    link(_majorDepthByMeasureRadio, wxEVT_RADIOBUTTON,
         wxCommandEventHandler(ToolCEPanel::OnRadioMajorDepthByMeasurement));
    link(_majorDepthByDivisionsRadio, wxEVT_RADIOBUTTON,
         wxCommandEventHandler(ToolCEPanel::OnRadioMajorDepthByDivisions));
    // Both buttons lead to the same handler, which therefore has to find out for itself which one
    // was chosen. The order buttons below work the same way.
    link(_numberingSideRadio, wxEVT_RADIOBUTTON, wxCommandEventHandler(ToolCEPanel::OnRadioNumberingSide));
    link(_numberingFrontRadio, wxEVT_RADIOBUTTON, wxCommandEventHandler(ToolCEPanel::OnRadioNumberingSide));
    link(_numberingAscendingRadio, wxEVT_RADIOBUTTON, wxCommandEventHandler(ToolCEPanel::OnRadioNumberingOrder));
    link(_numberingDescendingRadio, wxEVT_RADIOBUTTON, wxCommandEventHandler(ToolCEPanel::OnRadioNumberingOrder));
    // Colour pickers send their own event type, so these handlers take a wxColourPickerEvent,
    // unlike the wxCommandEvent handlers around them.
    link(_canvasColourPicker, wxEVT_COLOURPICKER_CHANGED,
         wxColourPickerEventHandler(ToolCEPanel::OnColourPickerCanvas));
    link(_yardlineColourPicker, wxEVT_COLOURPICKER_CHANGED,
         wxColourPickerEventHandler(ToolCEPanel::OnColourPickerYardline));
    link(_hashColourPicker, wxEVT_COLOURPICKER_CHANGED, wxColourPickerEventHandler(ToolCEPanel::OnColourPickerHash));
    link(_majorGridColourPicker, wxEVT_COLOURPICKER_CHANGED,
         wxColourPickerEventHandler(ToolCEPanel::OnColourPickerMajorGrid));
    link(_minorGridColourPicker, wxEVT_COLOURPICKER_CHANGED,
         wxColourPickerEventHandler(ToolCEPanel::OnColourPickerMinorGrid));
    link(_resetColorsButton, wxEVT_BUTTON, wxCommandEventHandler(ToolCEPanel::OnButtonResetColors));
    link(_useImageMapCheck, wxEVT_CHECKBOX, wxCommandEventHandler(ToolCEPanel::OnCheckBoxUseImageMap));
    link(_numberingCenteredCheck, wxEVT_CHECKBOX, wxCommandEventHandler(ToolCEPanel::OnCheckBoxNumberingCentered));
    link(_loadImageMapButton, wxEVT_BUTTON, wxCommandEventHandler(ToolCEPanel::OnButtonLoadImageMap));
    link(_clearImageMapButton, wxEVT_BUTTON, wxCommandEventHandler(ToolCEPanel::OnButtonClearImageMap));
}

// Maps a colour id of the field geometry to its picker. The panel keeps ownership, and an id
// without a picker gives null, so callers should check the result.
wxColourPickerCtrl* ToolCEPanel::GetColourPicker(int colourId) const
{
    switch (colourId)
    {
    case FieldGeometry::kColourCanvas:
        return _canvasColourPicker;
    // The names differ from here on: the geometry's major colour is what the panel calls the
    // yardline colour.
    case FieldGeometry::kColourMajor:
        return _yardlineColourPicker;
    case FieldGeometry::kColourHash:
        return _hashColourPicker;
    // Shifted in the same way: the minor colour belongs to the major grid picker, and the step
    // colour below to the minor grid picker. Do not pair them by name.
    case FieldGeometry::kColourMinor:
        return _majorGridColourPicker;
    case FieldGeometry::kColourStep:
        return _minorGridColourPicker;
    default:
        return nullptr;
    }
}

mySpinCtrl* ToolCEPanel::GetSpin(int id) const
{
    // The position in this array is the id: 0 gives _depthFeetSpin, 6 gives
    // _majorDepthDivisionsSpin and 17 gives _numberingIncrementSpin. Inserting or reordering an
    // entry changes what callers receive for the ids after it.
    mySpinCtrl* const spins[] = {_depthFeetSpin,          _depthInchesSpin,         _widthFeetSpin,
                                 _widthInchesSpin,        _majorDepthFeetSpin,      _majorDepthInchesSpin,
                                 _majorDepthDivisionsSpin, _majorWidthFeetSpin,     _majorWidthInchesSpin,
                                 _majorWidthDivisionsSpin, _minorDepthDivisionsSpin, _minorWidthDivisionsSpin,
                                 _alignDepthFeetSpin,     _alignDepthInchesSpin,    _alignWidthFeetSpin,
                                 _alignWidthInchesSpin,   _numberingStartSpin,      _numberingIncrementSpin};
    // The range is tested before indexing, so -1 and 18 both give null.
    return id >= 0 && id < static_cast<int>(std::size(spins)) ? spins[id] : nullptr;
}

// Returns the live geometry by reference, so changes made through it act on the field itself. The
// constructor already calls this, so _gui has to be set by then.
FieldGeometry& ToolCEPanel::prv_Field()
{
    return _gui->GetFieldGeometry();
}
