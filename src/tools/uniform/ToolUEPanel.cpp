// The uniform editor panel's construction and destruction, its event bindings, and applying a
// uniform: dressing the preview, refreshing the controls and the unsaved-changes question.
#include "tools/uniform/ToolUEPanel.h"

#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/listbox.h>
#include <wx/timer.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "widgets/ZeqTextCtrl.h"
#include "tools/host/ToolHost.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "models/props/Prop.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/mySkinCheckBox.h"
#include "widgets/myStaticText.h"
#include "undo/UndoSingleton.h"
#include "view/Camera.h"
#include "view/Gui.h"

namespace tooluepanel_build
{
constexpr int kBorder = 5;
constexpr int kChoiceWidth = 112;
constexpr int kAccessoryChoiceWidth = 80;
const wxColour kWarningColour(251, 26, 31);

myStaticText* Label(wxWindow* panel, const wxString& text)
{
    return new myStaticText(panel, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, "staticText");
}

wxChoice* Choice(wxWindow* panel, int width)
{
    // A height of -1 leaves the height to wxWidgets; only the width is fixed.
    return new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxSize(width, -1), 0, nullptr, 0, wxDefaultValidator,
                        "choice");
}

void AddLeft(wxBoxSizer* sizer, wxWindow* window)
{
    sizer->Add(window, 0, wxALIGN_LEFT | wxTOP | wxBOTTOM | wxRIGHT, kBorder);
}

// The borders argument picks the sides that get the 5-pixel gap. Neighbours leave out a side so
// that gaps do not add up: New has all four and Delete only the bottom, which puts 5 pixels
// between them, not 10.
void AddCentred(wxBoxSizer* sizer, wxWindow* window, int borders = wxALL)
{
    sizer->Add(window, 0, wxALIGN_CENTER_HORIZONTAL | borders, kBorder);
}
} // namespace tooluepanel_build

// Only the timer and the General header are bound here. The panel's other controls are created
// with wxID_ANY, so prv_ConnectControls binds them through their pointers instead.
wxBEGIN_EVENT_TABLE(ToolUEPanel, ToolPanelEditor)
    EVT_TIMER(wxID_ANY, ToolUEPanel::OnTimer)
    EVT_BUTTON(ToolPanel::kSectionHeader0, ToolUEPanel::OnSectionHeaderGeneral)
wxEND_EVENT_TABLE()

const std::vector<wxString>& ToolUEPanel::AccessoryRegions()
{
    // The order is part of the contract: the rows in prv_BuildEditUniform and the handlers in
    // prv_ConnectControls are matched to these names by index. Equip is not listed, as it has a
    // choice of its own.
    static const std::vector<wxString> regions = {"Head", "Arms", "Body", "Neck", "Shoulders", "Legs", "Feet"};
    return regions;
}

// The steps build on each other: the sections exist before they are filled, the figure is set up
// before the region and accessory choices are populated from it, and the handlers are connected
// only after that, so none of them runs on a half-built panel. Applying the uniform and the first
// display update come last.
ToolUEPanel::ToolUEPanel(wxWindow* parent) : ToolPanelEditor(parent)
{
    _lastTextureFolder = zeq::misc::GetUniformsDir(false);
    GlobalSettings* settings = GlobalSettings::Instance();
    // The logo is shown as images on a prop's faces, so prop textures are switched on while the
    // editor is open. The user's own setting is kept here and put back by the destructor.
    _savedPropTextures = settings->GetPropTexturesEnabled();
    settings->SetPropTexturesEnabled(true);
    CreateLogoProp();

    CreateSection0(_("General"));
    CreateSection1(_("Edit Uniform"));
    prv_BuildGeneral(sectionSizer[0]);
    prv_BuildEditUniform(sectionSizer[1]);

    SetBaseModel("James");
    ModelControl* models = _gui->GetModelControl();
    models->SetEquipment("trumpet");
    if (ModelGroup* group = GetEditedModelGroup(); group != nullptr && _uniform != nullptr)
        group->SetUniformById(_previewInstance, _uniform->GetId());
    // The colour clipboard holds opaque white until a colour is copied, so it is a valid colour
    // from the start.
    _colourClipboard = wxColour(255, 255, 255, 255);
    _currentRegion = models->GetPartByName("ShirtFront");
    PopulateRegionChoice();
    PopulateAccessoryChoices();
    LayoutSections();
    // The entry and the warning start hidden.
    prv_ShowEntryControls();
    Layout();

    prv_ConnectControls();
    SetUniform(_previewInstance, _uniform);
    UpdateToolDisplay();
}

