// The group itself and its uniforms: profiles, loading, the default uniform, deleting and lookups.
#include "models/ModelGroup.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <cal3d/cal3d.h>
#include <wx/dir.h>
#include <wx/xml/xml.h>

#include "foundation/KeyValueLineReader.h"
#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "models/CalCoreModelLoader.h"
#include "models/CalFileCheck.h"
#include "models/Uniform.h"
#include "platform/AtomicSave.h"
#include "platform/Log.h"

namespace
{
// The region code of a key as the C library's atol reads it: an optional sign and the leading
// decimal digits; 0 when it starts with no number.
int RegionCode(const std::string& key)
{
    // Leading blanks are not skipped, so a key such as " 12" gives 0, and so does a word such as
    // "Pants". "4000abc" gives 4000.
    std::size_t at = 0;
    const bool negative = !key.empty() && key[0] == '-';
    if (!key.empty() && (key[0] == '-' || key[0] == '+'))
        ++at;
    long code = 0;
    // The bound stops the loop before the number can overflow a 32-bit long. A code of 100000000
    // may still take one more digit, which gives at most 1000000009, and the next test ends the
    // loop. Digits after that are dropped, so an overlong key yields a cut-off prefix and not an
    // error.
    for (; at < key.size() && key[at] >= '0' && key[at] <= '9' && code <= 100000000; ++at)
        code = code * 10 + (key[at] - '0');
    return static_cast<int>(negative ? -code : code);
}

// The uniform's material folder: the .uni file's folder followed by the Directory value.
wxString MaterialFolder(const wxString& uniFolder, const wxString& directory)
{
    wxString folder = uniFolder;
    if (!folder.empty() && !folder.EndsWith(wxFILE_SEP_PATH))
        folder += wxFILE_SEP_PATH;
    // An empty Directory value leaves just the folder with its separator. LoadUniform relies on
    // this when it passes an empty string to normalise the folder it records.
    if (directory.empty())
        return folder;
    folder += directory;
    // The value comes from a file and may end in a forward slash on any platform, so both endings
    // count as a separator and none is doubled.
    if (!folder.EndsWith("/") && !folder.EndsWith(wxFILE_SEP_PATH))
        folder += wxFILE_SEP_PATH;
    return folder;
}

// A Directory value that names anything but one folder beside the .uni file refuses the whole
// uniform.
bool DirectoryRefused(const char* where, const wxFileName& file, const wxString& value)
{
    // An empty result from SubFolderName is the sign of refusal. The value is only tested here;
    // the callers go on to use it as it was written.
    if (!Uniform::SubFolderName(value).empty())
        return false;
    ZLOG_ERROR(where, "the uniform '%s' is refused: its Directory '%s' is not one folder beside it",
               file.GetFullPath(), value);
    return true;
}

// Only the first Directory line counts: a later one would move the uniform's files.
void IgnoredDirectory(const char* where, const wxFileName& file, int line)
{
    ZLOG_WARNING(where, "%s (%i): a second Directory line is ignored.", file.GetFullName(), line);
}

// The profile keys both readers store: Name, Creator, Logo and Preview; false for any other key.
bool StoreProfileKey(Uniform& uniform, const std::string& key, const wxString& value)
{
    // A true result tells the reader that the line is used up. On false the reader goes on to
    // treat the key as one of its own or as a region code, so a new profile key belongs in this
    // chain, or its value would be looked up as a material file.
    if (key == "Name")
        uniform.SetName(value);
    else if (key == "Creator")
        uniform.SetCreator(value);
    else if (key == "Logo")
        uniform.SetLogo(value);
    else if (key == "Preview")
        uniform.SetPreview(value);
    else
        return false;
    return true;
}

// Both ends belong to the range, so 1800 and 2099 are equipment and 2100 is not. DeleteUniform
// uses this to leave equipment materials of the upper body alone.
bool IsEquipmentThread(int thread)
{
    return thread >= ModelGroup::kFirstEquipmentThread && thread <= ModelGroup::kLastEquipmentThread;
}
} // namespace

