// The commands of the drum-set and flag editors' General section: New, Save As, Accept, Cancel,
// Save, Delete, the list, the name check, Import and Export, and the unsaved-changes prompt.
#include <wx/dirdlg.h>
#include <wx/filefn.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "foundation/MiscFiles.h"
#include "models/EquipmentArchive.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "tools/editors/ToolEquipmentPanel.h"
#include "undo/UndoSingleton.h"

namespace toolequipmentpanel_commands
{
// Carries out the General section's commands on one working design, which a derived panel reads,
// writes and shows. New, a pick in the list, Import and closing ask about unsaved changes first,
// and go on only when PromptSaveChanges allows it. A design that loads then passes through
// WorkingReplaced, which empties the history and hands the new object to the preview. Writes into
// the library go through SaveToLibrary, which builds the path from the working name, so the name
// must be set beforehand. New and Import leave _previousName and _restoreOnCancel for Cancel to
// read.
wxString ChooseFolderWithDialog(wxWindow* parent, const wxString& message)
{
    wxDirDialog dialog(parent, message, wxEmptyString, wxDD_DEFAULT_STYLE, wxDefaultPosition, wxDefaultSize,
                       "wxDirCtrl");
    // An empty string stands for a cancelled dialog; Export then writes nothing.
    if (PromptService::Instance().ShowDialog(dialog) != wxID_OK)
        return wxString();
    return dialog.GetPath();
}

// Stays non-null, since SetFolderChooser puts the dialog back when given null, so Export calls it
// unchecked. One pointer serves all panels.
ToolEquipmentPanel::FolderChooser folderChooser = &ChooseFolderWithDialog;

// Whether the file lies directly in the folder (both normalised).
bool InFolder(const wxFileName& file, const wxString& folder)
{
    wxFileName fileFolder = wxFileName::DirName(file.GetPath());
    wxFileName library = wxFileName::DirName(folder);
    // Resolving dots, relative paths and "~" on both sides makes "Flags/../Flags/a.flag" count as
    // lying in Flags; "Flags/old/a.flag" does not.
    fileFolder.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    library.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    return fileFolder.SameAs(library);
}
} // namespace toolequipmentpanel_commands

// Returns the chooser that was in place, so that a caller can put it back afterwards.
ToolEquipmentPanel::FolderChooser ToolEquipmentPanel::SetFolderChooser(FolderChooser chooser)
{
    FolderChooser previous = toolequipmentpanel_commands::folderChooser;
    toolequipmentpanel_commands::folderChooser =
        chooser != nullptr ? chooser : &toolequipmentpanel_commands::ChooseFolderWithDialog;
    return previous;
}

void ToolEquipmentPanel::Notify(const wxString& text)
{
    PromptService::Instance().ShowMessage(text, _("Tremolan"), wxOK | wxCENTRE);
}

bool ToolEquipmentPanel::LibraryFile(const wxString& name, wxFileName& file) const
{
    return EquipmentArchive::FileInFolder(_texts.libraryFolder, name, _texts.extension, file);
}

// An empty name that is not listed counts as free here, which is why OnButtonNew and OnNewAccept
// deal with an empty name themselves.
bool ToolEquipmentPanel::NameTaken(const wxString& name)
{
    wxFileName file;
    if (ListedFile(name, file))
        return true;
    // Two names can make one file name ("a/b", "a_b"): a file already there is taken too.
    return !name.empty() && LibraryFile(name, file) && file.FileExists();
}

// The path follows the working name, not the file the design was read from. That is how an
// imported design, or one started from the template, ends up in the library folder.
bool ToolEquipmentPanel::SaveToLibrary()
{
    wxFileName file;
    if (LibraryFile(WorkingName(), file) && SaveWorking(file))
        return true;
    ZLOG_ERROR("ToolEquipmentPanel::SaveToLibrary", "%s '%s' could not be written", _texts.noun, WorkingName());
    Notify(wxString::Format(_("Saving %s Failed!"), _texts.noun));
    return false;
}

// Call this after each successful LoadWorking: the former design may already be deleted, as
// ToolEquipmentPanelOf does, and the preview needs the new one.
void ToolEquipmentPanel::WorkingReplaced()
{
    // The recorded edits belong to the object that went.
    _undoHistory->ClearAll();
    ApplyWorkingToModel();
}

bool ToolEquipmentPanel::SelectListed(const wxString& name)
{
    wxFileName file;
    if (!ListedFile(name, file) || !LoadWorking(file))
        return false;
    WorkingReplaced();
    return true;
}

void ToolEquipmentPanel::LoadTemplate()
{
    if (LoadWorking(wxFileName(_texts.templatePath)))
        WorkingReplaced();
    else
        ZLOG_ERROR("ToolEquipmentPanel::LoadTemplate", "the template %s did not load", _texts.templatePath);
    // The name is blanked whether or not the template loaded, so the user has to choose one.
    SetWorkingName(wxEmptyString);
}

