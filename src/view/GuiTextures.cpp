// The Gui's textures and sprite lists: the catalogue of images under "bitmaps" turned into OpenGL
// textures once per instance, the sky box (reloaded when the canvas kind or the field changes) and
// the floor image. An image that does not load never reaches OpenGL: its texture stays as it was.
#include <vector>

#include <GL/gl.h>
#include <wx/filename.h>
#include <wx/log.h>

#include "drill/DrillSetListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "foundation/TextureImageSizing.h"
#include "platform/GlSprite.h"
#include "platform/Log.h"
#include "view/Gui.h"

namespace
{
// Indexed by the colour constants, so the order must follow their values. The words are also parts
// of the file names.
const char* const kMarbleColourNames[Gui::kMarbleColours] = {"Blue", "Green", "Orange", "Red", "Yellow"};
const char* const kMarbleVariantNames[3] = {"Solid", "T1", "T2"};
// The position here is the index into _skybox, so a new order would put the pictures on other
// faces.
const char* const kSkyboxFaces[6] = {"posz.jpg", "negx.jpg", "negz.jpg", "posx.jpg", "posy.jpg", "negy.jpg"};
// The sides run from 512 down to 512 >> 9 = 1, which is a full mipmap chain.
constexpr int kMipmapLevels = 10;

// The alpha channel of the image, or an opaque one when the image has none.
std::vector<unsigned char> AlphaOf(const wxImage& image)
{
    const std::size_t pixels = static_cast<std::size_t>(image.GetWidth()) * image.GetHeight();
    if (image.HasAlpha())
        return std::vector<unsigned char>(image.GetAlpha(), image.GetAlpha() + pixels);
    return std::vector<unsigned char>(pixels, 255);
}
} // namespace

bool Gui::prv_LoadImage(wxImage& image, const wxString& path, wxBitmapType type)
{
    // Counted before the attempt, so a file that fails to load counts as well.
    ++textureLoadCount;
    wxLogNull quiet; // the callers name the file in their own messages
    return image.LoadFile(path, type) && image.IsOk();
}

// Makes a texture name and leaves it bound, so the caller's next glTexImage2D fills it. A name
// already held in the variable is overwritten without being deleted; a caller that loads again has
// to delete the old one first. The filter must not be a mipmap one, because callers supply level 0
// only.
void Gui::prv_NewTexture(unsigned int& texture, int wrap, int filter)
{
    // Image rows are packed without padding. Under OpenGL's default alignment of 4, a row 5 pixels
    // wide would be read as 16 bytes instead of 15, and the picture would slant.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// wxImage keeps colour and alpha in separate arrays, while OpenGL wants them interleaved. Pixel 2,
// for example, is read from colour bytes 6 to 8 and alpha byte 2 and written to bytes 8 to 11.
std::vector<unsigned char> Gui::prv_Rgba(const wxImage& image)
{
    const std::size_t pixels = static_cast<std::size_t>(image.GetWidth()) * image.GetHeight();
    const std::vector<unsigned char> alpha = AlphaOf(image);
    std::vector<unsigned char> rgba(pixels * 4);
    const unsigned char* rgb = image.GetData();
    for (std::size_t i = 0; i < pixels; ++i)
    {
        rgba[i * 4] = rgb[i * 3];
        rgba[i * 4 + 1] = rgb[i * 3 + 1];
        rgba[i * 4 + 2] = rgb[i * 3 + 2];
        rgba[i * 4 + 3] = alpha[i];
    }
    return rgba;
}

// Needs a current OpenGL context. The field starts without a floor image and with an extent of 1
// by 1. The grass and paper textures are not made here but by prv_EnsureCanvasTextures, for the
// kind it is asked for.
void Gui::CreateTextures()
{
    prv_Field().SetUsingTexture(false);
    prv_Field().SetTextureExtent(VECTOR2(1.0f, 1.0f));
    CreateSkyboxTextures();
    CreateSelectionTextures();
    CreateMarbleTextures();
    CreateCloudTexture();
    CreateEquipmentTextures();
    CreateDotTexture();
    RegisterPerformerMarkers();
    for (const wxChar c : wxString("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ1234567890[]!@#$%^&*()"))
        GetCharacterMarker(c);
}

// Returns false before any OpenGL call when the file does not load, leaving the texture variable
// unchanged. Alpha is not uploaded, so GetData can be passed directly as three bytes a pixel.
bool Gui::CreateRGBGLTexture(unsigned int& texture, const wxString& path, wxBitmapType type)
{
    wxImage image;
    if (!prv_LoadImage(image, path, type))
    {
        ZLOG_ERROR("Gui::CreateRGBGLTexture", "Gui::CreateGLTexture could not load texture %s", path);
        return false;
    }
    prv_NewTexture(texture, GL_CLAMP, GL_NEAREST);
    ZLOG_STATUS("Gui::CreateRGBGLTexture", "Gui::CreateGLTexture image %s loaded successfully", path);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image.GetWidth(), image.GetHeight(), 0, GL_RGB, GL_UNSIGNED_BYTE,
                 image.GetData());
    return true;
}