// The undo history is deleted while the edited uniform still exists. The preview and the logo go
// next, then the uniform that only the panel holds, and the sweep over both figures' loaded
// uniforms runs last, when the editor no longer needs any of them.
ToolUEPanel::~ToolUEPanel()
{
    delete _undoHistory;
    _undoHistory = nullptr;
    ReleasePreviewModel();
    DeleteLogoProp();
    GlobalSettings::Instance()->SetPropTexturesEnabled(_savedPropTextures);
    prv_DropOwnedUniform();
    prv_UnloadUnusedUniforms();
}

// Creates the General controls from top to bottom; the order of the Add calls is the order on
// screen. The entry prompt, the warning, Accept and Cancel are created visible, and
// prv_ShowEntryControls hides them afterwards.
void ToolUEPanel::prv_BuildGeneral(wxBoxSizer* sizer)
{
    using namespace tooluepanel_build;
    _newButton = new myPropertiesButtonHalf(this, wxID_ANY, _("New"));
    AddCentred(sizer, _newButton);
    _deleteButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Delete"));
    AddCentred(sizer, _deleteButton, wxBOTTOM);
    _importButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Import"));
    sizer->Add(_importButton, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    _exportButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Export"));
    AddCentred(sizer, _exportButton, wxTOP);
    _saveButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Save"));
    AddCentred(sizer, _saveButton);
    _saveAsButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Save As"));
    sizer->Add(_saveAsButton, 0, wxALIGN_CENTER_HORIZONTAL, 0);

    _modelLabel = Label(this, _("Performer Model:"));
    AddLeft(sizer, _modelLabel);
    _modelChoice = Choice(this, kChoiceWidth);
    _modelChoice->Append(_("James"));
    _modelChoice->Append(_("Sally"));
    // Item 0 has to agree with the constructor, which opens the editor on the base model James.
    _modelChoice->SetSelection(0);
    AddCentred(sizer, _modelChoice);

    _uniformsLabel = Label(this, _("Uniforms:"));
    AddLeft(sizer, _uniformsLabel);
    _uniformList = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxSize(kChoiceWidth, 87), 0, nullptr, wxLB_SINGLE);
    AddCentred(sizer, _uniformList);

    _nameLabel = Label(this, _("Uniform Name:"));
    AddLeft(sizer, _nameLabel);
    // The texts carry their own line breaks, within the 140-pixel width.
    _entryPrompt = new myStaticText(this, wxID_ANY,
                                    "*" + _("Please set the") + "\n" + _("Name and Creator") + "\n" + _("of the Uniform"),
                                    wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL, "staticText");
    _entryPrompt->SetFont(_entryPrompt->GetFont().Bold());
    AddCentred(sizer, _entryPrompt, wxTOP | wxBOTTOM | wxRIGHT);
    _nameWarning = new myStaticText(
        this, wxID_ANY, _("Warning: That Uniform") + "\n" + _("Name already exists,") + "\n" + _("please change"),
        wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL, "staticText");
    _nameWarning->SetForegroundColour(kWarningColour);
    AddCentred(sizer, _nameWarning, wxTOP | wxBOTTOM | wxRIGHT);
    _nameText = new ZeqTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kChoiceWidth, 20));
    AddCentred(sizer, _nameText);
    _creatorLabel = Label(this, _("Uniform Creator:"));
    AddLeft(sizer, _creatorLabel);
    _creatorText = new ZeqTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(kChoiceWidth, 20));
    AddCentred(sizer, _creatorText);
    _acceptButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Accept"));
    _acceptButton->SetSelected(true);
    sizer->Add(_acceptButton, 0, wxALIGN_CENTER_HORIZONTAL, 0);
    _cancelButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Cancel"));
    _cancelButton->SetSelected(true);
    AddCentred(sizer, _cancelButton, wxTOP);
}