// Without a default that loads, only the log tells of it and the working design stays as it was.
void ToolEquipmentPanel::SelectDefault(const char* where)
{
    wxString name;
    if (!DefaultName(name) || !SelectListed(name))
        ZLOG_ERROR(where, "%s Default %s doesn't exist", where, _texts.noun);
}

// True means the caller may go on. When there is nothing unsaved no question is asked and answer
// keeps the caller's value, so callers set it beforehand.
bool ToolEquipmentPanel::PromptSaveChanges(bool useMessage, const wxString& message, int* answer)
{
    if (!HasUnsavedChanges())
        return true;
    const wxString text = useMessage ? message : _texts.unsavedQuestion;
    const int reply = PromptService::Instance().ShowMessage(
        text, zeq::misc::GetProductTitle(), wxYES_NO | wxCANCEL | wxICON_EXCLAMATION | wxCENTRE | wxSTAY_ON_TOP, this);
    const int button = reply == wxYES ? kAnswerYes : reply == wxNO ? kAnswerNo : kAnswerCancel;
    if (answer != nullptr)
        *answer = button;
    // A failed save counts like Cancel: the caller stops and the unsaved edits are not lost.
    if (button == kAnswerYes)
        return SaveCommand();
    return button == kAnswerNo;
}

void ToolEquipmentPanel::OnClose(wxCloseEvent& event)
{
    // The question comes first, so it is asked even when the close cannot be vetoed; in that case
    // the window closes whatever the answer.
    if (!PromptSaveChanges(false, wxEmptyString, nullptr) && event.CanVeto())
    {
        event.Veto();
        return;
    }
    event.Skip();
}

void ToolEquipmentPanel::OnButtonNew(wxCommandEvent&)
{
    int answer = 0;
    if (!PromptSaveChanges(false, wxEmptyString, &answer))
        return;
    // Reverting needs the recorded steps, so it comes before ClearAll. It also matters when the
    // template fails to load and the old design stays in place.
    if (answer == kAnswerNo)
        _undoHistory->RevertToSaved();
    _undoHistory->ClearAll();
    _restoreOnCancel = true;
    // Taken before LoadTemplate blanks the name; Cancel selects this design again.
    _previousName = WorkingName();
    LoadTemplate();
    // The flag panel's UpdateToolDisplay returns at once in new mode, so the template's values
    // must reach the controls before the mode is switched on.
    UpdateToolDisplay();
    SetNewMode(true);
    // The template's name field is empty: nothing is taken yet, but Accept waits for a name.
    CheckName();
    if (_nameText->GetValue().empty())
        _acceptButton->Enable(false);
    _nameText->SetFocus();
    RefreshView();
}

void ToolEquipmentPanel::OnButtonSaveAs(wxCommandEvent&)
{
    // Save As keeps the same working design with its edits, so Cancel has nothing to load back.
    _restoreOnCancel = false;
    SetNewMode(true);
    CheckName();
    _nameText->SetFocus();
}

void ToolEquipmentPanel::OnTextName(wxCommandEvent&)
{
    CheckName();
}

void ToolEquipmentPanel::CheckName()
{
    const bool taken = NameTaken(_nameText->GetValue());
    if (taken)
        ShowNameWarning();
    else
        HideNameWarning();
    // Outside new mode only the warning changes.
    if (IsNewMode())
        _acceptButton->Enable(!taken);
}

void ToolEquipmentPanel::OnNewAccept(wxCommandEvent&)
{
    const wxString name = _nameText->GetValue();
    if (name.empty())
    {
        // The edits and the new-design mode stay, so the user can type a name.
        Notify(_("The name you have chosen is not valid, please try again."));
        return;
    }
    {
        PromptBusyScope busy;
        // Kept so that a failed write can put the design back as it was.
        const wxString oldName = WorkingName(), oldCreator = WorkingCreator();
        const bool oldEditable = IsWorkingEditable();
        SetWorkingName(name);
        SetWorkingCreator(_creatorText->GetValue());
        SetWorkingEditable(true);
        if (!SaveToLibrary())
        {
            // New mode stays on here and the typed text is left alone, so the user can try again.
            SetWorkingName(oldName);
            SetWorkingCreator(oldCreator);
            SetWorkingEditable(oldEditable);
            return;
        }
        _undoHistory->ClearAll();
        ReloadList();
    }
    // New mode goes off first, or the flag panel would skip the display update.
    SetNewMode(false);
    UpdateToolDisplay();
}

void ToolEquipmentPanel::OnNewCancel(wxCommandEvent&)
{
    HideNameWarning();
    SetNewMode(false);
    // After Save As the flag is false and nothing is loaded, so the edits survive. After New the
    // earlier design is read again from its listed file.
    if (_restoreOnCancel && !SelectListed(_previousName))
        ZLOG_WARNING("ToolEquipmentPanel::OnNewCancel", "%sProfile(%s) doesn't exist", _texts.noun, _previousName);
    UpdateToolDisplay();
    RefreshView();
}

