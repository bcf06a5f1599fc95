/*
 * Exports a whole show as one zip: the show file, its drills, and the canvases, prop textures,
 * flags, drum sets, music and uniforms they use. ExportShow loads the productions one after
 * another and runs the steps on each; several steps also replace paths in the live document with
 * entry names, so the drill written after them points into the archive. The set of written names
 * is shared by all steps and keeps a common file from going in twice. ShareTempFolder holds files
 * that must be generated before they are zipped. ShareExportSnapshot can put the changed paths
 * back, while ExportShow reloads the current production instead.
 */
#include "platform/Archive.h"

#include "frame/ShareArchiveExport.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/zipstrm.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/ProductionSegment.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "foundation/WindowServices.h"
#include "foundation/ZipFiles.h"
#include "frame/DrillFrame.h"
#include "models/DrumSet.h"
#include "models/DrumSetSingleton.h"
#include "models/Flag.h"
#include "models/FlagSingleton.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "models/Uniform.h"
#include "models/props/Prop.h"
#include "models/props/PropMulti.h"
#include "platform/AtomicSave.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "platform/TemporaryFile.h"
#include "timeline/DrillMediaCtrl.h"
#include "view/Gui.h"

namespace sharearchiveexport_detail
{
// Entry names in a zip use the forward slash on every platform, unlike wxFILE_SEP_PATH.
const wxString kSeparator = "/";

wxString Entry(const wxString& folderWord, const wxString& fileName)
{
    return folderWord + kSeparator + fileName;
}

// The single props of a prop performer: the prop itself, or every part of a multi-prop.
std::vector<Prop*> SingleProps(Performer& performer)
{
    // The pointers are not owned and are good only while the performer keeps its prop. Without a
    // prop, or with one of another kind, the list is empty; null parts are left out.
    std::vector<Prop*> props;
    PropBase* base = performer.GetProp();
    if (!base)
        return props;
    if (auto* multi = dynamic_cast<PropMulti*>(base))
    {
        for (std::size_t i = 0; i < multi->GetNumParts(); ++i)
            if (Prop* part = multi->GetPart(i))
                props.push_back(part);
    }
    else if (auto* single = dynamic_cast<Prop*>(base))
        props.push_back(single);
    return props;
}

FieldGeometry& Field()
{
    // The live field of the current document, not a copy: what the steps set here is what the
    // drill is then written with.
    return GetDLS()->GetFieldGeometry();
}

ProductionInfo& Show()
{
    // The pointer is not tested, so the production info has to exist; ExportShow creates it before
    // its first use.
    return *GetDLS()->GetProductionInfo();
}
} // namespace sharearchiveexport_detail

// ---- ShareTempFolder ----

ShareTempFolder::ShareTempFolder()
{
    const wxString base = zeq::misc::GetUserDataDir(true) + "TEMPSS";
    wxString candidate = base;
    // The names tried are TEMPSS, TEMPSSS and so on, one S longer each time, for at most 1000
    // tries.
    for (int i = 0; i < 1000; ++i, candidate += "S")
    {
        // Tells a name already taken, where the next one is tried, from a real failure such as a
        // missing right to write, where trying on is useless. After a failure path stays empty,
        // and the steps that need the folder test for that.
        bool existed = false;
        std::string error;
        if (zeq::files::CreateFolderExclusively(candidate, &existed, &error))
        {
            path = candidate;
            return;
        }
        if (!existed)
        {
            ZLOG_ERROR("ShareTempFolder::ShareTempFolder", "%s", wxString::FromUTF8(error));
            return;
        }
    }
}

ShareTempFolder::~ShareTempFolder()
{
    // The removal takes the contents along, so path must name a folder this object made: the
    // constructor sets it only after an exclusive creation, and an empty path removes nothing.
    if (!path.empty() && wxFileName::DirExists(path) && !wxFileName::Rmdir(path, wxPATH_RMDIR_RECURSIVE))
        ZLOG_ERROR("ShareTempFolder::~ShareTempFolder", "Cannot remove the temporary folder '%s'.", path);
}

