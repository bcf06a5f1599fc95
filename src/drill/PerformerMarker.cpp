/*
 * Turns a picture file into what is needed to draw a marker: an alpha texture, a display list that
 * draws it as a quad, and a masked bitmap. Create drives the work: it checks the file, lets
 * CreateTexture load the image and build the GL objects, then derives the bitmap, the sizes and
 * the display text from the same image. The marker counts as loaded only once all of this has
 * succeeded.
 */
#include "drill/PerformerMarker.h"

#include <GL/gl.h>
#include <wx/log.h>

#include "platform/GlSprite.h"
#include "platform/Log.h"

namespace
{
struct SignWord
{
    const char* word;
    const char* character;
};
// Matched against the whole file name without its extension, case included: "lbr.png" gives "(",
// while "LBR.png" matches nothing.
constexpr SignWord kSignWords[] = {{"and", "&"}, {"ast", "*"}, {"at", "@"},  {"crt", "^"},
                                   {"dlr", "$"}, {"ex", "!"},  {"lbr", "("}, {"per", "%"},
                                   {"pnd", "#"}, {"prd", "."}, {"rbr", ")"}};

const char* GlErrorText(GLenum code)
{
    // Every code not listed, GL_NO_ERROR included, gives the default text. That happens when a
    // list could not be made although no error was raised.
    switch (code)
    {
    case GL_INVALID_OPERATION:
        return "GL_INVALID_OPERATION";
    case GL_INVALID_VALUE:
        return "GL_INVALID_VALUE";
    default:
        return "Unknown Error";
    }
}
} // namespace

PerformerMarker::PerformerMarker() = default;

PerformerMarker::~PerformerMarker() = default;

bool PerformerMarker::Create(const wxFileName& file)
{
    if (!file.FileExists())
    {
        ZLOG_ERROR("PerformerMarker::Create", "PerformerMarker::Create File %s does not exist", file.GetFullPath());
        return false;
    }
    // Set before the load, so a file name can be present after a failure; IsLoaded is what tells
    // success.
    _fileName = file.GetFullName();
    if (!CreateTexture(_image, file.GetFullPath(), &_textureId, &_displayList))
        return false;
    // This must follow CreateTexture, which needs the alpha channel that the conversion removes.
    // Pixels with alpha below 128 become the white mask colour and the others fully opaque.
    if (_image.HasAlpha())
        _image.ConvertAlphaToMask(255, 255, 255, 128);
    _bitmap = wxBitmap(_image);
    // A picture 32 pixels wide gets a half width of 0.0703125, and one of 128 pixels gets 0.28125.
    // CreateTexture works out the quad with the same formula, so the two must change together.
    _halfWidth = kHalfSize * static_cast<float>(_image.GetWidth()) / 64.0f;
    _halfHeight = kHalfSize * static_cast<float>(_image.GetHeight()) / 64.0f;
    _tall = _bitmap.GetHeight() > 64;
    _loaded = true;
    prv_SetDisplayText(_fileName);
    return true;
}

bool PerformerMarker::CreateTexture(wxImage& image, const wxString& path, int* textureId, int* displayList)
{
    ZLOG_DEBUG("PerformerMarker::CreateTexture", "PerformerMarker::CreateTexture %s", path);
    bool loaded = false;
    {
        wxLogNull quiet; // reported below with the path
        loaded = image.LoadFile(path, wxBITMAP_TYPE_ANY, -1);
    }
    if (!loaded)
    {
        ZLOG_ERROR("PerformerMarker::CreateTexture", "PerformerMarker::CreateTexture UNABLE TO LOAD Performer Marker %s",
                   path);
        return false;
    }
    if (!image.IsOk() || image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return false;
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    // A picture without an alpha channel is opaque everywhere.
    std::vector<unsigned char> alpha(static_cast<std::size_t>(width) * height, 255);
    if (image.HasAlpha())
        alpha.assign(image.GetAlpha(), image.GetAlpha() + alpha.size());

    // Errors left over from earlier GL calls are drained first; otherwise the checks below would
    // blame this function for them.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    // The alpha rows are packed without padding. Under GL's default alignment of 4, a picture 30
    // pixels wide would be read as if each row took 32 bytes, and would come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    *textureId = static_cast<int>(texture);
    ZLOG_DEBUG("PerformerMarker::CreateTexture", "glGenTextures %d", *textureId);
    GLenum error = glGetError();
    if (error != GL_NO_ERROR)
    {
        ZLOG_ERROR("PerformerMarker::CreateTexture", "PerformerMarker::CreateTexture error creating texture: %i : %s",
                   static_cast<int>(error), error == GL_INVALID_VALUE ? "GL_INVALID_VALUE" : "Unknown error");
        ZLOG_DEBUG("PerformerMarker::CreateTexture", "glDeleteTextures %d", *textureId);
        glDeleteTextures(1, &texture);
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // GL's default minifying filter expects mipmaps. None are built here, so without this setting
    // the texture would be incomplete and would not be applied.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Only the alpha values are uploaded. The colour comes from the current GL colour at draw
    // time, so one texture serves markers of any colour.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, width, height, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    error = glGetError();
    if (error != GL_NO_ERROR)
    {
        ZLOG_ERROR("PerformerMarker::CreateTexture", "PerformerMarker::CreateTexture glTexImage2D failed: %i : %s",
                   static_cast<int>(error), GlErrorText(error));
        return false;
    }
    const float w = kHalfSize * static_cast<float>(width) / 64.0f;
    const float h = kHalfSize * static_cast<float>(height) / 64.0f;
    const GLuint list = glGenLists(1);
    *displayList = static_cast<int>(list);
    error = glGetError();
    if (error != GL_NO_ERROR || list == 0)
    {
        ZLOG_ERROR("PerformerMarker::CreateTexture", "PerformerMarker::CreateTexture error creating list: %i : %s",
                   static_cast<int>(error), GlErrorText(error));
        return false;
    }
    // From here to glEndList the drawing calls are recorded rather than executed. glGetError is
    // not recorded; it runs at once and reports on glNewList.
    glNewList(list, GL_COMPILE);
    error = glGetError();
    if (error != GL_NO_ERROR)
    {
        ZLOG_ERROR("PerformerMarker::CreateTexture", "PerformerMarker::CreateTexture error creating list: %i : %s",
                   static_cast<int>(error), GlErrorText(error));
        return false;
    }
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, texture);
    zeq::gl::SpriteQuad(w, h);
    // The list ends by setting the environment to modulate and switching texturing off, so that
    // shapes drawn after the marker are not textured by it. The texture itself stays bound.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
    glEndList();
    return true;
}

void PerformerMarker::prv_SetDisplayText(const wxString& fileName)
{
    // GetName drops the extension, so "A.png" is one character long and is taken as it stands. A
    // longer name that is not in the table leaves the text unchanged.
    const wxString name = wxFileName(fileName).GetName();
    if (name.length() == 1)
    {
        _displayText = name;
        return;
    }
    for (const SignWord& sign : kSignWords)
        if (name == sign.word)
        {
            _displayText = sign.character;
            return;
        }
}
