/*
 * Edits a working drum set and shows it on a preview figure. The base panel supplies the general
 * section and the list handling and reaches drum sets through the small overrides here, which
 * load, save, list and apply them. A profile chosen by name is read into the working set and then
 * put on the figure. Instrument and texture edits first record the working set for undo, then
 * change the state and apply the set to the figure again. The preview figure has to exist before
 * the first profile is selected.
 */
#include "tools/editors/ToolDEPanel.h"

#include <wx/choice.h>
#include <wx/image.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include "foundation/MiscFiles.h"
#include "tools/host/ToolHost.h"
#include "models/DrumSet.h"
#include "models/DrumSetSingleton.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "tools/editors/ToolDrumEditor.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myStaticText.h"
#include "models/UADrumSetChange.h"
#include "undo/UndoSingleton.h"
#include "view/EquipmentTexture.h"
#include "view/GL_Window.h"
#include "view/Gui.h"

namespace tooldepanel
{
constexpr int kBorder = 5;
constexpr int kBothHalves = 15;
constexpr int kAttentionPose = 1710;
// Used for the list of instruments, the model group and the preview instance alike; the three must
// name the same figure for the preview to match the list.
const char* const kFigure = "James";
} // namespace tooldepanel

// Runs while the base part of the panel is still being constructed, so it must not use this
// class's own fields.
ToolEquipmentPanel::Texts ToolDEPanel::prv_Texts()
{
    Texts texts;
    texts.noun = "DrumSet";
    texts.listLabel = _("DrumSets:");
    texts.unsavedQuestion =
        "Warning:\nChanges to this DrumSet have not been saved,\nwould you like to save the changes now?";
    texts.deleteQuestion = "If you continue this DrumSet will be permanently Deleted.\nDo you wish to continue?";
    texts.alreadyInSystem = _("That drumSet is already in the system.");
    texts.importFailed = _("Importing DrumSet Failed!");
    texts.importSucceeded = _("Importing DrumSet Successful!");
    texts.nameListed = _("A DrumSet with that name already exists, please change it.");
    texts.exportSucceeded = _("Exporting DrumSet Successful!");
    texts.importMessage = _("Choose a DrumSet to Import");
    texts.importWildcard = _("DrumSet (*.drum)|*.drum|All Files (*.*)|*.*");
    texts.exportMessage = _("Choose a Directory to Export this DrumSet");
    texts.extension = "drum";
    texts.libraryFolder = zeq::misc::GetDrumsDir(true);
    texts.templatePath = "bitmaps/Equipment/DefaultDrumSet.drum";
    texts.figure = tooldepanel::kFigure;
    texts.deleteWhere = "ToolDEPanel::ToolDEPanel";
    return texts;
}

ToolDEPanel::ToolDEPanel(wxWindow* parent, ToolDrumEditor* editor)
    : ToolEquipmentPanelOf(parent, prv_Texts()), _editor(editor)
{
    using tooldepanel::kBorder;
    _drumSets = DrumSetSingleton::GetInstance();
    // Starts as an empty set, so the panel still has something to edit if the default profile
    // cannot be selected.
    _working = new DrumSet();
    _currentEquipment = _gui->GetEquipmentTexture(kFirstInstrument);

    CreateSection0(_("General"));
    CreateSection1(_("Edit Drum"));
    BuildGeneralSection();
    wxBoxSizer* edit = sectionSizer[1];
    _instrumentLabel = new myStaticText(this, wxID_ANY, _("Current Instrument:"));
    edit->Add(_instrumentLabel, 0, wxTOP | wxBOTTOM | wxRIGHT, kBorder);
    _instrumentChoice = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxSize(112, -1), 0, nullptr, 0,
                                     wxDefaultValidator, "choice");
    edit->Add(_instrumentChoice, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kBorder);
    _loadTextureButton = new myPropertiesButton(this, wxID_ANY, _("Load Texture"));
    edit->Add(_loadTextureButton, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP | wxBOTTOM, kBorder);

    // Comes before the selection below, because loading a profile needs the figure's model group
    // and then puts the set on the preview instance.
    CreatePreviewModel();
    DrumSet* profile = _drumSets ? _drumSets->GetDefaultDrumSetProfile() : nullptr;
    // A missing default is logged and the panel still opens.
    if (profile == nullptr || !SelectDrumSet(profile))
        ZLOG_ERROR("ToolDEPanel::ToolDEPanel", "ToolDEPanel::ToolDEPanel Default DrumSet doesn't exist");
    PopulateListBox();
    PopulateEquipmentChoice();
    LayoutSections();
    UpdateToolDisplay();
    // The handlers are bound last, so none of them can run while the lists are being filled and
    // the display is set up.
    BindGeneral();
    prv_Bind();
}

