/*
 * Turns a drum's nested zip archive into a Cal3D material with OpenGL textures and back again. In
 * LoadDrum the material document sets the colours and the map list, then the texture entry fills
 * map 0 and registers the material in the "James" core model. An edited texture comes in through
 * SetTexture, which replaces the one on map 0 and keeps the image that SaveDrum later writes.
 * _material, _coreMaterialId and _textureId together describe what is installed; Unload takes it
 * down and ends with Reset.
 */
#include "models/Drum.h"

#include <cal3d/cal3d.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include "models/EquipmentArchive.h"
#include "models/EquipmentMaterial.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "platform/Log.h"

namespace
{
// The most maps a material document may declare.
constexpr int kMaxMaps = 8;

const wxString kTenorAlpha = "bitmaps/Equipment/TDrumAlpha.tga";
} // namespace

Drum::Drum(const wxString& name) : _name(name) {}

// Deletes no OpenGL texture itself and leaves the core model as it is; an installed drum has to go
// through Unload first, while its id and material are still known.
Drum::~Drum() = default;

// Only forgets: texture and core material id are dropped without being released, so Unload must do
// its work before it calls this. The drum's name stays.
void Drum::Reset()
{
    _coreMaterialId = -1;
    _material = nullptr;
    _mapCount = 0;
    _textureId = -1;
    _image = wxImage();
}

CalCoreModel* Drum::JamesCoreModel(const char* where)
{
    ModelControl* control = ModelControl::GetEquipmentControl();
    ModelGroup* group = control ? control->GetModelGroup("James") : nullptr;
    if (group == nullptr)
    {
        ZLOG_ERROR(where, "Drum::LoadTexture modelGroup James doesn't exist");
        return nullptr;
    }
    if (group->GetUpperCoreModel() == nullptr)
    {
        ZLOG_ERROR(where, "Drum::LoadTexture Model doesn't exist");
        return nullptr;
    }
    return group->GetUpperCoreModel();
}

// ---- Loading ----

bool Drum::LoadDrum(wxInputStream& stream, bool keepImages)
{
    ZLOG_STATUS("Drum::LoadDrum", "Drum::LoadDrum");
    std::vector<char> nested;
    // The inner archive is copied out of the stream as a whole, then read as a zip of its own.
    // wxMemoryInputStream uses the buffer without copying it, so nested must outlive memory.
    if (!EquipmentArchive::ReadEntry(stream, nested))
    {
        ZLOG_ERROR("Drum::LoadDrum", "Cannot open Drum stream '%s'.", _name);
        return false;
    }
    wxMemoryInputStream memory(nested.data(), nested.size());
    bool result = true;
    auto wanted = [](const wxString& entryName)
    {
        ZLOG_STATUS("Drum::LoadDrum", "Drum::LoadDrum entry name: %s", entryName);
        return entryName == "Drum.xrf" || entryName == "Texture.png";
    };
    // Failures are noted in result, not in the return value, which is true on every path. A failed
    // colour texture thus still lets the tenor's alpha map be tried, while LoadDrum as a whole
    // ends with false.
    auto use = [&](const wxString& entryName, std::vector<char>& bytes)
    {
        if (entryName == "Drum.xrf")
        {
            ZLOG_STATUS("Drum::LoadDrum", "Drum::LoadDrum entry Drum.xrf loading Material");
            CalCoreMaterialPtr material(EquipmentMaterial::NewMaterial());
            wxXmlDocument document;
            if (EquipmentArchive::ParseXml(bytes, document))
                ReadXmlDocumentMaterial(document, material.get());
            _material = material;
            return true;
        }
        // A texture needs the material of an earlier "Drum.xrf" to attach to.
        if (!_material)
        {
            ZLOG_WARNING("Drum::LoadDrum", "Drum::LoadDrum texture of %s skipped: no material before it", _name);
            return true;
        }
        wxMemoryInputStream texture(bytes.data(), bytes.size());
        if (!LoadTexture(texture, keepImages))
        {
            result = false;
            ZLOG_ERROR("Drum::LoadDrum", "Drum::LoadDrum texture for %s would not load", _name);
        }
        if (IsType("Tenor") && !LoadTextureAlpha(wxFileName(kTenorAlpha)))
        {
            result = false;
            ZLOG_ERROR("Drum::LoadDrum", "Drum::LoadDrum alpha texture would not load for Tenor");
        }
        return true;
    };
    if (EquipmentArchive::ReadEntries(memory, _name + ".zip", "Drum::LoadDrum", wanted, use) != EquipmentArchive::ReadResult::Done)
        result = false;
    return result;
}

