/*
 * Builds a Cal3D core model from a configuration file of key and value lines, then loads the
 * textures its materials name. Each model file passes CalFileCheck before Cal3D opens it, and a
 * failure there or in the configuration deletes the half-built core and returns null. Mesh and
 * animation files are checked against the bone count of the skeleton loaded so far, so the
 * skeleton line belongs before them. Texture names are kept as heap integers in the materials' map
 * user data, which is why a core is to be released through DeleteCoreModel.
 */
#include "models/CalCoreModelLoader.h"

#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <cal3d/cal3d.h>
#include <cal3d/coretrack.h>
#include <wx/filename.h>

#include "foundation/KeyValueLineReader.h"
#include "foundation/TextureImageSizing.h"
#include "models/CalFileCheck.h"
#include "models/EquipmentMaterial.h"
#include "models/RawImage.h"
#include "models/TgaImage.h"
#include "platform/CNumericLocale.h"
#include "platform/Log.h"

namespace
{
// The extension from the last "." on, in lower case; empty without a ".".
wxString Extension(const wxString& path)
{
    // Searches from the end, so Body.V2.TGA gives ".tga". If the last dot is in a folder name, as
    // in a.b/c, the result is ".b/c", which matches no known extension.
    const int dot = path.Find('.', true);
    return dot == wxNOT_FOUND ? wxString() : path.Mid(static_cast<std::size_t>(dot)).Lower();
}

unsigned Upload(const unsigned char* pixels, int width, int height, GLenum internalFormat, GLenum format)
{
    return static_cast<unsigned>(EquipmentMaterial::UploadTexture(pixels, width, height, internalFormat, format, -1));
}

// The pixel format of n bytes a pixel: grey, grey and alpha, RGB or RGBA.
GLenum FormatOfDepth(int bytes)
{
    switch (bytes)
    {
    case 1:
        return GL_LUMINANCE;
    case 2:
        return GL_LUMINANCE_ALPHA;
    case 3:
        return GL_RGB;
    // Covers 4 and also any value outside 1 to 3.
    default:
        return GL_RGBA;
    }
}

// The first byte of every pixel.
std::vector<unsigned char> FirstBytes(const std::vector<unsigned char>& data, int width, int height,
                                      int bytes)
{
    // Both factors are widened before multiplying, so a large image can't overflow int. The data
    // must hold width x height x bytes values: two RGB pixels 10 20 30 40 50 60 give 10 and 40.
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    std::vector<unsigned char> alpha(pixels);
    for (std::size_t i = 0; i < pixels; ++i)
        alpha[i] = data[i * static_cast<std::size_t>(bytes)];
    return alpha;
}

// Cal3D's last error, as the configuration loader reports a file it refused.
void LogCalError(int kind)
{
    // The kind is a number put into the message to tell the callers apart: 1 animation, 3
    // skeleton, 4 mesh, 5 material. Cal3D keeps one global last error, so this has to run before
    // another Cal3D call replaces it.
    ZLOG_ERROR("CalCoreModelLoader::LoadCalCoreModel", " CalError Code%i: %i", kind,
               static_cast<int>(CalError::getLastErrorCode()));
    ZLOG_ERROR("CalCoreModelLoader::LoadCalCoreModel", " CalError Line%i: %i", kind,
               CalError::getLastErrorLine());
    ZLOG_ERROR("CalCoreModelLoader::LoadCalCoreModel", " CalError File%i: %s", kind,
               wxString::FromUTF8(CalError::getLastErrorFile()));
}

// Checks the file; logs and returns false when it is refused.
bool Checked(CalFileCheck::Kind kind, const wxString& path, int bones, const char* where, const char* what)
{
    // The bone count matters for meshes and animations; the skeleton and material loaders pass 0.
    std::string error;
    if (CalFileCheck::CheckFile(kind, path, bones, error))
        return true;
    ZLOG_ERROR(where, "the %s file '%s' is refused: %s", what, path, wxString::FromUTF8(error));
    return false;
}

// "scale" values are read as atof does, in the C locale.
double ReadNumber(const std::string& text)
{
    // Keeps the point as decimal sign whatever the user's locale, so "0.5" isn't cut to 0 where a
    // comma is expected.
    ScopedCNumericLocale numbers;
    return std::atof(text.c_str());
}
} // namespace

