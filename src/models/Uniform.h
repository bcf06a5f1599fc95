// A uniform of one base model ("James" or "Sally"): its profile (name, creator, where its files
// lie) and, for each body region, the material the region wears. Uniforms are read from .uni files
// by the base model's model group, which owns them and gives each loaded one its id: the Cal3D
// material set under which its region materials are registered.
#pragma once

#include <map>
#include <set>
#include <vector>

#include <wx/filename.h>
#include <wx/string.h>

#include "models/UniformMaterial.h"

class wxXmlDocument;
class wxZipOutputStream;

class Uniform
{
public:
    // A Directory value as the one folder it names, without its trailing separator; empty when it
    // names no single folder (absolute, a drive, "..", or more than one level).
    static wxString SubFolderName(const wxString& directory);

    // Copies name, creator, directory, folder, file name, logo and preview only.
    void CopyProfile(const Uniform& other);

    const wxString& GetName() const { return name; }
    void SetName(const wxString& value) { name = value; }
    const wxString& GetCreator() const { return creator; }
    void SetCreator(const wxString& value) { creator = value; }
    const wxString& GetDirectory() const { return directory; }
    void SetDirectory(const wxString& value) { directory = value; }
    const wxString& GetFolder() const { return folder; }
    void SetFolder(const wxString& value) { folder = value; }
    // The .uni file: folder and file name joined.
    wxFileName GetFileName() const;
    void SetFileName(const wxString& value) { fileName = value; }
    const wxString& GetLogo() const { return logo; }
    void SetLogo(const wxString& value) { logo = value; }
    const wxString& GetPreview() const { return preview; }
    void SetPreview(const wxString& value) { preview = value; }
    bool IsEditable() const { return editable; }
    void SetEditable(bool value) { editable = value; }
    int GetId() const { return id; }
    void SetId(int value) { id = value; }
    std::vector<wxString>& GetAccessories() { return accessories; }
    const std::vector<wxString>& GetAccessories() const { return accessories; }
    void AddAccessory(const wxString& mesh) { accessories.push_back(mesh); }
    const std::map<int, UniformMaterial>& GetMaterials() const { return materials; }

    // The region's record, a fresh one inserted when it has none.
    UniformMaterial& GetMaterial(int region);
    // The region's materialId; -1 without a record (nothing is inserted).
    int GetMaterialId(int region) const;
    // True when the region has a record whose materialId is not -1.
    bool HasMaterial(int region) const;
    // The record's default id equals its id (a record is inserted when absent).
    bool IsDefaultMaterial(int region);
    // The smallest region whose record names that material file; -1 when none.
    int FindRegionByMaterialName(const wxString& materialName) const;
    void SetRegionMaterial(int region, const wxString& materialName, int coreMaterialId, bool alsoDefault);
    void SetRegionMaterialRecord(int region, const UniformMaterial& record);

    // Reads the texture and shape files of a region from its loaded material document (root
    // MATERIAL, NUMMAPS maps): the first NUMMAPS of its MAP elements, as files of the uniform's
    // sub-folder; a MAP that is no plain file name is logged and sets nothing. False when the root
    // is another element.
    bool ParseXmlDocumentMaterial(const wxXmlDocument& document, UniformMaterial& material) const;

    // Writes the uniform's exchange archive at target (relative: in the user's Uniforms folder),
    // atomically: entries "Uniforms/" modelName "/" and the .uni file, then in the sub-folder the
    // logo, the preview and each region's material file followed by the images its MAP elements
    // name, every entry name once. Only plain file names of the sub-folder are packed, and only
    // files that stay in it once links are followed; anything else, and a missing logo, preview
    // or material file, is logged and left out. False, keeping any old archive byte for byte, when
    // the .uni file cannot be packed or the archive cannot be written.
    bool ExportUniform(const wxFileName& target, const wxString& modelName) const;
    // Adds the file under entryName through zeq::misc::CopyFileIntoZip; label names it in the log.
    static bool AddUniqueFileToArchive(wxZipOutputStream& zip, const wxString& path,
                                       const wxString& entryName, std::set<wxString>& entryNames,
                                       const wxString& label);

    bool editable = true;
    wxString name;
    wxString creator;
    wxString directory;
    wxString folder;
    wxString fileName;
    // Set by the model group's loader; profile records keep -1.
    int id = -1;
    std::vector<wxString> accessories;
    std::map<int, UniformMaterial> materials;
    wxString logo;
    wxString preview;
};