// Only profiles are read here, which needs no core model. The core models are still null at this
// point and have to be set before LoadUniform can put materials into them.
ModelGroup::ModelGroup(const wxString& name)
    : _name(name), _isJames(name == "James"), _isSally(name == "Sally")
{
    ZLOG_STATUS("ModelGroup::ModelGroup", "ModelGroup::ModelGroup()");
    LoadUniformProfiles();
}

ModelGroup::~ModelGroup()
{
    ZLOG_STATUS("ModelGroup::~ModelGroup", "ModelGroup::~ModelGroup()");
    // The instances go first, while the uniforms, parts and core models of the group still exist.
    _instances.clear();
    ClearUniformProfiles();
    for (Uniform* uniform : _loadedUniforms)
        delete uniform;
    _loadedUniforms.clear();
    _parts.clear();
    _currentInstance = 0;
    // The loop runs over the addresses of the two members, so that setting *core to null clears
    // the member itself and not a copy.
    for (CalCoreModel** core : {&_lowerCoreModel, &_upperCoreModel})
    {
        if (*core == nullptr)
            continue;
        CalCoreModelLoader::FreeAnimationTracks(*core);
        // Counting down from the last id keeps the ids still to be visited valid, even if
        // unloading shortens the list.
        for (int id = (*core)->getCoreAnimationCount() - 1; id >= 0; --id)
            (*core)->unloadCoreAnimation(id);
        CalCoreModelLoader::DeleteCoreModel(*core);
        *core = nullptr;
    }
}

void ModelGroup::SetUpperCoreModel(CalCoreModel* core)
{
    // Setting the core model that is already held must not delete it. Any other pointer, null
    // included, replaces the old one. Materials that uniforms loaded earlier live in the old core
    // model and are not carried over.
    if (_upperCoreModel != core)
        CalCoreModelLoader::DeleteCoreModel(_upperCoreModel);
    _upperCoreModel = core;
}

void ModelGroup::SetLowerCoreModel(CalCoreModel* core)
{
    if (_lowerCoreModel != core)
        CalCoreModelLoader::DeleteCoreModel(_lowerCoreModel);
    _lowerCoreModel = core;
}

wxString ModelGroup::GetUniformsDirectory(bool withSeparator) const
{
    wxString folder = zeq::misc::GetUniformsDir(true) + _name;
    if (withSeparator)
        folder += wxFILE_SEP_PATH;
    return folder;
}

void ModelGroup::ClearUniformProfiles()
{
    // The group owns the profiles through plain pointers, so a profile obtained from
    // GetUniformProfile or GetEquipmentList is dangling once the list is cleared or reloaded.
    for (Uniform* profile : _uniformProfiles)
        delete profile;
    _uniformProfiles.clear();
}