wxString ShareTempFolder::File(const wxString& name) const
{
    // Call only when GetPath() is not empty; otherwise the result would lie in the root folder.
    return path + wxFILE_SEP_PATH + name;
}

// ---- ShareExportSnapshot ----

ShareExportSnapshot::ShareExportSnapshot()
{
    using namespace sharearchiveexport_detail;
    texturePath = Field().GetTexturePath();
    fieldPath = Field().GetFieldPath();
    // The assignment copies the segments; the show's own path and current index are kept apart.
    show = Show();
    showPath = Show().GetPath();
    current = Show().GetCurrentSegment();
    PerformerListSingleton* performers = GetPLS();
    // The caller owns the group that CreatePropsGroup returns, hence the unique_ptr.
    std::unique_ptr<PerformerGroup> group(performers->CreatePropsGroup());
    for (int i = 0; group && i < group->GetSize(); ++i)
    {
        std::shared_ptr<Performer> performer = group->GetPerformerAt(i);
        if (!performer)
            continue;
        for (Prop* prop : SingleProps(*performer))
        {
            // The shared pointer to the performer is stored with the raw prop pointer, to keep the
            // performer alive until Restore writes to its prop.
            PropFaces faces{performer, prop, {}};
            for (int face = 0; face < Prop::kFaces; ++face)
                faces.paths[static_cast<std::size_t>(face)] = prop->GetFacePath(face);
            props.push_back(std::move(faces));
        }
    }
}

void ShareExportSnapshot::Restore()
{
    using namespace sharearchiveexport_detail;
    Field().SetTexturePath(texturePath);
    Field().SetFieldPath(fieldPath);
    Show().SetProductionPath(showPath);
    Show() = show;
    // After the assignment, so that the index refers to the restored list of segments.
    Show().SetCurrentSegment(current);
    for (PropFaces& faces : props)
        for (int face = 0; face < Prop::kFaces; ++face)
            faces.prop->SetFacePath(face, faces.paths[static_cast<std::size_t>(face)]);
}

// ---- The steps ----

ShareArchiveExport::ShareArchiveExport(wxZipOutputStream& zipStream, std::set<wxString>& writtenNames,
                                       const wxString& logPrefix)
    : zip(zipStream), written(writtenNames), prefix(logPrefix)
{
}

bool ShareArchiveExport::IsOk() const
{
    return zip.IsOk();
}

bool ShareArchiveExport::AddFile(const wxString& source, const wxString& entryName, const wxString& what)
{
    // Skipped without a line in leftOut: the file is already in the archive, for instance from an
    // earlier production. A false result therefore means either a repeated name or a failed copy,
    // and only the failed copy is reported to the user.
    if (written.count(entryName) != 0)
        return false;
    if (zeq::misc::CopyFileIntoZip(zip, source, entryName, written))
        return true;
    leftOut.push_back(what + ": " + source);
    ZLOG_WARNING("ShareArchiveExport::AddFile", "%s cannot be added: %s", what, source);
    return false;
}

