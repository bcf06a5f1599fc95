/*
 * Sets the direction, side, length and font of performer labels, along with global label settings.
 * Direction edits go straight to the selected performers for the current set and subset, while
 * side and alternation are written to the forms those performers stand on, which then place the
 * labels themselves. Length changes are passed to the tool, if there is one. The side1 and
 * alternate members hold the placement between clicks, and OnUpdateAllSets copies the current
 * label of each selected performer across the subsets of the drill.
 */
#include "tools/performers/ToolPLPanel.h"

#include <set>
#include <string>

#include <wx/clrpicker.h>
#include <wx/spinctrl.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "foundation/GlobalSettings.h"
#include "foundation/VECTOR2.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"
#include "widgets/myButtonArrow.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"
#include "tools/DisabledWhilePlaying.h"
#include "tools/performers/ToolPerformerLabel.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UAPerformerLabel.h"
#include "undo/UndoSingleton.h"

namespace toolplpanel_detail
{
// One cell of the direction grid. The id links a button's event to its angle through
// AngleOfButton.
struct DirectionButton
{
    // Has to be unique within the table, because the lookup returns the first match.
    int id;
    int arrow;
    // In degrees, as passed to SetLabelRotation. It must not be negative, since -1 stands for an
    // unknown button.
    int angle;
};
// Row by row; the middle cell of the grid stays empty.
constexpr DirectionButton kDirections[] = {
    {1000, myButtonArrow::Plain, 225}, {1001, myButtonArrow::Up, 180},    {1002, myButtonArrow::Plain, 135},
    {1003, myButtonArrow::Left, 270},  {1004, myButtonArrow::Right, 90},  {1005, myButtonArrow::Plain, 315},
    {1006, myButtonArrow::Down, 0},    {1007, myButtonArrow::Plain, 45},
};

// Treats an empty selection as none, so a non-null result has at least one entry.
PerformerGroup* Selection()
{
    PerformerGroup* selection = PerformerListSingleton::Instance()->GetSelection(false);
    return selection && !selection->IsEmpty() ? selection : nullptr;
}
} // namespace toolplpanel_detail

// The spin control is routed by its id, which the constructor must give it; the other controls are
// bound one by one through bound.
wxBEGIN_EVENT_TABLE(ToolPLPanel, ToolPanel)
    EVT_SPINCTRL(ToolPLPanel::kRotation, ToolPLPanel::OnRotationValue)
wxEND_EVENT_TABLE()

