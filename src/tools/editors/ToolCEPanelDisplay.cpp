// The canvas editor panel's display: every control from the field, the alignment lists and the
// feet-and-inches conversion.
#include <cmath>

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/filename.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "drill/CanvasGridNumbering.h"
#include "drill/FieldGeometry.h"
#include "tools/host/ToolHost.h"
#include "tools/editors/GridAlignData.h"
#include "tools/editors/ToolCEPanel.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"
#include "print/DrillPanel.h"
#include "view/Gui.h"

namespace toolcepanel_display
{
// The preset list's entries by field type; anything else shows "Custom".
int PresetIndex(int fieldType)
{
    // The results are positions in the preset list, in the same order as the table in
    // OnChoicePreset. Reordering the list means changing both.
    switch (fieldType)
    {
    case FieldGeometry::kCollegeFootball:
        return 0;
    case FieldGeometry::kHighSchoolFootball:
        return 1;
    case FieldGeometry::kPerfectCollegeFootball:
        return 2;
    case FieldGeometry::kPerfectHighSchoolFootball:
        return 3;
    case FieldGeometry::kNflFootball:
        return 4;
    default:
        return 5;
    }
}

// Selects the entry of that untranslated text.
void SelectEntry(wxChoice* choice, const char* text)
{
    // FindString gives wxNOT_FOUND for a text the list lacks, and SetSelection with that value
    // clears the selection instead of keeping the old entry.
    choice->SetSelection(choice->FindString(wxGetTranslation(text)));
}
} // namespace toolcepanel_display

// Rounds to the nearest inch. 5.5 feet gives 5 and 6. Because floor rounds downwards, the inches
// stay from 0 to 11 for negative lengths too: -0.25 gives -1 and 9, which JoinFeetInches turns
// back into -0.25.
void ToolCEPanel::SplitFeetInches(float feet, int& wholeFeet, int& inches)
{
    const double value = feet;
    double whole = std::floor(value);
    double rest = std::round((value - whole) * 12.0);
    // Rounding can reach a full foot: 5.99 leaves 0.99 * 12 = 11.88, which rounds to 12, so the
    // result becomes 6 feet 0 inches rather than 5 feet 12.
    if (rest >= 12.0)
    {
        whole += 1.0;
        rest = 0.0;
    }
    wholeFeet = static_cast<int>(whole);
    inches = static_cast<int>(rest);
}

// Inches need not lie within 0 to 11, as the sum carries by itself: 5 feet 12 inches gives 6.0,
// and 5 feet -1 inch gives about 4.92. The next display refresh then shows the normal form.
float ToolCEPanel::JoinFeetInches(int feet, int inches)
{
    return static_cast<float>(feet) + static_cast<float>(inches) / 12.0f;
}

void ToolCEPanel::prv_ShowFeetInches(float feet, mySpinCtrl* feetSpin, mySpinCtrl* inchesSpin)
{
    int whole = 0;
    int inches = 0;
    SplitFeetInches(feet, whole, inches);
    feetSpin->SetValue(whole);
    inchesSpin->SetValue(inches);
}

// Rounds to the nearest whole count, so a distance that does not divide the extent evenly still
// shows a number: 160 / 22.5 = 7.11 shows as 7. A distance of zero counts as one division, which
// also avoids dividing by zero.
int ToolCEPanel::prv_Divisions(float extentFeet, float distanceFeet)
{
    if (distanceFeet == 0.0f)
        return 1;
    return static_cast<int>(std::lround(extentFeet / distanceFeet));
}

