// The flag itself: state, loading and saving the archive, images, scale and unloading. The
// profile and material documents are in FlagDocuments.cpp.
#include "models/Flag.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include <cal3d/cal3d.h>
#include <wx/xml/xml.h>
#include <wx/zipstrm.h>

#include "foundation/MiscFiles.h"
#include "models/EquipmentArchive.h"
#include "models/EquipmentMaterial.h"
#include "models/ModelControl.h"
#include "models/ModelGroup.h"
#include "platform/Log.h"

namespace
{
// Held without a trailing slash: LoadPoleMaterial adds one for its path prefix, while wxFileName
// puts in the separator itself for the banner.
const wxString kEquipmentFolder = "bitmaps/Equipment";
} // namespace

Flag::Flag()
{
    Reset();
}

Flag::~Flag() = default;

// Only forgets: it takes nothing out of the core model and deletes no texture, so Unload must do
// both before calling it. The file name and the kept images are left alone, which lets LoadFlag()
// read the same archive again after an Unload.
void Flag::Reset()
{
    _flagMaterialId = -1;
    _poleMaterialId = -1;
    _flagMaterial = nullptr;
    _poleMaterial = nullptr;
    _textureId = -1;
    _profileLoaded = false;
    _loaded = false;
    _editable = true;
    _scaleX = 1.0f;
    _scaleY = 1.0f;
    _colour = wxColour(255, 255, 255, 255);
    _poleColour = wxColour(255, 255, 255, 255);
    _colourOverlay = false;
    _alpha = 255;
}

// With create false the group is looked for first and null is returned when it is not there, so
// that unloading never asks for a group nobody has loaded.
CalCoreModel* Flag::SallyCoreModel(bool create)
{
    ModelControl* control = ModelControl::GetEquipmentControl();
    if (control == nullptr || (!create && !control->HasModelGroup("Sally")))
        return nullptr;
    ModelGroup* group = control->GetModelGroup("Sally");
    return group ? group->GetUpperCoreModel() : nullptr;
}

// ---- Loading ----

