// The panel of the performance detail tool: three sections ("Upper Body", "Lower Body", "Equip and
// Uniform") whose controls write count events to the selected performers through
// PerformanceEventWriter and show the first selected performer's state at the current set and
// count. The step multiplier and the holds change the performers' motion directly (no undo step,
// the drill marked changed). The panel's refresh also keeps the timeline's member range on the
// current location.
//
// ToolPDPanel.cpp builds the panel and refreshes it; ToolPDPanelBody.cpp holds the facings, step
// timing, marching style and holds; ToolPDPanelLists.cpp the action lists and the equipment,
// uniform and drum or flag choices.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include <wx/string.h>

#include "drill/DrillLocation.h"
#include "tools/ToolPanelIds.h"
#include "widgets/BoundHandlers.h"
#include "widgets/ToolPanel.h"

class CountEvent;
class ModelAnimation;
class Performer;
class PerformerGroup;
class ToolPerformanceDetail;
class myButtonArrow;
class myPropertiesButtonHalf;
class mySkinRadioButton;
class mySpinCtrl;
class mySpinCtrlFloat;
class myStaticText;
class wxChoice;
class wxListBox;
class wxSpinEvent;

// The controls of ToolPDPanel that tests reach through GetControls; the panel derives
// from this struct and names them as its own members.
struct ToolPDPanelControls
{
    mySpinCtrl* upperRotation = nullptr;
    mySpinCtrl* lowerRotation = nullptr;
    mySpinCtrl* stepoffSpin = nullptr;
    mySpinCtrl* endingHoldSpin = nullptr;
    mySpinCtrlFloat* multiplierSpin = nullptr;
    wxListBox* upperList = nullptr;
    wxListBox* lowerList = nullptr;
    myPropertiesButtonHalf* upperApply = nullptr;
    myPropertiesButtonHalf* lowerApply = nullptr;
    wxChoice* equipmentChoice = nullptr;
    wxChoice* uniformChoice = nullptr;
    wxChoice* textureChoice = nullptr;
    myStaticText* textureLabel = nullptr;
};

class ToolPDPanel : public ToolPanel, public ToolPDPanelIds, private ToolPDPanelControls
{
public:
    static constexpr const char* kCascadeKey = "ENABLE_CASCADE_TOOL";

    explicit ToolPDPanel(wxWindow* parent);
    ~ToolPDPanel() override;

    // Shows the selection's first performer at the current set and count (and keeps the member
    // range on the current location).
    void UpdateToolDisplay() override;

    // ---- Writers (also reached from the controls) ----
    void ApplyUpperBodyAngle(float angle);
    void ApplyLowerBodyAngle(float angle);
    void ApplyStepMultiplier(float multiplier);
    // The selected entry of the upper or lower list; nothing at all without one.
    void ApplyUpperAction();
    void ApplyLowerAction();

    // The facing's angle of an arrow button of either grid; -1 for another id.
    static int AngleOfArrow(int id);
    // The step multiplier of a step-timing radio (0 for "Other" and any other id).
    static float MultiplierOfTiming(int id);
    // The step-timing radio that shows a multiplier ("Other" unless it is one of the five).
    static int TimingOfMultiplier(float multiplier);
    // The lower-body animations as the lower list shows them: "None" first, the others in
    // ascending order of their names.
    static std::vector<const ModelAnimation*> OrderLowerAnimations(const std::map<wxString, ModelAnimation>& animations);

    // ---- State and controls, for the tool and for tests ----
    int GetFacingType() const { return facingType; }
    int GetMarchingStyle() const { return marchingStyle; }
    const DrillLocation& GetShownLocation() const { return shownLocation; }
    myButtonArrow* GetArrow(int id) const;
    const ToolPDPanelControls& GetControls() const { return *this; }
    // Null unless the cascade key is on.
    mySkinRadioButton* GetRadio(int id) const;

private:
    struct Radio
    {
        int id;
        mySkinRadioButton* button;
    };

    // ---- Building (ToolPDPanel.cpp) ----
    void prv_BuildUpperSection();
    void prv_BuildLowerSection();
    void prv_BuildEquipmentSection();
    void prv_AddLabel(wxSizer* sizer, const wxString& text);
    void prv_AddArrowGrid(wxSizer* sizer, int firstId);
    mySpinCtrl* prv_AddSpin(wxSizer* sizer, int id, int max);
    // A vertical stack of radios, the first starting the group; each sends to handler.
    wxSizer* prv_AddRadios(const std::vector<std::pair<int, wxString>>& items, void (ToolPDPanel::*handler)(wxCommandEvent&));
    ToolPerformanceDetail* prv_Tool() const;
    static PerformerGroup* prv_Selection();
    // The selection's first performer, null without one.
    static std::shared_ptr<Performer> prv_FirstPerformer();
    void prv_KeepRangeOnCurrentLocation();

    // ---- Facings, timing, style, holds (ToolPDPanelBody.cpp) ----
    void OnButtonUpperFacing(wxCommandEvent& event);
    void OnButtonLowerFacing(wxCommandEvent& event);
    void OnSpinUpperRotation(wxSpinEvent& event);
    void OnSpinLowerRotation(wxSpinEvent& event);
    void OnRadioFacingType(wxCommandEvent& event);
    void OnRadioStepTiming(wxCommandEvent& event);
    void OnSpinStepMultiplier(wxSpinEvent& event);
    void OnRadioMarchingStyle(wxCommandEvent& event);
    void OnSpinStepoffCount(wxSpinEvent& event);
    void OnSpinEndingHold(wxSpinEvent& event);
    // Sets one hold of the current subset for the selection, cutting the other so that one count
    // of motion remains.
    void prv_SetHold(int value, bool stepoff);
    void UpdateRotationValues(int set, int count);
    void UpdateStepTiming(int set, int subset);
    void UpdateStepoffSpin(int set, int subset);
    void UpdateEndingHoldSpin(int set, int subset);
    void UpdateSubholdSpins();
    void UpdateRadioFacings(int set, int count);
    void UpdateRadioMarchingTechnique(int set);
    void prv_MarkRadio(const std::vector<Radio>& group, int id);

    // ---- Actions and equipment (ToolPDPanelLists.cpp) ----
    void OnListUpperDoubleClick(wxCommandEvent& event);
    void OnListLowerDoubleClick(wxCommandEvent& event);
    void OnButtonApplyUpper(wxCommandEvent& event);
    void OnButtonApplyLower(wxCommandEvent& event);
    void OnChoiceEquipment(wxCommandEvent& event);
    void OnChoiceUniform(wxCommandEvent& event);
    void OnChoiceEquipmentTexture(wxCommandEvent& event);
    void PopulateUpperActionListBox();
    void PopulateLowerActionListBox();
    void PopulateEquipment();
    void PopulateUniforms();
    void PopulateEquipmentTextures();
    void PopulateEquipmentTexturesDrumSets(const wxString& select);
    void PopulateEquipmentTexturesFlags(const wxString& select);
    // Writes the event to the selection as one step, then refreshes the panel and the views.
    void prv_WriteAndRefresh(const CountEvent& event, bool sameModel);

    int facingType = kDirectional;
    int marchingStyle = kGlideStep;
    DrillLocation shownLocation {1, 0, 0};

    std::vector<myButtonArrow*> arrows;
    std::vector<Radio> facingRadios;
    std::vector<Radio> timingRadios;
    std::vector<Radio> styleRadios;

    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;

    wxDECLARE_EVENT_TABLE();
};