bool Drum::LoadTexture(wxInputStream& stream, bool keepImage)
{
    ZLOG_STATUS("Drum::LoadTexture", "Drum::LoadTexture");
    CalCoreMaterialPtr material = _material;
    if (!material)
        return false;
    std::vector<char> bytes;
    const wxImage image = EquipmentArchive::ReadEntry(stream, bytes) ? EquipmentArchive::ReadPng(bytes) : wxImage();
    if (!image.IsOk())
        ZLOG_ERROR("Drum::LoadTexture", "Drum::LoadTexture texture did not open successfully");
    else
        ZLOG_STATUS("Drum::LoadTexture", "Drum::LoadTexture texture opened sucessfully");
    // Copy gives the drum its own pixels, as wxImage objects otherwise share them. An unreadable
    // texture clears the kept image, so an older one is not saved in its place.
    if (keepImage)
        _image = image.IsOk() ? image.Copy() : wxImage();
    // Without the figure there is nothing to show a texture on: none is made.
    CalCoreModel* model = JamesCoreModel("Drum::LoadTexture");
    if (model == nullptr)
        return false;
    _textureId = CreateGLTexture(image, -1);
    EquipmentMaterial::ReplaceMapTexture(*material, 0, _textureId);
    // The same material keeps its id however many textures it receives. After a reload without
    // Unload the id still belongs to the previous material, so the comparison fails and the new
    // one is added under its own id.
    if (_coreMaterialId < 0 || model->getCoreMaterial(_coreMaterialId) != material.get())
        _coreMaterialId = model->addCoreMaterial(material.get());
    return true;
}

// Goes through SetTexture, so the image is scaled and always kept, whereas the stream version
// keeps the original size and stores the image only on request. True means the file was readable,
// even without a material to show it on.
bool Drum::LoadTexture(const wxFileName& file)
{
    ZLOG_STATUS("Drum::LoadTexture", "Drum::LoadTextureAlpha %s", file.GetFullPath());
    const wxImage image = EquipmentArchive::ReadImageFile(file);
    if (!image.IsOk())
        return false;
    SetTexture(image);
    return true;
}

// The checks come before CreateGLTextureAlpha so that no texture is made without a material to
// receive it. Unlike the colour texture, the image is not kept and _textureId does not change.
bool Drum::LoadTextureAlpha(const wxFileName& file)
{
    ZLOG_STATUS("Drum::LoadTextureAlpha", "Drum::LoadTextureAlpha %s", file.GetFullPath());
    const wxImage image = EquipmentArchive::ReadImageFile(file);
    if (!image.IsOk() || !_material)
        return false;
    return EquipmentMaterial::ReplaceMapTexture(*_material, 1, CreateGLTextureAlpha(image, -1));
}

void Drum::SetTexture(wxImage image)
{
    if (!image.IsOk())
        return;
    // The image is stretched to a square without keeping its proportions: 1024 x 256 becomes half
    // as wide and twice as high.
    _image = image.Scale(kTextureSize, kTextureSize, wxIMAGE_QUALITY_HIGH);
    // Without a material the image is only kept (for saving); there is no map to show it.
    if (!_material)
        return;
    const int texture = CreateGLTexture(_image, -1);
    _textureId = EquipmentMaterial::ReplaceMapTexture(*_material, 0, texture) ? texture : -1;
}

int Drum::CreateGLTexture(const wxImage& image, int textureId)
{
    ZLOG_STATUS("Drum::CreateGLTexture", "Drum::CreateGLTexture");
    const int name = EquipmentMaterial::CreateTexture(image, textureId);
    ZLOG_STATUS("Drum::CreateGLTexture", "Drum::CreateGLTexture Texture created successfully: %i", name);
    return name;
}