void ModelGroup::LoadUniformProfiles()
{
    ClearUniformProfiles();
    const wxString folder = GetUniformsDirectory(true);
    wxDir dir(folder);
    // A missing or unreadable folder is no error: the group simply ends up with no profiles.
    if (!wxDir::Exists(folder) || !dir.IsOpened())
        return;
    wxString entry;
    for (bool more = dir.GetFirst(&entry, "*.uni", wxDIR_FILES); more; more = dir.GetNext(&entry))
    {
        const wxFileName file(folder, entry);
        // The pattern can match more than this exact extension, for instance "A.UNI" where file
        // names ignore case. The comparison is case-sensitive, so such a file is passed over.
        if (file.GetExt() != "uni")
            continue;
        Uniform* profile = LoadUniformProfile(file);
        // Null covers more than a file that cannot be opened: a read error, a line without "=" and
        // a refused Directory value end up here too. The other files are still listed.
        if (profile == nullptr)
        {
            ZLOG_WARNING("ModelGroup::LoadUniformProfiles",
                         "ModelGroup::LoadUniformProfiles uniform %s doesn't exist", file.GetFullName());
            continue;
        }
        // Only the profiles listed so far are compared, so the file the directory scan meets first
        // keeps its name and later ones are renamed.
        auto listed = [&](const wxString& name)
        {
            return std::any_of(_uniformProfiles.begin(), _uniformProfiles.end(),
                               [&](const Uniform* other) { return other->GetName() == name; });
        };
        if (listed(profile->GetName()))
        {
            const wxString oldName = profile->GetName();
            wxString newName;
            // Takes the first free number: with "Band" and "Band(1)" already listed, another
            // "Band" becomes "Band(2)". Unique names matter because the lookups by name return the
            // first match.
            for (int n = 1;; ++n)
            {
                newName = wxString::Format("%s(%d)", oldName, n);
                if (!listed(newName))
                    break;
            }
            profile->SetName(newName);
            // LoadUniform reads the name from the file again, so the file has to carry the new
            // name for the loaded uniform to match its profile. If writing fails, the profile is
            // still listed under the new name.
            if (!RenameUniformInFile(file.GetFullPath(), oldName, newName))
                ZLOG_WARNING("ModelGroup::LoadUniformProfiles",
                             "ModelGroup::LoadUniformProfiles: Uniform Name Change in File did not work!");
        }
        _uniformProfiles.push_back(profile);
    }
}

bool ModelGroup::RenameUniformInFile(const wxString& path, const wxString& oldName, const wxString& newName)
{
    // Binary mode keeps the line ends as they are, so that the lines left alone are written back
    // byte for byte.
    std::ifstream in(path.utf8_string(), std::ios::binary);
    if (!in)
        return false;
    std::ostringstream whole;
    whole << in.rdbuf();
    if (in.bad())
        return false;
    const std::string text = whole.str();
    const std::string oldValue = oldName.utf8_string();
    std::string out;
    bool changed = false;
    std::size_t start = 0;
    while (start < text.size())
    {
        std::size_t end = text.find('\n', start);
        // The line keeps its newline; a last line without one runs to the end of the text.
        end = end == std::string::npos ? text.size() : end + 1;
        std::string line = text.substr(start, end - start);
        start = end;
        // The line without its line end: blanks, "Name", blanks, "=", blanks, the value.
        std::size_t bodyEnd = line.size();
        while (bodyEnd > 0 && (line[bodyEnd - 1] == '\n' || line[bodyEnd - 1] == '\r'))
            --bodyEnd;
        std::size_t at = line.find_first_not_of(" \t");
        if (at != std::string::npos && line.compare(at, 4, "Name") == 0)
        {
            // Only blanks may stand between "Name" and "=". A key that merely begins with it, such
            // as "NameTag = x", fails here because the next character is "T".
            std::size_t eq = line.find_first_not_of(" \t", at + 4);
            if (eq != std::string::npos && eq < bodyEnd && line[eq] == '=')
            {
                // With nothing after "=", the search finds the line end or nothing at all; the
                // minimum turns both into an empty value. Blanks after the value count as part of
                // it in the comparison.
                const std::size_t value = std::min(line.find_first_not_of(" \t", eq + 1), bodyEnd);
                if (line.compare(value, bodyEnd - value, oldValue) == 0 && bodyEnd - value == oldValue.size())
                {
                    // The indentation and line end survive while the spacing around "=" is made
                    // uniform: "Name=Band\r\n" becomes "Name = Band(1)\r\n".
                    line = line.substr(0, at) + "Name = " + newName.utf8_string() + line.substr(bodyEnd);
                    changed = true;
                }
            }
        }
        out += line;
    }
    // Without a match the file is not touched, and the caller gets the same false as for a failed
    // read or write.
    if (!changed)
        return false;
    return zeq::files::SaveFileAtomically(path, [&](std::ostream& stream) { stream << out; });
}