// Gives 0 while no skeleton is loaded, so a mesh or animation read before it is checked against
// zero bones.
int CalCoreModelLoader::GetBoneCount(CalCoreModel& core)
{
    CalCoreSkeleton* skeleton = core.getCoreSkeleton();
    return skeleton ? static_cast<int>(skeleton->getVectorCoreBone().size()) : 0;
}

bool CalCoreModelLoader::LoadSkeleton(CalCoreModel& core, const wxString& path)
{
    if (!Checked(CalFileCheck::Kind::Skeleton, path, 0, "CalCoreModelLoader::LoadSkeleton", "skeleton"))
        return false;
    // Holds the C numeric locale for the length of the Cal3D call, so that numbers parsed from
    // text use a decimal point.
    ScopedCNumericLocale numbers;
    return core.loadCoreSkeleton(path.utf8_string());
}

// Returns the mesh id, or a negative value on failure. kRefused means that our own check turned
// the file down and has already logged why; another negative value comes from Cal3D, whose last
// error then explains it. Callers test for a negative id first, so kRefused has to stay negative.
int CalCoreModelLoader::LoadMesh(CalCoreModel& core, const wxString& path, const wxString& name)
{
    if (!Checked(CalFileCheck::Kind::Mesh, path, GetBoneCount(core), "CalCoreModelLoader::LoadMesh", "mesh"))
        return kRefused;
    ScopedCNumericLocale numbers;
    return core.loadCoreMesh(path.utf8_string(), name.utf8_string());
}

// Follows the same pattern and return values as LoadMesh.
int CalCoreModelLoader::LoadAnimation(CalCoreModel& core, const wxString& path, const wxString& name)
{
    if (!Checked(CalFileCheck::Kind::Animation, path, GetBoneCount(core), "CalCoreModelLoader::LoadAnimation",
                 "animation"))
        return kRefused;
    ScopedCNumericLocale numbers;
    return core.loadCoreAnimation(path.utf8_string(), name.utf8_string());
}

int CalCoreModelLoader::LoadMaterial(CalCoreModel& core, const wxString& path)
{
    if (!Checked(CalFileCheck::Kind::Material, path, 0, "CalCoreModelLoader::LoadMaterial", "material"))
        return kRefused;
    ScopedCNumericLocale numbers;
    return core.loadCoreMaterial(path.utf8_string());
}

// Allocates an integer for the texture name and hands the material its pointer. Call it once per
// map, or after FreeMapUserData, because a pointer already stored there is replaced without being
// freed.
void CalCoreModelLoader::SetMapTexture(CalCoreMaterial& material, int map, unsigned texture)
{
    material.setMapUserData(map, new int(static_cast<int>(texture)));
}

// Returns 0 when nothing is stored, the same value a failed texture load leaves behind.
unsigned CalCoreModelLoader::GetMapTexture(CalCoreMaterial& material, int map)
{
    const int* texture = static_cast<const int*>(material.getMapUserData(map));
    return texture ? static_cast<unsigned>(*texture) : 0u;
}

// Expects the user data to be integers made by SetMapTexture. The pointers are reset to null, so a
// second call finds nothing to free. The OpenGL textures themselves are not deleted here.
void CalCoreModelLoader::FreeMapUserData(CalCoreMaterial* material)
{
    if (material == nullptr)
        return;
    for (int map = 0; map < material->getMapCount(); ++map)
    {
        delete static_cast<int*>(material->getMapUserData(map));
        material->setMapUserData(map, nullptr);
    }
}

void CalCoreModelLoader::FreeMapUserData(CalCoreModel* core)
{
    if (core == nullptr)
        return;
    // Empty material slots need no test here, since the overload for a single material accepts
    // null.
    for (int id = 0; id < core->getCoreMaterialCount(); ++id)
        FreeMapUserData(core->getCoreMaterial(id));
}

// Deletes the tracks of the animations that this core alone holds, ahead of the core's own
// deletion.
void CalCoreModelLoader::FreeAnimationTracks(CalCoreModel* core)
{
    if (core == nullptr)
        return;
    for (int id = 0; id < core->getCoreAnimationCount(); ++id)
    {
        CalCoreAnimation* animation = core->getCoreAnimation(id);
        // An animation held elsewhere too keeps its tracks for its other holder.
        if (animation == nullptr || animation->getRefCount() != 1)
            continue;
        // Must be a reference: clearing a copy would leave the animation pointing at deleted
        // tracks.
        std::list<CalCoreTrack*>& tracks = animation->getListCoreTrack();
        for (CalCoreTrack* track : tracks)
        {
            // Has the track release its own data before the object itself is deleted.
            track->destroy();
            delete track;
        }
        tracks.clear();
    }
}