// Uploads only the alpha channel, so the image gives the shape and the current colour at the time
// of the call gives the tint. An image without alpha becomes a solid square. The loaded image
// stays with the caller for further use. On failure neither the texture nor the list is made.
bool Gui::CreateSelectionTexture(wxImage& image, const wxString& path, unsigned int& texture, unsigned int& list,
                                 float h)
{
    if (!prv_LoadImage(image, path, wxBITMAP_TYPE_ANY))
        return false;
    const std::vector<unsigned char> alpha = AlphaOf(image);
    prv_NewTexture(texture, GL_REPEAT, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, image.GetWidth(), image.GetHeight(), 0, GL_ALPHA, GL_UNSIGNED_BYTE,
                 alpha.data());
    list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    // The list stores the texture's number, not the variable, so a texture that is made anew needs
    // a new list too.
    glBindTexture(GL_TEXTURE_2D, texture);
    zeq::gl::SpriteQuad(h, h);
    // The list puts the environment mode back to modulate and turns texturing off, so that what is
    // drawn next is not affected by the blend mode.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
    glEndList();
    return true;
}

// A missing file is passed over without a message, and the other marbles still load.
void Gui::CreateMarbleTexture(const wxString& path, unsigned int& texture)
{
    wxImage image;
    if (!prv_LoadImage(image, path, wxBITMAP_TYPE_ANY))
        return;
    const std::vector<unsigned char> rgba = prv_Rgba(image);
    prv_NewTexture(texture, GL_REPEAT, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.GetWidth(), image.GetHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 rgba.data());
}

unsigned int Gui::GetMarbleTexture(int colour, int variant) const
{
    // Zero is OpenGL's name for no texture, so a caller may bind the result for an index out of
    // range.
    if (colour < 0 || colour >= kMarbleColours || variant < 0 || variant >= FieldGeometry::kMarbleVariants)
        return 0;
    return _marbles[colour][variant];
}

// The three highlighters form a chain: the square is tried only after the circle has loaded, and
// the triangle only after the square.
void Gui::CreateSelectionTextures()
{
    wxImage circle;
    if (CreateSelectionTexture(circle, "bitmaps/Highlighter/HiCircle.png", _hiCircleTexture, _hiCircleList, 0.1875f))
    {
        const int pixels = circle.GetWidth() * circle.GetHeight();
        unsigned char* rgb = circle.GetData();
        for (int i = 0; i < pixels; ++i)
            if (rgb[i * 3] == 0 && rgb[i * 3 + 1] == 0 && rgb[i * 3 + 2] == 0)
                rgb[i * 3] = 255;
        circle.Rescale(52, 52, wxIMAGE_QUALITY_HIGH);
        _selectionCircleBitmap = wxBitmap(circle);
        if (CreateSelectionTexture(_hiSquareImage, "bitmaps/Highlighter/HiSquare.png", _hiSquareTexture,
                                   _hiSquareList, 0.234375f))
            CreateSelectionTexture(_hiTriImage, "bitmaps/Highlighter/HiTri.png", _hiTriTexture, _hiTriList, 0.1875f);
    }
    // The focus marker is the square highlighter: a diamond for the primary focus, which its caller
    // turns by 45 degrees, and a square for the secondary one.
    _focusList = glGenLists(1);
    glNewList(_focusList, GL_COMPILE);
    // Without a square the focus list is compiled empty and draws nothing. Otherwise it refers to
    // the square's list by number and does not copy it, so that list must exist for as long as
    // this one is used.
    if (_hiSquareList != 0)
        glCallList(_hiSquareList);
    glEndList();
}

void Gui::CreateDotTexture()
{
    CreateSelectionTexture(_dotImage, "bitmaps/Dots/Dot_3.png", _dotTexture, _dotList, 0.09375f);
}