int Drum::CreateGLTextureAlpha(const wxImage& image, int textureId)
{
    ZLOG_STATUS("Drum::CreateGLTextureAlpha", "Drum::CreateGLTextureAlpha");
    return EquipmentMaterial::CreateAlphaTexture(image, textureId);
}

// ---- Saving ----

bool Drum::SaveDrum(wxZipOutputStream& zip)
{
    std::vector<char> nested;
    if (!EquipmentArchive::BuildZip(nested, [this](wxZipOutputStream& inner) { return WriteDrumZip(inner); }))
        return false;
    return EquipmentArchive::WriteBytesEntry(zip, _name + ".zip", nested.data(), nested.size());
}

bool Drum::WriteDrumZip(wxZipOutputStream& zip)
{
    // The material goes first because LoadDrum skips a texture that has no material before it.
    wxXmlDocument document = GetXmlDocumentMaterial();
    if (!EquipmentArchive::WriteXmlEntry(zip, "Drum.xrf", document))
        return false;
    // A drum without an image has only its material.
    return !_image.IsOk() || WriteTexture(zip);
}

bool Drum::WriteTexture(wxZipOutputStream& zip)
{
    if (!_image.IsOk())
        return false;
    return EquipmentArchive::WritePngEntry(zip, "Texture.png", _image);
}

// ---- Unloading ----

bool Drum::Unload()
{
    ModelControl* control = ModelControl::GetEquipmentControl();
    ModelGroup* group = control && control->HasModelGroup("James") ? control->GetModelGroup("James") : nullptr;
    // A registered material has to leave the core model; one that was read but never registered,
    // for example from an archive without "Texture.png", only has its map textures deleted. The
    // first way needs both _coreMaterialId and _material, hence Reset comes last.
    if (_coreMaterialId >= 0 && group != nullptr && group->GetUpperCoreModel() != nullptr)
        UnloadCoreMaterial(group->GetUpperCoreModel(), _coreMaterialId, _material.get());
    else
        EquipmentMaterial::DeleteMapTextures(_material.get());
    _image = wxImage();
    Reset();
    return true;
}

void Drum::UnloadCoreMaterial(CalCoreModel* model, int materialId, CalCoreMaterial* material)
{
    EquipmentMaterial::UnloadCoreMaterial(model, materialId, material);
}

// ---- The material document ----

wxXmlDocument Drum::GetXmlDocumentMaterial() const
{
    wxXmlDocument document;
    document.SetVersion("1");
    auto* root = new wxXmlNode(wxXML_ELEMENT_NODE, "MATERIAL");
    root->AddAttribute("VERSION", "1000");
    // One map is declared for a tenor too: the alpha map is no part of the archive, and reading
    // raises the count to 2 by the drum's name.
    root->AddAttribute("NUMMAPS", "1");
    document.SetRoot(root);
    for (const char* label : {"AMBIENT", "DIFFUSE", "SPECULAR"})
        root->AddChild(CreateXmlTextNode(label, GetColourString(label)));
    const double shininess = _material ? _material->getShininess() : 0.0;
    root->AddChild(CreateXmlTextNode("SHININESS", EquipmentMaterial::FormatFloat(shininess)));
    root->AddChild(CreateXmlTextNode("MAP", "Texture.png"));
    return document;
}

// Opaque white stands in for a missing material and for an unknown label. A drum that has only an
// image from SetTexture is therefore saved with three white colours and shininess 0.
wxString Drum::GetColourString(wxString label) const
{
    CalCoreMaterial::Color colour = {255, 255, 255, 255};
    if (_material)
    {
        if (label == "AMBIENT")
            colour = _material->getAmbientColor();
        else if (label == "DIFFUSE")
            colour = _material->getDiffuseColor();
        else if (label == "SPECULAR")
            colour = _material->getSpecularColor();
    }
    return EquipmentMaterial::ColourString(colour.red, colour.green, colour.blue, colour.alpha);
}

