/*
 * Keeps a uniform's profile and its material records by region, resolves the image files a
 * material document names, and packs the uniform into a zip archive. Some region lookups insert an
 * empty record, others only search. Names read from files are checked as plain file names before
 * they become paths, and the export also checks where those paths lead.
 */
#include "models/Uniform.h"

#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "foundation/ZipFiles.h"
#include "models/CalFileCheck.h"
#include "platform/Log.h"

namespace
{
// Joins without doubling a separator: "a" and "a/" with "b" both give "a/b". An empty folder
// yields the bare name, so no leading slash makes it absolute.
wxString JoinedFolder(const wxString& folder, const wxString& name)
{
    if (name.empty())
        return folder;
    if (folder.empty() || wxFileName::IsPathSeparator(folder.Last()))
        return folder + name;
    return folder + "/" + name;
}

// DirName takes the whole string as a folder, so its last part is not mistaken for a file. The
// closing separator lets callers append a name directly.
wxString WithSeparator(const wxString& folder)
{
    return wxFileName::DirName(folder).GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR);
}
} // namespace

wxString Uniform::SubFolderName(const wxString& directory)
{
    wxString name = directory;
    // Only one trailing separator is dropped, so "Red/" is tested as "Red".
    if (name.EndsWith("/") || name.EndsWith("\\"))
        name.RemoveLast();
    return zeq::misc::IsPlainFileName(name) ? name : wxString();
}

void Uniform::CopyProfile(const Uniform& other)
{
    // The target keeps its own id, editable flag, accessories and materials.
    name = other.name;
    creator = other.creator;
    directory = other.directory;
    folder = other.folder;
    fileName = other.fileName;
    logo = other.logo;
    preview = other.preview;
}

wxFileName Uniform::GetFileName() const
{
    return wxFileName(folder, fileName);
}

UniformMaterial& Uniform::GetMaterial(int region)
{
    // A record inserted merely by asking is kept in the map, and ExportUniform visits it too. The
    // reference survives later insertions, as std::map does not move its elements.
    return materials[region];
}

int Uniform::GetMaterialId(int region) const
{
    const auto found = materials.find(region);
    // An absent record and one whose id is -1 look the same here, which is what HasMaterial relies
    // on.
    return found == materials.end() ? -1 : found->second.materialId;
}

bool Uniform::HasMaterial(int region) const
{
    return GetMaterialId(region) != -1;
}

bool Uniform::IsDefaultMaterial(int region)
{
    const UniformMaterial& record = materials[region];
    return record.defaultMaterialId == record.materialId;
}

int Uniform::FindRegionByMaterialName(const wxString& materialName) const
{
    for (const auto& [region, record] : materials)
        if (record.materialName == materialName)
            return region;
    return -1;
}

void Uniform::SetRegionMaterial(int region, const wxString& materialName, int coreMaterialId,
                                bool alsoDefault)
{
    materials[region].SetTexture(materialName, coreMaterialId, alsoDefault);
}

void Uniform::SetRegionMaterialRecord(int region, const UniformMaterial& record)
{
    materials[region] = record;
}