void Gui::CreateMarbleTextures()
{
    for (const int colour : {kBlue, kYellow, kOrange, kGreen, kRed})
        for (int variant = 0; variant < 3; ++variant)
            CreateMarbleTexture(wxString("bitmaps/Marbles/M") + kMarbleColourNames[colour] + "_" +
                                    kMarbleVariantNames[variant] + ".png",
                                _marbles[colour][variant]);
}

void Gui::CreateCloudTexture()
{
    if (!CreateRGBGLTexture(_cloudsDiffuse, "bitmaps/Grass/DifClouds.tga", wxBITMAP_TYPE_TGA))
        ZLOG_ERROR("Gui::CreateGrassTextures", "Diffuse Clouds Image did not load");
}

// Makes the textures of one canvas kind at its first use, with a separate flag for each: slot 0
// for grass, slot 1 for paper.
void Gui::prv_EnsureCanvasTextures(bool grass)
{
    bool& made = _canvasTexturesMade[grass ? 0 : 1];
    if (made)
        return;
    // Set before loading, so a missing file is reported once and not tried again at every call.
    made = true;
    CreateGrassTextures(grass);
    CreateFieldNumbersTextures(grass ? 0 : 1);
}

// Loads the diffuse texture and two mipmap chains of one canvas kind. Each is independent: a
// failure is logged and the others are still made.
void Gui::CreateGrassTextures(bool grass)
{
    if (!CreateRGBGLTexture(grass ? _grassDiffuse : _paperDiffuse,
                            grass ? "bitmaps/Grass/DiffuseFieldGrass.tga" : "bitmaps/Grass/DiffuseFieldPaper.tga",
                            wxBITMAP_TYPE_TGA))
        ZLOG_ERROR("Gui::CreateGrassTextures", "Diffuse field texture did not load");
    // The chains do not go through prv_NewTexture, and their small levels need this most: a row 1
    // pixel wide has 3 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    struct Chain
    {
        unsigned int* texture;
        const char* stem;
        const char* suffix;
    };
    const Chain grassChains[] = {{&_whiteGrass, "bitmaps/Grass/GrassWhite_", ".bmp"},
                                 {&_greenGrass, "bitmaps/Grass/GrassGreen_", ".bmp"}};
    const Chain paperChains[] = {{&_paper, "bitmaps/Grass/Paper_", ".png"},
                                 {&_blackPaper, "bitmaps/Grass/PaperBlack_", ".bmp"}};
    // Both arrays must have the same length, otherwise the conditional yields a pointer and the
    // loop does not compile.
    for (const Chain& chain : grass ? grassChains : paperChains)
    {
        // Every level is read first: a chain with a level that cannot be read is not used at all.
        wxImage levels[kMipmapLevels];
        bool complete = true;
        for (int level = 0; level < kMipmapLevels && complete; ++level)
        {
            // Level 0 reads the file ending in 512, level 3 the one ending in 64 and level 9 the
            // one ending in 1.
            const wxString path = wxString(chain.stem) << (512 >> level) << chain.suffix;
            if (!prv_LoadImage(levels[level], path, wxBITMAP_TYPE_ANY))
            {
                ZLOG_ERROR("Gui::CreateGrassTextures", "Gui::CreateGrassTextures: mipmap level %s did not load", path);
                complete = false;
            }
        }
        if (!complete)
            continue;
        glGenTextures(1, chain.texture);
        glBindTexture(GL_TEXTURE_2D, *chain.texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // This filter needs each level down to 1 by 1. With a gap the texture is incomplete, and
        // OpenGL draws as if texturing were off.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        for (int level = 0; level < kMipmapLevels; ++level)
            glTexImage2D(GL_TEXTURE_2D, level, GL_RGB, levels[level].GetWidth(), levels[level].GetHeight(), 0, GL_RGB,
                         GL_UNSIGNED_BYTE, levels[level].GetData());
    }
}

// Paper is tested first, so a custom field on paper gets the paper box; on another canvas kind it
// gets the indoor one.
wxString Gui::GetSkyboxFolder(int canvasKind, int fieldType)
{
    if (canvasKind == CANVAS_TEXTURE_PAPER)
        return "bitmaps/Skybox/PaperBox/";
    if (fieldType == FieldGeometry::kCustom)
        return "bitmaps/Skybox/IndoorBox/";
    return "bitmaps/Skybox/GrassBox/";
}

// May be called again after a change of canvas or field, as the folder is worked out afresh from
// the current settings. Each face stands alone, so one bad file does not stop the rest.
void Gui::CreateSkyboxTextures()
{
    const wxString folder = GetSkyboxFolder(GetCurrentDisplaySettings().GetCanvasTexture(), prv_Field().GetFieldType());
    for (int face = 0; face < 6; ++face)
    {
        const wxString path = folder + kSkyboxFaces[face];
        wxImage image;
        if (!prv_LoadImage(image, path, wxBITMAP_TYPE_JPEG))
        {
            ZLOG_ERROR("Gui::CreateSkyboxTextures", "Gui::CreateSkyboxTextures: UNABLE TO LOAD Skybox file: %s", path);
            continue;
        }
        // The old face is deleted only once its replacement has been read, and before
        // prv_NewTexture overwrites its name.
        prv_DeleteTexture(_skybox[face]);
        prv_NewTexture(_skybox[face], GL_CLAMP, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, image.GetWidth(), image.GetHeight(), 0, GL_RGB, GL_UNSIGNED_BYTE,
                     image.GetData());
    }
}

// Finds the file, checks its size and reads it twice: once sized for OpenGL, once as the picture
// for printing. The bitmap, path and floor texture are replaced only after these steps succeed, so
// the false returns come before any of those assignments.
bool Gui::LoadFloorTexture(const wxString& requested)
{
    wxString path = requested;
    zeq::misc::NormalizePathSeparators(path);
    if (!wxFileName::FileExists(path))
    {
        // A missing path is first looked up by its bare file name in the canvases folder, for
        // instance when a drill comes from another computer. LocateMissingFile is the last resort,
        // and the path is tested again after it.
        const wxString inCanvases = zeq::misc::FindFileInFolder(zeq::misc::GetCanvasesDir(false),
                                                                wxFileName(path).GetFullName());
        if (!inCanvases.empty())
            path = inCanvases;
        else if (!zeq::misc::LocateMissingFile(path) || !wxFileName::FileExists(path))
            return false;
    }
    int width = 0;
    int height = 0;
    // The size is asked for before either full load. A side exactly at the limit passes. If the
    // size cannot be peeked, the check after loading decides.
    if (TextureImageSizing::PeekSize(path, width, height) &&
        (width > kMaxFloorImageSide || height > kMaxFloorImageSide))
    {
        ZLOG_ERROR("Gui::LoadFloorTexture", "IMAGE %s exists but will not load: %d x %d pixels is larger than allowed",
                   path, width, height);
        return false;
    }
    wxImage sized;
    VECTOR2 extent;
    if (!LoadAndSizeTextureForGL(path, sized, extent))
        return false;
    wxImage picture;
    if (!prv_LoadImage(picture, path, wxBITMAP_TYPE_ANY))
        return false;
    if (picture.GetWidth() > kMaxFloorImageSide || picture.GetHeight() > kMaxFloorImageSide)
    {
        ZLOG_ERROR("Gui::LoadFloorTexture", "IMAGE %s exists but will not load: %d x %d pixels is larger than allowed",
                   path, picture.GetWidth(), picture.GetHeight());
        return false;
    }
    // Printing needs no more than kMaxCanvasBitmapSide pixels along the long side.
    const int longSide = std::max(picture.GetWidth(), picture.GetHeight());
    if (longSide > kMaxCanvasBitmapSide)
    {
        // Both sides shrink by the same factor: with a limit of 2000, a picture of 8000 x 1000
        // becomes 2000 x 250. The lower limit of 1 covers very thin pictures, as 8000 x 2 would
        // give a height of 0.
        const double scale = static_cast<double>(kMaxCanvasBitmapSide) / longSide;
        picture.Rescale(std::max(1, static_cast<int>(picture.GetWidth() * scale)),
                        std::max(1, static_cast<int>(picture.GetHeight() * scale)), wxIMAGE_QUALITY_HIGH);
    }
    canvasBitmap = wxBitmap(picture);
    // Must come before the new path is set, because it blanks the path as well as deleting the old
    // texture.
    ClearFloorTexture();
    prv_Field().SetTexturePath(wxFileName(path).GetFullPath());
    prv_Field().SetTextureExtent(extent);
    prv_NewTexture(floorTexture, GL_REPEAT, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, sized.GetWidth(), sized.GetHeight(), 0, GL_RGB, GL_UNSIGNED_BYTE,
                 sized.GetData());
    return true;
}

// canvasBitmap and the texture extent stay as they are; printing also asks the field whether it
// uses a texture.
void Gui::ClearFloorTexture()
{
    prv_Field().SetTexturePath(wxString());
    prv_DeleteTexture(floorTexture);
}