wxXmlNode* Drum::CreateXmlTextNode(const wxString& name, const wxString& value)
{
    return EquipmentMaterial::TextElement(name, value);
}

bool Drum::ReadXmlDocumentMaterial(const wxXmlDocument& document, CalCoreMaterial* material)
{
    wxXmlNode* root = document.GetRoot();
    if (root == nullptr || root->GetName() != "MATERIAL" || material == nullptr)
        return false;
    // The attributes are read before the children, because a MAP element sizes the map list by
    // _mapCount. The count is held between 0 and kMaxMaps: -3 gives 0 and 20 gives 8, while a
    // tenor gets 2 whatever the number. Without NUMMAPS the earlier count stays, 0 for a new drum.
    for (wxXmlAttribute* attribute = root->GetAttributes(); attribute; attribute = attribute->GetNext())
    {
        if (attribute->GetName() != "NUMMAPS")
            continue;
        const long count = EquipmentMaterial::LeadingInteger(attribute->GetValue());
        _mapCount = static_cast<int>(count < 0 ? 0 : count > kMaxMaps ? kMaxMaps : count);
        if (IsType("Tenor"))
            _mapCount = 2;
    }
    ReadXmlNodeMaterial(root->GetChildren(), material);
    return true;
}

// Walks a list of siblings in document order, so a later readable value replaces an earlier one.
// An element of another name is entered only when its first child has children itself: a wrapper
// around a filled AMBIENT is searched, an element holding just text is passed over.
void Drum::ReadXmlNodeMaterial(wxXmlNode* node, CalCoreMaterial* material)
{
    for (; node != nullptr; node = node->GetNext())
    {
        if (node->GetType() != wxXML_ELEMENT_NODE)
            continue;
        const wxString name = node->GetName();
        wxXmlNode* child = node->GetChildren();
        if (name == "AMBIENT" || name == "DIFFUSE" || name == "SPECULAR")
            ParseColourString(EquipmentMaterial::NodeText(node), name, material);
        else if (name == "SHININESS")
        {
            double shininess = 0.0;
            if (EquipmentMaterial::ParseFloat(EquipmentMaterial::NodeText(node), shininess))
                material->setShininess(static_cast<float>(shininess));
        }
        else if (name == "MAP")
        {
            // The map list needs its size before setMap can store into it. The MAP text goes to
            // map 0; with _mapCount 2, map 1 gets the alpha file's name. Only names are set here:
            // the textures follow in LoadTexture and LoadTextureAlpha.
            material->reserve(_mapCount);
            CalCoreMaterial::Map map;
            map.strFilename = EquipmentMaterial::NodeText(node).utf8_string();
            map.userData = nullptr;
            material->setMap(0, map);
            if (_mapCount > 1)
            {
                map.strFilename = "TDrumAlpha.tga";
                material->setMap(1, map);
            }
        }
        else if (child != nullptr && child->GetChildren() != nullptr)
            ReadXmlNodeMaterial(child, material);
    }
}

// The label picks which of the three colours changes; with another label the material stays as it
// is.
void Drum::ParseColourString(const wxString& colour, const wxString& label, CalCoreMaterial* material)
{
    ZLOG_WARNING("Drum::ParseColourString", "Drum::ParseColourString");
    ZLOG_WARNING("Drum::ParseColourString", "Drum::ParseColourString Colour: %s, label: %s", colour, label);
    const EquipmentMaterial::ColourValues values = EquipmentMaterial::ParseColourValues(colour);
    ZLOG_MESSAGE("Drum::ParseColourString", "Drum::ParseColourString Colour after being Parsed: (%li, %li, %li, %li)",
                 values.value[0], values.value[1], values.value[2], values.value[3]);
    const CalCoreMaterial::Color parsed = EquipmentMaterial::ToColour(values);
    if (label == "AMBIENT")
        material->setAmbientColor(parsed);
    else if (label == "DIFFUSE")
        material->setDiffuseColor(parsed);
    else if (label == "SPECULAR")
        material->setSpecularColor(parsed);
    else
        ZLOG_WARNING("Drum::ParseColourString", "Drum::ParseColourString Unknown label type: %s", label);
}
