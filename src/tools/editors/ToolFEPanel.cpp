// The flag editor panel's construction, display and working flag. The appearance commands are in
// ToolFEPanelAppearance.cpp.
#include "tools/editors/ToolFEPanel.h"

#include <algorithm>

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/dir.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "foundation/MiscFiles.h"
#include "models/Flag.h"
#include "models/FlagSingleton.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "platform/Log.h"
#include "tools/editors/ToolFlagEditor.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/mySkinSliderHorz.h"
#include "widgets/mySpinCtrl.h"
#include "widgets/myStaticText.h"
#include "view/Gui.h"

namespace toolfepanel
{
// Builds the flag editor's shape, texture, colour and pole controls, shows the working flag in
// them and on a preview figure, and supplies the flag-specific steps that the shared commands
// call. A listed profile only lends its name and file: the file is read into a separate Flag,
// which replaces the working one and is then put on the figure. Edits therefore stay in the
// panel's own flag until it is saved. After a save, an accept or a delete, the list held by
// FlagSingleton is brought into line through AfterSave, ReloadList or RemoveListed.
constexpr int kBorder = 5;
constexpr int kBothHalves = 15;
// The figure that carries the flag in the preview. LoadWorking refuses to read any flag while this
// figure's model group is not there.
const char* const kFigure = "Sally";

// As in the helpers below, the panel is the parent, so wxWidgets destroys the control with it; the
// sizer only places it. The returned pointer is for access, not for deleting.
myStaticText* Label(wxWindow* panel, wxBoxSizer* sizer, const wxString& text)
{
    auto* label = new myStaticText(panel, wxID_ANY, text);
    sizer->Add(label, 0, wxTOP | wxBOTTOM | wxRIGHT, kBorder);
    return label;
}

mySkinSliderHorz* Slider(wxWindow* panel, wxBoxSizer* sizer, int value, int maximum)
{
    auto* slider = new mySkinSliderHorz(panel, wxID_ANY, value, maximum, wxDefaultPosition, wxSize(132, -1),
                                        wxBORDER_NONE);
    sizer->Add(slider, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, kBorder);
    return slider;
}

// The upper end of 200 and the start at 100 match the scale sliders this is paired with, so a
// value from one control fits the other.
mySpinCtrl* Spin(wxWindow* panel, wxBoxSizer* sizer)
{
    auto* spin = new mySpinCtrl(panel, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(60, 20), wxSP_ARROW_KEYS,
                                0, 200, 100, "mySpinCtrl");
    sizer->Add(spin, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    return spin;
}

wxColourPickerCtrl* Picker(wxWindow* panel, wxBoxSizer* sizer)
{
    auto* picker = new wxColourPickerCtrl(panel, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize,
                                          wxCLRP_DEFAULT_STYLE, wxDefaultValidator, "colourpicker");
    sizer->Add(picker, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    return picker;
}
} // namespace toolfepanel

// Static because it runs while the base class is still being constructed, before any member of
// this panel exists.
ToolEquipmentPanel::Texts ToolFEPanel::prv_Texts()
{
    Texts texts;
    // Goes untranslated into the shared messages and the log, as in "Saving Flag Failed!".
    texts.noun = "Flag";
    texts.listLabel = _("Flags:");
    texts.unsavedQuestion = _("Warning:") + "\n" + _("Changes to this Flag have not been saved,") + "\n" +
                            _("would you like to save the changes now?");
    texts.deleteQuestion =
        _("If you continue this Flag will be permanently Deleted.") + "\n" + _("Do you wish to continue?");
    texts.alreadyInSystem = _("That flag is already in the system.");
    texts.importFailed = _("Importing Flag Failed!");
    texts.importSucceeded = _("Importing Flag Successful!");
    texts.nameListed = _("A Flag with that name already exists, please change it.");
    texts.exportSucceeded = _("Exporting Flag Successful!");
    texts.importMessage = _("Choose a Flag to Import");
    texts.importWildcard = _("Flag (*.flag)|*.flag|All Files (*.*)|*.*");
    texts.exportMessage = _("Choose a Directory to Export this Flag");
    texts.extension = "flag";
    texts.libraryFolder = zeq::misc::GetFlagsDir(true);
    texts.templatePath = "bitmaps/Equipment/DefaultFlag.flag";
    texts.figure = toolfepanel::kFigure;
    // The log tag that Delete hands to SelectDefault, so a missing default is reported under this
    // panel's name.
    texts.deleteWhere = "ToolFEPanel::OnButtonDelete";
    return texts;
}

// The order of the steps matters: the shape files are read before the choice is filled, and the
// controls and the preview exist before a flag is selected. The virtual calls made here reach this
// class's overrides because its own constructor is running.
ToolFEPanel::ToolFEPanel(wxWindow* parent, ToolFlagEditor* editor)
    : ToolEquipmentPanelOf(parent, prv_Texts()), _editor(editor)
{
    _flags = FlagSingleton::GetInstance();
    // A blank flag to begin with, because the name, file and display methods use _working without
    // a null test.
    _working = new Flag();
    LoadShapeFiles();

    CreateSection0(_("General"));
    CreateSection1(_("Edit Flag"));
    CreateSection2(_("Edit Pole"));
    BuildGeneralSection();
    prv_BuildEditFlag(sectionSizer[1]);
    prv_BuildEditPole(sectionSizer[2]);

    // Comes before SelectFlag, since SetFlagToModel dresses the figure only when an instance
    // exists.
    CreatePreviewModel();
    PopulateListBox();
    PopulateShapeChoice();
    LayoutSections();
    Flag* profile = _flags ? _flags->GetDefaultFlagProfile() : nullptr;
    // Without a default flag the error is logged and the panel still opens, showing the blank
    // flag.
    if (profile == nullptr || !SelectFlag(profile))
        ZLOG_ERROR("ToolFEPanel::CreateToolPanel", "ToolFEPanel::CreateToolPanel: Could not load default flag profile.");
    UpdateToolDisplay();
    // Handlers are bound last, so that filling the controls above cannot reach them as if the user
    // had made an edit.
    BindGeneral();
    prv_Bind();
}

ToolFEPanel::~ToolFEPanel()
{
    // The history and the preview go before the base destructor deletes the working flag. The
    // pointer is nulled so that the base destructors do not find a dangling one.
    delete _undoHistory;
    _undoHistory = nullptr;
    ReleasePreviewModel();
}

void ToolFEPanel::prv_BuildEditFlag(wxBoxSizer* sizer)
{
    using namespace toolfepanel;
    _shapeLabel = Label(this, sizer, _("Flag Shape:"));
    _shapeChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1), 0, nullptr, 0,
                                wxDefaultValidator, "choice");
    sizer->Add(_shapeChoice, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    _loadTextureButton = new myPropertiesButton(this, wxID_ANY, _("Load Texture"));
    sizer->Add(_loadTextureButton, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, kBorder);
    _removeTextureButton = new myPropertiesButton(this, wxID_ANY, _("Remove Texture"));
    sizer->Add(_removeTextureButton, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, kBorder);
    _verticalScaleLabel = Label(this, sizer, _("Texture Vertical Scale:"));
    // Slider and spin control both hold the scale in percent: 100 is the texture's plain size and
    // 200 is double.
    _verticalScaleSlider = Slider(this, sizer, 100, 200);
    _verticalScaleSpin = Spin(this, sizer);
    _horizontalScaleLabel = Label(this, sizer, _("Texture Horizontal Scale:"));
    _horizontalScaleSlider = Slider(this, sizer, 100, 200);
    _horizontalScaleSpin = Spin(this, sizer);
    _flagColourLabel = Label(this, sizer, _("Change Color:"));
    _colourOverlayCheck = new mySkinCheckBox(this, wxID_ANY, _("Color Overlay"));
    sizer->Add(_colourOverlayCheck, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    _flagColourPicker = Picker(this, sizer);
    _opacityLabel = Label(this, sizer, _("Flag Opacity:"));
    // Opacity is the flag's alpha itself rather than a percentage; it opens at 255, the top of the
    // slider.
    _opacitySlider = Slider(this, sizer, 255, 255);
}

void ToolFEPanel::prv_BuildEditPole(wxBoxSizer* sizer)
{
    _poleColourLabel = toolfepanel::Label(this, sizer, _("Change Color:"));
    _poleColourPicker = toolfepanel::Picker(this, sizer);
}

void ToolFEPanel::prv_Bind()
{
    // The event type and handler are generic parameters because command, spin and colour events
    // have handlers of different signatures.
    auto on = [this](wxEvtHandler* source, const auto& type, auto handler) { bound.Bind(source, type, handler, this); };
    on(_shapeChoice, wxEVT_CHOICE, &ToolFEPanel::OnChoiceShape);
    on(_loadTextureButton, wxEVT_BUTTON, &ToolFEPanel::OnButtonLoadTexture);
    on(_removeTextureButton, wxEVT_BUTTON, &ToolFEPanel::OnButtonRemoveTexture);
    on(_verticalScaleSlider, wxEVT_SLIDER, &ToolFEPanel::OnSliderVerticalScale);
    on(_verticalScaleSpin, wxEVT_SPINCTRL, &ToolFEPanel::OnSpinVerticalScale);
    on(_horizontalScaleSlider, wxEVT_SLIDER, &ToolFEPanel::OnSliderHorizontalScale);
    on(_horizontalScaleSpin, wxEVT_SPINCTRL, &ToolFEPanel::OnSpinHorizontalScale);
    // The event is taken from the inner control that GetControl returns, not from the skinned
    // check box around it.
    on(_colourOverlayCheck->GetControl(), wxEVT_CHECKBOX, &ToolFEPanel::OnCheckColourOverlay);
    on(_flagColourPicker, wxEVT_COLOURPICKER_CHANGED, &ToolFEPanel::OnColourFlag);
    on(_opacitySlider, wxEVT_SLIDER, &ToolFEPanel::OnSliderOpacity);
    on(_poleColourPicker, wxEVT_COLOURPICKER_CHANGED, &ToolFEPanel::OnColourPole);
}

bool ToolFEPanel::Undo()
{
    // A change right after a step back is a step of its own.
    ExpireGroupingTimers();
    return ToolEquipmentPanel::Undo();
}

bool ToolFEPanel::Redo()
{
    // As in Undo: otherwise a slider moved soon after the redo would be folded into the earlier
    // change and get no step of its own.
    ExpireGroupingTimers();
    return ToolEquipmentPanel::Redo();
}

// ---- display

void ToolFEPanel::UpdateToolDisplay()
{
    // What the user typed in the new-flag mode stays, and so does every other control.
    if (IsNewMode())
        return;
    {
        // Holds back repainting until the end of this block, so the controls change together
        // without flicker.
        wxWindowUpdateLocker frozen(this);
        float scaleX = 1.0f, scaleY = 1.0f;
        _working->GetScale(scaleX, scaleY);
        // Rounded, not cut off: a scale of 0.996 gives 99.6 and shows as 100, where a plain cast
        // would show 99.
        const int horizontal = static_cast<int>(std::lround(scaleX * 100.0f));
        const int vertical = static_cast<int>(std::lround(scaleY * 100.0f));
        _horizontalScaleSlider->SetValue(horizontal);
        _horizontalScaleSpin->SetValue(horizontal);
        _verticalScaleSlider->SetValue(vertical);
        _verticalScaleSpin->SetValue(vertical);
        _flagColourPicker->SetColour(_working->GetColour());
        _colourOverlayCheck->SetValue(_working->IsColourOverlay());
        _opacitySlider->SetValue(_working->GetAlpha());
        _poleColourPicker->SetColour(_working->GetPoleColour());
        UpdateGeneralDisplay();
    }
    // Runs after the locker is gone. Update repaints at once instead of waiting for the next paint
    // event.
    Refresh(false);
    Update();
}

void ToolFEPanel::LoadShapeFiles()
{
    _shapeFiles.clear();
    wxDir dir(kShapeFolder);
    // A missing or unreadable folder is not reported; the list stays empty and so does the shape
    // choice.
    if (!wxDir::Exists(kShapeFolder) || !dir.IsOpened())
        return;
    std::vector<wxString> names;
    wxString name;
    for (bool more = dir.GetFirst(&name, "*", wxDIR_FILES); more; more = dir.GetNext(&name))
        names.push_back(name);
    // wxDir promises no order, so the names are sorted, ignoring case, to give the choice a steady
    // order.
    std::sort(names.begin(), names.end(), [](const wxString& a, const wxString& b) { return a.CmpNoCase(b) < 0; });
    for (const wxString& file : names)
        _shapeFiles.push_back(wxFileName(kShapeFolder, file).GetFullPath());
}

void ToolFEPanel::PopulateShapeChoice()
{
    _shapeChoice->Clear();
    // Each entry carries the address of its string in _shapeFiles as client data. Changing that
    // vector can leave those addresses dangling, so the choice must be filled again after any
    // reload.
    for (wxString& file : _shapeFiles)
        _shapeChoice->Append(wxGetTranslation(wxFileName(file).GetName()), &file);
    // The slight curve opens selected; its file is named "SlghtCurve".
    if (!_shapeChoice->SetStringSelection(wxGetTranslation("SlightCurve")))
        _shapeChoice->SetStringSelection(wxGetTranslation("SlghtCurve"));
}

// ---- the working flag

bool ToolFEPanel::SaveWorking(const wxFileName& file)
{
    return _working->SaveFlag(file);
}

bool ToolFEPanel::LoadWorking(const wxFileName& file)
{
    if (!_gui->GetModelControl()->GetModelGroup(toolfepanel::kFigure))
        return false;
    // Read into a new flag: a file that does not load leaves the working flag as it was.
    return ReplaceWorkingBy([&file](Flag& fresh) { return fresh.LoadFlag(file, true); });
}

void ToolFEPanel::ApplyWorkingToModel()
{
    SetFlagToModel(_working);
}

// Only the profile's name is used: SelectListed looks the entry up again and reads its file, so
// the listed flag and the working flag stay separate objects.
bool ToolFEPanel::SelectFlag(Flag* profile)
{
    return profile != nullptr && SelectListed(profile->GetName());
}

// ---- the list

int ToolFEPanel::ListedCount()
{
    // Without the singleton the list counts as empty; the lookups below pass a null profile, which
    // ProfileName and ProfileFile turn into false.
    return _flags ? _flags->GetCount() : 0;
}

bool ToolFEPanel::ListedNameAt(int index, wxString& name)
{
    return ProfileName(_flags ? _flags->GetFlagProfile(index) : nullptr, name);
}

bool ToolFEPanel::ListedFile(const wxString& name, wxFileName& file)
{
    // The file comes from the listed profile and is not built from the name, so a flag whose file
    // is named differently is still found.
    return ProfileFile(_flags ? _flags->GetFlagProfile(name) : nullptr, file);
}

bool ToolFEPanel::DefaultName(wxString& name)
{
    return ProfileName(_flags ? _flags->GetDefaultFlagProfile() : nullptr, name);
}

void ToolFEPanel::AfterSave()
{
    // The profile read back from the file just written; the listed flag of the name reads the new
    // file (figures wearing it are dressed again at their next drawing). An unloaded flag has no
    // profile until it loads again, so it loads now and stays in the list.
    _working->LoadProfile(_working->GetFileName());
    if (_flags)
    {
        _flags->UnloadFlag(_working->GetName());
        _flags->GetFlag(_working->GetName());
    }
}

// Accept calls this instead of AfterSave: the flag may have a new name with no entry to refresh,
// so the profiles are loaded again as a whole.
void ToolFEPanel::ReloadList()
{
    if (_flags)
        _flags->LoadFlagProfiles();
}

// Delete calls this once the library file is gone, and before it selects the default flag.
void ToolFEPanel::RemoveListed(const wxString& name)
{
    if (_flags)
        _flags->DeleteFlag(name);
}

// ---- the preview

void ToolFEPanel::CreatePreviewModel()
{
    ModelControl* control = _gui->GetModelControl();
    _previewModelInstance = control->NewModelInstance(toolfepanel::kFigure);
    // A negative instance means there is no preview figure. The panel still works, as
    // SetFlagToModel tests the same value.
    if (_previewModelInstance < 0)
        return;
    // Comes first because the equipment, action and time calls below name no instance.
    _gui->SetCurrentModel(toolfepanel::kFigure, _previewModelInstance);
    control->SetEquipment("Flag");
    control->SetEquipmentAction("Spin", 0.0f);
    control->SetAnimationTime(1.0f);
    _gui->UpdateModelAnimation(0.001, toolfepanel::kBothHalves);
    if (ModelGroup* group = control->GetModelGroup(toolfepanel::kFigure))
        group->SetUniformByName(_previewModelInstance, "Tremolan");
}

// False only when the figure's model group or the flag is missing. Without a preview instance the
// figure is not dressed, but the banner is still shown and the result is true.
bool ToolFEPanel::SetFlagToModel(Flag* flag)
{
    ModelGroup* group = _gui->GetModelControl()->GetModelGroup(toolfepanel::kFigure);
    if (group == nullptr || flag == nullptr)
        return false;
    if (_previewModelInstance >= 0)
        group->SetFlag(flag, _previewModelInstance);
    // A bad banner is only logged; it still goes to ShowBanner and does not change the result.
    if (!flag->GetBanner().IsOk())
        ZLOG_ERROR("ToolFEPanel::SetFlagToModel", "ToolFEPanel::SetFlagToModel Logo Does Not Exist");
    ShowBanner(flag->GetBanner());
    return true;
}
