// The document's files: .drl drill archives, the show file (.Zeq), and the autosave file with its
// recovery.
#include "platform/Archive.h"

#include "document/DrillDocument.h"

#include <fstream>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "document/DrillRecord.h"
#include "document/DrillValueLimits.h"
#include "foundation/FileFormatVersion.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "ensemble/PerformerListSingleton.h"
#include "ensemble/TimelineModel.h"
#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "foundation/WindowServices.h"
#include "platform/AtomicSave.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "undo/UndoSingleton.h"

namespace drilldocumentfiles_detail
{
// The head of a drill file as the show manager reads it: the root's class information, the
// file-format version, the drill version and the production record; nothing after it.
class DrillHead
{
public:
    // The head keeps a reference to the caller's segment and reads straight into it, so that
    // segment must outlive the head and may be half filled if the read throws. LoadProduction
    // therefore hands in a copy.
    explicit DrillHead(ProductionSegment& out) : out(out) {}
    // Set when the stored file-format version is above this program's. The read then ends
    // normally, without an exception, so the caller has to test this flag before using the
    // segment.
    bool newer = false;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void serialize(Archive& ar, const unsigned int version)
    {
        // The same check, with the same label, as DrillRecord::load makes, so both readers of a
        // drill file apply one class-version limit.
        zeq::archive::RefuseNewerClassVersion(version, DrillRecord::kVersion, "DrillFrame");
        int fileVersion = 0;
        // The archive is read by position, so these reads must follow the order in which
        // DrillRecord::save writes. A file of class version 4 has no format number: fileVersion
        // stays 0 and the next value read is the drill version.
        if (version >= 5)
            ar >> fileVersion;
        if (fileVersion > zeq::version::kFileFormatVersion)
        {
            newer = true;
            return;
        }
        float drillVersion = 0.0f;
        // Read only to move the archive on to the production record; the value is dropped.
        ar >> drillVersion;
        // Class version 0 files hold no production, so the segment keeps whatever the caller put
        // in it.
        if (version >= 1)
            ar >> out;
    }

    ProductionSegment& out;
};

// A show path stored in a drill, made absolute without expanding anything: no environment
// variables, no "~"; "." and ".." resolved against the working folder.
wxFileName ShowFileName(const wxString& path)
{
    wxFileName name(path);
    // With the working folder /home/band, "shows/../a.Zeq" becomes /home/band/a.Zeq, while a "~"
    // at the start stays an ordinary folder name.
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    return name;
}

// Writes root as the only object of a text archive at path, atomically; false (with the reason in
// failure) when anything failed, the old file then kept.
template <class Root>
bool SaveArchiveAtomically(const wxString& path, const Root& root, std::string& failure)
{
    try
    {
        // Failure can arrive in two ways, as a false return with the reason filled in or as an
        // exception; the catch below turns the second into the first, so callers test only the
        // result.
        return zeq::files::SaveFileAtomically(
            path,
            [&root](std::ostream& out) {
                // The archive is local to the callback, so it is finished with the stream before
                // SaveFileAtomically gets control back.
                auto ar = zeq::archive::OpenForWriting(out);
                *ar << root;
            },
            &failure);
    }
    catch (const std::exception& exception)
    {
        failure = exception.what();
        return false;
    }
}

// A regular file only: folders, pipes and devices named by a document are never opened.
bool IsRegularFile(const wxString& path)
{
    return !path.empty() && wxFileName::FileExists(path);
}
} // namespace drilldocumentfiles_detail

// DrillHead reads the root object that DrillRecord wrote, so its class version and tracking must
// stay equal to those declared for DrillRecord.
BOOST_CLASS_VERSION(drilldocumentfiles_detail::DrillHead, DrillRecord::kVersion)
BOOST_CLASS_TRACKING(drilldocumentfiles_detail::DrillHead, boost::serialization::track_never)

// ---------------------------------------------------------------------------------------------
// .drl files

