// The props panel, the tool pane of the props tool: creates prop performers, lists every prop of
// the drill, edits the shape of the props among the selection (type, model, size, colour, faces,
// standing), labels them, loads, saves, duplicates and deletes them, combines several into one
// and, in edit-combined mode, steps through and deletes the parts of the current combined prop.
//
// The listed props are the prop performers of the selection, in selection order; one of them is
// the current prop. The panel hides them from the performer list's own drawing while it lists
// them: the tool draws them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <wx/clntdata.h>

#include "tools/ToolPanelIds.h"
#include "widgets/BoundHandlers.h"
#include "widgets/ToolPanel.h"

class Performer;
class PerformerGroup;
class Prop;
class PropBase;
class ToolProps;
class UndoAction;
class ZeqTextCtrl;
class myPropertiesButton;
class myPropertiesButtonHalf;
class mySkinCheckBox;
class mySpinCtrlFloat;
class myStaticText;
class wxChoice;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxListBox;
class wxSpinEvent;

// The model name behind an item of the model choice.
class ModelName3D : public wxClientData
{
public:
    explicit ModelName3D(const wxString& name) : name(name) {}
    const wxString& GetName() const { return name; }

private:
    wxString name;
};

// The prop performer behind an item of the prop list.
class PerformerProp : public wxClientData
{
public:
    explicit PerformerProp(std::shared_ptr<Performer> performer) : performer(std::move(performer)) {}
    const std::shared_ptr<Performer>& GetPerformer() const { return performer; }

private:
    std::shared_ptr<Performer> performer;
};

// The controls of one face: its label, Load button, enable box and image name.
struct PropFaceRow
{
    myStaticText* label = nullptr;
    myPropertiesButtonHalf* loadButton = nullptr;
    mySkinCheckBox* enableCheck = nullptr;
    myStaticText* fileName = nullptr;
    void Enable(bool enable);
};

class ToolPrPanel : public ToolPanel, public ToolPrPanelIds
{
public:
    // kWidth names the width spin here, not the pane's width.
    using ToolPrPanelIds::kWidth;
    // Edit kinds of the undo runs: dimension edits of one kind merge.
    static constexpr int kEditOther = 0;
    static constexpr int kEditWidth = 1;
    static constexpr int kEditHeight = 2;
    static constexpr int kEditDepth = 3;

    explicit ToolPrPanel(wxWindow* parent);
    ~ToolPrPanel() override;

    void UpdateToolDisplay() override;

    // ---- the listed props
    std::shared_ptr<Performer> GetCurrentPropPerformer() const;
    std::string GetCurrentPropName() const;
    // The current prop performer's prop; in edit-combined mode and without whole, the current part
    // of a combined prop.
    PropBase* GetCurrentProp(bool whole) const;
    Prop* GetCurrentSingleProp(bool whole) const;
    // The single prop whose values the edit section shows.
    Prop* GetDisplayProp() const;
    std::vector<PropBase*> GetListedPropBases() const;
    std::vector<Prop*> GetListedProps() const;
    bool AllListedAreModels() const;
    bool AllListedAreCombined() const;
    void SetListedShown(bool shown);
    const PerformerGroup& GetCurrentProps() const { return *currentProps; }
    int GetCurrentIndex() const { return currentIndex; }
    std::size_t GetCurrentPart() const { return currentPart; }
    void SetCurrentPart(std::size_t part) { currentPart = part; }
    bool IsEditCombined() const { return editCombined; }

    // ---- edits
    // A new prop performer at (0, 0) with a default prop, or a copy of the current prop.
    void CreateProp(bool duplicate);
    // Records the undo step of a change of the listed props (see the source for the merging).
    void PushChangeUndo(bool allListed, bool mergeable, int editKind);
    UndoAction* BuildChangeUndo(bool allListed) const;
    static void SetModelDefaultSize(Prop* prop, const wxString& modelName);
    // Asks before Combine, which cannot be undone.
    bool ConfirmCombine();