// Copies the state of the field and the numbering into the controls, never the other way. Handlers
// call it after an edit, and also after a refused one, so that the controls fall back to what the
// field really holds.
void ToolCEPanel::UpdateToolDisplay()
{
    // Holds back repainting until the method returns, so the many control changes appear at once.
    wxWindowUpdateLocker frozen(this);
    FieldGeometry& field = prv_Field();
    const float width = field.GetCanvasWidthFeet();
    const float depth = field.GetCanvasDepthFeet();

    UpdatePresetChoice();
    prv_ShowFeetInches(width, _widthFeetSpin, _widthInchesSpin);
    prv_ShowFeetInches(depth, _depthFeetSpin, _depthInchesSpin);
    UpdateGridAlignWidthDisplay();
    UpdateGridAlignDepthDisplay();

    const float majorWidth = field.GetMajorGridDistance(FieldGeometry::kWidth);
    const float majorDepth = field.GetMajorGridDistance(FieldGeometry::kDepth);
    prv_ShowFeetInches(majorWidth, _majorWidthFeetSpin, _majorWidthInchesSpin);
    _majorWidthDivisionsSpin->SetValue(prv_Divisions(width, majorWidth));
    prv_ShowFeetInches(majorDepth, _majorDepthFeetSpin, _majorDepthInchesSpin);
    _majorDepthDivisionsSpin->SetValue(prv_Divisions(depth, majorDepth));
    _minorWidthDivisionsSpin->SetValue(field.GetMinorWidthDivisions());
    _minorDepthDivisionsSpin->SetValue(field.GetMinorDepthDivisions());

    _useImageMapCheck->SetValue(field.IsUsingTexture());
    const wxString floorImage = field.GetTexturePath();
    _imageMapNameText->SetLabel(floorImage.empty() ? wxString() : wxFileName(floorImage).GetFullName());

    // The picker names and the colour ids are shifted against each other: the major grid picker
    // shows kColourMinor, the minor grid picker kColourStep and the yardline picker kColourMajor.
    // The picker handlers write the same pairs, so both places must change together.
    _majorGridColourPicker->SetColour(field.GetCanvasColour(FieldGeometry::kColourMinor));
    _minorGridColourPicker->SetColour(field.GetCanvasColour(FieldGeometry::kColourStep));
    _canvasColourPicker->SetColour(field.GetCanvasColour(FieldGeometry::kColourCanvas));
    _yardlineColourPicker->SetColour(field.GetCanvasColour(FieldGeometry::kColourMajor));
    _hashColourPicker->SetColour(field.GetCanvasColour(FieldGeometry::kColourHash));

    // Section 3 holds the numbering controls, which can be used on a custom canvas only.
    EnableSection(3, field.GetFieldType() == FieldGeometry::kCustom);
    // The numbering controls show one side at a time, the one picked by _numberingSide.
    const CanvasGridNumberingSide& side = _numbering->GetSide(_numberingSide);
    _numberingTypeChoice->SetSelection(side.type == CanvasGridNumberingSide::kLetters ? 0 : 1);
    _numberingCenteredCheck->SetValue(side.center);
    // Start, increment and order mean something for numbers but not for letters, so the column is
    // hidden for letters and its controls keep their old values.
    ShowNumberingColumn(side.type != CanvasGridNumberingSide::kLetters);
    if (side.type != CanvasGridNumberingSide::kLetters)
    {
        _numberingStartSpin->SetValue(side.startingValue);
        _numberingIncrementSpin->SetValue(side.increment);
        _numberingAscendingRadio->SetValue(side.ascending);
        _numberingDescendingRadio->SetValue(!side.ascending);
    }
    Refresh();

    // Host, main pane and drill panel may each be absent, in which case this last step is skipped.
    if (ToolHost* frame = ToolHost::Get())
        if (MainPane* main = frame->GetPanelMain())
            if (DrillPanel* page = main->GetDrillPanel())
                page->RemoveDrillPanelGroup();
}

void ToolCEPanel::UpdatePresetChoice()
{
    _presetChoice->SetSelection(toolcepanel_display::PresetIndex(prv_Field().GetFieldType()));
}