// Creates the Edit Uniform controls: a two-column grid of labels and choices for the accessories,
// then the region, texture and colour controls. The choices are left empty here and are filled by
// the Populate methods.
void ToolUEPanel::prv_BuildEditUniform(wxBoxSizer* sizer)
{
    using namespace tooluepanel_build;
    AddLeft(sizer, Label(this, _("Accessories:")));
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    grid->SetFlexibleDirection(wxBOTH);
    // The first seven rows follow AccessoryRegions in order and land in _accessoryChoices at the
    // same index; the eighth becomes _equipChoice. The strings carry the colon because they are
    // also the translation keys of the labels.
    const char* const rows[] = {"Head:", "Arms:", "Body:", "Neck:", "Shoulders:", "Legs:", "Feet:", "Equip:"};
    for (const char* row : rows)
    {
        // The untranslated row text is kept for the comparisons below, so the label width and the
        // Equip test do not depend on the user's language.
        const wxString text = row;
        auto* label = new myStaticText(this, wxID_ANY, wxGetTranslation(row), wxDefaultPosition,
                                       wxSize(text == "Shoulders:" ? 51 : 32, -1), wxALIGN_RIGHT, "staticText");
        grid->Add(label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT, kBorder);
        wxChoice* choice = Choice(this, kAccessoryChoiceWidth);
        grid->Add(choice, 0, wxTOP | wxBOTTOM | wxRIGHT, kBorder);
        if (text == "Equip:")
            _equipChoice = choice;
        else
            _accessoryChoices.push_back(choice);
    }
    sizer->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL, 0);

    AddLeft(sizer, Label(this, _("Current Region:")));
    _regionChoice = Choice(this, kChoiceWidth);
    AddCentred(sizer, _regionChoice);
    AddLeft(sizer, Label(this, _("Change Texture:")));
    _textureChoice = Choice(this, kChoiceWidth);
    AddCentred(sizer, _textureChoice);
    _loadTextureButton = new myPropertiesButton(this, wxID_ANY, _("Load Texture"));
    AddCentred(sizer, _loadTextureButton, wxLEFT | wxRIGHT | wxTOP);
    AddLeft(sizer, Label(this, _("Change Color:")));
    _overlayCheck = new mySkinCheckBox(this, wxID_ANY, _("Color Overlay"));
    sizer->Add(_overlayCheck, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    _overlayCheck->SetValue(false);
    _colourPicker = new wxColourPickerCtrl(this, wxID_ANY, *wxBLACK, wxDefaultPosition, wxDefaultSize,
                                           wxCLRP_DEFAULT_STYLE, wxDefaultValidator, "colourpicker");
    AddCentred(sizer, _colourPicker);
    _copyColourButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Copy Color"));
    AddCentred(sizer, _copyColourButton, wxLEFT | wxRIGHT);
    _pasteColourButton = new myPropertiesButtonHalf(this, wxID_ANY, _("Paste Color"));
    AddCentred(sizer, _pasteColourButton);
}