ToolDEPanel::~ToolDEPanel()
{
    delete _undoHistory;
    // Cleared so that nothing later in the teardown finds a pointer to the deleted history.
    _undoHistory = nullptr;
    ReleasePreviewModel();
}

void ToolDEPanel::prv_Bind()
{
    bound.Bind(_instrumentChoice, wxEVT_CHOICE, &ToolDEPanel::OnChoiceInstrument, this);
    bound.Bind(_loadTextureButton, wxEVT_BUTTON, &ToolDEPanel::OnButtonLoadTexture, this);
}

// ---- display

void ToolDEPanel::UpdateToolDisplay()
{
    // What the user typed in the new-drum-set mode stays.
    if (IsNewMode())
        return;
    {
        wxWindowUpdateLocker frozen(this);
        UpdateGeneralDisplay();
    }
    // Comes after the block so that the update lock is already released; Update then paints at
    // once instead of waiting for the next paint event.
    Refresh(false);
    Update();
}

// Fills the list with the figure's equipment whose id lies from 1801 to 1899; 1800 and 1900
// themselves are left out. The entries hold plain pointers, which the list does not own, so Clear
// leaves the textures alone.
void ToolDEPanel::PopulateEquipmentChoice()
{
    _instrumentChoice->Clear();
    for (EquipmentTexture* entry : _gui->GetEquipmentTexturesForModel(tooldepanel::kFigure))
        if (entry->GetId() > 1800 && entry->GetId() < 1900)
            _instrumentChoice->Append(wxGetTranslation(entry->GetName()), entry);
    if (_currentEquipment == nullptr)
    {
        ZLOG_WARNING("ToolDEPanel::PopulateEquipmentChoice",
                     "ToolDEPanel::PopulateEquipmentChoice - _currentEquipment doesn't exist!");
        return;
    }
    // The list has translated names, so the current one is translated too. Case is ignored and the
    // first match wins; without a match nothing is selected.
    const wxString current = wxGetTranslation(_currentEquipment->GetName());
    for (unsigned i = 0; i < _instrumentChoice->GetCount(); ++i)
    {
        if (_instrumentChoice->GetString(i).IsSameAs(current, false))
        {
            _instrumentChoice->SetSelection(static_cast<int>(i));
            break;
        }
    }
}

// ---- the working drum set

bool ToolDEPanel::SaveWorking(const wxFileName& file)
{
    return _working->SaveDrumSet(file);
}

bool ToolDEPanel::LoadWorking(const wxFileName& file)
{
    // Without the figure's model group the load fails before the file is opened.
    if (!_gui->GetModelControl()->GetModelGroup(tooldepanel::kFigure))
        return false;
    // Read into a new set: a file that does not load leaves the working set as it was.
    return ReplaceWorkingBy([&file](DrumSet& fresh) { return fresh.LoadDrumSet(file, true); });
}

void ToolDEPanel::ApplyWorkingToModel()
{
    SetDrumSetToModel(_working);
}

bool ToolDEPanel::SelectDrumSet(DrumSet* profile)
{
    // Only the profile's name is passed on; the set is then looked up in the list by that name.
    return profile != nullptr && SelectListed(profile->GetName());
}

// ---- the list

int ToolDEPanel::ListedCount()
{
    // Without the drum set singleton the list is simply empty, and the lookups below pass on a
    // null profile instead of failing.
    return _drumSets ? _drumSets->GetCount() : 0;
}

bool ToolDEPanel::ListedNameAt(int index, wxString& name)
{
    return ProfileName(_drumSets ? _drumSets->GetDrumSetProfile(index) : nullptr, name);
}

bool ToolDEPanel::ListedFile(const wxString& name, wxFileName& file)
{
    return ProfileFile(_drumSets ? _drumSets->GetDrumSetProfile(name) : nullptr, file);
}

bool ToolDEPanel::DefaultName(wxString& name)
{
    return ProfileName(_drumSets ? _drumSets->GetDefaultDrumSetProfile() : nullptr, name);
}

// The old entry has to go before the list is read again.
void ToolDEPanel::AfterSave()
{
    // The listed entry of the name is replaced by the profile just written (figures wearing it
    // load it again from the list).
    RemoveListed(_working->GetName());
    ReloadList();
}

void ToolDEPanel::ReloadList()
{
    if (_drumSets)
        _drumSets->LoadDrumSetProfiles();
}

