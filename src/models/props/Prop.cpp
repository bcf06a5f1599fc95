// A single prop: construction and copies, its type and model, and its face images.
#include "models/props/Prop.h"

#include <filesystem>

#include <wx/filename.h>
#include <wx/log.h>

#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "foundation/TextureImageSizing.h"
#include "foundation/ZipFiles.h"
#include "models/props/PropModel.h"
#include "platform/Log.h"

// Starts as a yellow box. The size holds half extents, so it measures 0.75 by 0.05 by 1 field
// units. The model name is preset so that a later switch to the model kind has something to load.
Prop::Prop()
    : size(0.375f, 0.025f, 0.5f),
      colour(1.0f, 1.0f, 0.0f),
      type(kPropBox),
      modelName(wxS("Marimba")),
      standable(true),
      angle(0.0f),
      offset(0.0f, 0.0f, 0.0f)
{
}

// The model is held by a unique_ptr and cannot be shared, so a copy of a model prop loads one of
// its own: from the fixed path when the source shows a model and has such a path, otherwise by
// name. If that load fails, the copy is still a model prop but has no model.
Prop::Prop(const Prop& other) : PropBase(other), type(kPropBox), standable(true), angle(0.0f)
{
    prv_CopyValues(other);
    faces = other.faces;
    if (type == kPropModel)
    {
        if (other.model != nullptr && other.modelFile != wxString())
            UseModelFile(other.modelFile);
        else
            LoadModel(modelName);
    }
}

Prop& Prop::operator=(const Prop& other)
{
    // Without this check, assigning a prop to itself would free its model and load it again.
    if (this == &other)
        return *this;
    faces = other.faces;
    prv_CopyValues(other);
    // Freed whatever the new type is: type has already been overwritten, and a prop turned into a
    // box must not keep its old model.
    FreeModel();
    if (type == kPropModel)
    {
        if (other.model != nullptr && other.modelFile != wxString())
            UseModelFile(other.modelFile);
        else
            LoadModel(modelName);
    }
    return *this;
}

Prop::~Prop()
{
    // The destructor is defined here because the header only declares PropModel, and deleting the
    // model needs the full type.
    FreeModel();
}

// Copies the plain values only; faces and model are left to the callers. As type is among them,
// the callers' later test for a model prop sees the source's kind.
void Prop::prv_CopyValues(const Prop& other)
{
    size = other.size;
    colour = other.colour;
    type = other.type;
    modelName = other.modelName;
    standable = other.standable;
    angle = other.angle;
    offset = other.offset;
}

PropBase* Prop::Clone() const
{
    return new Prop(*this);
}

void Prop::Assign(const PropBase& other)
{
    // A prop of another kind fails the cast and leaves this one unchanged.
    if (const auto* single = dynamic_cast<const Prop*>(&other))
        *this = *single;
}

wxColour Prop::GetWxColour() const
{
    // Channels must lie between 0 and 1. The fraction is cut off, not rounded: 0.5 gives 127.
    return wxColour(static_cast<unsigned char>(colour.v[0] * 255.0f), static_cast<unsigned char>(colour.v[1] * 255.0f),
                    static_cast<unsigned char>(colour.v[2] * 255.0f), 255);
}

const char* Prop::GetTypeName() const
{
    if (type == kPropBox)
        return "rectangularPrism";
    if (type == kPropModel)
        return "model";
    return "cutout";
}

// ---------------------------------------------------------------------------------------------
// Type and model

void Prop::SetType(int newType, bool force)
{
    // SetModelName changes only the name, so a model prop needs force to show the newly named
    // model.
    if (newType == type && !force)
        return;
    if (type == kPropModel)
        FreeModel();
    type = newType;
    if (type == kPropBox || type == kPropCutout)
        ResetFaces();
    else if (type == kPropModel)
        LoadModel(modelName);
}

