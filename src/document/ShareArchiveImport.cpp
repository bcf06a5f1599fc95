#include "document/ShareArchiveImport.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <string>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>

#include "document/DrillDocument.h"
#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "platform/TemporaryFile.h"

namespace sharearchiveimport_detail
{
// One staged file: where it waits, its name below the documents folder ("/" between parts) and
// where it goes.
struct StagedFile
{
    wxString staged;
    wxString name;
    wxString target;
    bool place = true;
};

// A file put in place, with the file it replaced moved aside (empty when it replaced none).
struct PlacedFile
{
    wxString target;
    wxString backup;
};

wxString WithSeparator(const wxString& folder)
{
    if (!folder.empty() && wxFileName::IsPathSeparator(folder.Last()))
        return folder;
    return folder + wxFILE_SEP_PATH;
}

// The path below root with "/" between its parts.
wxString NameBelow(const wxString& path, const wxString& root)
{
    wxString name = path.Mid(WithSeparator(root).length());
    name.Replace(wxString(wxFILE_SEP_PATH), "/");
    return name;
}

// The archive starts like a zip file (a local entry or, for an empty archive, the end record) and
// still has its end record, which a cut-off archive has lost.
bool LooksLikeZip(const wxString& archive)
{
    constexpr std::streamoff kEndRecord = 22;
    constexpr std::streamoff kLongestComment = 65535;
    std::ifstream in(archive.fn_str(), std::ios::binary);
    char magic[4] = {};
    if (!in.read(magic, 4) || magic[0] != 'P' || magic[1] != 'K' ||
        !((magic[2] == 3 && magic[3] == 4) || (magic[2] == 5 && magic[3] == 6)))
        return false;
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    const std::streamoff tail = std::min(size, kEndRecord + kLongestComment);
    std::string bytes(static_cast<std::size_t>(tail), '\0');
    if (tail < kEndRecord || !in.seekg(size - tail) || !in.read(bytes.data(), tail))
        return false;
    return bytes.rfind(std::string("PK\x05\x06", 4), static_cast<std::size_t>(tail - kEndRecord)) != std::string::npos;
}

// The staging folder, removed with its contents when the import ends.
class StagingFolder
{
public:
    ~StagingFolder()
    {
        if (!path.empty() && wxFileName::DirExists(path))
            wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE);
    }
    wxString path;
};

// Files and bytes staged so far.
void CountStaged(const wxString& folder, std::size_t& files, std::uint64_t& bytes)
{
    wxArrayString all;
    wxDir::GetAllFiles(folder, &all, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    files = all.size();
    bytes = 0;
    for (const wxString& file : all)
    {
        const wxULongLong size = wxFileName::GetSize(file);
        if (size != wxInvalidSize)
            bytes += size.GetValue();
    }
}

// Takes back what was placed, newest first: placed files removed, replaced files restored, made
// folders removed.
void Undo(const std::vector<PlacedFile>& placed, const std::vector<wxString>& madeFolders)
{
    for (auto it = placed.rbegin(); it != placed.rend(); ++it)
    {
        wxRemoveFile(it->target);
        if (!it->backup.empty() && !wxRenameFile(it->backup, it->target, false))
            ZLOG_ERROR("ShareArchiveImport::Import", "Cannot restore '%s' (kept as '%s').", it->target, it->backup);
    }
    for (auto it = madeFolders.rbegin(); it != madeFolders.rend(); ++it)
        wxFileName::Rmdir(*it);
}

// Makes the missing folders from documents down to folder, noting each one made.
bool MakeFolders(const wxString& documents, const wxString& folder, std::vector<wxString>& made, wxString& reason)
{
    wxString path = WithSeparator(documents);
    const wxString rest = NameBelow(folder, documents);
    for (const wxString& part : wxSplit(rest, '/', '\0'))
    {
        if (part.empty())
            continue;
        path += part;
        if (!wxFileName::DirExists(path))
        {
            if (wxFileName::Exists(path, wxFILE_EXISTS_ANY))
            {
                reason = wxString::Format("'%s' is in the way of a folder", path);
                return false;
            }
            if (!wxFileName::Mkdir(path, 0777))
            {
                reason = wxString::Format("the folder '%s' cannot be created", path);
                return false;
            }
            made.push_back(path);
        }
        path += wxFILE_SEP_PATH;
    }
    return true;
}
} // namespace sharearchiveimport_detail

