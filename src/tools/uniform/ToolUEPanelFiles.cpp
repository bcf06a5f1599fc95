// The uniform editor's files and list: saving the edited uniform (its .uni description last, every
// file atomically), Save As under a free name, importing and exporting .uniform archives, and the
// "General" section's list, name entry, New, Delete and Save.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <wx/choice.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/translation.h>
#include <wx/wupdlock.h>

#include <cal3d/cal3d.h>

#include "widgets/DialogOverwrite.h"
#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "widgets/ZeqTextCtrl.h"
#include "tools/host/ToolHost.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "models/UniformArchive.h"
#include "models/UniformDescriptionFile.h"
#include "models/UniformMaterialFile.h"
#include "platform/AtomicSave.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "widgets/myPropertiesButtonHalf.h"
#include "widgets/myStaticText.h"
#include "tools/uniform/ToolUEPanel.h"
#include "undo/UndoSingleton.h"
#include "view/Gui.h"

namespace tooluepanel_files
{
// A core material's three colours, put back after an overlay was written into it.
struct SavedColours
{
    CalCoreMaterial::Color ambient, diffuse, specular;
};

// Copies a file atomically; false when it cannot be read or written.
bool CopyAtomically(const wxString& from, const wxString& to)
{
    // Binary mode keeps newline translation on Windows from altering the copied bytes.
    std::ifstream in(from.fn_str(), std::ios::binary);
    if (!in)
        return false;
    std::ostringstream bytes;
    // The source is read whole into memory before the atomic save starts; the writer below only
    // hands over the finished string.
    bytes << in.rdbuf();
    const std::string data = bytes.str();
    return zeq::files::SaveFileAtomically(to, [&](std::ostream& out) { out << data; });
}

// A typed name as one file-name component: separators and control characters become "_".
wxString FileComponent(const wxString& name)
{
    // Each offending character is replaced one for one, so "Red/Blue:2" becomes "Red_Blue_2" and
    // the length stays the same. An empty name stays empty, which the callers test for through the
    // base name.
    wxString out;
    for (wxUniChar c : name)
        out += (c == '/' || c == '\\' || c == ':' || c < 0x20) ? wxUniChar('_') : c;
    return out;
}
} // namespace tooluepanel_files

// Decides for SaveUniform whether a region gets a material file and a line in the description.
// "Equip" parts are left out, parts marked "No" skip the accessory test, and another part counts
// only while FindAttachedAccessory returns that very part. After that the uniform must name a
// material for it.
bool ToolUEPanel::prv_IsWrittenRegion(ModelPart* part)
{
    if (part == nullptr || part->Accessory == "Equip")
        return false;
    if (part->Accessory != "No" && FindAttachedAccessory(part->Accessory) != part)
        return false;
    // An id of -1 means the uniform has no material here. The second test makes sure the core
    // model really holds that id, which is why SaveUniform can use the material without checking
    // it for null.
    return _uniform != nullptr && _uniform->GetMaterialId(part->Id) != -1 &&
           GetCoreMaterial(part->Id, _uniform->GetMaterialId(part->Id)) != nullptr;
}