bool Uniform::ParseXmlDocumentMaterial(const wxXmlDocument& document, UniformMaterial& material) const
{
    const wxXmlNode* root = document.GetRoot();
    if (root == nullptr || root->GetName() != "MATERIAL")
        return false;
    // Without a NUMMAPS attribute the count stays 0: no file is set, yet the result is true.
    long count = 0;
    wxString text;
    if (root->GetAttribute("NUMMAPS", &text) && !text.ToLong(&count))
    {
        ZLOG_ERROR("Uniform::ParseXmlDocumentMaterial",
                   "Uniform::ParseXmlDocumentMaterial - NUMMAPS attribute is not a valid number");
        count = 0;
    }
    // The MAP elements in document order: the first is the texture, the second the shape. A file
    // whose NUMMAPS counts more maps than it holds sets what it has.
    std::vector<const wxXmlNode*> maps;
    // Other elements and text between the maps are passed over, and the search stops at the second
    // MAP.
    for (const wxXmlNode* node = root->GetChildren(); node != nullptr && maps.size() < 2;
         node = node->GetNext())
        if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == "MAP")
            maps.push_back(node);
    auto place = [&](const wxXmlNode* node, wxFileName& file)
    {
        // A refused name leaves the material's previous file as it was.
        const wxString name = node->GetNodeContent();
        if (!zeq::misc::IsPlainFileName(name))
        {
            ZLOG_ERROR("Uniform::ParseXmlDocumentMaterial",
                       "the map '%s' is not a file of the uniform's folder", name);
            return;
        }
        file = wxFileName(JoinedFolder(JoinedFolder(folder, directory), name));
    };
    // Both the declared count and the elements found must allow a map: NUMMAPS 1 with two MAPs, or
    // NUMMAPS 2 with one, sets the texture only.
    if (count >= 1 && !maps.empty())
        place(maps[0], material.textureFile);
    if (count >= 2 && maps.size() >= 2)
        place(maps[1], material.shapeFile);
    return true;
}

bool Uniform::AddUniqueFileToArchive(wxZipOutputStream& zip, const wxString& path, const wxString& entryName,
                                     std::set<wxString>& entryNames, const wxString& label)
{
    // The caller passes the same name set for a whole archive, which is how repeated entries are
    // recognised.
    const bool added = zeq::misc::CopyFileIntoZip(zip, path, entryName, entryNames);
    ZLOG_DEBUG("Uniform::AddUniqueFileToArchive", "Uniform::AddUniqueFileToArchive: Adding %s to Zip %s",
               label, added ? "successful" : "NOT successful");
    return added;
}