bool Flag::LoadFlag(const wxFileName& path, bool keepImages)
{
    // Loading again would leave the earlier materials in the figure.
    if (_loaded)
        Unload();
    // The cloth is filled apart from the figure while the entries are read, and joins the core
    // model only at the end.
    CalCoreMaterialPtr cloth(EquipmentMaterial::NewMaterial());
    // The pole's document has to wait: the material it changes exists only once LoadPoleMaterial
    // has run, after the whole archive is read.
    std::vector<char> poleDocument;
    // The cloth's images as they will be uploaded, and whether the cloth had the map for them when
    // they were read (an image before "Flag.xrf" attaches nothing).
    wxImage placedTexture, shape;
    bool textureRead = false, shapeRead = false;

    auto wanted = [keepImages](const wxString& name)
    {
        // Alpha.png and Shape.png are two names for the same image; if an archive holds both, the
        // one read later wins.
        return name == "Flag.flg" || name == "Flag.xrf" || name == "Pole.xrf" || name == "Texture.png" ||
               name == "Alpha.png" || name == "Shape.png" || (keepImages && name == "Banner.png");
    };
    // Returns true even for a document or image that cannot be read, so one bad entry is passed
    // over and the others still load.
    auto use = [&](const wxString& name, std::vector<char>& bytes)
    {
        if (name == "Flag.flg" || name == "Flag.xrf")
        {
            wxXmlDocument document;
            if (!EquipmentArchive::ParseXml(bytes, document))
                return true;
            if (name == "Flag.flg")
                ParseXmlDocumentFlag(document);
            else
                ParseXmlDocumentMaterial(document, kFlagMaterial, cloth.get());
        }
        else if (name == "Pole.xrf")
            poleDocument = bytes;
        else if (name == "Texture.png")
        {
            const wxImage image = EquipmentArchive::ReadPng(bytes);
            if (!image.IsOk())
            {
                ZLOG_ERROR("Flag::LoadFlag", "LoadFlag: loaded image is not okay");
                return true;
            }
            if (keepImages)
                _textureImage = image;
            // The scale is the one held when this entry arrives, so a scale set by a later entry
            // does not reach this picture.
            placedTexture = PlaceTexture(image, _scaleX, _scaleY, wxIMAGE_QUALITY_HIGH);
            // Map 0 of the cloth carries the picture and map 1 the shape, hence a count above 0
            // here and above 1 for the shape.
            textureRead = cloth->getMapCount() > 0;
            ZLOG_STATUS("Flag::LoadFlag", "Flag texture opened sucessfully");
            ZLOG_STATUS("Flag::LoadFlag", "Loaded image Size: (%d, %d)", placedTexture.GetWidth(),
                        placedTexture.GetHeight());
        }
        else if (name == "Alpha.png" || name == "Shape.png")
        {
            const wxImage image = EquipmentArchive::ReadPng(bytes);
            if (!image.IsOk())
            {
                ZLOG_ERROR("Flag::LoadFlag", "LoadFlag() Shape image did not load okay");
                return true;
            }
            if (keepImages)
                _shapeImage = image;
            shape = image;
            shapeRead = cloth->getMapCount() > 1;
            ZLOG_STATUS("Flag::LoadFlag", "Flag shape image opened sucessfully");
            ZLOG_STATUS("Flag::LoadFlag", "Loaded shape image Size: (%d, %d)", image.GetWidth(), image.GetHeight());
        }
        else if (name == "Banner.png")
        {
            const wxImage banner = EquipmentArchive::ReadPng(bytes);
            if (banner.IsOk())
                _bannerImage = banner;
        }
        return true;
    };
    const auto read = EquipmentArchive::ReadEntries(path, "Flag::LoadFlag", wanted, use);
    if (read == EquipmentArchive::ReadResult::CannotOpen)
        return false;
    if (read != EquipmentArchive::ReadResult::Done)
    {
        _loaded = false;
        return false;
    }

    // Only a flag that read whole reaches the figure.
    CalCoreModel* sally = SallyCoreModel(true);
    if (sally != nullptr)
    {
        // The order of the two conditions matters: the default pole is loaded even when the
        // archive has no Pole.xrf, and the archive's document is then applied on top of it.
        if (LoadPoleMaterial() && !poleDocument.empty())
        {
            wxXmlDocument document;
            if (EquipmentArchive::ParseXml(poleDocument, document))
                ParseXmlDocumentMaterial(document, kPoleMaterial, _poleMaterial.get());
        }
        if (textureRead)
        {
            _textureId = CreateGLTexture(placedTexture, -1);
            EquipmentMaterial::ReplaceMapTexture(*cloth, 0, _textureId);
        }
        if (shapeRead)
            EquipmentMaterial::ReplaceMapTexture(*cloth, 1, CreateGLTextureAlpha(shape, -1));
        // Unload needs this id to take the material out of the core model again.
        _flagMaterialId = sally->addCoreMaterial(cloth.get());
        _flagMaterial = cloth;
        _fileName = path;
        _loaded = true;
    }
    else
        _loaded = false;

    // The stock banner is read only while no valid one is held, so it never replaces a banner from
    // the archive.
    if (keepImages && !_bannerImage.IsOk())
        LoadBannerFile(wxFileName(kEquipmentFolder, "Banner.jpg"));
    // True says that the archive was read, not that the figure carries the flag: without a Sally
    // core model _loaded is false here.
    return true;
}

// Loads from the path remembered by an earlier load, save or LoadProfile, without keeping the
// source images.
bool Flag::LoadFlag()
{
    if (!_fileName.FileExists())
        return false;
    return LoadFlag(_fileName, false);
}

// Reads the profile alone and remembers the path, so that LoadFlag() can fetch materials and
// images later. It makes no material or texture and leaves _loaded as it was.
bool Flag::LoadProfile(const wxFileName& path)
{
    const auto read = EquipmentArchive::ReadEntries(
        path, "Flag::LoadProfile", [](const wxString& name) { return name == "Flag.flg"; },
        [this](const wxString&, std::vector<char>& bytes)
        {
            wxXmlDocument document;
            if (EquipmentArchive::ParseXml(bytes, document))
                ParseXmlDocumentFlag(document);
            // False ends the reading, as no other entry is wanted.
            return false;
        });
    if (read != EquipmentArchive::ReadResult::Done)
        return false;
    _fileName = path;
    return true;
}

