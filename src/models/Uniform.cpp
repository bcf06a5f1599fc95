#include "models/Uniform.h"

#include <wx/xml/xml.h>

#include "platform/Log.h"
#include "platform/NotBuiltYet.h"

void Uniform::CopyProfile(const Uniform& other)
{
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
    return materials[region];
}

int Uniform::GetMaterialId(int region) const
{
    const auto found = materials.find(region);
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
    for (const wxXmlNode* node = root->GetChildren(); node != nullptr && maps.size() < 2;
         node = node->GetNext())
        if (node->GetType() == wxXML_ELEMENT_NODE && node->GetName() == "MAP")
            maps.push_back(node);
    auto path = [&](const wxXmlNode* node)
    { return wxFileName(folder + "/" + directory + node->GetNodeContent()); };
    if (count >= 1 && !maps.empty())
        material.textureFile = path(maps[0]);
    if (count >= 2 && maps.size() >= 2)
        material.shapeFile = path(maps[1]);
    return true;
}

void Uniform::ExportUniform(const wxFileName&, const wxString&)
{
    NOT_BUILT_YET_VOID("Uniform::ExportUniform");
}
