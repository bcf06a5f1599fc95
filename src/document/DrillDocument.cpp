/*
 * Replaces and stores the open drill, whose content sits in shared singletons, so the order of
 * resets, file work and window steps matters throughout. The open commands settle unsaved changes
 * first and then reach OpenFile, which picks a loader by extension; Load clears the shared state,
 * reads, and rebuilds the view. Saving chooses between the archive, the .drl file and Save As from
 * drillPath and hasFile, and its success is read from the undo history's saved state. A read that
 * cannot be used ends in a new drill, so that no half-read content stays open.
 */
#include "document/DrillDocument.h"

#include "drill/BullPen.h"

#include <algorithm>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "document/DrlxReader.h"
#include "document/DrlxWriter.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/Groups.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "drill/Subset.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "foundation/ToolModeIds.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "undo/UndoSingleton.h"

namespace drilldocument_detail
{
constexpr int kShowManagerTool = zeq::tool_id::kShowManagerTool;
constexpr int kCustomCanvas = 419;
const char* const kCaption = "Tremolan";

// The lower-case extension of a path; empty when it has none.
wxString LowerExtension(const wxString& path)
{
    return wxFileName(path).GetExt().Lower();
}

// The drill is about to be replaced: a playing one stops first, where it has reached, so that
// nothing plays sets that are going and the timeline's controls come back.
void StopPlayback()
{
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    if (roster->IsPlaying())
        roster->StopPlayback();
}
} // namespace drilldocument_detail

DrillDocument::DrillDocument() = default;

DrillDocument::~DrillDocument() = default;

// The title is kept even when no hook is set, so GetTitle answers without a window.
void DrillDocument::SetTitle(const wxString& text)
{
    title = text;
    if (hooks.setTitle)
        hooks.setTitle(title);
}

// The set list owns the record. Making it on demand lets callers use the reference without a null
// test, but a reference must not be kept across a later SetProductionInfo, which replaces the
// object.
ProductionInfo& DrillDocument::GetProductionInfo()
{
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    if (!setList->GetProductionInfo())
        setList->SetProductionInfo(std::make_unique<ProductionInfo>());
    return *setList->GetProductionInfo();
}

TimelineModel& DrillDocument::GetTimeline()
{
    return DrillSetListSingleton::Instance()->GetTimelineModel();
}

// The undo history is the single source for this answer, so a save counts only once it has called
// SetSaved(true).
bool DrillDocument::HasUnsavedChanges() const
{
    return !UndoSingleton::Instance()->IsSaved();
}

bool DrillDocument::PromptSaveChanges()
{
    // Set before the early return, so that the answer to an earlier prompt cannot be taken for
    // this one's.
    lastSaveAnswer = SaveAnswer::NothingUnsaved;
    if (!HasUnsavedChanges())
        return true;
    const wxString message = _("Warning: Some changes have not been saved,") + "\n" +
                             _("would you like to save them now?") + "\n" + _("Any unsaved changes may be lost.");
    const int answer = PromptService::Instance().ShowMessage(
        message, _(drilldocument_detail::kCaption), wxYES_NO | wxCANCEL | wxICON_WARNING | wxSTAY_ON_TOP | wxCENTRE);
    if (answer == wxCANCEL)
    {
        lastSaveAnswer = SaveAnswer::Cancelled;
        return false;
    }
    // Any answer other than Cancel and No goes on to the save, so an unexpected one keeps the work
    // rather than dropping it.
    if (answer == wxNO)
    {
        lastSaveAnswer = SaveAnswer::Discarded;
        return true;
    }
    SaveCommand();
    // Only a drill that is saved now may be replaced: a cancelled or failed save keeps it open.
    const bool saved = !HasUnsavedChanges();
    lastSaveAnswer = saved ? SaveAnswer::Saved : SaveAnswer::SaveFailed;
    return saved;
}