// The id and pointer are cleared first, so after a failure the id is -1, which Unload takes as no
// pole to remove. An earlier pole must already be unloaded, or its id would be lost while it stays
// in the core model; LoadFlag sees to that.
bool Flag::LoadPoleMaterial()
{
    _poleMaterialId = -1;
    _poleMaterial = nullptr;
    ModelControl* control = ModelControl::GetEquipmentControl();
    ModelGroup* group = control ? control->GetModelGroup("Sally") : nullptr;
    CalCoreModel* core = group ? group->GetUpperCoreModel() : nullptr;
    if (core == nullptr)
    {
        ZLOG_DEBUG("Flag::LoadPoleMaterial", "no Sally core model for the pole");
        return false;
    }
    const int id = group->LoadMaterial(core, kEquipmentFolder + "/", "guardFlagPole_material.xrf", nullptr);
    if (id < 0)
    {
        ZLOG_DEBUG("Flag::LoadPoleMaterial", "the default pole material did not load");
        return false;
    }
    _poleMaterialId = id;
    _poleMaterial = core->getCoreMaterial(id);
    return true;
}

// ---- Saving ----

bool Flag::SaveFlag(const wxFileName& path)
{
    const bool saved = EquipmentArchive::SaveZip(
        path.GetFullPath(),
        [this](wxZipOutputStream& zip)
        {
            wxXmlDocument profile = GetXmlDocumentFlag();
            wxXmlDocument flag = GetXmlDocumentMaterial(kFlagMaterial);
            wxXmlDocument pole = GetXmlDocumentMaterial(kPoleMaterial);
            // The entry order matters to LoadFlag: the cloth's material must come before the
            // images, which are attached only if its maps are already known.
            bool ok = EquipmentArchive::WriteXmlEntry(zip, "Flag.flg", profile);
            // The call stands before "&& ok" so that each entry is still written after an earlier
            // one failed; the other way round it would be skipped.
            ok = EquipmentArchive::WriteXmlEntry(zip, "Flag.xrf", flag) && ok;
            ok = EquipmentArchive::WriteXmlEntry(zip, "Pole.xrf", pole) && ok;
            // A missing image writes no entry and fails the save.
            ok = EquipmentArchive::WritePngEntry(zip, "Texture.png", _textureImage) && ok;
            ok = EquipmentArchive::WritePngEntry(zip, "Shape.png", _shapeImage) && ok;
            ok = EquipmentArchive::WritePngEntry(zip, "Banner.png", _bannerImage) && ok;
            return ok;
        });
    // After a failed save the name stays with the earlier archive, and LoadFlag() goes on reading
    // that one.
    if (saved)
        _fileName = path;
    return saved;
}

bool Flag::SaveToFlagsFolder()
{
    wxFileName file;
    if (!EquipmentArchive::FileInFolder(zeq::misc::GetFlagsDir(true), _name, "flag", file))
        return false;
    return SaveFlag(file);
}

// ---- Unloading ----

bool Flag::Unload()
{
    if (!_loaded)
        return false;
    CalCoreModel* sally = SallyCoreModel(false);
    // Without the core model there is nothing to take the cloth out of, so only the textures of
    // its maps are deleted.
    if (_flagMaterialId >= 0 && sally != nullptr)
    {
        UnloadCoreMaterial(sally, _flagMaterialId, _flagMaterial.get());
        // A pole that never loaded has no material of its own to remove.
        if (_poleMaterialId >= 0)
            UnloadCoreMaterial(sally, _poleMaterialId, _poleMaterial.get());
    }
    else
        EquipmentMaterial::DeleteMapTextures(_flagMaterial.get());
    _flagMaterialId = -1;
    _poleMaterialId = -1;
    _textureImage = wxImage();
    // Must come last, since it drops the ids and material pointers used above.
    Reset();
    return true;
}

void Flag::UnloadCoreMaterial(CalCoreModel* model, int materialId, CalCoreMaterial* material)
{
    EquipmentMaterial::UnloadCoreMaterial(model, materialId, material);
}

// ---- Images and scale ----