// Writes the uniform in stages: sub-folder, banner, preview, one material file for each written
// region, then the description. A missing banner or preview is only logged, while a failed
// material file makes the result false and leaves the description unwritten. The caller must make
// sure that the folder itself exists.
bool ToolUEPanel::SaveUniform(const wxString& folder, const wxString& fileName)
{
    using namespace tooluepanel_files;
    ModelGroup* group = GetEditedModelGroup();
    if (_uniform == nullptr || group == nullptr)
        return false;
    // Both the file name and its base become parts of paths below, so each has to be a plain name
    // without folders before anything is created.
    const wxString base = UniformDescriptionFile::BaseName(fileName);
    if (!zeq::misc::IsPlainFileName(fileName) || !zeq::misc::IsPlainFileName(base))
    {
        ZLOG_ERROR("ToolUEPanel::SaveUniform", "'%s' names no uniform folder", fileName);
        return false;
    }
    const wxString subFolder = folder + wxFILE_SEP_PATH + base + wxFILE_SEP_PATH;
    if (!wxDirExists(subFolder))
    {
        std::error_code error;
        // Makes a single level only, so it fails when the parent folder is absent; SaveUniformAs
        // creates that parent beforehand. The error_code form reports the failure here instead of
        // throwing.
        std::filesystem::create_directory(subFolder.fn_str().data(), error);
        if (error)
        {
            ZLOG_ERROR("ToolUEPanel::SaveUniform", "ToolUEPanel::SaveUniform: Error creating Uniform directory: %s",
                       wxString::FromUTF8(error.message()));
            return false;
        }
    }
    bool ok = true;
    // An empty logo stands for the default banner. OnNewAccept clears the logo on its new record,
    // so a new or copied uniform comes through here. The source path is relative and so depends on
    // the working directory.
    if (_uniform->GetLogo().empty())
    {
        const wxString banner = wxString("Uniforms/James/Tremolan/Banner.jpg");
        // Without it the uniform only shows no banner.
        if (!CopyAtomically(banner, subFolder + "Banner.jpg"))
            ZLOG_WARNING("ToolUEPanel::SaveUniform", "the default banner '%s' was not copied", banner);
    }
    if (!SavePreviewImage(subFolder))
        ZLOG_WARNING("ToolUEPanel::SaveUniform", "the preview of '%s' was not written", fileName);

    // Accessories are recorded by mesh name, in the order in which they are attached.
    std::vector<wxString> accessories;
    for (ModelPart* accessory : _attachedAccessories)
        accessories.push_back(accessory->Mesh);
    std::vector<UniformDescriptionFile::Region> regions;
    if (auto* parts = &group->GetParts())
        for (auto& part : *parts)
        {
            // Passing this test guarantees that the material fetched next is not null.
            if (!prv_IsWrittenRegion(part.get()))
                continue;
            CalCoreMaterial* material = GetCoreMaterial(part->Id, _uniform->GetMaterialId(part->Id));
            // A region with textured off shows a plain colour over its texture. That colour is
            // kept in the part, so it has to be put into the material for the writer to see it.
            const bool overlay = !part->textured;
            // The material belongs to the core model and is not a copy, so its own colours are
            // taken first and put back once the file is written.
            SavedColours saved{material->getAmbientColor(), material->getDiffuseColor(),
                               material->getSpecularColor()};
            if (overlay)
                SetMaterialColour(material, part->colour);
            const wxString materialFile = UniformMaterialFile::FileNameFor(part->Name);
            // A failure does not end the loop: the remaining regions are still written, and ok
            // stops the description afterwards.
            if (!UniformMaterialFile::Write(part->Name, subFolder, materialFile, material,
                                            _uniform->GetMaterial(part->Id)))
                ok = false;
            // Runs whether or not the write succeeded, so a failed save does not leave the overlay
            // colour in the core model.
            if (overlay)
            {
                material->setAmbientColor(saved.ambient);
                material->setDiffuseColor(saved.diffuse);
                material->setSpecularColor(saved.specular);
            }
            // Added even after a failed write, which does no harm because the list is used only
            // when ok is still true.
            regions.push_back({part->Name, part->Id});
        }
    // The description last, so that it never names files that were not written.
    if (!ok)
        return false;
    return UniformDescriptionFile::Write(folder, fileName, _modelName, *_uniform, accessories, regions);
}

// Turns the typed name into a file name that is still free, saves under it, and loads the written
// file back. False can therefore mean that either the save or the load failed; OnNewAccept tells
// these apart by looking at _uniform.
bool ToolUEPanel::SaveUniformAs(const wxString& name)
{
    using namespace tooluepanel_files;
    ModelGroup* group = GetEditedModelGroup();
    if (group == nullptr)
    {
        ZLOG_ERROR("ToolUEPanel::SaveUniformAs", "ToolUEPanel::SaveUniformAs: ModelGroup %s does not exist",
                   _modelName);
        return false;
    }
    const wxString folder = group->GetUniformsDirectory(false);
    // With flags of 0 only the last folder level is made, not missing parents. It must be there
    // before SaveUniform, which creates nothing but the sub-folder inside it.
    if (!wxDirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, 0);
    // The cleaned name is split into the base, which also names the sub-folder, and whatever
    // follows it. The split counts characters, so it relies on the base being the start of the
    // component.
    const wxString component = FileComponent(name);
    const wxString base = UniformDescriptionFile::BaseName(component);
    const wxString rest = component.Mid(base.length());
    wxString fileName = component + ".uni";
    // A file or a sub-folder of the same base name takes the name: a counter goes after the base.
    for (int counter = 1; wxFileExists(folder + wxFILE_SEP_PATH + fileName) ||
                          wxDirExists(folder + wxFILE_SEP_PATH + UniformDescriptionFile::BaseName(fileName));
         ++counter)
        fileName = wxString::Format("%s(%d)%s.uni", base, counter, rest);
    if (!SaveUniform(folder, fileName))
        return false;
    return LoadUniformFile(wxFileName(folder, fileName));
}