void ToolUEPanel::prv_ConnectControls()
{
    // Each connection goes through the bound member with this panel as the receiver, so the
    // handlers can be member functions of the panel.
    auto bind = [this](wxEvtHandler* control, wxEventType type, wxObjectEventFunction handler)
    { bound.Connect(control, type, handler, this); };
    bind(this, wxEVT_CLOSE_WINDOW, wxCloseEventHandler(ToolUEPanel::OnClose));
    bind(_newButton, wxEVT_BUTTON, wxCommandEventHandler(ToolUEPanel::OnButtonNew));
    bind(_deleteButton, wxEVT_BUTTON, wxCommandEventHandler(ToolUEPanel::OnButtonDelete));
    bind(_importButton, wxEVT_BUTTON, wxCommandEventHandler(ToolUEPanel::OnImportUniform));
    bind(_exportButton, wxEVT_BUTTON, wxCommandEventHandler(ToolUEPanel::OnButtonExport));
    bind(_saveButton, wxEVT_BUTTON, wxCommandEventHandler(ToolUEPanel::OnButtonSave));
    bind(_saveAsButton, wxEVT_BUTTON, wxCommandEventHandler(ToolUEPanel::OnButtonSaveAs));
    bind(_nameText, wxEVT_TEXT, wxCommandEventHandler(ToolUEPanel::OnTextName));
    bind(_creatorText, wxEVT_TEXT, wxCommandEventHandler(ToolUEPanel::OnTextCreator));
    bind(_acceptButton, wxEVT_BUTTON, wxCommandEventHandler(ToolUEPanel::OnNewAccept));
    bind(_cancelButton, wxEVT_BUTTON, wxCommandEventHandler(ToolUEPanel::OnNewCancel));
    bind(_modelChoice, wxEVT_CHOICE, wxCommandEventHandler(ToolUEPanel::OnChoiceModel));
    // One handler per region, in the order of AccessoryRegions. The loop below is limited by the
    // number of choices, not by this array, so a further region row needs an entry here too, or
    // the loop would read past the end.
    const wxObjectEventFunction regionHandlers[] = {
        wxCommandEventHandler(ToolUEPanel::OnChoiceHead),      wxCommandEventHandler(ToolUEPanel::OnChoiceArms),
        wxCommandEventHandler(ToolUEPanel::OnChoiceBody),      wxCommandEventHandler(ToolUEPanel::OnChoiceNeck),
        wxCommandEventHandler(ToolUEPanel::OnChoiceShoulders), wxCommandEventHandler(ToolUEPanel::OnChoiceLegs),
        wxCommandEventHandler(ToolUEPanel::OnChoiceFeet)};
    for (std::size_t i = 0; i < _accessoryChoices.size(); ++i)
        bind(_accessoryChoices[i], wxEVT_CHOICE, regionHandlers[i]);
    bind(_equipChoice, wxEVT_CHOICE, wxCommandEventHandler(ToolUEPanel::OnChoiceEquip));
    bind(_regionChoice, wxEVT_CHOICE, wxCommandEventHandler(ToolUEPanel::OnChoiceRegion));
    bind(_textureChoice, wxEVT_CHOICE, wxCommandEventHandler(ToolUEPanel::OnChoiceTexture));
    bind(_loadTextureButton, wxEVT_BUTTON, wxCommandEventHandler(ToolUEPanel::OnButtonLoadTexture));
    // The event is taken from the control that GetControl returns, not from the skinned check box
    // around it.
    bind(_overlayCheck->GetControl(), wxEVT_CHECKBOX, wxCommandEventHandler(ToolUEPanel::OnCheckBoxColourOverlay));
    bind(_colourPicker, wxEVT_COLOURPICKER_CHANGED, wxColourPickerEventHandler(ToolUEPanel::OnColourPicker));
    bind(_copyColourButton, wxEVT_BUTTON, wxCommandEventHandler(ToolUEPanel::OnButtonCopyColour));
    bind(_pasteColourButton, wxEVT_BUTTON, wxCommandEventHandler(ToolUEPanel::OnButtonPasteColour));
    bind(_uniformList, wxEVT_LISTBOX, wxCommandEventHandler(ToolUEPanel::OnListActiveUniform));
}

wxChoice* ToolUEPanel::GetAccessoryChoice(const wxString& region) const
{
    // The name's index is also the index of its choice: "Body" is at 2 and gives the third choice.
    // The second limit keeps the loop inside _accessoryChoices while it is still shorter than the
    // list of names. "Equip" is not among the names and is handled after the loop; an unknown name
    // gives null.
    const std::vector<wxString>& regions = AccessoryRegions();
    for (std::size_t i = 0; i < regions.size() && i < _accessoryChoices.size(); ++i)
        if (regions[i] == region)
            return _accessoryChoices[i];
    return region == "Equip" ? _equipChoice : nullptr;
}

ModelGroup* ToolUEPanel::GetEditedModelGroup()
{
    // The group is looked up by name on each call, so a change of _modelName takes effect at once
    // and no stale pointer is kept. The callers test the result for null.
    return _gui->GetModelControl()->GetModelGroup(_modelName);
}

