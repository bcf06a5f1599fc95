// The flag editor's panel: the shared General section over a working flag (a copy loaded from the
// chosen flag's file, written back into the Flags folder on Save or Accept), the "Edit Flag"
// section (shape, texture, texture scale, colour overlay, opacity) and the "Edit Pole" section
// (pole colour). Every appearance edit goes to the panel's private history as a flag snapshot;
// the scale and opacity controls fold changes less than the grouping interval apart into one.
#pragma once

#include <chrono>
#include <vector>

#include <cal3d/corematerial.h>
#include <wx/colour.h>

#include "models/Flag.h"
#include "tools/editors/ToolEquipmentPanelOf.h"

class FlagSingleton;
class ToolFlagEditor;
class myPropertiesButton;
class mySkinCheckBox;
class mySkinSliderHorz;
class mySpinCtrl;
class wxChoice;
class wxColourPickerCtrl;
class wxColourPickerEvent;
class wxSpinEvent;

class ToolFEPanel : public ToolEquipmentPanelOf<Flag>
{
public:
    // The controls whose quick changes are grouped into one step.
    enum GroupedControl
    {
        kVerticalSlider,
        kVerticalSpin,
        kHorizontalSlider,
        kHorizontalSpin,
        kOpacitySlider,
        kGroupedControls
    };
    static constexpr const char* kShapeFolder = "bitmaps/Equipment/FlagShapes";

    ToolFEPanel(wxWindow* parent, ToolFlagEditor* editor);
    ~ToolFEPanel() override;

    void UpdateToolDisplay() override;
    // The grouping timers run out first.
    bool Undo() override;
    bool Redo() override;
    // The listed flag's file becomes the working flag; false without "Sally" or when it does not load.
    bool SelectFlag(Flag* profile);
    // The preview figure carries the flag, the boards show its banner.
    bool SetFlagToModel(Flag* flag);
    // A snapshot of the working flag's appearance into the private history.
    void PushFlagUndo();
    // The material's ambient, diffuse and specular colour.
    static void SetMaterialColour(CalCoreMaterial* material, const wxColour& colour, unsigned char alpha);

    // The grouping of quick changes: a change within the interval after the control's last one
    // adds no step. Tests expire the timers instead of waiting, or lengthen the interval.
    static bool IsGroupingTimerRunning(int control);
    static void ExpireGroupingTimers();
    static std::chrono::milliseconds SetGroupingInterval(std::chrono::milliseconds interval);

    void OnChoiceShape(wxCommandEvent& event);
    void OnButtonLoadTexture(wxCommandEvent& event);
    void OnButtonRemoveTexture(wxCommandEvent& event);
    void OnSliderVerticalScale(wxCommandEvent& event);
    void OnSpinVerticalScale(wxSpinEvent& event);
    void OnSliderHorizontalScale(wxCommandEvent& event);
    void OnSpinHorizontalScale(wxSpinEvent& event);
    void OnCheckColourOverlay(wxCommandEvent& event);
    void OnColourFlag(wxColourPickerEvent& event);
    void OnSliderOpacity(wxCommandEvent& event);
    void OnColourPole(wxColourPickerEvent& event);

    Flag* GetWorkingFlag() const { return _working; }
    const std::vector<wxString>& GetShapeFiles() const { return _shapeFiles; }
    wxChoice* GetShapeChoice() const { return _shapeChoice; }
    myPropertiesButton* GetLoadTextureButton() const { return _loadTextureButton; }
    myPropertiesButton* GetRemoveTextureButton() const { return _removeTextureButton; }
    mySkinSliderHorz* GetVerticalScaleSlider() const { return _verticalScaleSlider; }
    mySpinCtrl* GetVerticalScaleSpin() const { return _verticalScaleSpin; }
    mySkinSliderHorz* GetHorizontalScaleSlider() const { return _horizontalScaleSlider; }
    mySpinCtrl* GetHorizontalScaleSpin() const { return _horizontalScaleSpin; }
    mySkinCheckBox* GetColourOverlayCheck() const { return _colourOverlayCheck; }
    wxColourPickerCtrl* GetFlagColourPicker() const { return _flagColourPicker; }
    mySkinSliderHorz* GetOpacitySlider() const { return _opacitySlider; }
    wxColourPickerCtrl* GetPoleColourPicker() const { return _poleColourPicker; }

protected:
    bool SaveWorking(const wxFileName& file) override;
    bool LoadWorking(const wxFileName& file) override;
    void ApplyWorkingToModel() override;
    int ListedCount() override;
    bool ListedNameAt(int index, wxString& name) override;
    bool ListedFile(const wxString& name, wxFileName& file) override;
    bool DefaultName(wxString& name) override;
    void AfterSave() override;
    void ReloadList() override;
    void RemoveListed(const wxString& name) override;
    void CreatePreviewModel() override;

private:
    static Texts prv_Texts();
    void prv_BuildEditFlag(wxBoxSizer* sizer);
    void prv_BuildEditPole(wxBoxSizer* sizer);
    void prv_Bind();
    // Every file of the shape folder, names compared ignoring case.
    void LoadShapeFiles();
    void PopulateShapeChoice();
    // The snapshot of a grouped control's change, unless its timer runs; then the timer restarts.
    void GroupedSnapshot(int control);
    // A scale control's value: the other control of the pair follows, then the flag.
    void prv_Scale(bool vertical, int value, bool fromSlider);

    ToolFlagEditor* _editor = nullptr;
    FlagSingleton* _flags = nullptr;
    std::vector<wxString> _shapeFiles;

    myStaticText* _shapeLabel = nullptr;
    wxChoice* _shapeChoice = nullptr;
    myPropertiesButton* _loadTextureButton = nullptr;
    myPropertiesButton* _removeTextureButton = nullptr;
    myStaticText* _verticalScaleLabel = nullptr;
    mySkinSliderHorz* _verticalScaleSlider = nullptr;
    mySpinCtrl* _verticalScaleSpin = nullptr;
    myStaticText* _horizontalScaleLabel = nullptr;
    mySkinSliderHorz* _horizontalScaleSlider = nullptr;
    mySpinCtrl* _horizontalScaleSpin = nullptr;
    myStaticText* _flagColourLabel = nullptr;
    mySkinCheckBox* _colourOverlayCheck = nullptr;
    wxColourPickerCtrl* _flagColourPicker = nullptr;
    myStaticText* _opacityLabel = nullptr;
    mySkinSliderHorz* _opacitySlider = nullptr;
    myStaticText* _poleColourLabel = nullptr;
    wxColourPickerCtrl* _poleColourPicker = nullptr;
};