ShareArchiveImport::Result ShareArchiveImport::Import(const wxString& archive, const wxString& documentsFolder,
                                                      const Options& options)
{
    using namespace sharearchiveimport_detail;
    Result result;
    const wxString archiveName = wxFileName(archive).GetFullName();
    auto fail = [&](const wxString& message) {
        ZLOG_ERROR("ShareArchiveImport::Import", "%s", message);
        result.ok = false;
        result.error = message;
        return result;
    };

    if (!wxFileName::FileExists(archive))
        return fail(wxString::Format("Cannot open file '%s'.", archiveName));
    if (!LooksLikeZip(archive))
        return fail(wxString::Format("'%s' is not a share archive, or it is cut short.", archiveName));
    // An archive past the caps is refused at once, before anything is written.
    const wxString overLimits = zeq::misc::ZipDirectoryOverLimits(archive, options.limits);
    if (!overLimits.empty())
        return fail(overLimits);
    const wxString documents = zeq::misc::NormalisedPath(documentsFolder);
    if (!wxFileName::DirExists(documents) && !wxFileName::Mkdir(documents, 0777, wxPATH_MKDIR_FULL))
        return fail(wxString::Format("Cannot create the folder '%s'.", documents));

    // 1. Everything into a private staging folder inside the documents folder.
    StagingFolder staging;
    std::string error;
    if (!zeq::files::CreateTemporaryFolder(documents, ".import-", staging.path, &error))
        return fail(wxString::FromUTF8(error));
    zeq::misc::ZipExtractOptions extract;
    extract.limits = options.limits;
    extract.stopAtFirstFailure = true;
    wxString duplicate;
    // The staging folder starts empty: an existing file there is an entry named twice.
    extract.askReplace = [&](const wxString& target) {
        duplicate = NameBelow(target, staging.path);
        return zeq::misc::ZipReplace::Stop;
    };
    const zeq::misc::ZipExtractResult extracted = zeq::misc::ExtractZip(archive, staging.path, extract);
    if (!duplicate.empty())
        return fail(wxString::Format("Refusing archive entry '%s': the archive holds it twice.", duplicate));
    if (!extracted.ok)
        return fail(extracted.error.empty() ? wxString::Format("Cannot read archive '%s'.", archiveName)
                                            : extracted.error);

    // 2. Nested uniform archives are expanded in the staging folder, with what is left of the caps.
    std::vector<StagedFile> files;
    std::set<wxString> listed;
    for (const wxString& staged : extracted.written)
    {
        if (wxFileName(staged).GetExt() == "uniform" && options.expandNested)
        {
            std::size_t count = 0;
            std::uint64_t bytes = 0;
            CountStaged(staging.path, count, bytes);
            zeq::misc::ZipLimits left = options.limits;
            left.maxEntries = count < left.maxEntries ? left.maxEntries - count : 0;
            left.maxTotalBytes = bytes < left.maxTotalBytes ? left.maxTotalBytes - bytes : 0;
            const wxString name = NameBelow(staged, staging.path);
            wxString nestedError;
            if (!options.expandNested(staged, staging.path, left, nestedError))
                return fail(wxString::Format("Cannot unpack archive entry '%s': %s", name, nestedError));
            wxRemoveFile(staged);
            continue;
        }
        files.push_back(StagedFile{staged, NameBelow(staged, staging.path), wxString()});
        listed.insert(staged);
    }
    // The files the nested archives added (or replaced), in name order after the archive's own.
    wxArrayString all;
    wxDir::GetAllFiles(staging.path, &all, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    all.Sort();
    for (const wxString& staged : all)
        if (listed.insert(staged).second)
            files.push_back(StagedFile{staged, NameBelow(staged, staging.path), wxString()});
    // An empty archive (or one of folders only) is no share archive: nothing would be imported,
    // and nothing would say so.
    if (files.empty())
        return fail(wxString::Format("The archive '%s' holds no files to import.", archiveName));

    // 3. Where each goes, and the user's answers about the files it would replace.
    bool ask = static_cast<bool>(options.askReplace);
    for (StagedFile& file : files)
    {
        file.target = WithSeparator(documents) + file.name;
        zeq::misc::NormalizePathSeparators(file.target);
        if (!zeq::misc::StaysUnder(file.target, documents))
            return fail(wxString::Format("Refusing archive entry '%s': its place leaves the documents folder.",
                                         file.name));
        if (wxFileName::DirExists(file.target))
            return fail(wxString::Format("Cannot place archive entry '%s': a folder of that name is in the way.",
                                         file.name));
        if (!wxFileName::Exists(file.target, wxFILE_EXISTS_ANY) || !ask)
            continue;
        const Answer answer = options.askReplace(file.target);
        if (answer == Answer::No)
            file.place = false;
        else if (answer == Answer::YesToAll)
            ask = false;
    }

    // 4. Into place; any failure takes back everything placed.
    std::vector<PlacedFile> placed;
    std::vector<wxString> madeFolders;
    const wxString asideFolder = WithSeparator(staging.path) + ".replaced";
    for (const StagedFile& file : files)
    {
        if (!file.place)
            continue;
        wxString reason;
        PlacedFile done{file.target, wxString()};
        if (!MakeFolders(documents, wxFileName(file.target).GetPath(), madeFolders, reason))
        {
            Undo(placed, madeFolders);
            return fail(wxString::Format("Cannot place archive entry '%s': %s.", file.name, reason));
        }
        if (wxFileName::Exists(file.target, wxFILE_EXISTS_ANY))
        {
            if (!wxFileName::DirExists(asideFolder))
                wxFileName::Mkdir(asideFolder, 0700);
            done.backup = WithSeparator(asideFolder) + wxString::Format("%zu", placed.size());
            if (!wxRenameFile(file.target, done.backup, false))
            {
                Undo(placed, madeFolders);
                return fail(wxString::Format("Cannot place archive entry '%s': the existing file cannot be replaced.",
                                             file.name));
            }
        }
        if (!wxRenameFile(file.staged, file.target, false))
        {
            if (!done.backup.empty())
                wxRenameFile(done.backup, file.target, false);
            Undo(placed, madeFolders);
            return fail(wxString::Format("Cannot place archive entry '%s': the file cannot be written there.",
                                         file.name));
        }
        placed.push_back(done);
        result.placed.push_back(file.target);
        if (result.drill.empty() && wxFileName(file.target).GetExt() == "drl")
            result.drill = file.target;
        if (file.name.StartsWith("Uniforms/"))
            result.uniformsPlaced = true;
    }
    result.ok = true;
    return result;
}

bool ShareArchiveImport::Open(DrillDocument& document, const wxString& archive, const Options& options)
{
    DocumentWorkScope work;
    const Result result = Import(archive, zeq::misc::GetZeqDocumentsDir(false), options);
    if (options.afterImport)
        options.afterImport();
    PromptService& prompts = PromptService::Instance();
    if (!result.ok)
    {
        prompts.ShowMessage(wxString::Format(_("The archive %s was not imported; nothing was changed."),
                                             wxFileName(archive).GetFullName()) +
                                "\n\n" + result.error,
                            _("Tremolan Error"), wxOK | wxICON_ERROR);
        return false;
    }
    if (!result.drill.empty() && wxFileName::FileExists(result.drill))
    {
        if (options.beforeDrillOpens)
            options.beforeDrillOpens();
        if (document.Load(result.drill, false))
            prompts.ShowMessage(_("Congratulations! You have just imported a production!") + "\n" +
                                    _("The drill file is saved at:") + "\n\n" + result.drill,
                                _("Import Complete"), wxOK | wxICON_INFORMATION);
    }
    return true;
}