// Extracts the archive under the documents folder, switches the panel to the model the description
// belongs to, re-reads the profiles and opens the imported uniform. The caller settles unsaved
// changes first, because this method switches uniforms without asking about them.
bool ToolUEPanel::ImportUniform(const wxFileName& archive, bool askBeforeOverwriting)
{
    const wxString root = zeq::misc::GetZeqDocumentsDir(true);
    if (!archive.FileExists())
    {
        ZLOG_ERROR("ToolUEPanel::ImportUniform", "Cannot open file '%s'.", archive.GetFullPath());
        return false;
    }
    // Stays empty when no question is wanted, and is passed on to Extract in that state.
    UniformArchive::AskReplace ask;
    if (askBeforeOverwriting)
        ask = [this](const wxString& target) {
            const wxString message = _("The Uniform") + " '" + target + "' " + _("Already Exists!") + "\n" +
                                     _("Do you want to overwrite it?");
            DialogOverwrite dialog(this, message, wxID_ANY, _("Overwrite?"),
                                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP | wxCENTRE,
                                   wxDefaultPosition, wxSize(423, 146));
            const int reply = PromptService::Instance().ShowDialog(dialog);
            if (reply == wxID_YES)
                return UniformArchive::Answer::Yes;
            if (reply == wxID_YESTOALL)
                return UniformArchive::Answer::YesToAll;
            // Any other reply, including closing the dialog, counts as No for this one target.
            return UniformArchive::Answer::No;
        };
    const UniformArchive::Result result = UniformArchive::Extract(archive.GetFullPath(), root, ask);
    // A stopped extraction returns before the model choice or the edited uniform is touched.
    if (result.stopped)
        return false;
    bool ok = result.ok;
    // Without a description on disk there is no uniform to open, so the panel stays where it is
    // and only the extraction result is reported.
    if (result.description.empty() || !wxFileExists(result.description))
        return ok;
    const wxFileName description(result.description);
    // The model is the last folder in the description's path: a file at "Uniforms/James/Red.uni"
    // gives "James". A path without folders gives an empty name.
    const wxString model = description.GetDirs().IsEmpty() ? wxString() : description.GetDirs().Last();
    // The model is changed through the same handler a user's choice would reach, by means of a
    // hand-made event. Index 0 is "James" and index 1 stands for any other name.
    wxCommandEvent choose(wxEVT_CHOICE, _modelChoice->GetId());
    choose.SetString(model);
    choose.SetInt(model == "James" ? 0 : 1);
    OnChoiceModel(choose);
    // Set from _modelName, not from the requested model, so the control shows what the handler
    // actually left in place.
    _modelChoice->SetSelection(_modelName == "James" ? 0 : 1);
    ModelGroup* group = GetEditedModelGroup();
    if (group == nullptr)
        return false;
    // The extracted file may not have been there when the profiles were last read, so they are
    // re-read before the lookup by file name.
    group->LoadUniformProfiles();
    Uniform* imported = group->GetUniformByFileName(description.GetFullName());
    if (imported == nullptr)
    {
        PromptService::Instance().ShowMessage(_("The Uniform has failed to import properly"), _("Tremolan"), wxOK);
        return false;
    }
    prv_SwitchTo(imported);
    // Returns the extraction result, not plain true: a uniform that opened although part of the
    // archive failed is still shown, but reported as failed.
    return ok;
}