void ToolUEPanel::CreateLogoProp()
{
    // The panel owns this prop until DeleteLogoProp. It is a flat black bar, 0.35 by 0.1 by 0.1,
    // on whose faces SetUniform puts the logo.
    _logoProp = new Prop();
    _logoProp->SetSize(VECTOR3(0.35f, 0.1f, 0.1f));
    _logoProp->SetColour(VECTOR3(0.0f, 0.0f, 0.0f));
}

void ToolUEPanel::DeleteLogoProp()
{
    delete _logoProp;
    // With the pointer cleared, SetUniform skips its logo part and a second call deletes nothing.
    _logoProp = nullptr;
}

void ToolUEPanel::prv_RefreshDrillView()
{
    // Without a tool host there is no view to redraw, and the call does nothing.
    if (ToolHost* frame = ToolHost::Get())
        frame->RefreshDrillView();
}

void ToolUEPanel::prv_Tell(const wxString& text)
{
    PromptService::Instance().ShowMessage(text, _("Tremolan"), wxOK, this);
}

// Ownership is worked out, not stored: a uniform missing from the group's loaded list is held by
// the panel alone, which then has to free it. A null uniform or a missing group counts as not
// owned, so that nothing is deleted on a doubtful answer.
bool ToolUEPanel::prv_IsOwned(const Uniform* uniform)
{
    ModelGroup* group = GetEditedModelGroup();
    if (uniform == nullptr || group == nullptr)
        return false;
    const std::vector<Uniform*>& loaded = group->GetLoadedUniforms();
    return std::find(loaded.begin(), loaded.end(), uniform) == loaded.end();
}

void ToolUEPanel::prv_DropOwnedUniform()
{
    // The unsaved record stays alive even though the group may not list it. On this early return
    // _uniform keeps its value; it becomes null only when the uniform was really dropped, so
    // callers assign a new one afterwards.
    if (_uniform == _unsavedRecord || !prv_IsOwned(_uniform))
        return;
    // Handed to the group for a moment, so that its materials leave the core models with it.
    ModelGroup* group = GetEditedModelGroup();
    group->AddUniform(_uniform);
    if (!group->DeleteUniform(_uniform->GetId()))
        delete _uniform;
    _uniform = nullptr;
}

void ToolUEPanel::prv_SwitchTo(Uniform* uniform)
{
    // A null uniform leaves the present one in place.
    if (uniform == nullptr)
        return;
    if (uniform != _uniform)
    {
        // This has to happen before _uniform is overwritten, because prv_DropOwnedUniform works on
        // that member and would otherwise judge the new uniform. For the same uniform the block is
        // skipped, and it is simply applied again.
        prv_DropOwnedUniform();
        // The overlays belong to the figure's regions, not to a uniform.
        ResetRegionColours();
    }
    _uniform = uniform;
    SetUniform(_previewInstance, _uniform);
}

// Moves the figure's other instances off the uniform with oldId. They get the replacement or, when
// that is null, the uniform the group now holds under oldName. A negative oldId matches nothing
// and ends the call.
void ToolUEPanel::prv_Redress(int oldId, const wxString& oldName, Uniform* replacement)
{
    ModelGroup* group = GetEditedModelGroup();
    if (group == nullptr || oldId < 0)
        return;
    for (int i = 0; i < group->GetInstanceCount(); ++i)
    {
        ModelSet* set = group->GetModelSet(i);
        // The preview instance is left out, as SetUniform dresses it. Instances wearing something
        // else are not touched.
        if (i == _previewInstance || set == nullptr || set->uniformId != oldId)
            continue;
        Uniform* wear = replacement != nullptr ? replacement : group->GetUniformByName(oldName);
        // With neither a replacement nor a uniform of the old name, the instance keeps what it
        // wears.
        if (wear == nullptr)
            continue;
        // Another id than the instance records, so the instance takes it whole.
        set->uniformId = -1;
        group->SetUniform(i, wear);
    }
    // Whichever instance was handled last, the preview ends up as the current model.
    _gui->SetCurrentModel(_modelName, _previewInstance);
}