void DrillDocument::NewDrill()
{
    drilldocument_detail::StopPlayback();
    WindowServices& windows = GetWindowServices();
    // The show manager may stay open over a new drill, and UpdateToolDisplay below brings it up to
    // date. Another tool is closed here, while the drill it was working on still exists.
    if (windows.GetToolId() != drilldocument_detail::kShowManagerTool)
        windows.SetTool(0);
    prv_ClearToNewDrill();
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();

    SetTitle(_("Tremolan ~ New Drill"));
    hasFile = false;
    drillPath.clear();

    windows.ShowSetOnPrintPage(1);
    // The first set prints at scale 0.1 on a field of type 419 and at 0.07 on other types. The
    // type is read after prv_ClearToNewDrill because ResetField runs there; read earlier, it would
    // be the old drill's.
    const double scale =
        setList->GetFieldGeometry().GetFieldType() == drilldocument_detail::kCustomCanvas ? 0.1 : 0.07;
    if (Subset* first = setList->GetSubset(1, 0))
        first->SetPrintUserScale(wxRealPoint(scale, scale));
    // A tool that stays open (the paths tool in path mode) shows the new drill, not the old one.
    windows.UpdateToolDisplay();
    if (hooks.afterNewDrill)
        hooks.afterNewDrill();
}

void DrillDocument::NewDrillAfterFailedRead()
{
    // What the read left may be no drill at all (no set, performers without their sets, the file's
    // name in the title, the path of the drill before): the model becomes the new drill's before
    // the tool switch and the window draw anything of it.
    prv_ClearToNewDrill();
    hasFile = false;
    drillPath.clear();
    // NewDrill clears the model a second time; by then it is already a new drill's, so the tool
    // switch that comes before that clearing finds a whole drill to draw.
    NewDrill();
}

// Shared by NewDrill and NewDrillAfterFailedRead, so it must work on whatever a broken read left.
// It touches only the model and calls no hook or window service, since a redraw halfway through
// would show a drill without sets.
void DrillDocument::prv_ClearToNewDrill()
{
    UndoSingleton::Instance()->ClearAll();
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    // The field and its grid's alignment go back to a new field's (ResetField).
    setList->GetFieldGeometry().ResetField();

    ProductionInfo& production = GetProductionInfo();
    production.Clear();
    production.SetNumberOfSegments(1);
    production.SetCurrentSegment(0);

    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->ClearSelection();
    Groups& groups = roster->GetPerformerGroups();
    // Several groups may carry this name, so deletion repeats until the lookup finds none. The
    // starting group count is an upper bound: with 5 groups, 2 of them so named, two passes delete
    // and the third lookup ends the loop, and a deletion that removed nothing still could not make
    // it run for ever.
    for (int i = groups.GetNumberOfGroups(); i > 0 && groups.GetGroupByName("SELECTION2"); --i)
        groups.DeleteGroup("SELECTION2", false);
    roster->Reset();

    // Forms are deselected while their sets still exist, then the list is emptied.
    setList->DeSelectAllForms();
    setList->ClearSetList();
    // The bull pen's rows hold the old drill's performers: a new drill starts with an empty one, as
    // a loaded drill does.
    setList->GetFieldGeometry().SetBullPen(std::make_shared<BullPen>());
    GetTimeline().Reset();
    // The lines below rely on this set standing at index 1: its counts are set there, and the
    // current position becomes set 1, count 0.
    setList->AddNewSet(8, -1, false, true);
    setList->GetDrillSetAt(1)->SetCounts(8);
    setList->SetCurrentSetAndCount(1, 0);
}

// Nothing here asks about unsaved changes, so a command that may replace edited work calls
// PromptSaveChanges first. The extension is compared in lower case, so "Show.DRLX" is read as an
// archive; a path without an extension goes to Load.
void DrillDocument::OpenFile(const wxString& path)
{
    DocumentWorkScope work;
    const wxString extension = drilldocument_detail::LowerExtension(path);
    if (extension == "drlx" || extension == "zip")
        DrlxReader(*this).Load(path);
    else if (extension == "tremolan")
    {
        if (hooks.importShareArchive)
            hooks.importShareArchive(path);
        else
            ZLOG_ERROR("DrillDocument::OpenFile", "Share archives cannot be opened here: %s", path);
    }
    else
        Load(path, false);
}