// Fills a list or choice only when its contents differ, so an unchanged control keeps its
// selection. It serves both the uniform list and the texture choice. The data vector must hold one
// pointer for each name, in the same order.
void ToolUEPanel::prv_SetEntries(wxItemContainer* list, const wxArrayString& names, const std::vector<void*>& data)
{
    // Pointers are compared as well as names, because re-read profiles may carry the same names at
    // new addresses, and the old pointers would then be stale.
    bool same = list->GetCount() == names.size();
    for (unsigned i = 0; same && i < names.size(); ++i)
        same = list->GetClientData(i) == data[i] && list->GetString(i) == names[i];
    if (same)
        return;
    list->Clear();
    // The control takes a void** but only stores the pointers as untyped client data, which it
    // does not delete; the profiles stay with their group.
    if (!names.empty())
        list->Append(names, const_cast<void**>(data.data()));
}

// Lists the edited model's profiles and selects the edited uniform. The selection goes by name,
// since the edited uniform is a different object from the listed profile. With no match the
// selection is cleared.
void ToolUEPanel::PopulateUniformList()
{
    wxArrayString names;
    std::vector<void*> profiles;
    if (ModelGroup* group = GetEditedModelGroup())
        for (Uniform* profile : group->GetEquipmentList())
        {
            names.push_back(profile->GetName());
            profiles.push_back(profile);
        }
    prv_SetEntries(_uniformList, names, profiles);
    if (_uniform == nullptr || !_uniformList->SetStringSelection(_uniform->GetName()))
        _uniformList->SetSelection(wxNOT_FOUND);
}

// Switches between normal editing and the name entry used by New and Save As. While the entry is
// shown, sections 0 and 1 are disabled and only the prompt, the two buttons and the name and
// creator fields are enabled again.
void ToolUEPanel::ShowUniformEntry(bool on)
{
    {
        // Holds back repainting while many controls change. The inner block ends the lock before
        // Refresh, so the repaint shows the finished layout.
        wxWindowUpdateLocker frozen(this);
        _entryShown = on;
        // The sections come first and the entry's own controls after them, so that the
        // section-wide setting cannot override the controls the entry needs.
        EnableSection(0, !on);
        EnableSection(1, !on);
        sectionSizer[0]->Show(_entryPrompt, on);
        _entryPrompt->Enable(on);
        for (wxWindow* button : std::initializer_list<wxWindow*>{_acceptButton, _cancelButton})
        {
            sectionSizer[0]->Show(button, on);
            button->Enable(on);
        }
        for (ZeqTextCtrl* text : {_nameText, _creatorText})
        {
            text->Enable(on);
            text->SetEditable(on);
        }
        // Turning the sections off and the buttons on would otherwise leave a standing warning
        // greyed out and a taken name ready to accept.
        if (on && IsNameExistsWarningShown())
        {
            _nameWarning->Enable(true);
            _acceptButton->Enable(false);
        }
        prv_RelayoutAtOffset();
    }
    Refresh(true);
}

// Also answers true when there is no model group or when nothing usable is left of the name, so
// the same warning covers names that cannot be saved.
bool ToolUEPanel::IsUniformNameTaken(const wxString& name)
{
    ModelGroup* group = GetEditedModelGroup();
    if (group == nullptr)
        return true;
    const wxString base = UniformDescriptionFile::BaseName(tooluepanel_files::FileComponent(name));
    if (base.empty())
        return true;
    // The profile is looked up by the name as typed, the folder by its cleaned base. For "A:B" the
    // cleaned component is "A_B", so an existing folder of that name counts even if no profile is
    // called "A:B".
    return group->GetUniformProfile(name) != nullptr || wxDirExists(group->GetUniformsDirectory(true) + base);
}

void ToolUEPanel::prv_RemoveSubFolder(const Uniform& uniform)
{
    const wxString sub = Uniform::SubFolderName(uniform.GetDirectory());
    // An empty result must stop here: the path below would otherwise be the model folder itself,
    // which also holds Basics, Shapes and the other uniforms, and remove_all would delete it all.
    if (sub.empty())
    {
        ZLOG_WARNING("ToolUEPanel::OnButtonDelete", "the uniform's folder '%s' is not its own: nothing removed",
                     uniform.GetDirectory());
        return;
    }
    std::error_code error;
    // Deletes recursively. A folder that is already gone is no error, and real failures come back
    // in the error code, not as an exception.
    std::filesystem::remove_all((GetModelFolder(true) + sub).fn_str().data(), error);
    if (error)
        ZLOG_ERROR("ToolUEPanel::OnButtonDelete", "the folder '%s' was not removed: %s", GetModelFolder(true) + sub,
                   wxString::FromUTF8(error.message()));
}

