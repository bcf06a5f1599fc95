// The application object's copy of old content folders into the documents folder. Files are only
// ever copied: nothing is moved, deleted or replaced, and a file already in the documents folder
// wins.
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include "app/Tremolan.h"
#include "foundation/MiscFiles.h"
#include "platform/Log.h"

namespace tremolancontent_detail
{
const char* const kFolders[] = {"Canvases", "Drills", "Drums", "Flags", "Forms", "Music", "Props", "Uniforms"};

// Copied at every start, so that files shipped beside the program reach the documents folder.
bool CopiedEveryStart(const wxString& name)
{
    return name == "Uniforms" || name == "Flags" || name == "Drums";
}

void CopyMissingFiles(const wxString& source, const wxString& target)
{
    wxArrayString files;
    wxDir::GetAllFiles(source, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    for (const wxString& file : files)
    {
        wxFileName relative(file);
        relative.MakeRelativeTo(source);
        const wxFileName destination(target + relative.GetFullPath(wxPATH_NATIVE));
        if (!wxDirExists(destination.GetPath()) &&
            !wxFileName::Mkdir(destination.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
            continue;
        const wxString destinationPath = destination.GetFullPath();
        if (wxFileExists(destinationPath) || wxDirExists(destinationPath))
            continue;
        wxFileName absolute(file);
        absolute.MakeAbsolute();
        wxLogNull quiet;
        wxCopyFile(absolute.GetFullPath(), destinationPath, false);
    }
}
} // namespace tremolancontent_detail

void Tremolan::MoveContentDirectories()
{
    // The working directory is the executable's folder by now.
    MoveContentDirectoriesFrom(wxGetCwd());
}

void Tremolan::MoveContentDirectoriesFrom(const wxString& sourceRoot)
{
    using namespace tremolancontent_detail;
    for (const char* folder : kFolders)
    {
        const wxString name = folder;
        const wxString target = zeq::misc::GetDocumentsSubDir(name, true);
        ZLOG_DEBUG("Tremolan::MoveContentDirectories", "checking dir=%s", target);
        if (wxDirExists(target))
        {
            ZLOG_DEBUG("Tremolan::MoveContentDirectories", "Directory already exists.");
            if (!CopiedEveryStart(name))
                continue;
        }
        else
        {
            ZLOG_DEBUG("Tremolan::MoveContentDirectories", "Making the directory...");
            if (!wxFileName::Mkdir(target, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL))
            {
                ZLOG_ERROR("Tremolan::MoveContentDirectories", "Directory could not be created!");
                continue;
            }
        }
        const wxString source = sourceRoot + wxFILE_SEP_PATH + name;
        if (wxDirExists(source))
            CopyMissingFiles(source, target);
        else
            ZLOG_DEBUG("Tremolan::MoveContentDirectories", "Old directory doesn't exist! %s", source);
    }
    const wxString markers = zeq::misc::GetPerformerMarkersDir(true);
    if (!wxDirExists(markers))
    {
        wxLogNull quiet;
        wxFileName::Mkdir(markers, wxS_DIR_DEFAULT, 0);
    }
}