Uniform* ModelGroup::LoadUniformProfile(const wxFileName& file)
{
    KeyValueLineReader reader(file.GetFullPath());
    if (!reader.IsOpen())
        return nullptr;
    // Held by a unique_ptr until the end of the file, so each early return of null also deletes
    // the half-filled profile.
    auto uniform = std::make_unique<Uniform>();
    uniform->SetFileName(file.GetFullName());
    uniform->SetFolder(file.GetPath());
    wxString materialFolder;
    bool haveDirectory = false;
    for (;;)
    {
        const KeyValueLineReader::Result result = reader.Next();
        // A file without any Directory line still gives a profile here, with only its file name
        // and folder set. LoadUniform returns null for the same file.
        if (result == KeyValueLineReader::Result::EndOfFile)
            return uniform.release();
        if (result != KeyValueLineReader::Result::Entry)
            return nullptr;
        const std::string& key = reader.GetKey();
        const wxString value = reader.GetValueText();
        if (key == "Directory")
        {
            if (haveDirectory)
            {
                IgnoredDirectory("ModelGroup::LoadUniformProfile", file, reader.GetLineNumber());
                continue;
            }
            if (DirectoryRefused("ModelGroup::LoadUniformProfile", file, value))
                return nullptr;
            haveDirectory = true;
            uniform->SetDirectory(value);
            materialFolder = MaterialFolder(file.GetPath(), value);
        }
        // Lines before the Directory line are passed over, as the loader does.
        else if (!haveDirectory || StoreProfileKey(*uniform, key, value))
            continue;
        else
        {
            // Any key left over is taken as a region code with a material file as its value. A
            // value that is no plain file name, or whose file does not exist, is skipped without a
            // message and the profile is kept.
            const wxString path = materialFolder + value;
            if (!zeq::misc::IsPlainFileName(value) || !wxFileName::FileExists(path))
                continue;
            UniformMaterial& material = uniform->GetMaterial(RegionCode(key));
            material.SetTexture(value, 0, true);
            wxXmlDocument document;
            bool loaded = false;
            {
                // Silences wxWidgets' own messages while the file is probed and parsed; the inner
                // block ends that before the result is handled.
                wxLogNull quiet;
                // The size is tested first, so an oversized file is not parsed at all. When the
                // size cannot be read, GetSize returns a huge marker value, which fails the test
                // as well.
                loaded = wxFileName::GetSize(path).GetValue() <= CalFileCheck::kMaxFileSize &&
                         document.Load(path, "UTF-8");
            }
            // The region's material stays in the profile even when its document does not load;
            // only the details from the XML are missing then.
            if (loaded)
                uniform->ParseXmlDocumentMaterial(document, material);
            else
                ZLOG_ERROR("ModelGroup::LoadUniformProfile",
                           "ModelGroup::LoadUniformProfile - Error Loading material document: %s", path);
        }
    }
}

