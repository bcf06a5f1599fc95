// The canvas editor's panel. Its four sections edit the drill's field in place: "Presets" (the
// field type, canvas files and the floor image), "Size and Color" (a custom width and depth, the
// five screen colours), "Grid" (alignment, major distances, minor divisions) and "Numbering" (the
// labels of a custom canvas's grid). Colours, field type and size, major distances and minor
// divisions are recorded in the panel's private undo history; alignment, floor image and
// numbering are not.
//
// The 18 spin controls carry the fixed ids 0 to 17 on which the static event table dispatches;
// every other control has any id and its event is connected to the control itself once the first
// display refresh is done, so building the panel runs no handler.
#pragma once

#include "tools/ToolPanelEditor.h"
#include "widgets/BoundHandlers.h"

class CanvasGridNumbering;
class FieldGeometry;
class mySkinCheckBox;
class mySkinRadioButton;
class mySpinCtrl;
class myStaticText;
class myPropertiesButton;
class myPropertiesButtonHalf;
class wxBoxSizer;
class wxChoice;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxSpinEvent;

class ToolCEPanel : public ToolPanelEditor
{
public:
    // Spin control ids.
    enum SpinId
    {
        kDepthFeet = 0,
        kDepthInches = 1,
        kWidthFeet = 2,
        kWidthInches = 3,
        kMajorDepthFeet = 4,
        kMajorDepthInches = 5,
        kMajorDepthDivisions = 6,
        kMajorWidthFeet = 7,
        kMajorWidthInches = 8,
        kMajorWidthDivisions = 9,
        kMinorDepthDivisions = 10,
        kMinorWidthDivisions = 11,
        kAlignDepthFeet = 12,
        kAlignDepthInches = 13,
        kAlignWidthFeet = 14,
        kAlignWidthInches = 15,
        kNumberingStart = 16,
        kNumberingIncrement = 17
    };
    // The panel's axis codes (the field's own axis ids are 16 and 17).
    static constexpr int kWidthAxis = 10;
    static constexpr int kDepthAxis = 11;
    static constexpr int kBothAxes = 15;
    // The answers PromptSaveChanges reports.
    static constexpr int kAnswerYes = 5103;
    static constexpr int kAnswerNo = 5104;
    static constexpr int kAnswerCancel = 5101;

    explicit ToolCEPanel(wxWindow* parent);
    // Deletes the private history and disconnects the connected handlers.
    ~ToolCEPanel() override;

    // Every control shows the field's state.
    void UpdateToolDisplay() override;

    // Feet and inches: the whole feet are the largest integer not above the value, the inches the
    // rest times 12 rounded half away from zero (12 carries into the feet), so 0-11.
    static void SplitFeetInches(float feet, int& wholeFeet, int& inches);
    static float JoinFeetInches(int feet, int inches);

    // Makes the field custom with a new width (10), depth (11) or both (15), recorded as one step.
    // A size the field refuses (0 ft 0 in, say) changes nothing and the spins show the field again.
    void UpdateFieldDimensions(int which, float a, float b);
    // True when the canvas stands for a file and differs from it: edits since the last load or
    // save, or the file has gone. A canvas without a file ("NONE") never has unsaved changes.
    bool HasUnsavedChanges();
    // The same test for a field path and the history that recorded its edits.
    static bool HasUnsavedChanges(const wxString& fieldPath, const UndoSingleton& history);
    // Asks whether to save unsaved changes (nothing is asked without them); false when the user
    // cancelled. The button chosen goes to answer (kAnswerYes, kAnswerNo, kAnswerCancel) when
    // given; Yes saves first, No marks the history saved and leaves the canvas as it is.
    bool PromptSaveChanges(int* answer);

    // The alignment lists: width "Left", "Center", "Right", "Custom"; depth on a custom canvas
    // "Front", "Center", "Back", "Custom", else with "Front Hash" and "Back Hash" besides.
    void UpdateGridAlignWidthChoice();
    void UpdateGridAlignDepthChoice();
    // The major distance of the axis code (10, 11), despite the name.
    void UpdateMinorGridDimensions(int axis, float feet);
    // The minor divisions of the axis code (10, 11).
    void UpdateMinorGridDivisions(int axis, int count);
    void RebuildGridAndField();

