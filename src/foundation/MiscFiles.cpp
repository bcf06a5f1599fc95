/*
 * Works out the folders the program keeps its content in, shortens and normalises paths, and holds
 * two file helpers: one asks the user for a missing file, the other copies. The content folder
 * getters go through GetDocumentsSubDir to GetZeqDocumentsDir, whose folder stays in one shared
 * cache until ResetDocumentsDirCache clears it. WithSeparator runs last in the folder getters, so
 * the cached folder carries no separator. The path shorteners build on RemoveParentDir, which
 * compares normalised text.
 */
#include "foundation/MiscFiles.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <vector>

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>

#include "foundation/Header.h"
#include "foundation/WindowServices.h"
#include "platform/AtomicSave.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/PromptService.h"

namespace zeq::misc
{
namespace miscfiles_detail
{
// Built on first use, so a call made during static initialisation still finds it. Callers get a
// reference to the one shared value.
std::optional<wxString>& DocumentsDirCache()
{
    static std::optional<wxString> cache;
    return cache;
}

// A path that already ends in a separator is not given a second one, and an empty path with
// withSeparator true becomes the separator alone. With false, a trailing separator is left in
// place.
wxString WithSeparator(const wxString& path, bool withSeparator)
{
    if (!withSeparator || (!path.empty() && wxFileName::IsPathSeparator(path.Last())))
        return path;
    return path + wxFILE_SEP_PATH;
}

std::filesystem::path ToFsPath(const wxString& path)
{
    return std::filesystem::path(std::string(path.fn_str()));
}

} // namespace miscfiles_detail

using namespace miscfiles_detail;

wxString GetProductTitle()
{
    return _("Tremolan: Drill design for marching ensembles");
}

wxString GetUserDocumentsDir(bool withSeparator)
{
    return WithSeparator(zeq::folders::DocumentsDir(), withSeparator);
}

wxString GetZeqDocumentsDir(bool withSeparator)
{
    std::optional<wxString>& cache = DocumentsDirCache();
    // Once cached, the folder is returned without another look at the disk, even if it has been
    // removed since.
    if (cache)
        return WithSeparator(*cache, withSeparator);
    const wxString dir = GetUserDocumentsDir(true) + "Tremolan";
    if (wxFileName::DirExists(dir) || wxFileName::Mkdir(dir, 0777, wxPATH_MKDIR_FULL))
    {
        // Only a folder that exists is cached. After a failure the documents folder itself is
        // returned and the next call tries again.
        cache = dir;
        return WithSeparator(dir, withSeparator);
    }
    ZLOG_WARNING("zeq::misc::GetZeqDocumentsDir", "Making directory %s failed.", dir);
    return GetUserDocumentsDir(withSeparator);
}

void ResetDocumentsDirCache()
{
    DocumentsDirCache().reset();
}

// The subfolder is only named here, not created: "Drills" with a separator gives Tremolan/Drills/
// under the documents folder on a '/' platform.
wxString GetDocumentsSubDir(const wxString& name, bool withSeparator)
{
    return WithSeparator(GetZeqDocumentsDir(true) + name, withSeparator);
}

wxString GetCanvasesDir(bool withSeparator) { return GetDocumentsSubDir("Canvases", withSeparator); }
wxString GetDrillsDir(bool withSeparator) { return GetDocumentsSubDir("Drills", withSeparator); }
wxString GetFlagsDir(bool withSeparator) { return GetDocumentsSubDir("Flags", withSeparator); }
wxString GetFormsDir(bool withSeparator) { return GetDocumentsSubDir("Forms", withSeparator); }
wxString GetDrumsDir(bool withSeparator) { return GetDocumentsSubDir("Drums", withSeparator); }
wxString GetMusicDir(bool withSeparator) { return GetDocumentsSubDir("Music", withSeparator); }
wxString GetPerformerMarkersDir(bool withSeparator)
{
    return GetDocumentsSubDir("PerformerMarkers", withSeparator);
}
wxString GetPropsDir(bool withSeparator) { return GetDocumentsSubDir("Props", withSeparator); }
wxString GetUniformsDir(bool withSeparator) { return GetDocumentsSubDir("Uniforms", withSeparator); }

wxString GetAutoSavePath()
{
    // The separator must be asked for, as the file name is simply appended.
    return GetDrillsDir(true) + zeq::header::kAutoSaveFileName;
}

wxString GetDownloadsDir(bool withSeparator)
{
    const wxString dir = zeq::folders::DownloadsDir();
    // Without wxPATH_MKDIR_FULL only the last folder is made, so its parent must exist. Nothing is
    // cached, so each call checks again.
    if (wxFileName::DirExists(dir) || wxFileName::Mkdir(dir, 0777))
        return WithSeparator(dir, withSeparator);
    ZLOG_WARNING("zeq::misc::GetDownloadsDir", "Failed to create downloads directory: %s", dir);
    return GetUserDocumentsDir(withSeparator);
}

wxString GetUserDataDir(bool withSeparator)
{
    return WithSeparator(zeq::folders::UserDataDir(), withSeparator);
}

wxString GetResourcesDir(bool withSeparator)
{
    return WithSeparator(zeq::folders::ExecutableDir(), withSeparator);
}

// Both paths are made absolute and freed of dots and tildes, then compared as text; links are not
// resolved. With parentDir /data/a, the path /data/a/x/../b.txt becomes b.txt.
wxString RemoveParentDir(const wxString& path, const wxString& parentDir)
{
    wxFileName absolute(path);
    absolute.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    const wxString full = absolute.GetFullPath();
    ZLOG_TRACE("zeq::misc::RemoveHomeDir", "path=%s", full);
    // DirName takes the last component as a folder; the plain constructor could take it for a file
    // name, which GetPathWithSep would drop.
    wxFileName parent = wxFileName::DirName(parentDir);
    parent.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    // The closing separator keeps /data/a from matching /data/ab/c.txt.
    const wxString prefix = parent.GetPathWithSep();
    wxString rest;
    if (full.StartsWith(prefix, &rest))
    {
        ZLOG_TRACE("zeq::misc::RemoveHomeDir", "newPath=%s", rest);
        return rest;
    }
    ZLOG_STATUS("Misc::RemoveHomeDir", "Misc::RemoveHomeDir(%s) path is not under homeDir", full);
    return full;
}

wxString RemoveDocDir(const wxString& path)
{
    // This call may create the folder. If that fails, paths are shortened against the documents
    // folder itself.
    const wxString docDir = GetZeqDocumentsDir(true);
    ZLOG_TRACE("zeq::misc::RemoveDocDir", "docDir=%s", docDir);
    return RemoveParentDir(path, docDir);
}

wxString RemoveHomeDir(const wxString& path)
{
    return RemoveParentDir(path, zeq::folders::HomeDir());
}

void NormalizePathSeparators(wxString& path)
{
    // The separator is fixed per platform, so a build takes one branch. Where it is '/',
    // Drills\a.Zeq becomes Drills/a.Zeq.
    if (wxFILE_SEP_PATH == '/')
        path.Replace("\\", "/");
    else
        path.Replace("/", "\\");
}

bool LocateMissingFile(wxString& path)
{
    // Once the main window's close is held (its request come in, also one not settled yet when
    // the question is answered), nothing more is asked: the file stays missing, and the program
    // ends once the work that looks for it has.
    WindowServices& windows = GetWindowServices();
    if (windows.IsCloseHeld())
        return false;
    wxString message;
    // This exact text stands for no known file, so the question names none.
    if (path == "DoesNotExist.Zeq")
        message = _("No show file (.Zeq) can be found for this drill,") + "\n";
    else
    {
        const wxString name = path.AfterLast(wxFILE_SEP_PATH);
        message = _("The file") + " \"" + name + "\" " + _("cannot be found") + ",\n";
    }
    message += _("would you like to find it or an alternative now?");
    // Only a GUI application has windows to put the prompts over.
    wxAppConsole* app = wxAppConsole::GetInstance();
    wxWindow* parent = app != nullptr && app->IsGUI() ? static_cast<wxApp*>(app)->GetTopWindow() : nullptr;
    const wxString caption = GetProductTitle();
    PromptService& prompts = PromptService::Instance();
    // The close is checked again because it may come in while the question is open; the file
    // dialog must then not follow, even after a yes.
    if (prompts.ShowMessage(message, caption, wxYES_NO | wxICON_WARNING | wxCENTRE, parent) != wxYES ||
        windows.IsCloseHeld())
        return false;
    PromptFileRequest request;
    request.parent = parent;
    request.title = _("Choose a File to Open");
    request.folder = path.BeforeLast(wxFILE_SEP_PATH);
    request.filter = _("All Files (*.*)|*.*");
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const wxString chosen = prompts.ChooseFile(request);
    // An empty choice leaves path as it was.
    if (chosen.empty())
        return false;
    path = chosen;
    return true;
}

bool CopyFile(const wxString& from, const wxString& to)
{
    if (from == to)
        return false;
    std::error_code ec;
    // Catches two spellings or links of one file. With the error code, a target that does not
    // exist yet gives false instead of throwing, so a first copy goes on.
    if (std::filesystem::equivalent(ToFsPath(from), ToFsPath(to), ec))
    {
        ZLOG_ERROR("zeq::misc::CopyFile", "%s and %s are the same file", from, to);
        return false;
    }
    // The source is opened before the save starts, so one that cannot be read never touches the
    // target.
    std::ifstream in(ToFsPath(from), std::ios::binary);
    if (!in.is_open())
    {
        ZLOG_ERROR("zeq::misc::CopyFile", "Cannot open %s for reading", from);
        return false;
    }
    std::string error;
    try
    {
        const bool saved = zeq::files::SaveFileAtomically(
            to,
            [&in](std::ostream& out) {
                std::vector<char> block(64 * 1024);
                // The last, short read sets the stream's fail state but still reports its bytes,
                // so they are written before the loop ends. A file of 150000 bytes goes out as
                // 65536, 65536 and 18928.
                while (in)
                {
                    in.read(block.data(), static_cast<std::streamsize>(block.size()));
                    const std::streamsize got = in.gcount();
                    if (got > 0 && !out.write(block.data(), got))
                        throw std::runtime_error("write failed");
                }
                // Reaching the end sets the end and fail bits as well; only the bad bit tells a
                // real read error from a finished file.
                if (in.bad())
                    throw std::runtime_error("read failed");
            },
            &error);
        if (!saved)
        {
            ZLOG_ERROR("zeq::misc::CopyFile", "Cannot write %s: %s", to, wxString::FromUTF8(error));
            return false;
        }
    }
    catch (const std::exception& e)
    {
        ZLOG_ERROR("zeq::misc::CopyFile", "Copying %s to %s failed: %s", from, to, wxString::FromUTF8(e.what()));
        return false;
    }
    return true;
}

} // namespace zeq::misc