// Both helpers reach their data through the core, so they have to run before the delete. A null
// core is accepted throughout.
void CalCoreModelLoader::DeleteCoreModel(CalCoreModel* core)
{
    FreeMapUserData(core);
    FreeAnimationTracks(core);
    delete core;
}

// Reads the configuration to its end first, then loads textures, and finally scales the model. The
// caller owns the returned core. Null means that the configuration or one of its model files
// failed; a texture that can't be loaded doesn't stop the model.
CalCoreModel* CalCoreModelLoader::LoadCalCoreModel(const wxString& configurationPath)
{
    KeyValueLineReader reader(configurationPath);
    if (!reader.IsOpen())
    {
        ZLOG_WARNING("CalCoreModelLoader::LoadCalCoreModel", "Failed to open model configuration file '%s'",
                     configurationPath);
        return nullptr;
    }
    auto* core = new CalCoreModel("dummy");
    // The exit for every failure after the core exists: it deletes what has been loaded so far and
    // yields null for the caller to return.
    auto fail = [&]()
    {
        DeleteCoreModel(core);
        return nullptr;
    };
    // The prefix is put straight in front of file names, so it must end with a separator:
    // "figure/" and "body.cmf" make "figure/body.cmf".
    wxString prefix = _path;
    double scale = 1.0;
    for (;;)
    {
        const KeyValueLineReader::Result result = reader.Next();
        if (result == KeyValueLineReader::Result::EndOfFile)
            break;
        if (result == KeyValueLineReader::Result::ReadError)
        {
            ZLOG_WARNING("CalCoreModelLoader::LoadCalCoreModel",
                         "Error while reading from the model configuration file '%s'", configurationPath);
            return fail();
        }
        if (result == KeyValueLineReader::Result::MissingEquals)
        {
            ZLOG_WARNING("CalCoreModelLoader::LoadCalCoreModel", "%s, (%i): Invalid syntax",
                         configurationPath, reader.GetLineNumber());
            return fail();
        }
        const std::string& key = reader.GetKey();
        const wxString value = reader.GetValueText();
        ZLOG_STATUS("CalCoreModelLoader::LoadCalCoreModel", "New reading line '%s'...", value);
        // Just remembered here and applied after the loop, so the line may stand anywhere; the
        // last one wins, and without one the factor stays 1.0.
        if (key == "scale")
            scale = ReadNumber(reader.GetValue());
        else if (key == "path")
        {
            // A path set on the loader beats the one in the file. Otherwise the new prefix applies
            // to the lines after it, so the path line belongs above the files it is meant for.
            if (_path.empty())
                prefix = value;
        }
        else if (key == "skeleton")
        {
            if (!LoadSkeleton(*core, prefix + value))
            {
                LogCalError(3);
                return fail();
            }
        }
        else if (key == "animation")
        {
            ZLOG_STATUS("CalCoreModelLoader::LoadCalCoreModel", "Loading animation '%s'...", prefix + value);
            // The bare value, without the prefix, becomes the animation's name in the core.
            const int id = LoadAnimation(*core, prefix + value, value);
            if (id < 0)
            {
                // After a refusal Cal3D never saw the file, so its last error would say nothing
                // about it.
                if (id != kRefused)
                    LogCalError(1);
                return fail();
            }
        }
        else if (key == "mesh")
        {
            ZLOG_STATUS("CalCoreModelLoader::LoadCalCoreModel", "Loading mesh '%s'...", value);
            const int id = LoadMesh(*core, prefix + value, value);
            if (id < 0)
            {
                if (id != kRefused)
                    LogCalError(4);
                return fail();
            }
        }
        else if (key == "material")
        {
            ZLOG_STATUS("CalCoreModelLoader::LoadCalCoreModel", "Loading material '%s'...", value);
            const int id = LoadMaterial(*core, prefix + value);
            if (id < 0)
            {
                if (id != kRefused)
                    LogCalError(5);
                return fail();
            }
        }
        else
        {
            // An unknown key ends the load just as a missing equals sign does.
            ZLOG_ERROR("CalCoreModelLoader::LoadCalCoreModel",
                       "CalCoreModelLoader::LoadCalCoreModel Invalid syntax in file %s (%i)",
                       configurationPath, reader.GetLineNumber());
            return fail();
        }
    }
    // Scaling and the bounding boxes need the skeleton.
    if (core->getCoreSkeleton() == nullptr)
    {
        ZLOG_ERROR("CalCoreModelLoader::LoadCalCoreModel",
                   "the model configuration file '%s' names no skeleton; the model is refused",
                   configurationPath);
        return fail();
    }
    // Runs once all lines are read, so textures use the final prefix, even for materials listed
    // before a later path line.
    for (int id = 0; id < core->getCoreMaterialCount(); ++id)
    {
        CalCoreMaterial* material = core->getCoreMaterial(id);
        for (int map = 0; material && map < material->getMapCount(); ++map)
        {
            const wxString file = prefix + wxString::FromUTF8(material->getMapFilename(map));
            // Map 0 is loaded as the colour texture, and further maps as alpha textures. A load
            // that fails stores 0 and the model is kept.
            SetMapTexture(*material, map, map == 0 ? LoadTexture(file) : LoadTextureAlpha(file));
        }
    }
    // Scaling comes before the bounding boxes, so that the boxes are computed for the final size.
    core->scale(static_cast<float>(scale));
    core->getCoreSkeleton()->calculateBoundingBoxes(core);
    return core;
}