// Asked before the panel moves to another uniform. False means the user cancelled, and the caller
// must then change nothing. On No the edits are undone through the history before it is emptied,
// so the uniform left behind is back in its saved state.
bool ToolUEPanel::prv_AskToLeaveUniform()
{
    // Starts as 0 so that only an actual No leads to the revert.
    int answer = 0;
    if (!PromptUnsavedChanges(false, wxEmptyString, &answer))
        return false;
    if (answer == wxNO)
    {
        _undoHistory->RevertToSaved();
        ResetRegionColours();
    }
    // Texture steps are built from a region and file paths, without naming a uniform, so they must
    // not outlive the one they were made for.
    _undoHistory->ClearAll();
    return true;
}

// ---- Handlers ----

void ToolUEPanel::OnListActiveUniform(wxCommandEvent& event)
{
    // A negative index in the event falls back on the list's own selection; if that is missing
    // too, the handler does nothing.
    const int item = event.GetInt() >= 0 ? event.GetInt() : _uniformList->GetSelection();
    if (item < 0 || item >= static_cast<int>(_uniformList->GetCount()))
        return;
    // The entry is taken by its text: a save in the question re-reads the profiles.
    const wxString name = _uniformList->GetString(static_cast<unsigned>(item));
    if (!prv_AskToLeaveUniform())
    {
        // The click has already moved the selection, so a cancelled switch refills the list to
        // select the edited uniform again.
        PopulateUniformList();
        return;
    }
    PromptBusyScope busy;
    ModelGroup* group = GetEditedModelGroup();
    Uniform* profile = group != nullptr ? group->GetUniformProfile(name) : nullptr;
    if (profile == nullptr)
        return;
    // An id of -1 means the group knows this uniform only as a profile: it is loaded from its file
    // and added to the group. One that is already there is simply switched to.
    if (group->GetUniformIdByName(name) == -1)
    {
        const wxFileName file = profile->GetFileName();
        if (!LoadUniformFile(file))
        {
            ZLOG_ERROR("ToolUEPanel::OnListActiveUniform", "ToolUEPanel::ListActiveUniform: Uniform '%s' would not Load",
                       file.GetFullPath());
            return;
        }
        // After a successful load _uniform is the new object. Adding it to the group lets a later
        // choice find it there without loading it again.
        group->AddUniform(_uniform);
        ResetRegionColours();
    }
    else
        prv_SwitchTo(group->GetUniformByName(name));
    HideNameExistsWarning();
    UpdateToolDisplay();
    prv_RefreshDrillView();
}

void ToolUEPanel::OnButtonNew(wxCommandEvent&)
{
    if (!prv_AskToLeaveUniform())
        return;
    _newUniformMode = true;
    // Kept by name so that OnNewCancel can go back to it.
    _previousUniformName = _uniform != nullptr ? _uniform->GetName() : wxString();
    if (ModelGroup* group = GetEditedModelGroup())
        prv_SwitchTo(group->GetUniformByName("Tremolan"));
    UpdateToolDisplay();
    ShowUniformEntry(true);
    // The warning stands from the start; OnTextName takes it down once a free name has been typed.
    ShowNameExistsWarning();
    prv_RefreshDrillView();
}

// Unlike New, this does not ask about unsaved changes, because they are meant to go into the copy:
// OnNewAccept writes the new files from the materials as they are now.
void ToolUEPanel::OnButtonSaveAs(wxCommandEvent&)
{
    _newUniformMode = false;
    ShowUniformEntry(true);
    ShowNameExistsWarning();
}

void ToolUEPanel::OnTextName(wxCommandEvent&)
{
    if (IsUniformNameTaken(_nameText->GetValue()))
        ShowNameExistsWarning();
    else
        HideNameExistsWarning();
}

void ToolUEPanel::OnTextCreator(wxCommandEvent&) {}