Uniform* ModelGroup::LoadUniform(const wxFileName& given)
{
    wxFileName file = given;
    if (!file.FileExists())
    {
        const wxFileName second(GetUniformsDirectory(true) + _name + wxFILE_SEP_PATH, given.GetFullName());
        if (!second.FileExists())
            return nullptr;
        file = second;
    }
    KeyValueLineReader reader(file.GetFullPath());
    if (!reader.IsOpen())
    {
        ZLOG_ERROR("ModelGroup::LoadUniform",
                   "ModelGroup::LoadUniform: Failed to open Uniform configuration file '%s'",
                   file.GetFullPath());
        return nullptr;
    }
    // The folder recorded is that of the file first given.
    const wxString uniFolder = MaterialFolder(given.GetPath(), wxString());
    // Stays null until the Directory line is read, and so doubles as the flag for having seen it.
    // A file that ends without one makes the method return null.
    std::unique_ptr<Uniform> uniform;
    wxString materialFolder;
    for (;;)
    {
        const KeyValueLineReader::Result result = reader.Next();
        if (result == KeyValueLineReader::Result::EndOfFile)
            break;
        if (result == KeyValueLineReader::Result::ReadError)
        {
            ZLOG_ERROR(
                "ModelGroup::LoadUniform",
                "ModelGroup::LoadUniform: Error while reading from the uniform configuration file '%s'",
                file.GetFullName());
            ZLOG_ERROR("ModelGroup::LoadUniform", "ModelGroup::LoadUniform: rdstate: badbit");
            return nullptr;
        }
        if (result == KeyValueLineReader::Result::MissingEquals)
        {
            ZLOG_ERROR("ModelGroup::LoadUniform", "ModelGroup::LoadUniform %s (%i): Invalid syntax.",
                       file.GetFullName(), reader.GetLineNumber());
            return nullptr;
        }
        const std::string& key = reader.GetKey();
        const wxString value = reader.GetValueText();
        if (key == "Directory")
        {
            if (uniform)
            {
                IgnoredDirectory("ModelGroup::LoadUniform", file, reader.GetLineNumber());
                continue;
            }
            if (DirectoryRefused("ModelGroup::LoadUniform", file, value))
                return nullptr;
            uniform = std::make_unique<Uniform>();
            // Ids start at 1 and are not reused after a uniform is deleted. The id is also the
            // Cal3D material set, so two uniforms sharing one would overwrite each other's region
            // materials.
            uniform->SetId(++_uniformIdCounter);
            uniform->SetFolder(uniFolder);
            uniform->SetFileName(given.GetFullName());
            uniform->SetDirectory(value);
            materialFolder = MaterialFolder(uniFolder, value);
            continue;
        }
        // Lines before the first Directory line have no uniform to apply to.
        if (!uniform)
            continue;
        // Only the exact text "false" switches editing off; "False", "0" or an empty value all
        // leave it on.
        if (key == "Editable")
            uniform->SetEditable(value != "false");
        else if (StoreProfileKey(*uniform, key, value))
            continue;
        else if (key == "Accessory")
            uniform->AddAccessory(value);
        else
        {
            if (!zeq::misc::IsPlainFileName(value) || !wxFileName::FileExists(materialFolder + value))
                continue;
            const int region = RegionCode(key);
            // The region doubles as the Cal3D material thread, and its number picks the half: 3999
            // goes into the upper core model and 4000 into the lower one. A key that is no number
            // counts as region 0 and goes to the upper one.
            CalCoreModel* core = region < kFirstLowerRegion ? _upperCoreModel : _lowerCoreModel;
            // Regions of a half that is not set are skipped silently and are not added later, so
            // both core models should be in place before a uniform is loaded.
            if (core == nullptr)
                continue;
            UniformMaterial& material = uniform->GetMaterial(region);
            const int loaded = LoadMaterial(core, materialFolder, value, &material);
            // A refused file leaves the region on material 0 without owning it.
            core->setCoreMaterialId(region, uniform->GetId(), loaded < 0 ? 0 : loaded);
            // The result is recorded as it came, -1 for a refused file, although the core model
            // was given material 0. That difference lets DeleteUniform tell an owned material from
            // the fall-back.
            uniform->SetRegionMaterial(region, value, loaded, true);
        }
    }
    return uniform.release();
}