bool Prop::LoadModel(const wxString& name)
{
    // The old model goes first, so every failure below leaves the prop without a model. The type
    // is not touched; HasModel tells whether there is something to show.
    FreeModel();
    // The name becomes part of a file name, so it must not carry folder parts that lead out of the
    // model folder.
    if (!zeq::misc::IsPlainFileName(name))
    {
        ZLOG_ERROR("Prop::LoadModel", "Prop::LoadModel: %s is not the name of a model", name);
        return false;
    }
    const wxString path = zeq::misc::FindFileInFolder(wxString(kModelFolder), name + wxS(".cfg"));
    if (path.empty())
    {
        ZLOG_ERROR("Prop::LoadModel", "Prop::LoadModel: no model %s in %s", name, wxString(kModelFolder));
        return false;
    }
    model = PropModelLoader::Instance().Load(path);
    return model != nullptr;
}

bool Prop::UseModelFile(const wxString& configurationPath)
{
    FreeModel();
    // Type and path are set before loading and stay set if the load fails. The path is what copies
    // load their model from.
    type = kPropModel;
    modelFile = configurationPath;
    model = PropModelLoader::Instance().Load(configurationPath);
    return model != nullptr;
}

void Prop::FreeModel()
{
    model.reset();
}

void Prop::SetModelAlpha(float alpha)
{
    if (type == kPropModel && model != nullptr)
        model->SetAlpha(alpha);
}

// ---------------------------------------------------------------------------------------------
// Faces

void Prop::SetFacePath(int face, const wxString& path)
{
    if (prv_ValidFace(face))
        prv_Face(face).SetPath(path);
}

void Prop::SetFaceEnabled(int face, bool on)
{
    if (prv_ValidFace(face))
        prv_Face(face).SetEnabled(on);
}

void Prop::ResetFaces()
{
    // Relies on the order of the Face values: front 0 to right 4 are reset, and bottom 5 lies past
    // the end.
    for (int face = kFront; face <= kRight; ++face)
        prv_Face(face).Reset();
}

bool Prop::prv_LoadImage(const wxString& path, wxImage& image)
{
    std::error_code error;
    const std::filesystem::path file(path.utf8_string());
    if (!std::filesystem::exists(file, error))
    {
        ZLOG_ERROR("Prop::prv_LoadImage", "Prop::prv_LoadImage: image %s Does Not Exist!", path);
        return false;
    }
    int width = 0;
    int height = 0;
    bool loaded = std::filesystem::is_regular_file(file, error);
    // The size is peeked first so that an oversized image is refused before it is decoded. When no
    // size can be peeked the file is decoded anyway, and the same limit is applied to the result.
    if (loaded && TextureImageSizing::PeekSize(path, width, height))
        loaded = width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
    if (loaded)
    {
        // The message below names the file; the decoder's own words would only repeat it.
        wxLogNull quiet;
        loaded = image.LoadFile(path, wxBITMAP_TYPE_ANY) && image.IsOk() && image.GetWidth() <= kMaxImageSide &&
                 image.GetHeight() <= kMaxImageSide;
    }
    if (!loaded)
    {
        ZLOG_ERROR("Prop::prv_LoadImage", "Prop::prv_LoadImage: image %s exists but will not load.", path);
        // Drops whatever a failed or oversized load left in the image.
        image = wxImage();
    }
    return loaded;
}

wxString Prop::prv_ResolveFacePath(const wxString& path)
{
    if (wxFileName(path).IsAbsolute())
        return path;
    wxFileName resolved(path);
    // With the drill in "/shows/fall", "img/a.png" becomes "/shows/fall/img/a.png".
    resolved.MakeAbsolute(GlobalSettings::Instance()->GetLastDrillDirectory());
    return resolved.GetFullPath();
}