void ToolUEPanel::prv_UnloadUnusedUniforms()
{
    // The set that GetUsedUniforms returns is freed here, through the unique_ptr.
    std::unique_ptr<PerformerListSingleton::UniformSet> used(PerformerListSingleton::Instance()->GetUsedUniforms());
    ModelControl* models = _gui->GetModelControl();
    // Both figures are swept, not just the one being edited, because the user can change the model
    // while the editor is open.
    for (const char* name : {"James", "Sally"})
    {
        if (!models->HasModelGroup(name))
            continue;
        ModelGroup* group = models->GetModelGroup(name);
        if (group == nullptr)
            continue;
        // This is a copy on purpose: DeleteUniform takes entries out of the group's own list,
        // which would invalidate iterators into it.
        const std::vector<Uniform*> loaded = group->GetLoadedUniforms();
        for (auto it = loaded.rbegin(); it != loaded.rend(); ++it)
        {
            const Uniform* uniform = *it;
            // The uniform with this name stays loaded whether it is worn or not. For the others,
            // the key joins file name and figure, so a file worn only by performers using Sally
            // does not keep the copy loaded for James.
            if (uniform->GetName() == "Tremolan" ||
                used->count(PerformerListSingleton::UniformEntry{uniform->fileName, name}) != 0)
                continue;
            group->DeleteUniform(uniform->GetId());
        }
    }
}

// ---- Applying a uniform ----

void ToolUEPanel::SetUniform(int instance, Uniform* uniform)
{
    // Dresses one instance in steps: the uniform itself, the material set of the parts, the
    // accessories, the logo and finally the cymbal. A missing group or uniform ends the call
    // before anything has changed.
    ModelGroup* group = GetEditedModelGroup();
    if (group == nullptr || uniform == nullptr)
        return;
    group->SetUniform(instance, uniform);
    // A uniform's id doubles as the number of its material set, so the parts have to be pointed at
    // it whenever the uniform changes.
    for (auto& part : group->GetParts())
        part->materialSet = uniform->GetId();
    ReattachAccessories();

    const wxString logo = GetModelFolder(true) + uniform->GetDirectory();
    const wxFileName logoFile(logo, uniform->GetLogo());
    if (_logoProp != nullptr)
    {
        // An uniform without a logo name and one whose file is missing are treated alike: both
        // faces are switched off, so the previous uniform's logo does not stay on the prop.
        if (!uniform->GetLogo().empty() && logoFile.FileExists())
        {
            // The same image goes on faces 0 and 1. A failed load is logged and does not keep the
            // other face from being tried.
            for (int face : {0, 1})
            {
                if (!_logoProp->LoadFaceImage(logoFile.GetFullPath(), face, true))
                    ZLOG_DEBUG("ToolUEPanel::SetUniform", "ToolUEPanel::SetUniform: Loading Logo %i Failed", face);
                _logoProp->SetFaceEnabled(face, true);
            }
        }
        else
        {
            _logoProp->SetFaceEnabled(0, false);
            _logoProp->SetFaceEnabled(1, false);
            ZLOG_DEBUG("ToolUEPanel::SetUniform", "ToolUEPanel::SetUniform: Logo does not Exist: %s",
                       logoFile.GetFullPath());
        }
    }

    // The cymbal comes off and goes on again over the new dress.
    const int selected = _equipChoice->GetSelection();
    // The selection is compared with the translated word, and a count above 1 ensures that item 1
    // exists for the step below.
    if (selected != wxNOT_FOUND && _equipChoice->GetStringSelection() == _("cymbal") && _equipChoice->GetCount() > 1)
    {
        // Replays two choices through the handler: item 1 first, then the selected item. With the
        // cymbal at item 4, the handler runs for 1 and then for 4. A direct call gets none of what
        // wxWidgets would fill in, so the item, text and client data are set by hand.
        for (int item : {1, selected})
        {
            wxCommandEvent event(wxEVT_CHOICE, _equipChoice->GetId());
            event.SetEventObject(_equipChoice);
            event.SetInt(item);
            event.SetString(_equipChoice->GetString(static_cast<unsigned>(item)));
            event.SetClientData(_equipChoice->GetClientData(static_cast<unsigned>(item)));
            OnChoiceEquip(event);
        }
    }
}