bool DrillDocument::OpenCommand()
{
    if (!PromptSaveChanges())
        return false;
    PromptFileRequest request;
    request.title = _("Choose a file to open");
    request.folder = GlobalSettings::Instance()->GetLastDrillDirectory();
    request.filter = GetOpenWildcard(false);
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString path = PromptService::Instance().ChooseFile(request);
    bool opened = false;
    if (!path.empty())
    {
        // The file work starts once a file is chosen: a close asked for while the chooser was up
        // is the toolkit's to refuse, not one to hold until the read.
        DocumentWorkScope work;
        PromptBusyScope busy;
        prv_Refresh();
        // A show file is turned away before OpenFile, which would take its extension for a .drl
        // file and have Load reset the open drill before finding out that it cannot be read.
        if (drilldocument_detail::LowerExtension(path) == "zeq")
        {
            PromptService::Instance().ShowMessage(
                _("You cannot open a .Zeq file directly.  Please open a .drl file or a .Tremolan file."), "Message",
                wxOK | wxCENTRE);
        }
        else
        {
            OpenFile(path);
            GlobalSettings::Instance()->SetLastDrillDirectory(path);
            opened = true;
        }
    }
    GetWindowServices().RefreshDrillView();
    return opened;
}

bool DrillDocument::OpenRecent(int index)
{
    if (!PromptSaveChanges())
        return false;
    DocumentWorkScope work;
    PromptBusyScope busy;
    prv_Refresh();
    // A negative index is raised to 0 before the cast; -1 would otherwise become the largest
    // unsigned value.
    const wxString path = GlobalSettings::Instance()->GetAdministrationSettings().GetRecentDrill(
        static_cast<unsigned>(std::max(index, 0)));
    OpenFile(path);
    GetWindowServices().RefreshDrillView();
    return true;
}

// Does not prompt, as it is meant for start-up, before there is work to lose. True means that an
// existing file was found and handed to OpenFile, not that its read succeeded.
bool DrillDocument::OpenLatestDrill()
{
    GlobalSettings* settings = GlobalSettings::Instance();
    if (!settings->GetAutoOpenLatestProduction())
        return false;
    const wxString latest = settings->GetAdministrationSettings().GetLatestExistingDrill();
    if (latest.empty() || !wxFileName::FileExists(latest))
        return false;
    OpenFile(latest);
    return true;
}