// Picks the reader by extension and returns the texture name, or 0 after logging a warning.
// Extensions other than .raw and .tga go to the general image loader.
unsigned CalCoreModelLoader::LoadTexture(const wxString& path)
{
    const wxString extension = Extension(path);
    if (extension == ".raw")
    {
        RawImage image;
        if (!image.Load(path))
        {
            ZLOG_WARNING("CalCoreModelLoader::LoadTexture", "Texture file '%s'' not found.", path);
            return 0;
        }
        // The raw image's depth is already in bytes per pixel, while the TGA branch divides its
        // bits by 8: 24 bits become 3 bytes and so GL_RGB.
        const GLenum format = FormatOfDepth(image.GetDepth());
        return Upload(image.GetData().data(), image.GetWidth(), image.GetHeight(), format, format);
    }
    if (extension == ".tga")
    {
        TgaImage image;
        if (!image.Load(path))
        {
            ZLOG_WARNING("CalCoreModelLoader::LoadTexture", "FAIL load tga: %s", path);
            return 0;
        }
        const GLenum format = FormatOfDepth(image.GetBitsPerPixel() / 8);
        return Upload(image.GetData().data(), image.GetWidth(), image.GetHeight(), format, format);
    }
    // The sizing helper also fills extent, which isn't needed here.
    wxImage image;
    VECTOR2 extent;
    if (!TextureImageSizing::LoadAndSize(path, image, extent))
    {
        ZLOG_WARNING("CalCoreModelLoader::LoadTexture", "UNABLE TO LOAD Uniform Texture file");
        return 0;
    }
    // wxImage stores three bytes a pixel and keeps any alpha in a separate array, so the format is
    // fixed to RGB.
    return Upload(image.GetData(), image.GetWidth(), image.GetHeight(), GL_RGB, GL_RGB);
}

// Builds a texture with one alpha byte per pixel. It reads .raw and .tga files; another extension
// gives 0 without a log message.
unsigned CalCoreModelLoader::LoadTextureAlpha(const wxString& path)
{
    const wxString extension = Extension(path);
    if (extension == ".raw")
    {
        RawImage image;
        if (!image.Load(path))
        {
            ZLOG_WARNING("CalCoreModelLoader::LoadTextureAlpha", "Texture file '%s' not found", path);
            return 0;
        }
        // The first byte of each pixel serves as its alpha value, so a grey image works directly
        // and an RGB image contributes its first channel.
        const auto alpha = FirstBytes(image.GetData(), image.GetWidth(), image.GetHeight(), image.GetDepth());
        return Upload(alpha.data(), image.GetWidth(), image.GetHeight(), GL_ALPHA, GL_ALPHA);
    }
    if (extension == ".tga")
    {
        TgaImage image;
        if (!image.Load(path))
        {
            ZLOG_WARNING("CalCoreModelLoader::LoadTextureAlpha", "FAIL load tga: %s", path);
            return 0;
        }
        const auto alpha =
            FirstBytes(image.GetData(), image.GetWidth(), image.GetHeight(), image.GetBitsPerPixel() / 8);
        return Upload(alpha.data(), image.GetWidth(), image.GetHeight(), GL_ALPHA, GL_ALPHA);
    }
    return 0;
}
