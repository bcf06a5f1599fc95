/*
 * Builds the three-section panel for body facing, marching and equipment of the selected
 * performers, and refreshes it from the current set, subset and count. The constructor only
 * creates the controls; UpdateToolDisplay fills in values, lists and choices. Control ids carry
 * meaning: an arrow's id gives its angle and a timing radio's id gives its multiplier, through the
 * tables below. Each refresh ends by comparing the current location with the one last shown, and
 * if it has changed the playback range is collapsed onto it. That step asks for another refresh,
 * so shownLocation has to be up to date before it.
 */
#include "tools/performers/ToolPDPanel.h"

#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/translation.h>

#include "foundation/ConfigurationValues.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/PlaybackRange.h"
#include "ensemble/TimelineModel.h"
#include "foundation/WindowServices.h"
#include "widgets/myButtonArrow.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinRadioButton.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/mySpinCtrlFloat.h"
#include "widgets/myStaticText.h"
#include "tools/DisabledWhilePlaying.h"
#include "tools/performers/ToolPerformanceDetail.h"

// The spins are routed here by their fixed ids, while the other controls are bound one by one as
// they are built. A spin created with an id that is not in this table would reach no handler here.
wxBEGIN_EVENT_TABLE(ToolPDPanel, ToolPanel)
    EVT_SPINCTRL(ToolPDPanel::kUpperRotation, ToolPDPanel::OnSpinUpperRotation)
    EVT_SPINCTRL(ToolPDPanel::kLowerRotation, ToolPDPanel::OnSpinLowerRotation)
    EVT_SPINCTRL(ToolPDPanel::kStepMultiplier, ToolPDPanel::OnSpinStepMultiplier)
    EVT_SPINCTRL(ToolPDPanel::kStepoffCount, ToolPDPanel::OnSpinStepoffCount)
    EVT_SPINCTRL(ToolPDPanel::kEndingHold, ToolPDPanel::OnSpinEndingHold)
wxEND_EVENT_TABLE()

namespace toolpdpanel_detail
{
// The arrow codes of a grid, row by row with the centre left out.
constexpr int kArrowCodes[8] = {myButtonArrow::Plain, myButtonArrow::Up,   myButtonArrow::Plain, myButtonArrow::Left,
                                myButtonArrow::Right, myButtonArrow::Plain, myButtonArrow::Down, myButtonArrow::Plain};
// The facing each place of the grid stands for.
constexpr int kArrowAngles[8] = {225, 180, 135, 270, 90, 315, 0, 45};

// Ties the id of a step timing radio to its multiplier. kOtherTime has no entry, as it stands for
// every value not in the table.
struct Timing
{
    int id;
    float multiplier;
};
// These multipliers are exact in binary floating point, so TimingOfMultiplier can compare with ==.
// A new entry such as 0.1 would match only the very same float.
constexpr Timing kTimings[] = {{ToolPDPanel::kHalfTime, 0.5f},
                               {ToolPDPanel::kThreeOverFour, 0.75f},
                               {ToolPDPanel::kNormalTime, 1.0f},
                               {ToolPDPanel::kThreeOverTwo, 1.5f},
                               {ToolPDPanel::kDoubleTime, 2.0f}};
} // namespace toolpdpanel_detail

ToolPDPanel::ToolPDPanel(wxWindow* parent) : ToolPanel(parent, false, true)
{
    zeq::tools::DisableWhilePlaying(*this);
    // Starting from the current location keeps the first refresh from moving the playback range
    // when the user has gone nowhere.
    shownLocation = DrillSetListSingleton::Instance()->GetCurrentLocation();
    CreateSection0(_("Upper Body"));
    CreateSection1(_("Lower Body"));
    CreateSection2(_("Equip and Uniform"));
    // The sections must exist by now, since each build function adds to the sizer of its own
    // section.
    prv_BuildUpperSection();
    prv_BuildLowerSection();
    prv_BuildEquipmentSection();
    LayoutSections();
    Layout();
}

// The tool is told that its panel is going, so that it does not keep using it; without a tool of
// the expected type there is nobody to tell.
ToolPDPanel::~ToolPDPanel()
{
    if (ToolPerformanceDetail* owner = prv_Tool())
        owner->ForgetPanel();
}

// ---- Building ----

void ToolPDPanel::prv_AddLabel(wxSizer* sizer, const wxString& text)
{
    sizer->Add(new myStaticText(this, wxID_ANY, text), 0, wxLEFT | wxTOP, 4);
}