void ShareArchiveExport::CanvasStep(const wxString& imagePath, bool rewriteCanvasPath)
{
    using namespace sharearchiveexport_detail;
    FieldGeometry& field = Field();
    if (!imagePath.empty() && wxFileName::FileExists(imagePath))
    {
        const wxString entry = Entry("Canvases", wxFileName(imagePath).GetFullName());
        if (!AddFile(imagePath, entry, _("Canvas image")))
            ZLOG_ERROR("ShareArchiveExport::CanvasStep", "%sAdding canvas image failed. image=%s", prefix, imagePath);
        // Has to come before SaveField below, so that the saved canvas names the archived image:
        // "/pics/grass.png" becomes "Canvases/grass.png". Without an image file the path is
        // emptied, so that no local path gets into the archive.
        field.SetTexturePath(entry);
    }
    else
        field.SetTexturePath(wxString());

    const wxString canvasPath = field.GetFieldPath();
    // "NONE" stands for a field without a canvas file. It is also what the field gets below when
    // the file is gone or there is no temporary folder to save a copy in.
    if (canvasPath != "NONE" && !canvasPath.empty() && wxFileName::FileExists(canvasPath) && !temp.GetPath().empty())
    {
        const wxString name = wxFileName(canvasPath).GetFullName();
        const wxString copy = temp.File(name);
        // The canvas as the field holds it now, with the archived image name.
        if (field.SaveField(copy))
            AddFile(copy, Entry("Canvases", name), _("Canvas"));
        else
            leftOut.push_back(_("Canvas") + ": " + canvasPath);
        // Set in both cases, so the field's path is certain whatever SaveField did to it: the
        // entry name, or the path it had before.
        field.SetFieldPath(rewriteCanvasPath ? Entry("Canvases", name) : canvasPath);
    }
    else
        field.SetFieldPath("NONE");
}

void ShareArchiveExport::PropStep(Performer& performer)
{
    using namespace sharearchiveexport_detail;
    for (Prop* prop : SingleProps(performer))
    {
        // propEntries maps a texture's source path to its entry name. It outlives this call, so a
        // texture added for an earlier prop is still found for a later one that shares it.
        prop->AddTexturesToZip(zip, written, propEntries);
        for (int face = 0; face < Prop::kFaces; ++face)
        {
            const auto found = propEntries.find(prop->GetFacePath(face));
            // A face whose path is not in the map, such as one without a texture, keeps its path.
            if (found != propEntries.end())
                prop->SetFacePath(face, found->second);
        }
    }
}

wxString ShareArchiveExport::ProfileEntryName(const wxString& profilePath, const wxString& folderWord)
{
    // A file inside the documents folder keeps its place below it, so "Flags/Red/a.flag" there has
    // the same entry name.
    wxString entry = zeq::misc::RemoveDocDir(profilePath);
    // Still absolute, leading upwards or empty means the file lies outside that folder. Such a
    // path is no use as an entry name, so the file goes straight under folderWord: "/other/a.flag"
    // becomes "Flags/a.flag".
    if (wxFileName(entry).IsAbsolute() || entry.StartsWith("..") || entry.empty())
        return sharearchiveexport_detail::Entry(folderWord, wxFileName(profilePath).GetFullName());
    // Changes "Flags\a.flag" to "Flags/a.flag" on Windows and nothing where the separator is a
    // slash already.
    entry.Replace(wxString(wxFILE_SEP_PATH), sharearchiveexport_detail::kSeparator);
    return entry;
}

void ShareArchiveExport::FlagStep(const Flag& flag)
{
    // No path is rewritten here, unlike for canvases and music; ExportShow looks the used flags up
    // by name.
    const wxString source = flag.GetFileName().GetFullPath();
    AddFile(source, ProfileEntryName(source, "Flags"), _("Flag"));
}

void ShareArchiveExport::DrumSetStep(const DrumSet& drumSet)
{
    const wxString source = drumSet.GetFileName().GetFullPath();
    AddFile(source, ProfileEntryName(source, "Drums"), _("Drum set"));
}

void ShareArchiveExport::MusicStep(const wxString& musicPath, bool rewrite)
{
    using namespace sharearchiveexport_detail;
    // The stored music path is left as it is when there is nothing to add.
    if (musicPath.empty() || !wxFileName::FileExists(musicPath))
        return;
    const wxString entry = Entry("Music", wxFileName(musicPath).GetFullName());
    // The result is not looked at on purpose: it is false when another production has brought the
    // same file, and this production's path must be rewritten all the same. A failed copy is
    // already in leftOut.
    AddFile(musicPath, entry, _("Music"));
    // The receiver's music loader finds the file by its name in the Music folder.
    if (rewrite)
        Show().SetCurrentMusicPath(entry);
}

