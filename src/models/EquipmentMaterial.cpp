/*
 * Converts material colours and numbers to and from the text used in XML documents, and manages
 * the OpenGL textures attached to Cal3D materials. An image is uploaded first, which yields a
 * texture name; ReplaceMapTexture then stores that name in a heap-held int in the map's user data,
 * and from then on the map owns it. Replacing or unloading deletes both the texture and its int.
 * The calls that upload or delete textures need a current GL context.
 */
#include "models/EquipmentMaterial.h"

#include <charconv>
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include <GL/gl.h>
#include <cal3d/cal3d.h>
#include <wx/image.h>
#include <wx/xml/xml.h>

CalCoreMaterial* EquipmentMaterial::NewMaterial()
{
    auto* material = new CalCoreMaterial();
    const CalCoreMaterial::Color white = {255, 255, 255, 255};
    material->setAmbientColor(white);
    material->setDiffuseColor(white);
    material->setSpecularColor(white);
    material->setShininess(0.0f);
    return material;
}

long EquipmentMaterial::LeadingInteger(const wxString& text)
{
    const std::string bytes = text.utf8_string();
    errno = 0;
    // Parsing stops at the first character that does not fit: "12abc" gives 12 and "0x1F" gives 0.
    // A number too large for long is clamped to the limits of long.
    return std::strtol(bytes.c_str(), nullptr, 10);
}

EquipmentMaterial::ColourValues EquipmentMaterial::ParseColourValues(const wxString& text)
{
    ColourValues values;
    wxString rest = text;
    for (int i = 0; i < 4; ++i)
    {
        wxString token = rest;
        if (i < 3)
        {
            // Two spaces in a row make an empty token: "10  20 30 40" gives 10, 0, 20 and 30, the
            // last because the fourth token is "30 40". A short text such as "10 20" gives 10, 20,
            // 0, 0.
            const int space = rest.Find(' ');
            if (space == wxNOT_FOUND)
            {
                token = rest;
                rest.clear();
            }
            else
            {
                token = rest.Left(static_cast<std::size_t>(space));
                rest = rest.Mid(static_cast<std::size_t>(space) + 1);
            }
        }
        values.value[i] = LeadingInteger(token);
    }
    return values;
}

CalCoreMaterial::Color EquipmentMaterial::ToColour(const ColourValues& values)
{
    // The conversion to unsigned long makes the masking well defined for negative values.
    auto low = [](long value) { return static_cast<unsigned char>(static_cast<unsigned long>(value) & 0xffu); };
    return {low(values.value[0]), low(values.value[1]), low(values.value[2]), low(values.value[3])};
}

wxString EquipmentMaterial::ColourString(unsigned red, unsigned green, unsigned blue, unsigned alpha)
{
    return wxString::Format("%u %u %u %u", red, green, blue, alpha);
}

wxString EquipmentMaterial::FormatFloat(double value)
{
    // Written the same in every locale.
    char text[400];
    // The buffer suits every finite double: the largest has 309 digits before the point, and sign,
    // point and six decimals bring that to 317 characters.
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    return written.ec == std::errc() ? wxString::FromAscii(text, static_cast<std::size_t>(written.ptr - text))
                                     : wxString("0.000000");
}

bool EquipmentMaterial::ParseFloat(const wxString& text, double& value)
{
    wxString number = text;
    number.Trim(true).Trim(false);
    // Every comma becomes a point, so "1,5" reads as 1.5, while "1,234.5" turns into "1.234.5" and
    // is refused. On failure value is left unchanged.
    number.Replace(",", ".");
    if (number.empty())
        return false;
    double parsed = 0.0;
    if (!number.ToCDouble(&parsed))
        return false;
    value = parsed;
    return true;
}

wxXmlNode* EquipmentMaterial::TextElement(const wxString& name, const wxString& value)
{
    auto* element = new wxXmlNode(wxXML_ELEMENT_NODE, name);
    // The element takes ownership of the text node, which is freed along with it.
    element->AddChild(new wxXmlNode(wxXML_TEXT_NODE, wxString(), value));
    return element;
}

wxString EquipmentMaterial::NodeText(const wxXmlNode* element)
{
    const wxXmlNode* child = element ? element->GetChildren() : nullptr;
    return child ? child->GetContent() : wxString();
}