// Tries three places in turn: the path itself, the props folder by bare file name, and the file
// LocateMissingFile settles on. The face is changed only once an image has loaded, which is why
// each failure can simply return.
bool Prop::LoadFaceImage(wxString path, int face, bool mirrorToBack)
{
    if (!prv_ValidFace(face))
        return false;
    zeq::misc::NormalizePathSeparators(path);
    if (path.empty())
        return false;
    // Paths are taken literally: no variables or "~" are expanded.
    wxImage image;
    wxString loadedFrom = prv_ResolveFacePath(path);
    bool loaded = prv_LoadImage(loadedFrom, image);
    if (!loaded)
    {
        const wxString name = zeq::misc::FileNameFromStoredPath(path);
        // Only the file name is kept from the stored path, so an image whose original folder is
        // gone can still be found among the props.
        const wxString inProps = name.empty() ? wxString() : zeq::misc::FindFileInFolder(zeq::misc::GetPropsDir(false), name);
        if (!inProps.empty())
        {
            loadedFrom = inProps;
            loaded = prv_LoadImage(loadedFrom, image);
        }
    }
    if (!loaded)
    {
        wxString chosen = loadedFrom;
        if (!zeq::misc::LocateMissingFile(chosen))
            return false;
        loadedFrom = chosen;
        if (!prv_LoadImage(loadedFrom, image))
            return false;
    }
    // Sizing works on a copy, because the mirrored back below has to start from the image as it
    // was loaded.
    wxImage padded = image;
    VECTOR2 covered(1.0f, 1.0f);
    TextureImageSizing::Size(padded, covered);
    PropTexture& target = prv_Face(face);
    target.SetImage(padded, covered);
    // Stores the place the image really came from, so the next reload finds it at the first
    // attempt.
    target.SetPath(loadedFrom);
    GenerateGLTexture(face);
    if (mirrorToBack && type == kPropCutout && face == kFront)
    {
        wxImage mirrored = image.Mirror(true);
        VECTOR2 mirroredScale(1.0f, 1.0f);
        TextureImageSizing::Size(mirrored, mirroredScale);
        PropTexture& back = prv_Face(kBack);
        back.SetImage(mirrored, mirroredScale);
        // The empty path marks the back as having no image of its own; ReloadFaceImages relies on
        // it to mirror the front again.
        back.SetPath(wxString());
        GenerateGLTexture(kBack);
    }
    return true;
}

void Prop::SetFaceImage(const wxImage& image, int face)
{
    if (!prv_ValidFace(face))
        return;
    PropTexture& target = prv_Face(face);
    // The image skips TextureImageSizing here, and the scale (1, 1) makes the face use all of it.
    target.SetImage(image, VECTOR2(1.0f, 1.0f));
    target.SetPath(wxString());
    GenerateGLTexture(face);
}

void Prop::GenerateGLTexture(int face)
{
    if (prv_ValidFace(face))
        prv_Face(face).GenerateTexture(type == kPropCutout);
}

void Prop::ReloadFaceImages()
{
    // Read before the loop and passed as mirrorToBack, so a back with its own path is not
    // overwritten, path included, when the front loads.
    const bool backWithoutPath = GetFacePath(kBack).empty();
    bool frontLoaded = false;
    for (int face = 0; face < kFaces; ++face)
    {
        // For a cut-out whose back has no path, face 0 loads and fills the back too. Face 1 then
        // fails on its empty path, and the check below keeps the mirrored image from being reset.
        // This needs the front to come before the back.
        if (LoadFaceImage(GetFacePath(face), face, backWithoutPath))
        {
            frontLoaded = frontLoaded || face == kFront;
            continue;
        }
        // The back of a cut-out without its own image shows the front mirrored in the same pass.
        if (face == kBack && type == kPropCutout && backWithoutPath && frontLoaded)
            continue;
        prv_Face(face).Reset();
    }
}

void Prop::AddTexturesToZip(wxZipOutputStream& zip, std::set<wxString>& written,
                            std::map<wxString, wxString>& entryOfPath) const
{
    for (const PropTexture& face : faces)
    {
        const wxString& path = face.GetPath();
        // Faces that share a file are copied once. As the caller owns the map, this also holds
        // across several props when the same map is passed for each.
        if (path.empty() || entryOfPath.count(path) != 0 || !wxFileName::FileExists(path))
            continue;
        const wxFileName file(path);
        const wxString folder = wxString(wxS("Props")) + wxFILE_SEP_PATH;
        // For two different files named "logo.png" the second becomes "logo-2.png" and a third
        // "logo-3.png", all under "Props".
        wxString entry = folder + file.GetFullName();
        // Another file of the same name already went in: this one gets a number of its own.
        for (int n = 2; written.count(entry) != 0; ++n)
            entry = folder + file.GetName() + wxString::Format("-%d", n) +
                    (file.HasExt() ? wxS(".") + file.GetExt() : wxString());
        // Only a successful copy is recorded, so a path without an entry in the map was not added
        // to the zip.
        if (zeq::misc::CopyFileIntoZip(zip, path, entry, written))
            entryOfPath[path] = entry;
    }
}