wxImage Flag::PlaceTexture(const wxImage& image, float scaleX, float scaleY, wxImageResizeQuality quality)
{
    if (!image.IsOk())
        return wxImage();
    // Only the part that lands inside the square is scaled: a scale above 1 crops the picture.
    const double width = std::floor(kTextureSize * static_cast<double>(scaleX));
    const double height = std::floor(kTextureSize * static_cast<double>(scaleY));
    // Clamped while still a double, so a huge scale cannot overflow the int, and a tiny one still
    // gives an image one pixel wide.
    const int outWidth = static_cast<int>(std::clamp(width, 1.0, static_cast<double>(kTextureSize)));
    const int outHeight = static_cast<int>(std::clamp(height, 1.0, static_cast<double>(kTextureSize)));
    int useWidth = image.GetWidth(), useHeight = image.GetHeight();
    // If kTextureSize were 256, a scale of 2 would give a width of 512, and of a picture 300 wide
    // the left 300 * 256 / 512 = 150 columns would be stretched over all 256. At 0.5 the whole
    // picture would be shrunk to 128 columns at the left.
    if (width > kTextureSize)
        useWidth = std::max(1, static_cast<int>(std::lround(image.GetWidth() * kTextureSize / width)));
    if (height > kTextureSize)
        useHeight = std::max(1, static_cast<int>(std::lround(image.GetHeight() * kTextureSize / height)));
    const wxImage part = useWidth < image.GetWidth() || useHeight < image.GetHeight()
                             ? image.GetSubImage(wxRect(0, 0, useWidth, useHeight))
                             : image;
    wxImage placed = part.Scale(outWidth, outHeight, quality);
    // The toolkit fills the uncovered area with the mask colour, or a colour the image lacks.
    placed.Resize(wxSize(kTextureSize, kTextureSize), wxPoint(0, 0));
    return placed;
}

// Zero, negative and NaN scales become 1. The scale is stored even when there is no loaded cloth
// or picture to redraw. Each redraw starts from the kept picture, not the last result, so repeated
// changes do not add up their losses.
void Flag::SetScale(float x, float y)
{
    _scaleX = x > 0.0f ? x : 1.0f;
    _scaleY = y > 0.0f ? y : 1.0f;
    if (!_loaded || !_flagMaterial || !_textureImage.IsOk())
        return;
    const wxImage placed = PlaceTexture(_textureImage, _scaleX, _scaleY, wxIMAGE_QUALITY_NEAREST);
    const int texture = CreateGLTexture(placed, -1);
    // The id is kept only if the material took the texture; otherwise it is -1.
    _textureId = EquipmentMaterial::ReplaceMapTexture(*_flagMaterial, 0, texture) ? texture : -1;
}

// The picture is stretched to the square whatever its proportions. An invalid image leaves the old
// picture but still sets the scale back to 1; SetScale does the upload.
void Flag::SetTextureImage(const wxImage& image)
{
    if (image.IsOk())
        _textureImage = image.Scale(kTextureSize, kTextureSize, wxIMAGE_QUALITY_HIGH);
    SetScale(1.0f, 1.0f);
}

// The image is kept even before a flag is loaded. An invalid one empties the kept shape, while the
// loaded cloth goes on showing its present one.
void Flag::SetShapeImage(const wxImage& image)
{
    _shapeImage = image;
    if (_loaded && _flagMaterial && image.IsOk())
        EquipmentMaterial::ReplaceMapTexture(*_flagMaterial, 1, CreateGLTextureAlpha(image, -1));
}

void Flag::ClearTexture()
{
    // The new pixels are left unset here because the white fill below covers them all. A white
    // picture is used rather than none, since SetScale and SaveFlag need a valid image.
    if (!_textureImage.IsOk())
        _textureImage.Create(kTextureSize, kTextureSize, false);
    _textureImage.SetRGB(wxRect(0, 0, _textureImage.GetWidth(), _textureImage.GetHeight()), 255, 255, 255);
    SetScale(1.0f, 1.0f);
}

bool Flag::LoadTextureFile(const wxFileName& file)
{
    const wxImage image = EquipmentArchive::ReadImageFile(file);
    // Leaving here keeps both picture and scale; SetTextureImage would reset the scale even for an
    // invalid image.
    if (!image.IsOk())
        return false;
    SetTextureImage(image);
    return true;
}

bool Flag::LoadShapeFile(const wxFileName& file)
{
    const wxImage image = EquipmentArchive::ReadImageFile(file);
    // Passing an invalid image on would empty the kept shape.
    if (!image.IsOk())
        return false;
    SetShapeImage(image);
    return true;
}

// The banner is only held for saving, so no texture is made and no flag need be loaded.
bool Flag::LoadBannerFile(const wxFileName& file)
{
    const wxImage banner = EquipmentArchive::ReadBannerFile(file);
    if (!banner.IsOk())
        return false;
    _bannerImage = banner;
    return true;
}

int Flag::CreateGLTexture(const wxImage& image, int textureId)
{
    return EquipmentMaterial::CreateTexture(image, textureId);
}

// The result goes into the cloth's map 1, that of CreateGLTexture into map 0.
int Flag::CreateGLTextureAlpha(const wxImage& image, int textureId)
{
    return EquipmentMaterial::CreateAlphaTexture(image, textureId);
}