// Lays out eight arrows around an empty centre and gives them consecutive ids from firstId. Place
// counts arrows and cell counts grid positions, so behind the centre place is one less: cell 5,
// right of the centre, is place 4, the Right arrow with angle 90.
void ToolPDPanel::prv_AddArrowGrid(wxSizer* sizer, int firstId)
{
    auto* grid = new wxGridSizer(3, 3, 0, 0);
    int place = 0;
    for (int cell = 0; cell < 9; ++cell)
    {
        // The spacer fills the centre cell; without it the later arrows would each move up one
        // cell. Place is not advanced, as the tables have no entry for the centre.
        if (cell == 4)
        {
            grid->AddSpacer(20);
            continue;
        }
        auto* arrow = new myButtonArrow(this, firstId + place, wxEmptyString, wxDefaultPosition, wxSize(20, 18), 0,
                                        toolpdpanel_detail::kArrowCodes[place]);
        // firstId also decides the handler: anything other than kFirstUpperArrow is treated as the
        // lower grid.
        bound.Bind(arrow, wxEVT_BUTTON,
                   firstId == kFirstUpperArrow ? &ToolPDPanel::OnButtonUpperFacing : &ToolPDPanel::OnButtonLowerFacing,
                   this);
        arrows.push_back(arrow);
        grid->Add(arrow);
        ++place;
    }
    sizer->Add(grid, 0, wxLEFT | wxTOP, 4);
}

// The range is 0 to max inclusive and wraps, so a rotation spin with max 359 steps from 359 to 0
// like an angle.
mySpinCtrl* ToolPDPanel::prv_AddSpin(wxSizer* sizer, int id, int max)
{
    auto* spin = new mySpinCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(66, 20), wxSP_ARROW_KEYS | wxSP_WRAP,
                                0, max, 0);
    sizer->Add(spin, 0, wxLEFT | wxTOP, 4);
    return spin;
}

wxSizer* ToolPDPanel::prv_AddRadios(const std::vector<std::pair<int, wxString>>& items,
                                    void (ToolPDPanel::*handler)(wxCommandEvent&))
{
    // The handler doubles as the key to the group: facing type and step timing have their own
    // lists, and any other handler lands in styleRadios. A new kind of group needs its own case
    // here.
    std::vector<Radio>& group = handler == &ToolPDPanel::OnRadioFacingType  ? facingRadios
                                : handler == &ToolPDPanel::OnRadioStepTiming ? timingRadios
                                                                             : styleRadios;
    auto* stack = new wxBoxSizer(wxVERTICAL);
    for (const auto& [id, text] : items)
    {
        // The first radio of a still empty list gets wxRB_GROUP, which starts a new exclusive
        // group; the others join it. This relies on each list being filled in one go.
        auto* radio = new mySkinRadioButton(this, id, text, wxDefaultPosition, wxDefaultSize,
                                            group.empty() ? wxRB_GROUP : 0);
        // The event is taken from the inner control that GetControl returns, not from the skinned
        // wrapper.
        bound.Bind(radio->GetControl(), wxEVT_RADIOBUTTON, handler, this);
        group.push_back({id, radio});
        stack->Add(radio, 0, wxTOP, 2);
    }
    return stack;
}

void ToolPDPanel::prv_BuildUpperSection()
{
    wxSizer* upper = sectionSizer[0];
    prv_AddLabel(upper, _("Body Facing:"));
    prv_AddArrowGrid(upper, kFirstUpperArrow);
    prv_AddLabel(upper, _("Rotation Value:"));
    upperRotation = prv_AddSpin(upper, kUpperRotation, 359);
    prv_AddLabel(upper, _("Facing Type:"));
    upper->Add(prv_AddRadios({{kDirectional, _("Directional")},
                              {kFollowPathForward, _("Follow Path Fw")},
                              {kFollowPathBackward, _("Follow Path Bk")},
                              {kPerpendicularRight, _("Perpendicular R")},
                              {kPerpendicularLeft, _("Perpendicular L")}},
                             &ToolPDPanel::OnRadioFacingType),
               0, wxLEFT | wxTOP, 4);
    // Marks a default until the first refresh sets the facing type from the selection.
    prv_MarkRadio(facingRadios, kDirectional);
    prv_AddLabel(upper, _("Actions:"));
    upperList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(132, 55), 0, nullptr, wxLB_SINGLE);
    bound.Bind(upperList, wxEVT_LISTBOX_DCLICK, &ToolPDPanel::OnListUpperDoubleClick, this);
    upper->Add(upperList, 0, wxLEFT | wxTOP, 4);
    upperApply = new myPropertiesButtonHalf(this, wxID_ANY, _("Apply"));
    bound.Bind(upperApply, wxEVT_BUTTON, &ToolPDPanel::OnButtonApplyUpper, this);
    upper->Add(upperApply, 0, wxLEFT | wxTOP | wxBOTTOM, 4);
}

