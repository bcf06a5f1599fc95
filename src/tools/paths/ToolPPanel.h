// The paths tool's panel: "Global Properties" (the performer and the location whose leaving path is
// edited, with "<-" and "->" through the drill's subsets), "Segment Properties" (segment choice,
// straight or curved, auto adjust, set to all, split, delete; each change but the segment choice is
// one undo step) and "Smooth Paths" (the playback range and the smoothing of the selection's paths
// over it).
#pragma once

#include <memory>

#include "tools/ToolPanelIds.h"
#include "widgets/ToolPanel.h"

class Bezier;
class DrillLocation;
class Performer;
class PerformerGroup;
class UndoAction;
class PlugSetDisplay;
class mySkinCheckBox;
class mySkinRadioButton;
class myStaticText;
class wxComboBox;

// The controls of ToolPPanel that tests reach through GetControls; the panel derives
// from this struct and names them as its own members.
struct ToolPPanelControls
{
    myStaticText* performerText = nullptr;
    myStaticText* setText = nullptr;
    wxComboBox* segmentChoice = nullptr;
    mySkinRadioButton* lineRadio = nullptr;
    mySkinRadioButton* curveRadio = nullptr;
    mySkinCheckBox* autoAdjust = nullptr;
};

class ToolPPanel : public ToolPanel, public ToolPPanelIds, private ToolPPanelControls
{
public:
    // What a smoothing did.
    enum class Smoothing
    {
        kNothing,
        kOneSubset,
        kRange,
    };

    explicit ToolPPanel(wxWindow* parent);
    ~ToolPPanel() override;

    // Resolves the path again (undo and redo replace the performer's motion objects), then shows
    // the location, the range and the path's segments.
    void UpdateToolDisplay() override;
    void SetPerformer(std::shared_ptr<Performer> newPerformer) { performer = std::move(newPerformer); }
    void SetSetAndSubset(int newSet, int newSubset)
    {
        set = newSet;
        subset = newSubset;
    }
    // The path of the performer's motion in effect at (set, subset); none without a performer, set
    // data or a path there. A rotation or a multi-path hides the segment section with its header.
    void LoadCurrentPath();
    // One undo step holding the performer's paths of the set as they are now.
    // Pushes the step of an edit of the current path; the caller calls its StepDone once the
    // edit has run. Null without a performer.
    UndoAction* CreateChangePathUndo();

    // Straightens the selection's paths from start to end and puts the stops between on the line
    // from the start's dot to the end's dot, in proportion to the counts marched; one undo step.
    // Nothing for an empty selection or a range of no counts.
    static Smoothing SmoothPaths(PerformerGroup* selection, const DrillLocation& start, const DrillLocation& end);

    const std::shared_ptr<Performer>& GetPerformer() const { return performer; }
    const std::shared_ptr<Bezier>& GetPath() const { return path; }
    int GetSet() const { return set; }
    int GetSubset() const { return subset; }
    int GetCurrentSegment() const { return currentSegment; }
    bool IsSegmentSectionHidden() const { return segmentSectionHidden; }
    const ToolPPanelControls& GetControls() const { return *this; }
    const PlugSetDisplay* GetRangeDisplay() const { return rangeDisplay.get(); }

private:
    void prv_BuildGlobalSection();
    void prv_BuildSegmentSection();
    void prv_BuildSmoothSection();
    void prv_SetSegmentSectionHidden(bool hidden);
    void UpdateSegmentTypeButtons();
    // The undo step, the edit on the path, the view, the panel.
    template <class Edit> void prv_EditPath(Edit edit);
    // Moves to the drill's neighbouring subset and shows the path there.
    void prv_StepTo(int newSet, int newSubset);

    void OnButtonDeleteSegment(wxCommandEvent& event);
    void OnButtonSplitSegment(wxCommandEvent& event);
    void OnButtonSetToAllSegments(wxCommandEvent& event);
    void OnButtonNextSubset(wxCommandEvent& event);
    void OnButtonPreviousSubset(wxCommandEvent& event);
    void OnRadioCurve(wxCommandEvent& event);
    void OnRadioLine(wxCommandEvent& event);
    void OnComboSegment(wxCommandEvent& event);
    void OnCheckAutoAdjust(wxCommandEvent& event);
    void OnButtonSmoothPaths(wxCommandEvent& event);

    std::shared_ptr<Performer> performer;
    std::shared_ptr<Bezier> path;
    int set = 1;
    int subset = 0;
    int currentSegment = 0;
    bool segmentSectionHidden = false;
    wxWindow* smoothButton = nullptr;
    std::unique_ptr<PlugSetDisplay> rangeDisplay;

    wxDECLARE_EVENT_TABLE();
};