int ModelGroup::LoadMaterial(CalCoreModel* model, const wxString& folder, const wxString& file,
                             UniformMaterial* material)
{
    if (model == nullptr)
        return -1;
    const int id = CalCoreModelLoader::LoadMaterial(*model, folder + file);
    // Each kind of failure returns -1. Cal3D's last error text is logged only for failures other
    // than kRefused.
    if (id < 0)
    {
        if (id != CalCoreModelLoader::kRefused)
            ZLOG_ERROR(
                "ModelGroup::LoadMaterial", "Cal3D refused the material '%s': %s", folder + file,
                wxString::FromUTF8(CalError::getLastErrorText() + " " + CalError::getLastErrorDescription()));
        return -1;
    }
    CalCoreMaterial* core = model->getCoreMaterial(id);
    // The material's file name field receives the folder and not the file itself.
    core->setFilename(folder.utf8_string());
    for (int map = 0; map < core->getMapCount(); ++map)
    {
        const wxString mapFile = folder + wxString::FromUTF8(core->getMapFilename(map));
        // Map 0 is loaded as an ordinary texture and each further map as an alpha texture. The map
        // names stored in the material are relative to its own folder.
        CalCoreModelLoader::SetMapTexture(*core, map,
                                          map == 0 ? CalCoreModelLoader::LoadTexture(mapFile)
                                                   : CalCoreModelLoader::LoadTextureAlpha(mapFile));
        // The material record is optional; with null the textures are loaded but no file names are
        // noted. With more than two maps the last one is kept as the shape file.
        if (material != nullptr)
        {
            if (map == 0)
                material->SetTextureFile(wxFileName(mapFile));
            else
                material->SetShapeFile(wxFileName(mapFile));
        }
    }
    return id;
}

void ModelGroup::LoadDefaultUniform()
{
    const wxFileName file(GetUniformsDirectory(false), "Tremolan.uni");
    // Both core models have to be set before this call. A failure is only logged, and the group
    // then goes on without a default uniform.
    Uniform* uniform = LoadUniform(file);
    if (uniform == nullptr)
    {
        ZLOG_ERROR("ModelGroup::LoadDefaultUniform", "ModelGroup::LoadDefaultUniform, Bad Uniform! '%s'",
                   file.GetFullName());
        return;
    }
    AddUniform(uniform);
}

void ModelGroup::AddUniform(Uniform* uniform)
{
    // The group takes ownership only when it adds the uniform. One whose id is already loaded is
    // ignored and still belongs to the caller.
    if (uniform == nullptr || GetUniformIndexById(uniform->GetId()) >= 0)
        return;
    _loadedUniforms.push_back(uniform);
}

bool ModelGroup::DeleteUniform(int id)
{
    const int index = GetUniformIndexById(id);
    if (index < 0)
    {
        ZLOG_ERROR("ModelGroup::DeleteUniform",
                   "ModelGroup::DeleteUniform: Uniform with id %d doesn't exist.", id);
        return false;
    }
    Uniform* uniform = _loadedUniforms[static_cast<std::size_t>(index)];
    for (CalCoreModel* core : {_upperCoreModel, _lowerCoreModel})
    {
        if (core == nullptr)
            continue;
        const bool upper = core == _upperCoreModel;
        // Material ids count separately in each core model, so the list starts afresh for each: id
        // 3 in the upper body is not id 3 in the lower body.
        std::vector<int> unloaded;
        for (int mesh = 0; mesh < core->getCoreMeshCount(); ++mesh)
        {
            CalCoreMesh* coreMesh = core->getCoreMesh(mesh);
            for (int submesh = 0; coreMesh && submesh < coreMesh->getCoreSubmeshCount(); ++submesh)
            {
                const int thread = coreMesh->getCoreSubmesh(submesh)->getCoreMaterialThreadId();
                // These threads carry equipment materials, which must outlive the uniform.
                if (upper && IsEquipmentThread(thread))
                    continue;
                // The materials are found through the threads of the submeshes, using the
                // uniform's id as the material set. Several submeshes may share a thread and so
                // name the same material again, hence the list of those already unloaded.
                const int material = core->getCoreMaterialId(thread, id);
                // Only a material the uniform loaded itself (not the fall-back of a refused file),
                // once, and none that another loaded uniform's set still uses.
                if (material < 0 || uniform->GetMaterialId(thread) != material ||
                    std::find(unloaded.begin(), unloaded.end(), material) != unloaded.end())
                    continue;
                // The uniform being deleted is still in the list and must be left out, or each of
                // its materials would seem to be in use.
                const bool shared =
                    std::any_of(_loadedUniforms.begin(), _loadedUniforms.end(),
                                [&](const Uniform* other) {
                                    return other != uniform &&
                                           core->getCoreMaterialId(thread, other->GetId()) == material;
                                });
                if (shared)
                    continue;
                // The data attached to the maps has to be freed while the material still exists;
                // after unloading there would be no way to reach it.
                CalCoreModelLoader::FreeMapUserData(core->getCoreMaterial(material));
                core->unloadCoreMaterial(material);
                unloaded.push_back(material);
            }
        }
    }
    // The uniform has to live until here because the loop above asks it for its material ids.
    // Pointers to it held elsewhere are dangling from now on.
    delete uniform;
    _loadedUniforms.erase(_loadedUniforms.begin() + index);
    return true;
}