bool DrillDocument::SaveDrl(const wxString& path, std::string* error)
{
    // Used for the autosave file as well, so it neither marks the drill as saved in the undo
    // history nor records the path as last opened.
    ZLOG_STATUS("DrillFrame::SaveDrl", "DrillFrame::SaveDrl(%s)", path);
    std::string failure;
    // The record only refers to the live drill and copies nothing; the data is gathered while the
    // archive is being written.
    const DrillRecord record(*DrillSetListSingleton::Instance(), *PerformerListSingleton::Instance(), GetProductionInfo(),
                             GetTimeline());
    const bool saved = drilldocumentfiles_detail::SaveArchiveAtomically(path, record, failure);
    if (!saved)
        ZLOG_ERROR("DrillFrame::SaveDrl", "DrillFrame::SaveDrl caught exception! %s", wxString::FromUTF8(failure));
    // The text is overwritten on success too, so the return value, not the string, tells the
    // outcome.
    if (error)
        *error = failure;
    return saved;
}

// Has three outcomes: true with lastReadNewer false means the drill was read; true with
// lastReadNewer true means reading stopped at the version number; false means a failure the user
// has already been shown. The record fills the running drill as it goes, so after false the former
// drill may already be replaced in part or whole.
bool DrillDocument::LoadDrl(const wxString& path)
{
    // Cleared first, so a read that throws does not leave the answer from an earlier file
    // standing.
    lastReadNewer = false;
    wxString message;
    try
    {
        std::ifstream in(path.fn_str(), std::ios::binary);
        // Thrown as an archive exception so that a file that cannot be opened takes the same path
        // as a damaged one and is reported with an error code.
        if (path.empty() || !drilldocumentfiles_detail::IsRegularFile(path) || !in.is_open())
            throw boost::archive::archive_exception(boost::archive::archive_exception::input_stream_error,
                                                    "the file cannot be opened");
        auto ar = zeq::archive::OpenForReading(in);
        DrillRecord record(*DrillSetListSingleton::Instance(), *PerformerListSingleton::Instance(), GetProductionInfo(),
                           GetTimeline());
        *ar >> record;
        lastReadNewer = record.IsNewerFormat();
        // The check looks at the running drill, which now holds what was read. For a newer file
        // nothing past the version was read, so there is nothing of that file to check.
        const wxString unusable = lastReadNewer ? wxString() : DrillValueLimits::FirstUnusableValue();
        if (!unusable.empty())
        {
            ZLOG_ERROR("DrillFrame::LoadDrl", "DrillFrame::LoadDrl refused %s: %s", path, unusable);
            message = _("An Error occurred while trying to load this file") + "\n" + path + "\n" + unusable;
        }
    }
    catch (const boost::archive::archive_exception& exception)
    {
        // This handler must come before the std::exception one, since archive_exception derives
        // from it and would otherwise lose its code.
        const long code = static_cast<long>(exception.code);
        const wxString text = wxString::FromUTF8(exception.what());
        ZLOG_ERROR("DrillFrame::LoadDrl", "DrillFrame::LoadDrl EXCEPTION CAUGHT WHILE LOADING, errorcode=%li, errorDesc=%s",
                   code, text);
        message = _("An Error occurred while trying to load this file") + "\n" + path + "\n" + "Error code " +
                  wxString::Format("%li", code) + ": " + text;
    }
    catch (const std::exception& exception)
    {
        message = _("An unknown Error occurred while trying to load this file") + "\n" + path + "\n" +
                  wxString::FromUTF8(exception.what());
        ZLOG_ERROR("DrillFrame::LoadDrl", "%s", message);
    }
    catch (...)
    {
        message = _("An unknown Error occurred while trying to load this file") + "\n" + path + "\n";
        ZLOG_ERROR("DrillFrame::LoadDrl", "%s", message);
    }
    // The handlers only prepare the message. The box is shown here, after the try block has closed
    // the stream, so the file is not held open while the user reads.
    if (!message.empty())
    {
        ShowErrorBox(message);
        return false;
    }
    // A file refused as newer is not remembered as a drill the user opened.
    if (!lastReadNewer)
        prv_RecordLastOpened(path);
    // Also reached for a file refused as newer, so callers must look at lastReadNewer before
    // treating the drill as loaded.
    return true;
}