// Saves the new or copied uniform from a temporary record and ends with the loaded result as the
// edited one. _uniform points at the record during the save, and SaveUniformAs replaces that
// pointer when it loads the written file. The code after the save depends on whether this
// replacement happened.
void ToolUEPanel::OnNewAccept(wxCommandEvent&)
{
    PromptBusyScope busy;
    const wxString name = _nameText->GetValue();
    // The cleaned base is tested too, since a name that is not empty may still leave nothing to
    // call the file.
    if (name.empty() || UniformDescriptionFile::BaseName(tooluepanel_files::FileComponent(name)).empty())
    {
        PromptService::Instance().ShowMessage(_("The name you have chosen is not valid, please try again."),
                                              _("Tremolan"), wxOK);
        return;
    }
    ModelGroup* group = GetEditedModelGroup();
    if (group == nullptr || _uniform == nullptr)
        return;
    Uniform* previous = _uniform;
    // Id, name and ownership are noted now, because the previous uniform may be gone by the time
    // they are used.
    const int previousId = previous->GetId();
    const wxString previousName = previous->GetName();
    const bool previousLoaded = !prv_IsOwned(previous);
    Uniform created;
    if (_newUniformMode)
    {
        // New starts from a copy of the "Tremolan" uniform, and the overlays are reset so that
        // SaveUniform does not write old region colours into it. Save As copies the edited uniform
        // and keeps its overlays.
        if (Uniform* tremolan = group->GetUniformByName("Tremolan"))
            created = *tremolan;
        else
            ZLOG_ERROR("ToolUEPanel::OnNewAccept", "Tremolan uniform doesn't exist");
        ResetRegionColours();
    }
    else
        created = *previous;
    created.SetName(name);
    created.SetCreator(_creatorText->GetValue());
    created.SetLogo(wxEmptyString);
    created.SetEditable(true);
    // Written from the new record over the edited uniform's materials; the record is no uniform
    // of the panel's own to drop.
    _uniform = &created;
    _unsavedRecord = &created;
    const bool saved = SaveUniformAs(name);
    _unsavedRecord = nullptr;
    // Still pointing at the record means nothing was loaded in its place. The old pointer has to
    // be restored before returning, as the record is a local that ends with this method.
    if (_uniform == &created)
    {
        _uniform = previous;
        prv_Tell(_("The Uniform could not be saved."));
        return;
    }
    // The previous uniform belonged to the panel and not to the group, so it is dropped here. The
    // drop works on _uniform, which is why the old pointer is swapped in for the call and the
    // loaded one put back afterwards.
    if (!previousLoaded)
    {
        Uniform* loaded = _uniform;
        _uniform = previous;
        prv_DropOwnedUniform();
        _uniform = loaded;
    }
    if (!saved)
        prv_Tell(_("The Uniform could not be saved."));
    _undoHistory->ClearAll();
    group->LoadUniformProfiles();
    // The group's copy of the old uniform may still carry the edits just saved under the new name.
    // Deleting it means that choosing it again loads its file. "Tremolan" is kept because New,
    // Delete and this method look it up in the group.
    if (previousLoaded && previousName != "Tremolan" && group->DeleteUniform(previousId))
        prv_Redress(previousId, previousName, nullptr);
    ShowUniformEntry(false);
    UpdateToolDisplay();
    prv_RefreshDrillView();
}

void ToolUEPanel::OnNewCancel(wxCommandEvent&)
{
    HideNameExistsWarning();
    ShowUniformEntry(false);
    // Only New has moved to another uniform; a cancelled Save As is still on the one it started
    // from.
    if (_newUniformMode)
        if (ModelGroup* group = GetEditedModelGroup())
            prv_SwitchTo(group->GetUniformByName(_previousUniformName));
    UpdateToolDisplay();
}

// Saves over the uniform's own files, loads them back, and lets the loaded object take the old
// one's place.
void ToolUEPanel::OnButtonSave(wxCommandEvent&)
{
    PromptBusyScope busy;
    ModelGroup* group = GetEditedModelGroup();
    if (_uniform == nullptr || group == nullptr)
        return;
    wxString folder = _uniform->GetFolder();
    // SaveUniform adds its own separator, so one at the end is taken off here.
    if (folder.EndsWith("/") || folder.EndsWith("\\"))
        folder.RemoveLast();
    // A copy, because it is needed again after the uniform it came from has been replaced.
    const wxString fileName = _uniform->fileName;
    if (!SaveUniform(folder, fileName))
    {
        prv_Tell(_("The Uniform could not be saved."));
        return;
    }
    // Read before LoadUniformFile, since _uniform is a different object afterwards.
    const int oldId = _uniform->GetId();
    const bool wasLoaded = !prv_IsOwned(_uniform);
    if (!LoadUniformFile(wxFileName(folder, fileName)))
    {
        prv_Tell(_("The Uniform could not be saved."));
        return;
    }
    // Only a uniform held by the group is exchanged there, the old one out before the new one goes
    // in. One owned by the panel stays outside the group.
    if (wasLoaded)
    {
        group->DeleteUniform(oldId);
        group->AddUniform(_uniform);
        prv_Redress(oldId, wxEmptyString, _uniform);
    }
    group->LoadUniformProfiles();
    HideNameExistsWarning();
    _undoHistory->ClearAll();
    prv_RefreshDrillView();
    UpdateToolDisplay();
}