void ToolDEPanel::RemoveListed(const wxString& name)
{
    if (_drumSets)
        _drumSets->DeleteDrumSet(name);
}

// ---- the preview

void ToolDEPanel::CreatePreviewModel()
{
    ModelControl* control = _gui->GetModelControl();
    _previewModelInstance = control->NewModelInstance(tooldepanel::kFigure);
    // The instance stays negative when no figure could be made. Later steps test for that, so the
    // panel works on without a preview.
    if (_previewModelInstance < 0)
        return;
    // The equipment calls below name no figure and act on the current one, so the new instance
    // must be made current first.
    _gui->SetCurrentModel(tooldepanel::kFigure, _previewModelInstance);
    control->SetEquipment("snare");
    control->SetEquipmentPose(tooldepanel::kAttentionPose, 0.0f);
    if (ModelGroup* group = control->GetModelGroup(tooldepanel::kFigure))
        group->SetUniformByName(_previewModelInstance, "Tremolan");
}

// Returns false when the figure's group or the set is missing. A missing preview instance is no
// failure: the figure is skipped, but the banner is still shown and the result is true.
bool ToolDEPanel::SetDrumSetToModel(DrumSet* drumSet)
{
    ModelGroup* group = _gui->GetModelControl()->GetModelGroup(tooldepanel::kFigure);
    if (group == nullptr || drumSet == nullptr)
        return false;
    if (_previewModelInstance >= 0)
        group->SetDrumSet(drumSet, _previewModelInstance);
    ShowBanner(drumSet->GetBanner());
    return true;
}

// Has to be called before the working set changes, since the action is built from the set as it is
// now.
void ToolDEPanel::PushDrumSetUndo()
{
    _undoHistory->AddUndo(new UADrumSetChange(_working));
}

// ---- the Edit Drum section

void ToolDEPanel::OnChoiceInstrument(wxCommandEvent&)
{
    const int chosen = _instrumentChoice->GetSelection();
    if (chosen == wxNOT_FOUND)
        return;
    PushDrumSetUndo();
    // The entry's data is the texture pointer stored by PopulateEquipmentChoice. It also decides
    // which drum a later Load Texture applies to.
    _currentEquipment = static_cast<EquipmentTexture*>(_instrumentChoice->GetClientData(static_cast<unsigned>(chosen)));
    {
        PromptBusyScope busy;
        if (_previewModelInstance >= 0)
        {
            // Another figure may have become current since the preview was made, and SetEquipment
            // acts on the current one.
            _gui->SetCurrentModel(tooldepanel::kFigure, _previewModelInstance);
            _gui->GetModelControl()->SetEquipment(_currentEquipment->GetName());
        }
    }
    // The working set is put on the figure again now that the instrument has changed.
    SetDrumSetToModel(_working);
    for (int i = 0; i < 2; ++i)
    {
        _gui->UpdateModelAnimation(0.001, tooldepanel::kBothHalves);
        RefreshView();
    }
}

void ToolDEPanel::OnButtonLoadTexture(wxCommandEvent&)
{
    PromptFileRequest request;
    request.parent = this;
    request.title = _("Choose an Image to Open");
    request.folder = zeq::misc::GetDrumsDir(false);
    request.filter = wxImage::GetImageExtWildcard();
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    // An empty path means the dialog was cancelled, and the method leaves before anything is
    // recorded.
    const wxString path = PromptService::Instance().ChooseFile(request);
    if (path.empty())
        return;
    // Recorded before the image is read, also when it then fails to load.
    PushDrumSetUndo();
    // The view's rendering context is made current before the image is loaded further down;
    // without a host or main pane this step is skipped.
    if (ToolHost* frame = ToolHost::Get())
        if (MainPane* main = frame->GetPanelMain())
            main->GetGLWindow()->SetCurrentContext();
    RefreshView();
    {
        PromptBusyScope busy;
        // Three outcomes: without a current instrument only a warning is logged, a failed load
        // leaves the preview as it is, and a successful one applies the changed set to the figure.
        // The texture goes to the drum with the id of the current instrument.
        if (_currentEquipment == nullptr)
            ZLOG_WARNING("ToolDEPanel::OnButtonLoadTexture",
                         "ToolDEPanel::PopulateEquipmentChoice: _currentEquipment doesn't exist!");
        else if (_working->LoadTexture(wxFileName(path), _currentEquipment->GetId()))
            SetDrumSetToModel(_working);
        UpdateToolDisplay();
    }
    RefreshView();
}