// Reads a drill's production without touching the running drill. Failures are only logged or
// returned, never shown in a box, and out changes only when the result is true.
bool DrillDocument::LoadProduction(const wxString& drillPath, ProductionSegment& out)
{
    try
    {
        if (!drilldocumentfiles_detail::IsRegularFile(drillPath))
            return false;
        std::ifstream in(drillPath.fn_str(), std::ios::binary);
        if (!in.is_open())
            return false;
        auto ar = zeq::archive::OpenForReading(in);
        // Starts from the caller's values, so a class version 0 file, which has no production,
        // gives true with out as it was.
        ProductionSegment read = out;
        drilldocumentfiles_detail::DrillHead head(read);
        *ar >> head;
        if (head.newer)
            return false;
        out = read;
        return true;
    }
    catch (const boost::archive::archive_exception& exception)
    {
        ZLOG_ERROR("DrillFrame::LoadProduction",
                   "DrillFrame::LoadProduction EXCEPTION CAUGHT WHILE LOADING, errorcode=%li, errorDesc=%s",
                   static_cast<long>(exception.code), wxString::FromUTF8(exception.what()));
    }
    catch (...)
    {
        ZLOG_ERROR("DrillFrame::LoadProduction",
                   "DrillFrame::LoadProduction An unknown Error occurred while trying to load this file");
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// The show file

bool DrillDocument::SaveProductionInfo(const wxString& requested)
{
    ZLOG_STATUS("DrillFrame::SaveProductionInfo", "DrillFrame::SaveProductionInfo");
    const wxString path = EnsureExtension(wxFileName(requested), "Zeq").GetFullPath();
    ProductionInfo& production = GetProductionInfo();
    // The path is changed before writing, so the show already carries its new location while it is
    // written; the old path is kept to put back if the write fails.
    const wxString previousPath = production.GetPath();
    production.SetProductionPath(path);
    std::string failure;
    const bool saved = drilldocumentfiles_detail::SaveArchiveAtomically(path, production, failure);
    // The save date is set only after a successful write, so it cannot be part of what was
    // written; LoadProductionInfo takes it from the file's modification time instead.
    if (!saved)
    {
        ZLOG_ERROR("DrillFrame::SaveProductionInfo", "DrillFrame::SaveProductionInfo caught exception! %s",
                   wxString::FromUTF8(failure));
        production.SetProductionPath(previousPath);
    }
    else
        production.SetSaveDate(wxDateTime::Now());
    return saved;
}

void DrillDocument::SaveProductionInfoAs()
{
    PromptService& prompts = PromptService::Instance();
    prompts.ShowMessage(_("Please also choose a filename for the Show file") + "\n" +
                            _("(It keeps multiple productions organized)"),
                        _("Save the Show file"), wxOK, nullptr);
    PromptFileRequest request;
    request.title = _("Save Production As");
    request.folder = GetDefaultDrillFolder();
    request.filter = _("Tremolan Production (*.Zeq)|*.Zeq|All Files (*.*)|*.*");
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    const wxString chosen = prompts.ChooseFile(request);
    // Done whether or not a file was chosen, and before the save starts.
    prv_Refresh();
    // An empty choice saves nothing. The outcome of the save is not passed on to the caller.
    if (!chosen.empty())
        SaveProductionInfo(chosen);
}

// Tries the path as given, then the same file name in the Drills folder and in drillFolder, then
// asks the user to locate it. With quiet set that last step is left out, but the question about a
// file found elsewhere is still asked.
bool DrillDocument::LoadProductionInfo(const wxString& showPath, const wxString& drillFolder, bool quiet)
{
    const char* const where = "DrillFrame::LoadProductionInfo";
    wxString path = showPath;
    // A stored path such as "Drills/a.Zeq" is relative to the documents folder, so that folder
    // goes in front before the path is made absolute.
    if (path.StartsWith("Drills"))
        path = zeq::misc::GetZeqDocumentsDir(true) + path;
    ZLOG_STATUS(where, "DrillFrame::LoadProductionInfo(%s)", path);
    // Must come before the wxFileName is built, because that splits the path at the platform's own
    // separators.
    zeq::misc::NormalizePathSeparators(path);
    ZLOG_STATUS(where, "DrillFrame::LoadProductionInfo(%s) path Separator fixed.", path);
    // Built before path may be replaced below, so the search keeps using the requested name; the
    // replacement only reaches LocateMissingFile.
    const wxFileName name = drilldocumentfiles_detail::ShowFileName(path);
    if (path.empty() || wxFileName::DirExists(path))
    {
        ZLOG_ERROR(where, "DrillFrame::LoadProductionInfo(path=%s) path is not a valid show file", path);
        path = kMissingShowFile;
    }

    wxString found = name.GetFullPath();
    if (!drilldocumentfiles_detail::IsRegularFile(found))
    {
        ZLOG_ERROR(where, "DrillFrame::LoadProductionInfo file '%s' doesn't exist; Looking in other directories.",
                   name.GetFullPath());
        found.clear();
        const wxString fileName = zeq::misc::FileNameFromStoredPath(name.GetFullName());
        if (!fileName.empty())
        {
            wxString folder = drillFolder;
            zeq::misc::NormalizePathSeparators(folder);
            // The order decides which file wins when both folders hold one of that name: the
            // Drills folder comes first and the search stops at the first regular file.
            for (const wxString& searched : {zeq::misc::GetDrillsDir(false), folder})
            {
                // A folder that does not exist gives an empty candidate, which IsRegularFile turns
                // down, so the loop moves on.
                const wxString candidate =
                    wxFileName::DirExists(searched) ? zeq::misc::FindFileInFolder(searched, fileName) : wxString();
                if (drilldocumentfiles_detail::IsRegularFile(candidate))
                {
                    found = candidate;
                    break;
                }
            }
        }
        // Once the main window's close is held (also one asked for while the question was up and
        // answered before the close came through), nothing more is asked or read.
        const auto closeHeld = [where]
        {
            if (!GetWindowServices().IsCloseHeld())
                return false;
            ZLOG_STATUS(where, "DrillFrame::LoadProductionInfo: the main window closes; the show file is not read");
            return true;
        };
        if (closeHeld())
            return false;
        if (!found.empty())
        {
            const wxString question = _("Tremolan has found a .Zeq production file ") +
                                      _("that was not in the location specified:") + "\n\n" + found + "\n\n" +
                                      _("Would you like to load this show file?");
            // Any answer but yes drops the file found and falls through to the step for a missing
            // file.
            if (PromptService::Instance().ShowMessage(question, _("Tremolan"),
                                                      wxYES_NO | wxICON_QUESTION | wxCENTRE | wxSTAY_ON_TOP) != wxYES)
            {
                ZLOG_STATUS(where, "DrillFrame::LoadProductionInfo user did not load the .Zeq file.");
                found.clear();
            }
            if (closeHeld())
                return false;
        }
        if (found.empty())
        {
            ZLOG_ERROR(where, "DrillFrame::LoadProductionInfo file could not be found, even in expanded directory search");
            if (quiet)
                return false;
            // Passed in as the starting path and read back as the user's choice, which must again
            // be a regular file.
            wxString located = path;
            if (!zeq::misc::LocateMissingFile(located) || !drilldocumentfiles_detail::IsRegularFile(located))
            {
                ZLOG_ERROR(where, "DrillFrame::LoadProductionInfo user did not locate another .Zeq file.");
                return false;
            }
            found = located;
        }
        ZLOG_STATUS(where, "DrillFrame::LoadProductionInfo user loaded the .Zeq file that was found.");
    }

    // The show is read whole into a record of its own, so a file that fails part-way leaves the
    // open show as it was.
    ProductionInfo read;
    try
    {
        std::ifstream in(found.fn_str(), std::ios::binary);
        if (!in.is_open())
            throw std::runtime_error("the file cannot be opened");
        auto ar = zeq::archive::OpenForReading(in);
        *ar >> read;
    }
    catch (const std::exception& exception)
    {
        ZLOG_ERROR(where, "DrillFrame::LoadProduction caught exception! %s", wxString::FromUTF8(exception.what()));
        return false;
    }
    // Gives an empty show one segment before it replaces the open one, so the open show does not
    // end up without any.
    if (read.GetNumberOfSegments() == 0)
        read.SetNumberOfSegments(1);
    ProductionInfo& production = GetProductionInfo();
    production = read;
    // Set after the assignment, which would overwrite it. The show takes the place it was really
    // read from, which may differ from the path asked for.
    production.SetProductionPath(found);
    // The show file keeps no date of its own: the time it was last written is its save date.
    production.SetSaveDate(wxFileName(found).GetModificationTime());
    return true;
}

// ---------------------------------------------------------------------------------------------
// Autosave and recovery

void DrillDocument::SetAutoSavePath(const wxString& path)
{
    autoSavePath = path;
    // The lock on the former path is given up first, also when the new path is empty, so changing
    // the path cannot leave an old lock held.
    autoSaveLock.Release();
    if (path.empty())
        return;
    // The lock file lies beside the autosave file, so the folder has to exist before the lock is
    // tried.
    const wxString folder = wxFileName(path).GetPath();
    if (!folder.empty() && !wxFileName::DirExists(folder))
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    // The lock is a separate file, "auto.drl.lock" for "auto.drl", so replacing or removing the
    // autosave file leaves it alone. If the lock is refused the path stays set, and the methods
    // below rely on OwnsAutoSave rather than on the path.
    if (!autoSaveLock.TryLock(path + ".lock"))
        ZLOG_STATUS("DrillFrame::SetAutoSavePath",
                    "Another running Tremolan owns the autosave file %s; this one leaves it alone", path);
}

bool DrillDocument::AutoSaveTick(bool playing, bool windowActive)
{
    ZLOG_STATUS("DrillFrame::OnTimerAutoSave", "Auto Saving...");
    // False covers both a skipped tick and a failed save. Since SaveDrl does not mark the drill as
    // saved, unsaved work is written again at each tick that passes these tests.
    if (!OwnsAutoSave() || playing || UndoSingleton::Instance()->IsSaved() || !windowActive)
    {
        ZLOG_STATUS("DrillFrame::OnTimerAutoSave", "Auto Save Revoked");
        return false;
    }
    bool saved = false;
    try
    {
        saved = SaveDrl(autoSavePath);
    }
    catch (...)
    {
        saved = false;
    }
    if (saved)
        ZLOG_STATUS("DrillFrame::OnTimerAutoSave", "Saved.");
    else
        ZLOG_STATUS("DrillFrame::OnTimerAutoSave", "Auto Save Failed!");
    return saved;
}

bool DrillDocument::OfferRecoveredFile()
{
    // The presence of the file is the only sign used that the last run ended badly, which is why
    // RemoveAutoSaveFile has to clear it on a normal end. SetAutoSavePath must have run before
    // this.
    if (!OwnsAutoSave() || !drilldocumentfiles_detail::IsRegularFile(autoSavePath))
        return false;
    const wxString question = _("Tremolan did not close properly and it has detected an automatically ") +
                              _("saved file from the last time it was run. Do you want to open it now?");
    if (PromptService::Instance().ShowMessage(question, _("Tremolan"),
                                              wxYES_NO | wxICON_WARNING | wxSTAY_ON_TOP | wxCENTRE) != wxYES)
        return false;
    // The main window was closed while the question was up (its close held, or its request come
    // in and not yet settled when the answer was given): the program ends without reading the
    // drill, and the file stays to be offered at the next start.
    if (GetWindowServices().IsCloseHeld())
    {
        ZLOG_STATUS("DrillFrame::OfferRecoveredFile",
                    "The main window closes: the automatically saved drill is kept for the next start");
        // Makes RemoveAutoSaveFile pass over the file during the shutdown now under way.
        keepAutoSave = true;
        return false;
    }
    if (!Load(autoSavePath, true))
        return false;
    // Done after Load, so the autosave path does not count as the drill's own file.
    hasFile = false;
    SetTitle(kTitlePrefix + _("Recovered File"));
    // The recovered work is not in any file the user chose, and undoing later edits back to it
    // does not make it so.
    UndoSingleton::Instance()->MarkChanged();
    return true;
}

void DrillDocument::RemoveAutoSaveFile()
{
    // The ownership test keeps this program from deleting the autosave file of another running
    // one.
    if (OwnsAutoSave() && !keepAutoSave && !autoSavePath.empty() && wxFileName::FileExists(autoSavePath))
        wxRemoveFile(autoSavePath);
}