    // The side whose numbering the section shows: 1 front (width), 0 side (depth).
    int GetNumberingSide() const { return _numberingSide; }

    // ---- Handlers ----
    void OnClose(wxCloseEvent& event);
    void OnChoicePreset(wxCommandEvent& event);
    void OnButtonLoadCustomCanvas(wxCommandEvent& event);
    void OnButtonSaveCustomCanvas(wxCommandEvent& event);
    void OnSpinCanvasWidthFeet(wxSpinEvent& event);
    void OnSpinCanvasWidthInches(wxSpinEvent& event);
    void OnSpinCanvasDepthFeet(wxSpinEvent& event);
    void OnSpinCanvasDepthInches(wxSpinEvent& event);
    void OnCheckBoxUseImageMap(wxCommandEvent& event);
    void OnButtonLoadImageMap(wxCommandEvent& event);
    void OnButtonClearImageMap(wxCommandEvent& event);
    void OnButtonResetColors(wxCommandEvent& event);
    void OnColourPickerCanvas(wxColourPickerEvent& event);
    void OnColourPickerYardline(wxColourPickerEvent& event);
    void OnColourPickerHash(wxColourPickerEvent& event);
    void OnColourPickerMajorGrid(wxColourPickerEvent& event);
    void OnColourPickerMinorGrid(wxColourPickerEvent& event);
    void OnChoiceGridAlignWidth(wxCommandEvent& event);
    void OnChoiceGridAlignDepth(wxCommandEvent& event);
    void OnSpinGridAlignWidth(wxSpinEvent& event);
    void OnSpinGridAlignDepth(wxSpinEvent& event);
    void OnRadioMajorWidthByMeasurement(wxCommandEvent& event);
    void OnRadioMajorWidthByDivisions(wxCommandEvent& event);
    void OnRadioMajorDepthByMeasurement(wxCommandEvent& event);
    void OnRadioMajorDepthByDivisions(wxCommandEvent& event);
    void OnSpinMajorWidthFeet(wxSpinEvent& event);
    void OnSpinMajorWidthInches(wxSpinEvent& event);
    void OnSpinMajorWidthDivisions(wxSpinEvent& event);
    void OnSpinMajorDepthFeet(wxSpinEvent& event);
    void OnSpinMajorDepthInches(wxSpinEvent& event);
    void OnSpinMajorDepthDivisions(wxSpinEvent& event);
    void OnSpinMinorWidthDivisions(wxSpinEvent& event);
    void OnSpinMinorDepthDivisions(wxSpinEvent& event);
    void OnRadioNumberingSide(wxCommandEvent& event);
    void OnChoiceNumberingType(wxCommandEvent& event);
    void OnCheckBoxNumberingCentered(wxCommandEvent& event);
    void OnSpinNumberingStart(wxSpinEvent& event);
    void OnSpinNumberingIncrement(wxSpinEvent& event);
    void OnRadioNumberingOrder(wxCommandEvent& event);