int EquipmentMaterial::UploadTexture(const unsigned char* pixels, int width, int height, unsigned internalFormat,
                                     unsigned format, int name)
{
    // Rows are packed without padding. With GL's default alignment of 4, a 3-pixel RGB row of 9
    // bytes would be read as 12 and the image would shear.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    GLuint texture = static_cast<GLuint>(name);
    if (name == -1)
        glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    // Pixels whose alpha is all opaque are kept without it: they draw the same, and GL then tells
    // drawing code (which may skip blending for opaque parts) that the texture has no alpha.
    if (pixels != nullptr && width > 0 && height > 0 && format == internalFormat &&
        (format == GL_RGBA || format == GL_LUMINANCE_ALPHA))
    {
        const std::size_t channels = format == GL_RGBA ? 4 : 2;
        const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        bool opaque = true;
        // Alpha is the last channel of each pixel: index i * 4 + 3 for RGBA, i * 2 + 1 for
        // luminance with alpha. The scan stops at the first pixel that is not opaque.
        for (std::size_t i = 0; i < count && opaque; ++i)
            opaque = pixels[i * channels + channels - 1] == 255;
        if (opaque)
            internalFormat = format == GL_RGBA ? GL_RGB : GL_LUMINANCE;
    }
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(internalFormat), width, height, 0, format, GL_UNSIGNED_BYTE,
                 pixels);
    return static_cast<int>(texture);
}

int EquipmentMaterial::CreateTexture(const wxImage& image, int name)
{
    // An invalid image still yields a texture name, but one with an empty 0 x 0 image.
    const bool ok = image.IsOk();
    return UploadTexture(ok ? image.GetData() : nullptr, ok ? image.GetWidth() : 0, ok ? image.GetHeight() : 0, GL_RGB,
                         GL_RGB, name);
}

int EquipmentMaterial::CreateAlphaTexture(const wxImage& image, int name)
{
    if (!image.IsOk())
        return UploadTexture(nullptr, 0, 0, GL_ALPHA, GL_ALPHA, name);
    const std::size_t pixels = static_cast<std::size_t>(image.GetWidth()) * static_cast<std::size_t>(image.GetHeight());
    std::vector<unsigned char> red(pixels);
    const unsigned char* data = image.GetData();
    // wxImage stores three bytes per pixel, so the red values lie at 0, 3, 6 and so on.
    for (std::size_t i = 0; i < pixels; ++i)
        red[i] = data[i * 3];
    return UploadTexture(red.data(), image.GetWidth(), image.GetHeight(), GL_ALPHA, GL_ALPHA, name);
}

int EquipmentMaterial::GetMapTexture(CalCoreMaterial& material, int map)
{
    if (map < 0 || map >= material.getMapCount())
        return -1;
    const int* holder = static_cast<const int*>(material.getMapUserData(map));
    return holder ? *holder : -1;
}

namespace
{
void DeleteTexture(int texture)
{
    // A negative name stands for "no texture", matching the -1 that GetMapTexture returns.
    if (texture < 0)
        return;
    const GLuint name = static_cast<GLuint>(texture);
    glDeleteTextures(1, &name);
}
} // namespace

bool EquipmentMaterial::ReplaceMapTexture(CalCoreMaterial& material, int map, int texture)
{
    if (map < 0 || map >= material.getMapCount())
    {
        // The function takes over the texture even when it fails, so the caller must not use or
        // delete it afterwards.
        DeleteTexture(texture);
        return false;
    }
    int* previous = static_cast<int*>(material.getMapUserData(map));
    // The new holder is in place before the old one goes, so the map never points to freed memory.
    // Pass a name other than the one held: with 7 held and 7 passed, texture 7 would be deleted.
    material.setMapUserData(map, new int(texture));
    if (previous != nullptr)
    {
        DeleteTexture(*previous);
        delete previous;
    }
    return true;
}

void EquipmentMaterial::DeleteMapTextures(CalCoreMaterial* material)
{
    if (material == nullptr)
        return;
    for (int map = 0; map < material->getMapCount(); ++map)
    {
        int* holder = static_cast<int*>(material->getMapUserData(map));
        if (holder == nullptr)
            continue;
        DeleteTexture(*holder);
        delete holder;
        // Clearing the pointer makes a second call harmless and lets GetMapTexture report -1
        // instead of reading freed memory.
        material->setMapUserData(map, nullptr);
    }
}

void EquipmentMaterial::UnloadCoreMaterial(CalCoreModel* model, int materialId, CalCoreMaterial* material)
{
    // The textures go first, because they are reached through the material, which may not outlive
    // its removal from the model. They are deleted even when there is no model or the id is out of
    // range.
    DeleteMapTextures(material);
    if (model != nullptr && materialId >= 0 && materialId < model->getCoreMaterialCount())
        model->unloadCoreMaterial(materialId);
}