bool ModelGroup::ExportUniform(const wxFileName& target, int id)
{
    // Only loaded uniforms are searched. One known just as a profile has to be loaded first, for
    // example through GetUniformByName.
    Uniform* uniform = GetUniformById(id);
    if (uniform == nullptr)
    {
        ZLOG_ERROR("ModelGroup::ExportUniform", "ModelGroup::ExportUniform uniform with id %i doesn't exist",
                   id);
        return false;
    }
    return uniform->ExportUniform(target, _name);
}

Uniform* ModelGroup::GetUniformByName(const wxString& name)
{
    // Loaded uniforms come first, so a second request for the same name does not load the
    // materials again.
    for (Uniform* uniform : _loadedUniforms)
        if (uniform->GetName() == name)
            return uniform;
    for (Uniform* profile : _uniformProfiles)
    {
        if (profile->GetName() != name)
            continue;
        // Loading on demand reads the file and puts its materials into the core models, so this
        // lookup can be slow and changes the group. A failed load moves on to the next profile of
        // that name, if there is one. The group keeps ownership of the result.
        if (Uniform* loaded = LoadUniform(profile->GetFileName()))
        {
            AddUniform(loaded);
            return loaded;
        }
    }
    return nullptr;
}

Uniform* ModelGroup::GetUniformByFileName(const wxString& fileName)
{
    // Goes from file name to profile and from there by name, so it may load the uniform too. A
    // loaded uniform that has no profile is not found this way.
    for (Uniform* profile : _uniformProfiles)
        if (profile->fileName == fileName)
            return GetUniformByName(profile->GetName());
    return nullptr;
}

Uniform* ModelGroup::GetUniformById(int id)
{
    // The index changes when a uniform is deleted while the id does not, so callers should keep
    // the id.
    const int index = GetUniformIndexById(id);
    return index < 0 ? nullptr : _loadedUniforms[static_cast<std::size_t>(index)];
}

int ModelGroup::GetUniformIdByName(const wxString& name) const
{
    // Unlike GetUniformByName this loads nothing: a uniform that exists only as a profile gives
    // -1.
    for (const Uniform* uniform : _loadedUniforms)
        if (uniform->GetName() == name)
            return uniform->GetId();
    return -1;
}

int ModelGroup::GetUniformIndexById(int id) const
{
    // The index is good only until the next DeleteUniform, which moves the later entries down by
    // one.
    for (std::size_t i = 0; i < _loadedUniforms.size(); ++i)
        if (_loadedUniforms[i]->GetId() == id)
            return static_cast<int>(i);
    return -1;
}

Uniform* ModelGroup::GetUniformProfile(const wxString& name)
{
    // The result is only the description read from the file: it has no id from the group's counter
    // and no materials in the core models.
    for (Uniform* profile : _uniformProfiles)
        if (profile->GetName() == name)
            return profile;
    return nullptr;
}

bool ModelGroup::IsUniformLoaded(const wxString& name) const
{
    // Ids given by LoadUniform start at 1, and -1 stands for not found, so the sign is enough to
    // decide.
    return GetUniformIdByName(name) >= 0;
}