bool ToolEquipmentPanel::SaveCommand()
{
    {
        PromptBusyScope busy;
        if (!SaveToLibrary())
        {
            UpdateToolDisplay();
            return false;
        }
        AfterSave();
    }
    HideNameWarning();
    // Unlike Accept, a plain save keeps the recorded steps and only marks the present state as
    // saved.
    _undoHistory->SetSaved(true);
    RefreshView();
    UpdateToolDisplay();
    return true;
}

void ToolEquipmentPanel::OnButtonSave(wxCommandEvent&)
{
    SaveCommand();
}

void ToolEquipmentPanel::OnButtonDelete(wxCommandEvent&)
{
    const int reply = PromptService::Instance().ShowMessage(
        _texts.deleteQuestion, zeq::misc::GetProductTitle(),
        wxYES_NO | wxNO_DEFAULT | wxICON_EXCLAMATION | wxCENTRE | wxSTAY_ON_TOP, this);
    if (reply != wxYES)
        return;
    {
        PromptBusyScope busy;
        const wxString name = WorkingName();
        // Only the library's own file of the name: never an import source or the template.
        wxFileName file;
        // A file that is already missing is no failure, and the entry still leaves the list. A
        // file that cannot be removed stops the command before the list changes.
        if (LibraryFile(name, file) && file.FileExists() && !wxRemoveFile(file.GetFullPath()))
        {
            ZLOG_ERROR("ToolEquipmentPanel::OnButtonDelete", "could not remove %s", file.GetFullPath());
            Notify(wxString::Format(_("Deleting %s Failed!"), _texts.noun));
            return;
        }
        RemoveListed(name);
        // The working design is still the deleted one, so the default takes its place and the
        // history is emptied with it.
        SelectDefault(_texts.deleteWhere);
    }
    RefreshView();
    UpdateToolDisplay();
}

void ToolEquipmentPanel::OnListBox(wxCommandEvent&)
{
    // The entry is found again by its text: answering Yes saves, which rebuilds the list.
    const wxString chosen = _listBox->GetStringSelection();
    if (chosen.empty())
        return;
    int answer = 0;
    if (!PromptSaveChanges(false, wxEmptyString, &answer))
    {
        // The click has already moved the highlight although the working design did not change, so
        // the list is filled again.
        PopulateListBox();
        return;
    }
    if (answer == kAnswerNo)
        _undoHistory->RevertToSaved();
    {
        PromptBusyScope busy;
        SelectListed(chosen);
        UpdateToolDisplay();
    }
    RefreshView();
}

void ToolEquipmentPanel::OnButtonImport(wxCommandEvent&)
{
    PromptFileRequest request;
    request.parent = this;
    request.title = _texts.importMessage;
    request.folder = _texts.libraryFolder;
    request.filter = _texts.importWildcard;
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString path = PromptService::Instance().ChooseFile(request);
    if (path.empty())
        return;
    const wxFileName chosen(path);
    // Checked before the unsaved-changes question, so the user is not asked to save for an import
    // that will not happen.
    if (toolequipmentpanel_commands::InFolder(chosen, _texts.libraryFolder))
    {
        Notify(_texts.alreadyInSystem);
        return;
    }
    int answer = 0;
    if (!PromptSaveChanges(false, wxEmptyString, &answer))
        return;
    if (answer == kAnswerNo)
        _undoHistory->RevertToSaved();
    {
        PromptBusyScope busy;
        // Read before LoadWorking replaces the design, but stored in _previousName only once the
        // load has succeeded.
        const wxString previous = WorkingName();
        if (!LoadWorking(chosen))
        {
            Notify(_texts.importFailed);
            return;
        }
        _previousName = previous;
        WorkingReplaced();
        // With a taken name the imported design becomes the working one but is not written, so the
        // library's file of that name is not overwritten.
        if (NameTaken(WorkingName()))
        {
            Notify(_texts.nameListed);
            _restoreOnCancel = true;
            UpdateToolDisplay();
            ShowNameWarning();
        }
        else if (SaveToLibrary())
        {
            Notify(_texts.importSucceeded);
            HideNameWarning();
            UpdateToolDisplay();
        }
        else
            UpdateToolDisplay();
    }
    RefreshView();
}

void ToolEquipmentPanel::OnButtonExport(wxCommandEvent&)
{
    const wxString folder = toolequipmentpanel_commands::folderChooser(this, _texts.exportMessage);
    if (!folder.empty())
    {
        PromptBusyScope busy;
        wxFileName target;
        const wxFileName kept = WorkingFileName();
        // The file is named after the working name, not after the file it came from. If no file
        // name can be made, nothing is written and the failure message appears.
        const bool written = EquipmentArchive::FileInFolder(folder, WorkingName(), _texts.extension, target) &&
                             SaveWorking(target);
        // Save and Delete keep acting on the file the design came from.
        SetWorkingFileName(kept);
        Notify(written ? _texts.exportSucceeded : wxString::Format(_("Exporting %s Failed!"), _texts.noun));
    }
    RefreshView();
    UpdateToolDisplay();
}