void ToolPDPanel::prv_BuildLowerSection()
{
    wxSizer* lower = sectionSizer[1];
    prv_AddLabel(lower, _("Lower Facing:"));
    prv_AddArrowGrid(lower, kFirstLowerArrow);
    prv_AddLabel(lower, _("Rotation Value:"));
    lowerRotation = prv_AddSpin(lower, kLowerRotation, 359);
    // The two cascade spins are created only if the option is on while the panel is built.
    // UpdateToolDisplay tests the same option before it updates them.
    if (zeq::configvalues::GetBool(kCascadeKey))
    {
        prv_AddLabel(lower, _("Stepoff Count"));
        stepoffSpin = prv_AddSpin(lower, kStepoffCount, 8);
        prv_AddLabel(lower, _("Ending Hold Length"));
        endingHoldSpin = prv_AddSpin(lower, kEndingHold, 8);
    }
    prv_AddLabel(lower, _("Step Timing"));
    lower->Add(prv_AddRadios({{kHalfTime, _("Half Time")},
                              {kThreeOverFour, _("3 over 4")},
                              {kNormalTime, _("Normal Time")},
                              {kThreeOverTwo, _("3 over 2")},
                              {kDoubleTime, _("Double Time")},
                              {kOtherTime, _("Other")}},
                             &ToolPDPanel::OnRadioStepTiming),
               0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 4);
    prv_MarkRadio(timingRadios, kNormalTime);
    // The range of 0.25 to 3.0 contains every multiplier of the timing table, from 0.5 to 2.0, and
    // leaves room on both sides for Other.
    multiplierSpin = new mySpinCtrlFloat(this, kStepMultiplier, wxEmptyString, wxDefaultPosition, wxSize(66, 20),
                                         wxSP_ARROW_KEYS, 0.25f, 3.0f, 1.0f);
    lower->Add(multiplierSpin, 0, wxLEFT | wxTOP, 4);
    prv_AddLabel(lower, _("Marching Style:"));
    lower->Add(prv_AddRadios({{kGlideStep, _("Glide Step")}, {kCrabbing, _("Crabbing")}},
                             &ToolPDPanel::OnRadioMarchingStyle),
               0, wxLEFT | wxTOP, 4);
    prv_MarkRadio(styleRadios, kGlideStep);
    prv_AddLabel(lower, _("Actions:"));
    lowerList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(132, 156), 0, nullptr, wxLB_SINGLE);
    bound.Bind(lowerList, wxEVT_LISTBOX_DCLICK, &ToolPDPanel::OnListLowerDoubleClick, this);
    lower->Add(lowerList, 0, wxLEFT | wxTOP, 4);
    lowerApply = new myPropertiesButtonHalf(this, wxID_ANY, _("Apply"));
    bound.Bind(lowerApply, wxEVT_BUTTON, &ToolPDPanel::OnButtonApplyLower, this);
    lower->Add(lowerApply, 0, wxLEFT | wxTOP | wxBOTTOM, 4);
}

// The three choices are created empty; the refresh fills them for the current selection.
void ToolPDPanel::prv_BuildEquipmentSection()
{
    wxSizer* equip = sectionSizer[2];
    prv_AddLabel(equip, _("Change Equipment:"));
    equipmentChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1));
    bound.Bind(equipmentChoice, wxEVT_CHOICE, &ToolPDPanel::OnChoiceEquipment, this);
    equip->Add(equipmentChoice, 0, wxLEFT | wxTOP, 4);
    prv_AddLabel(equip, _("Change Uniform:"));
    uniformChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1));
    bound.Bind(uniformChoice, wxEVT_CHOICE, &ToolPDPanel::OnChoiceUniform, this);
    equip->Add(uniformChoice, 0, wxLEFT | wxTOP, 4);
    textureLabel = new myStaticText(this, wxID_ANY, _("Change Drum:"));
    equip->Add(textureLabel, 0, wxLEFT | wxTOP, 4);
    textureChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1));
    bound.Bind(textureChoice, wxEVT_CHOICE, &ToolPDPanel::OnChoiceEquipmentTexture, this);
    equip->Add(textureChoice, 0, wxLEFT | wxTOP | wxBOTTOM, 4);
}

// ---- Look-ups ----

int ToolPDPanel::AngleOfArrow(int id)
{
    // Each grid owns eight ids in a row and both share one angle table, so kFirstLowerArrow + 3
    // gives 270 just as kFirstUpperArrow + 3 does. Other ids give -1, because 0 is a real angle.
    for (int first : {kFirstUpperArrow, kFirstLowerArrow})
        if (id >= first && id < first + 8)
            return toolpdpanel_detail::kArrowAngles[id - first];
    return -1;
}

