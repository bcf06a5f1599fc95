/*
 * Turns a picture into an alpha-only GL texture and draws it as a quad from a display list.
 * LoadImage and BuildList both take their GL names from MakeGlNames, so either may run first. The
 * list binds the texture by name, so a later load shows without recompiling.
 */
#include "view/EquipmentTexture.h"

#include <vector>

#include <GL/gl.h>
#include <wx/log.h>

#include "platform/Log.h"

void EquipmentTexture::MakeGlNames()
{
    if (_texture == 0)
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        _texture = name;
    }
    if (_list == 0)
        _list = glGenLists(1);
}

bool EquipmentTexture::LoadImage(const wxString& path)
{
    {
        wxLogNull quiet;
        if (!_image.LoadFile(path, wxBITMAP_TYPE_ANY) || !_image.IsOk())
        {
            ZLOG_DEBUG("EquipmentTexture::LoadImage", "cannot load %s", path);
            return false;
        }
    }
    _bitmap = wxBitmap(_image);
    MakeGlNames();

    const int w = _image.GetWidth();
    const int h = _image.GetHeight();
    // Without an alpha channel the picture counts as fully opaque.
    std::vector<unsigned char> alpha(static_cast<std::size_t>(w) * h, 255);
    if (_image.HasAlpha())
        alpha.assign(_image.GetAlpha(), _image.GetAlpha() + alpha.size());
    // Rows are packed without padding; at GL's default alignment of 4, a 5-pixel row would be read
    // as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, w, h, 0, GL_ALPHA, GL_UNSIGNED_BYTE, alpha.data());
    return true;
}

void EquipmentTexture::BuildList()
{
    MakeGlNames();
    // The size is fixed into the list here, so changing it later needs another BuildList.
    const float w = _width;
    const float h = _height;
    glNewList(_list, GL_COMPILE);
    glEnable(GL_TEXTURE_2D);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_BLEND);
    glBindTexture(GL_TEXTURE_2D, _texture);
    glBegin(GL_QUADS);
    // Image rows start at the top, so t = 0 meets y = 0; a 2 x 3 sprite spans y 0 to -3.
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-w / 2, 0.0f, 0.0f);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-w / 2, -h, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(w / 2, -h, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(w / 2, 0.0f, 0.0f);
    glEnd();
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_TEXTURE_2D);
    glEndList();
    _listCompiled = true;
}

void EquipmentTexture::CallList() const
{
    if (_listCompiled)
        glCallList(_list);
}
