/*
 * Keeps a face's image and turns it into an OpenGL texture on request. SetImage only stores
 * pixels, so GenerateTexture has to follow before Bind uses the new picture. Bind and Unbind test
 * the same condition separately, so neither the face's flag nor the global setting may change
 * between them.
 */
#include "models/props/PropTexture.h"

#include <vector>

#include "foundation/GlobalSettings.h"
#include "platform/GlCalls.h"

PropTexture::TextureName::~TextureName()
{
    // Name 0 stands for no texture. Deletion goes through the current GlCalls, whenever the last
    // sharing face lets go.
    if (name != 0)
        GlCalls::Current().DeleteTexture(name);
}

void PropTexture::Reset()
{
    path.clear();
    image = wxImage();
    scale = VECTOR2(1.0f, 1.0f);
    enabled = false;
    texture.reset();
}

void PropTexture::SetImage(const wxImage& padded, const VECTOR2& covered)
{
    image = padded;
    scale = covered;
}

unsigned PropTexture::GetTextureId() const
{
    return texture ? texture->name : 0;
}

void PropTexture::GenerateTexture(bool withAlpha)
{
    // Without a valid image the face also drops its old texture, and GetTextureId then returns 0.
    if (!image.IsOk())
    {
        texture.reset();
        return;
    }
    const int width = image.GetWidth();
    const int height = image.GetHeight();
    const bool alpha = withAlpha && image.HasAlpha();
    unsigned name = 0;
    if (alpha)
    {
        const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
        // wxImage keeps colour and alpha in separate arrays, so they are interleaved here: pixel 1
        // takes rgb bytes 3 to 5 and a[1] into rgba bytes 4 to 7.
        std::vector<unsigned char> rgba(pixels * 4);
        const unsigned char* rgb = image.GetData();
        const unsigned char* a = image.GetAlpha();
        for (std::size_t i = 0; i < pixels; ++i)
        {
            rgba[i * 4] = rgb[i * 3];
            rgba[i * 4 + 1] = rgb[i * 3 + 1];
            rgba[i * 4 + 2] = rgb[i * 3 + 2];
            rgba[i * 4 + 3] = a[i];
        }
        name = GlCalls::Current().NewTexture2D(width, height, rgba.data(), true);
    }
    else
        name = GlCalls::Current().NewTexture2D(width, height, image.GetData(), false);
    // Replaces only this face's hold; copies made earlier keep the old texture.
    texture = std::make_shared<const TextureName>(name);
}

bool PropTexture::prv_Shown() const
{
    return enabled && GlobalSettings::Instance()->GetPropTexturesEnabled();
}

void PropTexture::Bind() const
{
    if (prv_Shown())
        GlCalls::Current().BeginTexture(GetTextureId());
}

void PropTexture::Unbind() const
{
    if (prv_Shown())
        GlCalls::Current().EndTexture();
}

void PropTexture::ImportJsonRapid(const zeq::json::Value& value)
{
    zeq::json::ReadText(value, "path", path);
    zeq::json::ReadBool(value, "enabled", enabled);
}

void PropTexture::EmitJsonRapid(zeq::json::Value& faceObject, zeq::json::Allocator& allocator) const
{
    faceObject.SetObject();
    if (!path.empty())
        zeq::json::AddText(faceObject, "path", path, allocator);
    if (enabled)
        faceObject.AddMember("enabled", true, allocator);
}