    // ---- Controls, for tests ----
    wxChoice* GetPresetChoice() const { return _presetChoice; }
    wxChoice* GetAlignWidthChoice() const { return _alignWidthChoice; }
    wxChoice* GetAlignDepthChoice() const { return _alignDepthChoice; }
    wxChoice* GetNumberingTypeChoice() const { return _numberingTypeChoice; }
    myPropertiesButton* GetLoadCanvasButton() const { return _loadCanvasButton; }
    myPropertiesButton* GetSaveCanvasButton() const { return _saveCanvasButton; }
    myPropertiesButton* GetResetColorsButton() const { return _resetColorsButton; }
    myPropertiesButtonHalf* GetLoadImageMapButton() const { return _loadImageMapButton; }
    myPropertiesButtonHalf* GetClearImageMapButton() const { return _clearImageMapButton; }
    mySkinCheckBox* GetUseImageMapCheck() const { return _useImageMapCheck; }
    mySkinCheckBox* GetNumberingCenteredCheck() const { return _numberingCenteredCheck; }
    mySkinRadioButton* GetMajorWidthByMeasureRadio() const { return _majorWidthByMeasureRadio; }
    mySkinRadioButton* GetMajorWidthByDivisionsRadio() const { return _majorWidthByDivisionsRadio; }
    mySkinRadioButton* GetMajorDepthByMeasureRadio() const { return _majorDepthByMeasureRadio; }
    mySkinRadioButton* GetMajorDepthByDivisionsRadio() const { return _majorDepthByDivisionsRadio; }
    mySkinRadioButton* GetNumberingFrontRadio() const { return _numberingFrontRadio; }
    mySkinRadioButton* GetNumberingSideRadio() const { return _numberingSideRadio; }
    mySkinRadioButton* GetNumberingAscendingRadio() const { return _numberingAscendingRadio; }
    mySkinRadioButton* GetNumberingDescendingRadio() const { return _numberingDescendingRadio; }
    wxColourPickerCtrl* GetColourPicker(int colourId) const;
    myStaticText* GetImageMapNameText() const { return _imageMapNameText; }
    mySpinCtrl* GetSpin(int id) const;
    wxBoxSizer* GetNumberingColumnSizer() const { return _numberingColumnSizer; }

private:
    // Construction (ToolCEPanel.cpp).
    void prv_BuildPresets(wxBoxSizer* sizer);
    void prv_BuildSizeAndColour(wxBoxSizer* sizer);
    void prv_BuildGrid(wxBoxSizer* sizer);
    void prv_BuildNumbering(wxBoxSizer* sizer);
    mySpinCtrl* prv_Spin(int id, int min, int max, int value, int width);
    // A row of two spin controls, added to the sizer.
    void prv_AddSpinRow(wxBoxSizer* sizer, mySpinCtrl* feet, mySpinCtrl* inches);
    wxColourPickerCtrl* prv_Picker();
    void prv_ConnectControls();

    // Display (ToolCEPanelDisplay.cpp).
    void UpdatePresetChoice();
    void UpdateGridAlignWidthDisplay();
    void UpdateGridAlignDepthDisplay();
    void ShowNumberingColumn(bool show);
    // The "Numbering" header: after the base unfolds the section, the column shows as it should.
    void OnSectionHeaderNumbering(wxCommandEvent& event);
    // Shows the length in the pair of spins.
    static void prv_ShowFeetInches(float feet, mySpinCtrl* feetSpin, mySpinCtrl* inchesSpin);
    // The divisions spin's count: the extent over the distance, rounded (1 for no distance).
    static int prv_Divisions(float extentFeet, float distanceFeet);

    // Handlers' helpers.
    FieldGeometry& prv_Field();
    void prv_RefreshDrillView();
    // One undoable colour change of a picker.
    void prv_ChangeColour(int colourId, const wxColour& colour);
    // The major distance of the width (true) or depth by measurement, by divisions.
    void prv_MajorByMeasurement(bool width);
    void prv_MajorByDivisions(bool width);
    // The enabled state of an axis's distance and divisions spins.
    void prv_EnableMajorSpins(bool width, bool byMeasurement);
    void prv_MinorDivisions(bool width);
    // After a field of the shown numbering side was set: rebuild and refresh.
    void prv_AfterNumberingEdit();