bool DrillDocument::Load(const wxString& path, bool fromAutoSave)
{
    ZLOG_STATUS("DrillFrame::Load", "DrillFrame::Load");
    DocumentWorkScope work;
    PromptBusyScope busy;
    // The drill about to be read is no archive drill. If the old archive's path stayed,
    // SaveCommand would write this drill into that archive.
    drillPath.clear();
    const wxFileName name(path);
    const wxString folder = name.GetPath(wxPATH_GET_VOLUME);
    const wxString fullName = name.GetFullName();

    // Playback has to stop before the position, selection and history below are reset under it.
    NotifyBeforeRead();
    const bool switching = hooks.isSwitchingProductions && hooks.isSwitchingProductions();
    ProductionInfo& production = GetProductionInfo();
    // While productions are being switched, the show's record is already the right one, so it is
    // neither cleared here nor read again from the show file below, and the open tool stays.
    if (!switching)
    {
        GetWindowServices().SetTool(0);
        production.Clear();
    }
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    setList->SetCurrentSetAndCount(1, 0);
    UndoSingleton::Instance()->ClearAll();
    PerformerListSingleton::Instance()->ClearSelection();
    setList->GetFieldGeometry().ResetField();

    ZLOG_STATUS("DrillFrame::Load", "Load file Name: %s", path);
    // LoadDrl has shown its own error box by the time it returns false, and that box left a new
    // drill open, so only the log entry remains to be made.
    if (!LoadDrl(path))
    {
        ZLOG_ERROR("DrillFrame::Load", "DrillFrame::Load .drl didn't load properly");
        return false;
    }
    // A newer format is not a failure to LoadDrl: it returns true after reading no further than
    // the version. Without this separate test the load would carry on with an almost empty drill.
    if (lastReadNewer)
    {
        ShowErrorBox(_("The file you are trying to open is from a newer version of Tremolan.") + "\n" + path + "\n" +
                     _("To open this file you must update to a newer version.") + "\n" +
                     _("Please visit us online at ") + kWebAddress + ".");
        return false;
    }

    ZLOG_STATUS("DrillFrame::Load", "DrillFrame::load productionInfo");
    // A drill file may bring no production record; one segment is made so that GetSegment(-1)
    // below has something to return.
    if (production.GetNumberOfSegments() == 0)
        production.SetNumberOfSegments(1);
    if (!switching)
    {
        // A copy by value, because LoadProductionInfo reads the show file into this same record
        // and may replace its segments, leaving a pointer to the old one dangling. The drill's own
        // segment is then selected in the show, or added to it.
        const ProductionSegment copy = *production.GetSegment(-1);
        LoadProductionInfo(copy.GetProductionPath(), folder, fromAutoSave);
        production.SelectOrAddSegment(copy);
    }
    // Where the file was actually found overrides what its record says. A drill recorded as
    // old/a.drl but opened from new/b.drl is therefore saved back to new/b.drl, since SaveCommand
    // takes its path from this segment.
    if (ProductionSegment* segment = production.GetSegment(-1))
    {
        segment->SetDirectory(folder);
        segment->SetFilename(fullName);
        segment->SetStartingSet(setList->GetStartingSet());
    }
    SetTitle(kTitlePrefix + fullName);
    hasFile = true;

    WindowServices& windows = GetWindowServices();
    windows.CreateGrid();
    windows.CreateField();
    // Set again because the sets are now the file's own; the timeline is then recalculated and
    // scrolled before the window's hook runs.
    setList->SetCurrentSetAndCount(1, 0);
    setList->GetTimelineModel().CalculateSetAndCount();
    setList->GetTimelineModel().AutoScroll();
    NotifyAfterRead();
    ZLOG_STATUS("DrillFrame::Load", "DrillFrame::Load loading completed successfully");
    return true;
}

// An archive path takes precedence over hasFile, and a drill with neither goes through Save As.
// The branches' own results are not used: a cancelled chooser, a failed write and an exception all
// leave the undo history unsaved, and the last line reports that.
bool DrillDocument::SaveCommand()
{
    DocumentWorkScope work;
    if (!drillPath.empty())
    {
        try
        {
            // The date, the recent list and the saved state change only after the archive is
            // written, so a failed save leaves the drill marked as changed.
            if (DrlxWriter(*this).Save(drillPath))
            {
                GetProductionInfo().SetSaveDate(wxDateTime::Now());
                prv_RecordLastOpened(drillPath);
                UndoSingleton::Instance()->SetSaved(true);
                GetWindowServices().UpdateToolDisplay();
                prv_Refresh();
            }
        }
        catch (...)
        {
            // The save has shown its own error box.
        }
    }
    else if (hasFile)
    {
        const ProductionSegment* segment = GetProductionInfo().GetSegment(-1);
        Save(segment ? segment->GetDrillPath() : wxString());
    }
    else
        SaveAsCommand();
    return !HasUnsavedChanges();
}