void ShareArchiveExport::UniformStep(const Uniform& uniform, const wxString& model)
{
    using namespace sharearchiveexport_detail;
    if (temp.GetPath().empty())
        return;
    const wxString name = uniform.GetFileName().GetName() + ".uniform";
    // The temporary name lacks the model, so each export has to be in the zip before the same
    // uniform is exported for the other model. The entry name does have it, as in
    // "Uniforms/Sally/Band.uniform".
    const wxString target = temp.File(name);
    if (!uniform.ExportUniform(wxFileName(target), model))
    {
        leftOut.push_back(_("Uniform") + ": " + uniform.GetName());
        return;
    }
    AddFile(target, Entry("Uniforms", Entry(model, name)), _("Uniform"));
}

void ShareArchiveExport::ShowStep(const ProductionInfo& show, const wxString& showName)
{
    using namespace sharearchiveexport_detail;
    if (showName.empty() || temp.GetPath().empty())
        return;
    const wxString copy = temp.File(showName);
    std::string error;
    const bool saved = zeq::files::SaveFileAtomically(
        copy,
        [&show](std::ostream& out) {
            // The archive object is destroyed when the lambda ends, while the stream is still
            // open, so anything it writes at its end reaches the file.
            auto ar = zeq::archive::OpenForWriting(out);
            *ar << show;
        },
        &error);
    if (saved)
        AddFile(copy, Entry("Drills", showName), _("Show"));
    else
        leftOut.push_back(_("Show") + ": " + showName);
}

// ---- The commands' shared steps ----

bool ShareArchiveExport::PromptSaveBeforeExport(DrillFrame& frame)
{
    // The export reads the productions from their files and loads them over the open document, so
    // unsaved changes would be missing from the archive and then lost.
    if (!frame.GetDocument().HasUnsavedChanges())
        return true;
    PromptService& prompts = PromptService::Instance();
    const int answer = prompts.ShowMessage(_("Warning: This Production must be saved before exporting,") + "\n" +
                                               _("would you like to save it now?"),
                                           _("Save?"), wxYES_NO | wxCANCEL | wxICON_WARNING | wxCENTRE | wxSTAY_ON_TOP,
                                           &frame);
    // The export goes on only with the drill saved.
    if (answer == wxYES && frame.SaveDrill() && !frame.GetDocument().HasUnsavedChanges())
        return true;
    // Reached by No, by Cancel, by a failed save and by a save that leaves changes behind.
    prompts.ShowMessage(_("Exporting has been cancelled"), _("Exporting"), wxOK, &frame);
    return false;
}

wxString ShareArchiveExport::ChooseArchive(wxWindow* parent)
{
    PromptFileRequest request;
    request.parent = parent;
    request.title = _("Save Archive As");
    request.folder = GlobalSettings::Instance()->GetLastDrillDirectory();
    request.filter = _("Tremolan Files(*.Tremolan)|*.Tremolan|All Files (*.*)|*.*");
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    wxString chosen = PromptService::Instance().ChooseFile(request);
    // An empty name means that the user cancelled, and the last folder is not touched.
    if (chosen.empty())
        return chosen;
    GlobalSettings::Instance()->SetLastDrillDirectory(chosen);
    // The extension is added, not exchanged: "show" becomes "show.Tremolan" and "show.zip" becomes
    // "show.zip.Tremolan".
    if (wxFileName(chosen).GetExt() != "Tremolan")
        chosen += ".Tremolan";
    return chosen;
}