ToolPLPanel::ToolPLPanel(wxWindow* parent) : ToolPanelOf(parent, false, true)
{
    // The order below matters: the sections come first, since their sizers receive the controls,
    // and the handlers are bound after the initial values are set.
    zeq::tools::DisableWhilePlaying(*this);
    using toolplpanel_detail::kDirections;
    CreateSection0(_("Labels"));
    CreateSection1(_("Global"));
    CreateSection2(_("2D/3D Options"));
    const int labelFlags = wxTOP | wxBOTTOM | wxRIGHT;
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALL;
    auto label = [this, labelFlags](wxBoxSizer* sizer, const wxString& text) {
        sizer->Add(new myStaticText(this, wxID_ANY, text), 0, labelFlags, 5);
    };
    wxBoxSizer* labels = sectionSizer[0];
    label(labels, _("Label Direction:"));
    auto* grid = new wxGridSizer(3, 3, 2, 2);
    for (size_t i = 0; i < std::size(kDirections); ++i)
    {
        // Four buttons fill the first row and the left of the second; the spacer then takes the
        // middle cell, so the button at index 4 lands to the right of it.
        if (i == 4)
            grid->AddSpacer(20);
        auto* button = new myButtonArrow(this, kDirections[i].id, wxEmptyString, wxDefaultPosition, wxSize(20, 18), 0,
                                         kDirections[i].arrow);
        directionButtons.push_back(button);
        grid->Add(button);
    }
    labels->Add(grid, 0, centred, 5);
    label(labels, _("Rotation Value:"));
    // The range covers a full turn either way, and with it the table's angles of 0 to 315.
    rotation = new mySpinCtrl(this, kRotation, wxEmptyString, wxDefaultPosition, wxSize(66, 20), 0, -360, 360, 0);
    labels->Add(rotation, 0, centred, 5);
    followButton = new myPropertiesButton(this, wxID_ANY, _("Follow Form"));
    labels->Add(followButton, 0, centred, 5);
    label(labels, _("Placement:"));
    // wxRB_GROUP starts the group and the next radio button joins it, so the two have to be
    // created one after the other.
    side1Choice = new mySkinRadioButton(this, wxID_ANY, _("Side 1"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    side2Choice = new mySkinRadioButton(this, wxID_ANY, _("Side 2"));
    side1Choice->SetValue(true);
    labels->Add(side1Choice, 0, wxLEFT | wxBOTTOM, 5);
    labels->Add(side2Choice, 0, wxLEFT | wxBOTTOM, 5);
    alternateCheck = new mySkinCheckBox(this, wxID_ANY, _("Alternate Sides"));
    labels->Add(alternateCheck, 0, wxLEFT | wxBOTTOM, 5);
    label(labels, _("Label Length:"));
    auto* lengthRow = new wxBoxSizer(wxHORIZONTAL);
    plusButton = new myButtonArrow(this, wxID_ANY, "+", wxDefaultPosition, wxSize(50, 18), 0, myButtonArrow::Plain);
    zeroButton = new myButtonArrow(this, wxID_ANY, "0", wxDefaultPosition, wxSize(50, 18), 0, myButtonArrow::Plain);
    minusButton = new myButtonArrow(this, wxID_ANY, "-", wxDefaultPosition, wxSize(50, 18), 0, myButtonArrow::Plain);
    for (wxWindow* button : {plusButton, zeroButton, minusButton})
        lengthRow->Add(button);
    labels->Add(lengthRow, 0, wxALIGN_CENTER_HORIZONTAL | wxBOTTOM, 5);
    fontButton = new myPropertiesButton(this, wxID_ANY, _("Label Font"));
    labels->Add(fontButton, 0, centred, 5);
    label(labels, _("Update All Sets:"));
    updateAllButton = new myPropertiesButton(this, wxID_ANY, _("Update All"));
    labels->Add(updateAllButton, 0, centred, 5);

    label(sectionSizer[1], _("Adjust Labels on Forms:"));
    adjustCheck = new mySkinCheckBox(this, wxID_ANY, _("Adjust on Forms"));
    adjustCheck->SetValue(GlobalSettings::Instance()->GetAdjustLabelsOnForms());
    sectionSizer[1]->Add(adjustCheck, 0, centred, 5);
    label(sectionSizer[2], _("2D/3D Color (All):"));
    colourPicker = new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK);
    sectionSizer[2]->Add(colourPicker, 0, centred, 5);

    LayoutSections();
    Layout();
    // The buttons share one handler, which tells them apart by id.
    for (wxWindow* button : directionButtons)
        bound.Bind(button, wxEVT_BUTTON, &ToolPLPanel::OnDirectionButton, this);
    bound.Bind(followButton, wxEVT_BUTTON, &ToolPLPanel::OnFollowForm, this);
    // For the skinned radio buttons and check boxes the handler goes on the control returned by
    // GetControl, not on the widget around it.
    bound.Bind(side1Choice->GetControl(), wxEVT_RADIOBUTTON, &ToolPLPanel::OnSide1, this);
    bound.Bind(side2Choice->GetControl(), wxEVT_RADIOBUTTON, &ToolPLPanel::OnSide2, this);
    bound.Bind(alternateCheck->GetControl(), wxEVT_CHECKBOX, &ToolPLPanel::OnAlternateSides, this);
    bound.Bind(plusButton, wxEVT_BUTTON, &ToolPLPanel::OnLengthPlus, this);
    bound.Bind(zeroButton, wxEVT_BUTTON, &ToolPLPanel::OnLengthZero, this);
    bound.Bind(minusButton, wxEVT_BUTTON, &ToolPLPanel::OnLengthMinus, this);
    bound.Bind(fontButton, wxEVT_BUTTON, &ToolPLPanel::OnLabelFont, this);
    bound.Bind(updateAllButton, wxEVT_BUTTON, &ToolPLPanel::OnUpdateAllSets, this);
    bound.Bind(adjustCheck->GetControl(), wxEVT_CHECKBOX, &ToolPLPanel::OnAdjustOnForms, this);
    bound.Bind(colourPicker, wxEVT_COLOURPICKER_CHANGED, &ToolPLPanel::OnLabelColour, this);
}

// Only the first section depends on a selection. The other two edit global settings and are
// refreshed from them even when nothing is selected.
void ToolPLPanel::UpdateToolDisplay()
{
    GlobalSettings* settings = GlobalSettings::Instance();
    adjustCheck->SetValue(settings->GetAdjustLabelsOnForms());
    const VECTOR4 colour = settings->GetLabelColour();
    // Scales components from 0..1 to 0..255; the cast cuts off the fraction, so 0.5 gives 127.5
    // and then 127. Values have to lie within 0..1 to fit an unsigned char. Alpha is fixed at
    // opaque.
    colourPicker->SetColour(wxColour(static_cast<unsigned char>(colour.v[0] * 255.0f),
                                     static_cast<unsigned char>(colour.v[1] * 255.0f),
                                     static_cast<unsigned char>(colour.v[2] * 255.0f), 255));
    const bool selected = toolplpanel_detail::Selection() != nullptr;
    EnableSection(0, selected);
    if (selected)
        Refresh();
}

// Searches the table for the id: 1003 gives 270, and an id that is not in the table gives -1.
int ToolPLPanel::AngleOfButton(int id)
{
    for (const auto& button : toolplpanel_detail::kDirections)
        if (button.id == id)
            return button.angle;
    return -1;
}

// Gives the selected performers one common direction, for the current set and subset only. Other
// sets keep theirs until OnUpdateAllSets is used.
void ToolPLPanel::SetLabelRotation(float degrees)
{
    PerformerGroup* selection = toolplpanel_detail::Selection();
    if (!selection)
        return;
    int subset = 0;
    const int set = DrillSetListSingleton::Instance()->GetCurrentSet(&subset);
    // Angle 0 leaves the vector at (0, 1), which is the direction of the Down button; the other
    // angles turn it from there.
    const VECTOR2 direction = VECTOR2(0.0f, 1.0f).Rotate(degrees);
    for (int i = 0; i < selection->GetSize(); ++i)
        if (std::shared_ptr<Performer> performer = selection->GetPerformerAt(i))
            performer->SetLabelDirection(direction, set, subset);
    // The change is marked but not recorded as an undo action, unlike in OnUpdateAllSets.
    UndoSingleton::Instance()->MarkChanged();
    UpdateToolDisplay();
    GetWindowServices().RefreshDrillView();
}

void ToolPLPanel::OnDirectionButton(wxCommandEvent& event)
{
    const int angle = AngleOfButton(event.GetId());
    // Zero is a real angle, that of the Down button, so only negative values are rejected.
    if (angle < 0)
        return;
    // Keeps the spin control in step with the button, so that later spinning goes on from this
    // angle.
    rotation->SetValue(angle);
    SetLabelRotation(static_cast<float>(angle));
}

void ToolPLPanel::OnRotationValue(wxSpinEvent&)
{
    SetLabelRotation(static_cast<float>(rotation->GetValue()));
}

// Collects the forms of the selected performers in the current set and subset, one entry per form
// name. Performers on forms A, B, A and on no form give A and B, with a log entry for the repeated
// A. Without the duplicate check PlaceOnForms would adjust A twice.
std::vector<std::shared_ptr<Form>> ToolPLPanel::FindAttachedForms(PerformerGroup* selection)
{
    std::vector<std::shared_ptr<Form>> forms;
    if (!selection)
        return forms;
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int subset = 0;
    const int set = sets->GetCurrentSet(&subset);
    // The vector keeps the order in which names first appear; the set beside it answers whether a
    // name was already met.
    std::vector<std::string> names;
    std::set<std::string> seen;
    for (int i = 0; i < selection->GetSize(); ++i)
    {
        std::shared_ptr<Performer> performer = selection->GetPerformerAt(i);
        const std::string name = performer ? performer->GetFormName(set, subset) : std::string();
        if (name.empty())
            continue;
        if (seen.insert(name).second)
            names.push_back(name);
        else
            ZLOG_WARNING("ToolPLPanel::FindAttachedForms", "ToolPLPanel::FindAttachedForms form '%s' not added to group.",
                         name);
    }
    for (const std::string& name : names)
    {
        // Without any set there is nothing to look the form up in, so the name is logged and
        // skipped before GetDrillSetAt is dereferenced.
        if (sets->GetNumberOfSets() == 0)
        {
            ZLOG_ERROR("ToolPLPanel::FindAttachedForms",
                       "ToolPLPanel::FindAttachedForms current DrillSet does not exist: %i(-1)", set);
            continue;
        }
        // A name for which no form is found is left out, so the result can be shorter than the
        // list of names.
        if (std::shared_ptr<Form> form = sets->GetDrillSetAt(-1)->GetFormByName(name))
            forms.push_back(form);
    }
    return forms;
}

// The two flags say which member is written to the forms. A setting whose flag is false stays as
// each form has it, so changing the side does not overwrite alternation, and the reverse.
void ToolPLPanel::PlaceOnForms(bool setSide, bool setAlternate)
{
    PerformerGroup* selection = toolplpanel_detail::Selection();
    if (!selection)
        return;
    for (const std::shared_ptr<Form>& form : FindAttachedForms(selection))
    {
        if (setSide)
            form->SetLabelSide(side1);
        if (setAlternate)
            form->SetLabelAlternate(alternate);
        // Has to follow the setters, so that the labels are placed with the new side and
        // alternation.
        form->AdjustPerformerLabels(false);
    }
    UndoSingleton::Instance()->MarkChanged();
    // The page repaint depends on the placement: it happens for side 2 or after a change of
    // alternation. The drill view is refreshed in either case.
    if (tool && (!side1 || setAlternate))
        tool->RepaintPage();
    GetWindowServices().RefreshDrillView();
}

// Applies the stored side again without changing it, which places the labels by their forms once
// more.
void ToolPLPanel::OnFollowForm(wxCommandEvent&)
{
    PlaceOnForms(true, false);
}

void ToolPLPanel::OnSide1(wxCommandEvent&)
{
    // Set before the call, because PlaceOnForms reads the member and not the radio button.
    side1 = true;
    PlaceOnForms(true, false);
}

void ToolPLPanel::OnSide2(wxCommandEvent&)
{
    side1 = false;
    PlaceOnForms(true, false);
}

void ToolPLPanel::OnAlternateSides(wxCommandEvent&)
{
    // Flips the member instead of reading the check box, so each event has to stand for one change
    // of the box.
    alternate = !alternate;
    PlaceOnForms(false, true);
}

// The tool carries out the change; without one only the view is refreshed. OnLengthMinus passes
// the same step with the opposite sign.
void ToolPLPanel::OnLengthPlus(wxCommandEvent&)
{
    if (tool)
        tool->ChangeLabelLength(0.15f, false);
    GetWindowServices().RefreshDrillView();
}

void ToolPLPanel::OnLengthZero(wxCommandEvent&)
{
    // Adding 0.0 as a step would change nothing, so true is passed here where the plus and minus
    // handlers pass false.
    if (tool)
        tool->ChangeLabelLength(0.0f, true);
    GetWindowServices().RefreshDrillView();
}

void ToolPLPanel::OnLengthMinus(wxCommandEvent&)
{
    if (tool)
        tool->ChangeLabelLength(-0.15f, false);
    GetWindowServices().RefreshDrillView();
}

// The font is chosen on the performer list and not on the selection, so no selection is required.
void ToolPLPanel::OnLabelFont(wxCommandEvent&)
{
    PerformerListSingleton::Instance()->ChooseLabelFont();
    GetWindowServices().RefreshDrillView();
}

// Takes each performer's own direction and length from the current subset and writes them to the
// subsets reached from set 1, subset 0. Performers are handled separately, so two with different
// labels keep different labels.
void ToolPLPanel::OnUpdateAllSets(wxCommandEvent&)
{
    PerformerGroup* selection = toolplpanel_detail::Selection();
    if (!selection)
        return;
    int currentSubset = 0;
    const int currentSet = DrillSetListSingleton::Instance()->GetCurrentSet(&currentSubset);
    auto* actions = new UAMultipleUndos();
    for (int i = 0; i < selection->GetSize(); ++i)
    {
        std::shared_ptr<Performer> performer = selection->GetPerformerAt(i);
        if (!performer)
            continue;
        // Read before the loop, so that one fixed pair of values is written throughout, even when
        // the loop passes the current subset.
        const VECTOR2 direction = performer->GetLabelDirection(currentSet, currentSubset);
        const float length = performer->GetLabelLength(currentSet, currentSubset);
        int set = 1;
        int subset = 0;
        // Bounded by the number of subsets a drill can have, so a model that never reports the end
        // cannot hang the loop.
        for (int guard = 0; guard < 1000000; ++guard)
        {
            // Created before SetLabel, while the old label is still in place. Two performers with
            // 30 subsets each give 60 actions, all added to the one group.
            actions->Add(new UAPerformerLabel(performer, set, subset));
            performer->SetLabel(direction, length, set, subset);
            // Separate outputs keep the inputs of GetNextSubset unchanged during the call. A false
            // result means that the subset just written was the last.
            int nextSet = set;
            int nextSubset = subset;
            if (!performer->GetNextSubset(set, subset, &nextSet, &nextSubset))
                break;
            set = nextSet;
            subset = nextSubset;
        }
    }
    // Adds the whole group in one step, after the labels have been written.
    UndoSingleton::Instance()->AddUndo(actions);
    if (tool)
        tool->RepaintPage();
}

// A program setting rather than drill data: it is saved at once and does not mark the drill
// changed.
void ToolPLPanel::OnAdjustOnForms(wxCommandEvent&)
{
    GlobalSettings::Instance()->SetAdjustLabelsOnForms(adjustCheck->GetValue());
    GlobalSettings::Instance()->Save();
}

void ToolPLPanel::OnLabelColour(wxColourPickerEvent& event)
{
    const wxColour picked = event.GetColour();
    // The reverse of the scaling in UpdateToolDisplay: 255 becomes 1.0 and 51 becomes 0.2. The
    // float divisor matters, as an integer division would turn each value below 255 into 0.
    GlobalSettings::Instance()->SetLabelColour(
        VECTOR4(picked.Red() / 255.0f, picked.Green() / 255.0f, picked.Blue() / 255.0f, 1.0f));
    GetWindowServices().RefreshDrillView();
}