bool DrillDocument::SaveAsCommand()
{
    PromptFileRequest request;
    request.title = _("Save Drill As");
    request.folder = GetDefaultDrillFolder();
    request.filter = GetSaveWildcard();
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString chosen = PromptService::Instance().ChooseFile(request);
    prv_Refresh();
    if (chosen.empty())
        return false;
    const wxFileName extended = EnsureExtension(wxFileName(chosen), "drl");
    // The chooser's own overwrite prompt was about the name as entered. Adding the extension can
    // lead to a different file, "show" becoming "show.drl", so the final name is checked here.
    if (!ConfirmOverwrite(extended.GetFullPath()))
    {
        ZLOG_STATUS("DrillFrame::OnSaveAs",
                    "DrillFrame::OnSaveAs - User cancelled save to avoid overwriting existing file");
        return false;
    }
    DocumentWorkScope work;
    // From here on the drill is a .drl drill, also when it came from an archive.
    const wxString previousDrillPath = drillPath;
    drillPath.clear();
    if (!Save(extended.GetFullPath()))
    {
        // The drill still belongs to its archive when the write fails; without this the next Save
        // command would no longer go there.
        drillPath = previousDrillPath;
        return false;
    }
    // Named as a read names it: by the file written, its extension too.
    SetTitle(kTitlePrefix + extended.GetFullName());
    return true;
}

bool DrillDocument::Save(const wxString& requested)
{
    ZLOG_STATUS("DrillFrame::Save", "DrillFrame::Save");
    DocumentWorkScope work;
    PromptBusyScope busy;
    wxString path = requested;
    // Done before the path is split, so that folder and file name separate correctly whichever
    // slashes the caller used.
    zeq::misc::NormalizePathSeparators(path);
    const wxFileName extended = EnsureExtension(wxFileName(path), "drl");
    path = extended.GetFullPath();

    ProductionInfo& production = GetProductionInfo();
    if (production.GetNumberOfSegments() == 0)
        production.SetNumberOfSegments(1);
    ProductionSegment* segment = production.GetSegment(-1);
    // Kept for the failure branch. The segment takes its new location before anything is written,
    // so that the show file and the drill file are both written from a record that names the new
    // file.
    const wxString previousDirectory = segment->GetDirectory();
    const wxString previousFile = segment->GetFilename();
    segment->SetDirectory(extended.GetPath(wxPATH_GET_VOLUME));
    segment->SetFilename(extended.GetFullName());

    const wxString showPath = production.GetPath();
    // A show file that exists is rewritten without a question; a missing or never chosen one is
    // asked for. The outcome does not decide the drill's save, which goes ahead even when no show
    // file was written.
    if (showPath.empty() || !wxFileName::FileExists(showPath))
        SaveProductionInfoAs();
    else
        SaveProductionInfo(showPath);

    std::string error;
    if (!SaveDrl(path, &error))
    {
        // The drill keeps the file it had; nothing is recorded as saved.
        segment->SetDirectory(previousDirectory);
        segment->SetFilename(previousFile);
        PromptService::Instance().ShowMessage(_("An Error occurred while trying to save this file") + "\n" + path +
                                                  "\n" + wxString::FromUTF8(error),
                                              "Tremolan Error", wxOK | wxICON_ERROR | wxSTAY_ON_TOP | wxCENTRE);
        return false;
    }
    production.SetSaveDate(wxDateTime::Now());
    prv_RecordLastOpened(path);
    hasFile = true;
    // This is what HasUnsavedChanges, and through it SaveCommand and PromptSaveChanges, takes as
    // proof of the save, so it must stay behind the failure return above.
    UndoSingleton::Instance()->SetSaved(true);
    // An open show manager shows the new save date.
    GetWindowServices().UpdateToolDisplay();
    prv_Refresh();
    return true;
}

void DrillDocument::ShowErrorBox(const wxString& message, bool afterReset)
{
    // The box stands over the new drill: nothing of the failed read is drawn, titled or saved behind it.
    if (afterReset)
        NewDrillAfterFailedRead();
    else
        NewDrill();
    PromptService::Instance().ShowMessage(message, "Tremolan Error",
                                          wxOK | wxICON_ERROR | wxSTAY_ON_TOP | wxCENTRE);
}