bool ToolUEPanel::LoadUniformFile(const wxFileName& file)
{
    _gui->SetCurrentModel(_modelName, _previewInstance);
    ModelGroup* group = GetEditedModelGroup();
    Uniform* loaded = group ? group->LoadUniform(file) : nullptr;
    // A failed load returns before the old uniform is dropped, so the preview goes on wearing it.
    if (loaded == nullptr)
        return false;
    // The one the panel held on its own goes; a loaded one stays with its group.
    prv_DropOwnedUniform();
    _uniform = loaded;
    SetUniform(_previewInstance, _uniform);
    return true;
}

void ToolUEPanel::UpdateToolDisplay()
{
    // While the user is entering a name and creator nothing is refreshed; otherwise a timer tick,
    // which calls this method, would overwrite the typed text with the stored values.
    if (IsUniformEntryShown())
        return;
    wxWindowUpdateLocker frozen(this);
    if (_uniform != nullptr)
    {
        // While the warning is up, the field keeps the rejected name so that the user can correct
        // it. ChangeValue, unlike SetValue, sends no text event, so OnTextName does not take the
        // refresh for typing.
        if (!IsNameExistsWarningShown())
            _nameText->ChangeValue(_uniform->GetName());
        _creatorText->ChangeValue(_uniform->GetCreator());
    }
    PopulateUniformList();
    PopulateTextureChoice();
    PopulateRegionChoice();
    if (_currentRegion != nullptr)
    {
        _colourPicker->SetColour(_currentRegion->colour);
        // The check box is the inverse of the region's flag: a region that is not textured shows
        // its colour overlay.
        _overlayCheck->SetValue(!_currentRegion->textured);
    }
    SelectAccessoryChoices();
    UpdateControlStates();
    Refresh(false);
    Update();
}

void ToolUEPanel::UpdateControlStates()
{
    // Having no uniform counts as editable, which leaves the controls enabled.
    const bool editable = _uniform == nullptr || _uniform->IsEditable();
    if (editable)
    {
        EnableSection(0, true);
        EnableSection(1, true);
    }
    else
    {
        EnableSection(0, false);
        // For a read-only uniform, the controls that pick, create, import or copy a uniform are
        // switched on again. This has to follow EnableSection, which has just disabled the whole
        // section.
        for (wxWindow* window : std::initializer_list<wxWindow*>{_uniformList, _newButton, _importButton,
                                                                 _saveAsButton, _modelChoice})
            window->Enable(true);
    }
    // Both fields are read-only in either case. UpdateToolDisplay returns early while the entry is
    // open, so its refreshes do not lock the fields under the user.
    _nameText->SetEditable(false);
    _creatorText->SetEditable(false);
}

bool ToolUEPanel::HasUnsavedChanges()
{
    // Edits to a uniform that is not editable do not count, since they cannot be saved: the user
    // is not asked about them, and OnClose reverts them.
    return _undoHistory != nullptr && !_undoHistory->IsSaved() && _uniform != nullptr && _uniform->IsEditable();
}

// Returns true when the caller may go on: nothing was unsaved, the user declined to save, or the
// save succeeded. The answer is written only if the question was really asked, so a caller that
// reads it has to initialise it.
bool ToolUEPanel::PromptUnsavedChanges(bool useOwnText, const wxString& ownText, int* answer)
{
    const wxString text =
        useOwnText ? ownText
                   : wxString("Warning:\nChanges to this Uniform have not been saved,\nwould you like to save the "
                              "changes now?");
    if (!HasUnsavedChanges())
        return true;
    const int reply = PromptService::Instance().ShowMessage(
        text, zeq::misc::GetProductTitle(), wxYES_NO | wxCANCEL | wxICON_EXCLAMATION | wxCENTRE | wxSTAY_ON_TOP, this);
    if (answer != nullptr)
        *answer = reply;
    if (reply == wxYES)
    {
        wxCommandEvent none;
        OnButtonSave(none);
        // A save that failed leaves the changes unsaved: the caller stops.
        return !HasUnsavedChanges();
    }
    // Only No lets the caller go on without saving; Cancel, like any other reply, stops it.
    return reply == wxNO;
}