// Returns 0 for kOtherTime and for unknown ids. That is no usable multiplier, so callers must test
// for it.
float ToolPDPanel::MultiplierOfTiming(int id)
{
    for (const auto& timing : toolpdpanel_detail::kTimings)
        if (timing.id == id)
            return timing.multiplier;
    return 0.0f;
}

// Inverse of MultiplierOfTiming for the table's values: 0.75 gives kThreeOverFour, while 1.25 is
// not in the table and gives kOtherTime.
int ToolPDPanel::TimingOfMultiplier(float multiplier)
{
    for (const auto& timing : toolpdpanel_detail::kTimings)
        if (timing.multiplier == multiplier)
            return timing.id;
    return kOtherTime;
}

myButtonArrow* ToolPDPanel::GetArrow(int id) const
{
    for (myButtonArrow* arrow : arrows)
        if (arrow->GetId() == id)
            return arrow;
    return nullptr;
}

mySkinRadioButton* ToolPDPanel::GetRadio(int id) const
{
    // The facing type 0 shares no id with the other groups; the groups' ids are all distinct.
    for (const std::vector<Radio>* group : {&facingRadios, &timingRadios, &styleRadios})
        for (const Radio& radio : *group)
            if (radio.id == id)
                return radio.button;
    return nullptr;
}

// Clears the whole group before setting the one radio, so the result does not depend on which was
// marked before. An id outside the group only does the clearing.
void ToolPDPanel::prv_MarkRadio(const std::vector<Radio>& group, int id)
{
    for (const Radio& radio : group)
        radio.button->SetValue(false);
    for (const Radio& radio : group)
        if (radio.id == id)
            radio.button->SetValue(true);
}

// Gives null when the panel has no tool or one of another type, so every use has to test the
// result.
ToolPerformanceDetail* ToolPDPanel::prv_Tool() const
{
    return dynamic_cast<ToolPerformanceDetail*>(GetTool());
}

PerformerGroup* ToolPDPanel::prv_Selection()
{
    return PerformerListSingleton::Instance()->GetSelection(false);
}

// Null without a selection, so callers must check before reading from the performer.
std::shared_ptr<Performer> ToolPDPanel::prv_FirstPerformer()
{
    PerformerGroup* selection = prv_Selection();
    return selection != nullptr ? selection->GetPerformerAt(0) : nullptr;
}

// ---- The refresh ----

void ToolPDPanel::UpdateToolDisplay()
{
    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    int subset = 0;
    // Returns the set and writes the subset through the pointer; both are needed for the updates
    // below.
    const int set = sets->GetCurrentSet(&subset);
    const int count = sets->GetCurrentCount();
    // Only the existence of the selection group counts here, not whether it has members.
    const bool selected = prv_Selection() != nullptr;
    for (int section = 0; section < 3; ++section)
        EnableSection(section, selected);

    UpdateRotationValues(set, count);
    UpdateStepTiming(set, subset);
    if (zeq::configvalues::GetBool(kCascadeKey))
    {
        UpdateStepoffSpin(set, subset);
        UpdateEndingHoldSpin(set, subset);
    }
    UpdateRadioFacings(set, count);
    UpdateRadioMarchingTechnique(set);
    PopulateUpperActionListBox();
    PopulateLowerActionListBox();
    PopulateEquipment();
    PopulateUniforms();
    PopulateEquipmentTextures();
    Refresh();

    // The tool's rotate widget follows the values just shown, provided the tool is there.
    if (ToolPerformanceDetail* owner = prv_Tool())
        owner->PlaceRotateWidget(false);
    // Comes last because it can start another refresh through the timeline; by then this one has
    // finished its controls.
    prv_KeepRangeOnCurrentLocation();
}

// Collapses the playback range onto the current location, but only when that differs from the
// location last shown. A refresh for any other reason, such as a new selection, leaves a range the
// user has set alone.
void ToolPDPanel::prv_KeepRangeOnCurrentLocation()
{
    const DrillLocation here = DrillSetListSingleton::Instance()->GetCurrentLocation();
    if (here == shownLocation)
        return;
    // Must be stored before the timeline is updated. The refresh that follows from there would
    // otherwise see a changed location again and call back without end.
    shownLocation = here;
    TimelineModel* timeline = &DrillSetListSingleton::Instance()->GetTimelineModel();
    PlaybackRange& range = timeline->GetPlaybackRange();
    // Start and end get the same location, so the range has no length until it is set anew.
    range.SetEnd(here);
    range.SetStart(here);
    // Refreshes the timeline and asks for the tool display again, which finds the locations equal.
    timeline->UpdatePlaybackRangeCounts();
}