bool ShareArchiveExport::WriteArchive(const wxString& target, wxWindow* parent,
                                      const std::function<bool(wxZipOutputStream&, std::vector<wxString>&)>& fill)
{
    DocumentWorkScope work;
    std::vector<wxString> leftOut;
    std::string error;
    // False from fill stands for a broken zip stream and fails the whole archive. A single item
    // that cannot be included goes into leftOut instead, and the export goes on.
    const bool written = zeq::misc::WriteZipAtomically(
        target, [&](wxZipOutputStream& zip) { return fill(zip, leftOut); }, &error, true);
    const wxString name = wxFileName(target).GetFullName();
    PromptService& prompts = PromptService::Instance();
    if (!written)
    {
        ZLOG_ERROR("ShareArchiveExport::WriteArchive", "Writing %s failed: %s", target, wxString::FromUTF8(error));
        prompts.ShowMessage(wxString::Format(_("The archive %s could not be written:"), name) + "\n" +
                                wxString::FromUTF8(error),
                            _("Tremolan Error"), wxOK | wxICON_ERROR, parent);
        return false;
    }
    wxString message = _("Exporting to file ") + name + _(" has been completed successfully!");
    // Success is reported even with items missing, so this list is the user's only notice of them.
    if (!leftOut.empty())
    {
        message += "\n\n" + _("These items could not be included:");
        for (const wxString& line : leftOut)
            message += "\n" + line;
    }
    prompts.ShowMessage(message, _("Export Complete"), wxOK, parent);
    return true;
}