bool DrillDocument::ConfirmOverwrite(const wxString& fileName)
{
    const wxFileName name(fileName);
    if (!name.FileExists())
        return true;
    const wxString question = _("A file named \"") + name.GetFullName() + _("\" already exists.\n\n") +
                              _("Do you want to overwrite the existing file?");
    // Any answer but No counts as consent.
    return PromptService::Instance().ShowMessage(question, _("Tremolan: File Already Exists"),
                                                 wxYES_NO | wxICON_WARNING) != wxNO;
}

wxString DrillDocument::GetDefaultDrillFolder()
{
    const ProductionSegment* segment = GetProductionInfo().GetSegment(-1);
    const wxString path = segment ? segment->GetDrillPath() : wxString();
    const wxFileName name(path);
    // The segment's folder is used unless its file is the autosave file, whose folder is no place
    // to offer the user, or the drill has no file and a path of two characters or fewer. Those
    // cases fall back to the last folder used.
    if (name.GetFullName() != kAutoSaveName && (hasFile || path.length() > 2))
        return name.GetPath(wxPATH_GET_VOLUME);
    return GlobalSettings::Instance()->GetLastDrillDirectory();
}

wxString DrillDocument::GetOpenWildcard(bool withShowFiles)
{
    if (withShowFiles)
        return _("Drill Files (*.drl;*.drlx;*.Tremolan)|*.drl;*.drlx;*.Tremolan|Show Files (*.Zeq)|*.Zeq|All Files "
                 "(*.*)|*.*");
    return _("Drill Files (*.drl;*.drlx;*.Tremolan)|*.drl;*.drlx;*.Tremolan|All Files (*.*)|*.*");
}

wxString DrillDocument::GetSaveWildcard()
{
    return _("Drill Files (*.drl)|*.drl|All Files (*.*)|*.*");
}

wxFileName DrillDocument::EnsureExtension(const wxFileName& fileName, const wxString& extension)
{
    const wxString suffix = extension.StartsWith(".") ? extension : "." + extension;
    const wxString fullName = fileName.GetFullName();
    // The whole name is compared rather than the part after the last dot, and the suffix is
    // appended, never exchanged: "SHOW.DRL" stays as it is, while "act.2" becomes "act.2.drl" and
    // keeps its 2.
    if (fullName.Lower().EndsWith(suffix.Lower()))
        return fileName;
    const wxString folder = fileName.GetPath(wxPATH_GET_VOLUME);
    // A bare name is returned without a separator in front, which would turn the relative
    // "show.drl" into a path at the root.
    if (folder.empty())
        return wxFileName(fullName + suffix);
    return wxFileName(folder + wxFileName::GetPathSeparator() + fullName + suffix);
}

// Playback stops whether or not a hook is set, and before the hook closes tools and changes the
// view.
void DrillDocument::NotifyBeforeRead()
{
    drilldocument_detail::StopPlayback();
    if (hooks.beforeRead)
        hooks.beforeRead();
}

void DrillDocument::NotifyAfterRead()
{
    // Every event of the drill is read now: the timeline's event rows are rebuilt from them, also
    // when an idle pass ran while the file was read and saw only part of the drill.
    DrillSetListSingleton::Instance()->GetTimelineModel().MarkEventRowsStale();
    if (hooks.afterRead)
        hooks.afterRead();
}

void DrillDocument::prv_RecordLastOpened(const wxString& path)
{
    GlobalSettings* settings = GlobalSettings::Instance();
    settings->GetAdministrationSettings().SetLastOpenedDrill(path);
    // Written out at once, so the recent list survives even if the program later ends without a
    // clean exit.
    settings->Save();
}

void DrillDocument::prv_Refresh()
{
    if (hooks.refresh)
        hooks.refresh();
}