    // ---- controls, for the tests
    wxListBox* GetPropList() const { return propList; }
    wxChoice* GetTypeChoice() const { return typeChoice; }
    wxChoice* GetModelChoice() const { return modelChoice; }
    mySpinCtrlFloat* GetSpin(int id) const;
    wxColourPickerCtrl* GetColourPicker() const { return colourPicker; }
    ZeqTextCtrl* GetLabelField() const { return labelField; }
    mySkinCheckBox* GetStandingCheck() const { return standingCheck; }
    const PropFaceRow& GetFaceRow(int face) const { return faceRows[static_cast<std::size_t>(face)]; }
    myPropertiesButtonHalf* GetPreviousButton() const { return previousButton; }
    myPropertiesButtonHalf* GetNextButton() const { return nextButton; }
    myPropertiesButton* GetCombineButton() const { return combineButton; }
    myPropertiesButton* GetEditCombinedButton() const { return editButton; }
    myPropertiesButtonHalf* GetReplaceButton() const { return replaceButton; }

    // ---- handlers (public so that the tests reach them as the toolkit does)
    void OnButtonNew(wxCommandEvent& event);
    void OnButtonDuplicate(wxCommandEvent& event);
    void OnButtonDelete(wxCommandEvent& event);
    void OnButtonNext(wxCommandEvent& event);
    void OnButtonPrevious(wxCommandEvent& event);
    void OnButtonCombine(wxCommandEvent& event);
    void OnButtonMultiMode(wxCommandEvent& event);
    void OnButtonLoadProp(wxCommandEvent& event);
    void OnButtonSaveProp(wxCommandEvent& event);
    void OnButtonReplace(wxCommandEvent& event);
    void OnButtonLoadtexture(wxCommandEvent& event);
    void OnCheckFace(wxCommandEvent& event);
    void OnCheckStanding(wxCommandEvent& event);
    void OnChoiceType(wxCommandEvent& event);
    void OnChoiceModel(wxCommandEvent& event);
    void OnSpinWidth(wxSpinEvent& event);
    void OnSpinHeight(wxSpinEvent& event);
    void OnSpinDepth(wxSpinEvent& event);
    void OnColourChanged(wxColourPickerEvent& event);
    void OnListBoxSelect(wxCommandEvent& event);
    void OnTextLabel(wxCommandEvent& event);

private:
    ToolProps* GetPropsTool() const;
    void CreateFaceRow(int face);
    void FillModelChoice();
    void EnableStanding(bool enable);
    void EnableFaceRows(bool enable);
    void RefreshListedProps();
    void ShowNoProp();
    void ShowProp(PropBase* prop);
    void OnSpinDimension(int editKind, int axis, float value);
    // Deletes the current prop performer (no undo step); the drill changed.
    void DeleteCurrentPropPerformer();
    void StepPart(int step);
    // The next dimension edit starts a new undo step.
    void EndMergeRun();
    // The names of the listed performers, which a run of merged edits must keep.
    std::vector<std::string> ListedNames() const;

    std::unique_ptr<PerformerGroup> currentProps;
    int currentIndex = 0;
    std::size_t currentPart = 0;
    bool cameraPushed = false;
    // The newest mergeable action this panel pushed, by serial (never dereferenced), with its kind
    // and the performers it holds.
    std::uint64_t lastMergeSerial = 0;
    int lastMergeKind = 0;
    std::vector<std::string> lastMergeNames;
    bool editCombined = false;

    myPropertiesButtonHalf* newButton = nullptr;
    myPropertiesButton* combineButton = nullptr;
    myPropertiesButton* editButton = nullptr;
    ZeqTextCtrl* labelField = nullptr;
    myPropertiesButtonHalf* previousButton = nullptr;
    myPropertiesButtonHalf* nextButton = nullptr;
    myStaticText* standingLabel = nullptr;
    mySkinCheckBox* standingCheck = nullptr;
    wxChoice* typeChoice = nullptr;
    wxChoice* modelChoice = nullptr;
    mySpinCtrlFloat* widthSpin = nullptr;
    mySpinCtrlFloat* heightSpin = nullptr;
    mySpinCtrlFloat* depthSpin = nullptr;
    wxColourPickerCtrl* colourPicker = nullptr;
    std::array<PropFaceRow, 6> faceRows;
    wxListBox* propList = nullptr;
    myPropertiesButtonHalf* loadButton = nullptr;
    myPropertiesButtonHalf* saveButton = nullptr;
    myPropertiesButtonHalf* replaceButton = nullptr;
    myPropertiesButtonHalf* duplicateButton = nullptr;
    myPropertiesButtonHalf* deleteButton = nullptr;

    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;

    wxDECLARE_EVENT_TABLE();
};