// The field stores the alignment as an offset from the canvas centre, while the spin controls
// count from the left edge, hence the added half width. On a canvas 160 feet wide an offset of -80
// shows 0 feet and an offset of 0 shows 80. OnSpinGridAlignWidth does the reverse.
void ToolCEPanel::UpdateGridAlignWidthDisplay()
{
    FieldGeometry& field = prv_Field();
    switch (field.GetGridAlignWidthType())
    {
    case FieldGeometry::kAlignLeftEnd:
        toolcepanel_display::SelectEntry(_alignWidthChoice, "Left");
        break;
    case FieldGeometry::kAlignWidthCentre:
        toolcepanel_display::SelectEntry(_alignWidthChoice, "Center");
        break;
    case FieldGeometry::kAlignRightEnd:
        toolcepanel_display::SelectEntry(_alignWidthChoice, "Right");
        break;
    default:
        toolcepanel_display::SelectEntry(_alignWidthChoice, "Custom");
        break;
    }
    prv_ShowFeetInches(field.GetGridAlignXFeet() + field.GetCanvasWidthFeet() / 2.0f, _alignWidthFeetSpin,
                       _alignWidthInchesSpin);
}

void ToolCEPanel::UpdateGridAlignDepthDisplay()
{
    FieldGeometry& field = prv_Field();
    static const char* const names[] = {"Front", "Front Hash", "Center", "Back Hash", "Back"};
    const int type = field.GetGridAlignDepthType();
    // The type doubles as the index into names, so the order of that array must follow the type
    // numbers. The range check keeps other values from reading outside it and shows them as
    // "Custom".
    toolcepanel_display::SelectEntry(_alignDepthChoice, type >= 0 && type < 5 ? names[type] : "Custom");
    // Offset from the centre turned into distance from the front edge: with a depth of 84 feet,
    // -42 shows 0 and 10.5 shows 52 feet 6 inches.
    prv_ShowFeetInches(field.GetGridAlignYFeet() + field.GetCanvasDepthFeet() / 2.0f, _alignDepthFeetSpin,
                       _alignDepthInchesSpin);
}

// Each entry carries its alignment type, counted from 0 in list order, so the order here decides
// which type a choice sets. The list owns these data objects and deletes them in Clear.
void ToolCEPanel::UpdateGridAlignWidthChoice()
{
    _alignWidthChoice->Clear();
    int type = 0;
    for (const char* entry : {"Left", "Center", "Right", "Custom"})
        _alignWidthChoice->Append(wxGetTranslation(entry), new GridAlignData(type++));
}

void ToolCEPanel::UpdateGridAlignDepthChoice()
{
    _alignDepthChoice->Clear();
    // Without the two hash entries, list positions no longer match the type numbers: "Center" sits
    // at position 1 here but at 2 in the full list. The types are therefore given by name, and the
    // handler reads them from the entry instead of using its position.
    if (prv_Field().GetFieldType() == FieldGeometry::kCustom)
    {
        const std::pair<const char*, int> entries[] = {{"Front", FieldGeometry::kAlignFrontSideline},
                                                       {"Center", FieldGeometry::kAlignDepthCentre},
                                                       {"Back", FieldGeometry::kAlignBackSideline},
                                                       {"Custom", FieldGeometry::kAlignDepthOffset}};
        for (const auto& [text, type] : entries)
            _alignDepthChoice->Append(wxGetTranslation(text), new GridAlignData(type));
        return;
    }
    int type = 0;
    for (const char* entry : {"Front", "Front Hash", "Center", "Back Hash", "Back", "Custom"})
        _alignDepthChoice->Append(wxGetTranslation(entry), new GridAlignData(type++));
}

void ToolCEPanel::ShowNumberingColumn(bool show)
{
    // Recorded before the early returns, so a wish made while the section is folded is carried out
    // by OnSectionHeaderNumbering later.
    _numberingColumnWanted = show;
    // A folded section shows nothing; the column follows when the section is unfolded.
    if (!mainSizer->IsShown(sectionSizer[3]))
        return;
    // Every display refresh comes through here, so the layout is redone only when the column
    // really changes.
    if (sectionSizer[3]->IsShown(_numberingColumnSizer) == show)
        return;
    sectionSizer[3]->Show(_numberingColumnSizer, show, true);
    RelayoutKeepingOffset();
}

void ToolCEPanel::OnSectionHeaderNumbering(wxCommandEvent& event)
{
    // The base folds or unfolds the whole section, the column with it.
    event.Skip();
    // Put off until the current event is done, when the section has its new state. Unfolding shows
    // everything in the section, so without this step the column would also appear for letters.
    CallAfter([this] { ShowNumberingColumn(_numberingColumnWanted); });
}