void ToolUEPanel::OnClose(wxCloseEvent& event)
{
    // The question comes first even if the close cannot be vetoed. In that case a Cancel is
    // overruled by the second test and the editor closes anyway. After a successful save the
    // history counts as saved, and the revert below is skipped.
    if (PromptUnsavedChanges(false, wxEmptyString) || !event.CanVeto())
    {
        // Edits that were not saved (declined, or made to a uniform that cannot be saved) go with
        // the editor, and so do the region colours it lays over the figure: the next editor starts
        // from the uniform as it is kept.
        if (_undoHistory != nullptr && !_undoHistory->IsSaved())
            _undoHistory->RevertToSaved();
        ResetRegionColours();
        // Skip passes the event on so that the closing continues; Veto, below, keeps the editor
        // open.
        event.Skip();
        return;
    }
    event.Veto();
}

void ToolUEPanel::OnTimer(wxTimerEvent&)
{
    UpdateToolDisplay();
}

bool ToolUEPanel::IsNameExistsWarningShown() const
{
    return _warningShown;
}

bool ToolUEPanel::IsUniformEntryShown() const
{
    return _entryShown;
}

// Brings the four controls in line with the two flags. It changes neither flag and does no layout,
// so each caller lays the panel out afterwards.
void ToolUEPanel::prv_ShowEntryControls()
{
    sectionSizer[0]->Show(_entryPrompt, _entryShown);
    sectionSizer[0]->Show(_acceptButton, _entryShown);
    sectionSizer[0]->Show(_cancelButton, _entryShown);
    sectionSizer[0]->Show(_nameWarning, _warningShown);
}

void ToolUEPanel::OnSectionHeaderGeneral(wxCommandEvent& event)
{
    event.Skip();
    // Skip hands the click to the base panel, and the work here waits until that has run. Showing
    // a sizer again shows all its items, including the entry controls and the warning, so their
    // hidden state is restored after the section opens. A closed section needs nothing.
    CallAfter([this] {
        if (mainSizer->IsShown(sectionSizer[0]))
        {
            prv_ShowEntryControls();
            prv_RelayoutAtOffset();
        }
    });
}

void ToolUEPanel::prv_RelayoutAtOffset()
{
    // The offset has to be read before Layout, which may move the content. With an offset of 120,
    // the panel is laid out and then scrolled by -120, so the user stays at the same place.
    const int offset = GetScrollOffset();
    Layout();
    ScrollBy(-offset);
}

void ToolUEPanel::ShowNameExistsWarning()
{
    if (!IsNameExistsWarningShown())
    {
        _warningShown = true;
        sectionSizer[0]->Show(_nameWarning, true);
        _nameWarning->Enable(true);
        // Accept is off as long as the name is taken; HideNameExistsWarning switches it on again.
        _acceptButton->Enable(false);
    }
    prv_RelayoutAtOffset();
    Refresh(false);
}

void ToolUEPanel::HideNameExistsWarning()
{
    // The flag guards the change of state only. The new layout and the redraw below run on each
    // call.
    if (IsNameExistsWarningShown())
    {
        _warningShown = false;
        sectionSizer[0]->Show(_nameWarning, false);
        _acceptButton->Enable(true);
    }
    prv_RelayoutAtOffset();
    Refresh(true);
}

void ToolUEPanel::SetupPreviewCamera()
{
    Camera* camera = _gui->GetCamera();
    if (camera == nullptr)
        return;
    camera->SetViewType(Camera::kPerspective);
    // The zoom limit is set with the perspective view selected, before the preview view takes
    // over. The lock follows the last change of view type, so it is the preview that stays.
    camera->SetMaxZoom(3.0f, Camera::kPerspective);
    camera->SetViewType(Camera::kModelPreview);
    camera->SetViewTypeLocked(true);
    camera->SetPanMode(false);
    // The camera looks at the origin from about 0.84 units away, the root of 0.45² + 0.5² + 0.5².
    camera->SetLocationAndFocus(VECTOR3(-0.45f, -0.5f, 0.5f), VECTOR3(0.0f, 0.0f, 0.0f));
    prv_RefreshDrillView();
}