bool Uniform::ExportUniform(const wxFileName& target, const wxString& modelName) const
{
    wxFileName archive = target;
    if (!archive.IsAbsolute())
        archive.MakeAbsolute(zeq::misc::GetUniformsDir(false));
    // Both names become part of entry names, so they are checked before any path is built.
    if (!zeq::misc::IsPlainFileName(modelName) || !zeq::misc::IsPlainFileName(fileName))
    {
        ZLOG_ERROR("Uniform::ExportUniform", "the model '%s' or the file '%s' is no plain name", modelName,
                   fileName);
        return false;
    }
    // A relative folder is taken from the user's documents folder. The result is the base that the
    // sub-folder must stay under.
    const wxString uniFolder = WithSeparator(zeq::misc::NormalisedPath(
        IsRelativePath(folder) ? zeq::misc::GetZeqDocumentsDir(true) + folder : folder));
    const wxString prefix = "Uniforms/" + modelName + "/";
    // The sub-folder must be one folder of the .uni file's folder, also with its links followed.
    const wxString subName = SubFolderName(directory);
    // An empty name must not be joined: it would give the uniform's own folder, and the files
    // there would be packed as the sub-folder's.
    const wxString subFolder = subName.empty() ? wxString() : WithSeparator(uniFolder + subName);
    const bool packSubFolder = !subFolder.empty() && zeq::misc::StaysUnder(subFolder, uniFolder);
    if (!packSubFolder)
        ZLOG_ERROR("Uniform::ExportUniform",
                   "the Directory '%s' is not a folder of the uniform's folder; its files are left out",
                   directory);

    // The full path of a file of the sub-folder named by a value; empty (logged) when the value
    // names anything else.
    auto fileOfSubFolder = [&](const wxString& value, const char* what) -> wxString
    {
        const wxString path = subFolder + value;
        // The plain-name test rejects values with folders in them; StaysUnder then tests where the
        // path really leads.
        if (zeq::misc::IsPlainFileName(value) && zeq::misc::StaysUnder(path, subFolder))
            return path;
        ZLOG_ERROR("Uniform::ExportUniform",
                   "the %s '%s' is not a file of the uniform's folder; it is left out", what, value);
        return wxString();
    };
    // Run by WriteZipAtomically to write the entries; returning false gives up the archive.
    auto fill = [&](wxZipOutputStream& zip)
    {
        std::set<wxString> names;
        const wxString uniPath = uniFolder + fileName;
        // The only file the export cannot do without; the results of the later additions are
        // ignored.
        if (!AddUniqueFileToArchive(zip, uniPath, prefix + fileName, names, ".uni"))
        {
            ZLOG_ERROR("Uniform::ExportUniform", "Uniform::ExportUniform: uniform file '%s' cannot be packed",
                       uniPath);
            return false;
        }
        // An archive with the .uni file alone still counts as a success.
        if (!packSubFolder)
            return true;
        // For model "James" and Directory "Red/" the entries start with "Uniforms/James/Red/".
        const wxString subPrefix = prefix + subName + "/";
        for (const bool isLogo : {true, false})
        {
            const wxString& value = isLogo ? logo : preview;
            const char* label = isLogo ? "Logo" : "Preview";
            // An empty value gives the folder itself, which FileExists rejects, so it is logged as
            // missing.
            const wxString path = value.empty() ? subFolder : fileOfSubFolder(value, label);
            if (path.empty())
                continue;
            if (wxFileName::FileExists(path))
                AddUniqueFileToArchive(zip, path, subPrefix + value, names, label);
            else if (isLogo)
                ZLOG_ERROR("Uniform::ExportUniform",
                           "Uniform::ExportUniform: logo banner file '%s' doesn't exist", path);
            else
                ZLOG_ERROR("Uniform::ExportUniform",
                           "Uniform::ExportUniform: Preview file '%s' doesn't exist", path);
        }
        for (const auto& [region, record] : materials)
        {
            const wxString path = fileOfSubFolder(record.materialName, "material file");
            if (path.empty())
                continue;
            if (!wxFileName::FileExists(path))
            {
                ZLOG_ERROR("Uniform::ExportUniform",
                           "Uniform::ExportUniform: material file '%s' doesn't exist", path);
                continue;
            }
            // The material file goes in before it is parsed, so one that cannot be read as XML
            // loses only its images.
            AddUniqueFileToArchive(zip, path, subPrefix + record.materialName, names,
                                   "Material " + record.materialName);
            wxXmlDocument document;
            {
                // Silences wxWidgets' own parse messages for this block.
                wxLogNull quiet;
                // The size is tested before loading to bound the memory used; a size that cannot
                // be read comes back as a huge value and is skipped too.
                if (wxFileName::GetSize(path).GetValue() > CalFileCheck::kMaxFileSize ||
                    !document.Load(path, "UTF-8") || document.GetRoot() == nullptr)
                    continue;
            }
            for (const wxXmlNode* node = document.GetRoot()->GetChildren(); node != nullptr;
                 node = node->GetNext())
            {
                // Every MAP child counts here, whatever NUMMAPS says, unlike in
                // ParseXmlDocumentMaterial.
                if (node->GetType() != wxXML_ELEMENT_NODE || node->GetName() != "MAP")
                    continue;
                const wxString image = node->GetNodeContent();
                const wxString imagePath = fileOfSubFolder(image, "map");
                // An image that does not exist is left out without a log line. One shared by
                // several regions is packed once, through the common name set.
                if (!imagePath.empty() && wxFileName::FileExists(imagePath))
                    AddUniqueFileToArchive(zip, imagePath, subPrefix + image, names, "Image " + image);
            }
        }
        return true;
    };
    std::string error;
    if (!zeq::misc::WriteZipAtomically(archive.GetFullPath(), fill, &error))
    {
        ZLOG_ERROR("Uniform::ExportUniform", "Uniform::ExportUniform: Couldn't open %s for writing: %s",
                   archive.GetFullPath(), wxString::FromUTF8(error));
        return false;
    }
    return true;
}