    myStaticText* _presetLabel = nullptr;
    myStaticText* _widthLabel = nullptr;
    myStaticText* _depthLabel = nullptr;
    myStaticText* _majorWidthLabel = nullptr;
    myStaticText* _majorDepthLabel = nullptr;
    myStaticText* _minorWidthLabel = nullptr;
    myStaticText* _minorDepthLabel = nullptr;
    myStaticText* _canvasColourLabel = nullptr;
    myStaticText* _yardlineColourLabel = nullptr;
    myStaticText* _hashColourLabel = nullptr;
    myStaticText* _imageMapNameText = nullptr;
    myStaticText* _majorGridColourLabel = nullptr;
    myStaticText* _minorGridColourLabel = nullptr;
    myStaticText* _modeLabel = nullptr;
    myStaticText* _imageMapLabel = nullptr;
    wxChoice* _presetChoice = nullptr;
    wxChoice* _alignWidthChoice = nullptr;
    wxChoice* _alignDepthChoice = nullptr;
    myPropertiesButton* _loadCanvasButton = nullptr;
    myPropertiesButton* _saveCanvasButton = nullptr;
    myPropertiesButton* _resetColorsButton = nullptr;
    myPropertiesButtonHalf* _loadImageMapButton = nullptr;
    myPropertiesButtonHalf* _clearImageMapButton = nullptr;
    mySpinCtrl* _depthFeetSpin = nullptr;
    mySpinCtrl* _depthInchesSpin = nullptr;
    mySpinCtrl* _widthFeetSpin = nullptr;
    mySpinCtrl* _widthInchesSpin = nullptr;
    mySpinCtrl* _alignWidthFeetSpin = nullptr;
    mySpinCtrl* _alignWidthInchesSpin = nullptr;
    mySpinCtrl* _alignDepthFeetSpin = nullptr;
    mySpinCtrl* _alignDepthInchesSpin = nullptr;
    mySpinCtrl* _majorDepthFeetSpin = nullptr;
    mySpinCtrl* _majorDepthInchesSpin = nullptr;
    mySpinCtrl* _majorDepthDivisionsSpin = nullptr;
    mySpinCtrl* _majorWidthFeetSpin = nullptr;
    mySpinCtrl* _majorWidthInchesSpin = nullptr;
    mySpinCtrl* _majorWidthDivisionsSpin = nullptr;
    mySpinCtrl* _minorWidthDivisionsSpin = nullptr;
    mySpinCtrl* _minorDepthDivisionsSpin = nullptr;
    mySkinRadioButton* _majorWidthByMeasureRadio = nullptr;
    mySkinRadioButton* _majorWidthByDivisionsRadio = nullptr;
    mySkinRadioButton* _majorDepthByMeasureRadio = nullptr;
    mySkinRadioButton* _majorDepthByDivisionsRadio = nullptr;
    mySkinCheckBox* _useImageMapCheck = nullptr;
    wxColourPickerCtrl* _canvasColourPicker = nullptr;
    wxColourPickerCtrl* _yardlineColourPicker = nullptr;
    wxColourPickerCtrl* _hashColourPicker = nullptr;
    wxColourPickerCtrl* _majorGridColourPicker = nullptr;
    wxColourPickerCtrl* _minorGridColourPicker = nullptr;
    wxBoxSizer* _numberingColumnSizer = nullptr;
    myStaticText* _numberingSideLabel = nullptr;
    myStaticText* _numberingTypeLabel = nullptr;
    myStaticText* _numberingStartLabel = nullptr;
    myStaticText* _numberingIncrementLabel = nullptr;
    myStaticText* _numberingOrderLabel = nullptr;
    myStaticText* _numberingCenteredLabel = nullptr;
    wxChoice* _numberingTypeChoice = nullptr;
    mySkinRadioButton* _numberingSideRadio = nullptr;
    mySkinRadioButton* _numberingFrontRadio = nullptr;
    mySkinRadioButton* _numberingAscendingRadio = nullptr;
    mySkinRadioButton* _numberingDescendingRadio = nullptr;
    mySpinCtrl* _numberingStartSpin = nullptr;
    mySpinCtrl* _numberingIncrementSpin = nullptr;
    mySkinCheckBox* _numberingCenteredCheck = nullptr;
    CanvasGridNumbering* _numbering = nullptr;
    int _numberingSide = 1;
    // Whether the numbering column should show (the shown side numbers its lines).
    bool _numberingColumnWanted = true;

    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;

    wxDECLARE_EVENT_TABLE();
};