void ShareArchiveExport::ExportShow(DrillFrame& frame)
{
    using namespace sharearchiveexport_detail;
    const char* const where = "DrillFrame::OnExportShow";
    if (!PromptSaveBeforeExport(frame))
        return;
    const wxString target = ChooseArchive(&frame);
    if (target.empty())
        return;
    // The productions are opened one after another, and the current one again at the end.
    DocumentWorkScope work;
    DrillDocument& document = frame.GetDocument();
    // The steps below reach the show through the set list; it exists from here on.
    document.GetProductionInfo();
    // Read before the loop, which overwrites the show's path with an entry name for each
    // production.
    const wxString showName = zeq::misc::FileNameFromStoredPath(Show().GetPath());
    const ProductionSegment* current = Show().GetSegment(-1);
    // Copied as text, because the segment belongs to the show, which the loads below may replace.
    const wxString currentDrill = current ? current->GetDrillPath() : wxString();
    const wxString currentArchive = document.GetDrillPath();

    // The result is not needed: written or not, the document may hold another production by now,
    // so the reload after this call runs in both cases.
    WriteArchive(target, &frame, [&](wxZipOutputStream& zip, std::vector<wxString>& leftOut) {
        // Declared before the steps, which keep a reference to it, and handed to AddDrillToArchive
        // too, so that drills and other files share one set of names.
        std::set<wxString> writtenNames;
        // One set of steps for every production, so that a file they share goes in once.
        ShareArchiveExport steps(zip, writtenNames, "DrillFrame::OnExportShow: ");
        const int productions = Show().GetNumberOfSegments();
        // The count is fixed at the start, and the live one is tested as well, since a load may
        // leave the show with fewer segments.
        for (int i = 0; i < productions && i < Show().GetNumberOfSegments(); ++i)
        {
            const ProductionSegment* segment = Show().GetSegmentAt(i);
            const wxString path = segment ? segment->GetDrillPath() : wxString();
            ZLOG_STATUS(where, "DrillFrame::OnExportShow: i=%i, segmentPath=%s", i, path);
            if (path.empty() || !wxFileName::FileExists(path))
            {
                // A missing or unreadable drill costs only its own production. The message counts
                // from 1, so i = 0 is "Production 1".
                leftOut.push_back(wxString::Format(_("Production %i: the drill file is missing"), i + 1) + ": " + path);
                continue;
            }
            if (!document.Load(path, false))
            {
                leftOut.push_back(wxString::Format(_("Production %i: the drill could not be loaded"), i + 1) + ": " +
                                  path);
                continue;
            }
            // After Load and before AddDrillToArchive, so that the drill is written with the
            // show's place in the archive and not its local path.
            Show().SetProductionPath(Entry("Drills", showName));
            steps.CanvasStep(Field().GetTexturePath(), true);
            // Made anew in each round, as the performers are those of the drill just loaded.
            std::unique_ptr<PerformerGroup> props(GetPLS()->CreatePropsGroup());
            for (int p = 0; props && p < props->GetSize(); ++p)
                if (std::shared_ptr<Performer> performer = props->GetPerformerAt(p))
                    steps.PropStep(*performer);
            FlagSingleton* flags = FlagSingleton::GetInstance();
            // The returned flag is dropped: the call is there to get the flag loaded, which the
            // IsLoaded test below relies on. Flags loaded for earlier productions pass that test
            // again, and AddFile skips them by name.
            for (const wxString& name : GetPLS()->GetUsedFlagNames())
                flags->GetFlag(name);
            for (int k = 0; k < flags->GetCount(); ++k)
            {
                const Flag* flag = flags->GetFlagProfile(k);
                if (!flag)
                    ZLOG_WARNING(where, "DrillFrame::OnExportShow: flagProfile(%i) doesn't exist", k);
                else if (flag->IsLoaded())
                    steps.FlagStep(*flag);
            }
            DrumSetSingleton* drums = DrumSetSingleton::GetInstance();
            const int drumSets = drums->GetCount();
            for (const wxString& name : GetPLS()->GetUsedDrumSetNames())
                drums->GetDrumSet(name);
            for (int k = 0; k < drumSets; ++k)
            {
                const DrumSet* drumSet = drums->GetDrumSetProfile(k);
                if (!drumSet)
                    ZLOG_ERROR(where, "DrillFrame::OnExportShow: drumSetProfile(%i) doesn't exist", k);
                else if (drumSet->IsLoaded())
                    steps.DrumSetStep(*drumSet);
            }
            const ProductionSegment* loaded = Show().GetSegment(-1);
            // The media player's path comes first, then the one stored in the segment. Without
            // either the path is empty and MusicStep returns at once.
            const wxString music = DrillMediaCtrl::Instance()->GetPath().empty() && loaded
                                       ? loaded->GetMusicPath()
                                       : DrillMediaCtrl::Instance()->GetPath();
            steps.MusicStep(music, true);
            // Without a Gui there are no model groups, and both models are passed over; so is a
            // used uniform name that its group does not know.
            ModelControl* models = GetGui() ? GetGui()->GetModelControl() : nullptr;
            for (const wxString& model : {wxString("James"), wxString("Sally")})
            {
                ModelGroup* group = models ? models->GetModelGroup(model) : nullptr;
                if (!group)
                    continue;
                for (const wxString& name : GetPLS()->GetUsedUniformNames(model))
                    if (const Uniform* uniform = group->GetUniformByName(name))
                        steps.UniformStep(*uniform, model);
            }
            // Must follow the steps: the drill is written from the live document, whose canvas,
            // prop and music paths now hold entry names.
            if (!frame.AddDrillToArchive(zip, writtenNames))
                leftOut.push_back(wxString::Format(_("Production %i: the drill could not be written"), i + 1));
            // Nothing more can be written once the stream has failed, so the remaining productions
            // are given up and WriteArchive reports the error.
            if (!steps.IsOk())
                return false;
        }
        // After the loop, so that the show is written with the paths that the steps have set in
        // it.
        steps.ShowStep(Show(), showName);
        // The steps keep their own list; without this the files they could not add would be
        // missing from the final message.
        leftOut.insert(leftOut.end(), steps.GetLeftOut().begin(), steps.GetLeftOut().end());
        return steps.IsOk();
    });

    // The current production again, with its own loader.
    if (!currentArchive.empty() && wxFileName::FileExists(currentArchive))
        frame.LoadDrlxRapid(currentArchive);
    else if (!currentDrill.empty() && wxFileName::FileExists(currentDrill))
        document.Load(currentDrill, false);
}