// Deletes the description first and the sub-folder second, then falls back on the "Tremolan"
// uniform. No is the default button, so pressing Enter deletes nothing.
void ToolUEPanel::OnButtonDelete(wxCommandEvent&)
{
    const int reply = PromptService::Instance().ShowMessage(
        "If you continue this Uniform will be permanently Deleted.\n Do you wish to continue?",
        zeq::misc::GetProductTitle(), wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION | wxCENTRE | wxSTAY_ON_TOP, this);
    if (reply != wxYES || _uniform == nullptr)
        return;
    PromptBusyScope busy;
    // The name is joined to a path, so the file is removed only when it is a plain name and the
    // path stays within the model folder.
    if (zeq::misc::IsPlainFileName(_uniform->fileName))
        wxRemoveFile(GetModelFolder(true) + _uniform->fileName);
    prv_RemoveSubFolder(*_uniform);
    // The history is dropped without a revert, as the uniform its steps belong to has just been
    // deleted.
    _undoHistory->ClearAll();
    ModelGroup* group = GetEditedModelGroup();
    if (group != nullptr)
    {
        prv_SwitchTo(group->GetUniformByName("Tremolan"));
        group->LoadUniformProfiles();
    }
    prv_RefreshDrillView();
    UpdateToolDisplay();
}

void ToolUEPanel::OnImportUniform(wxCommandEvent&)
{
    PromptFileRequest request;
    request.parent = this;
    request.title = _("Choose a Uniform to Import");
    // Opens in the model's own folder, or in the general uniforms folder when the model has none
    // yet.
    request.folder = wxDirExists(GetModelFolder(false)) ? GetModelFolder(false) : zeq::misc::GetUniformsDir(false);
    request.filter = _("Uniform (*.uniform)|*.uniform|All Files (*.*)|*.*");
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString chosen = PromptService::Instance().ChooseFile(request);
    if (!chosen.empty())
    {
        // Asked before anything is extracted: Cancel leaves every file as it is.
        if (!prv_AskToLeaveUniform())
            return;
        PromptBusyScope busy;
        if (!ImportUniform(wxFileName(chosen), true))
        {
            ZLOG_ERROR("ToolUEPanel::OnImportUniform", "ToolUEPanel::OnImportUniform: Importing Uniform Failed!");
            return;
        }
    }
    HideNameExistsWarning();
    prv_RefreshDrillView();
    UpdateToolDisplay();
}

void ToolUEPanel::OnButtonExport(wxCommandEvent&)
{
    int answer = 0;
    // Here No ends the export just as Cancel does, whereas in prv_AskToLeaveUniform it means going
    // on without the edits. The uniform is checked for null last, after the question, which may
    // have saved and replaced it.
    if (!PromptUnsavedChanges(true,
                              "Warning:\nYou must save this Uniform before exporting it,\n would you like to save it "
                              "now?",
                              &answer) ||
        answer == wxNO || _uniform == nullptr)
        return;
    PromptFileRequest request;
    request.parent = this;
    request.title = _("Export Uniform");
    request.folder = wxDirExists(GetModelFolder(false)) ? GetModelFolder(false) : zeq::misc::GetUniformsDir(false);
    request.file = _uniform->GetName() + ".uniform";
    request.filter = _("Tremolan Uniform File (*.uniform)|*.uniform|All Files (*.*)|*.*");
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString chosen = PromptService::Instance().ChooseFile(request);
    if (!chosen.empty())
    {
        PromptBusyScope busy;
        if (!_uniform->ExportUniform(wxFileName(chosen), _modelName))
            prv_Tell(_("The Uniform could not be exported."));
    }
    prv_RefreshDrillView();
    UpdateToolDisplay();
}
