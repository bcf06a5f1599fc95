#include "foundation/TextureImageSizing.h"

#include <wx/filename.h>
#include <wx/log.h>

#include "platform/Log.h"

namespace
{
constexpr int kLargestSide = 2048;

// The first power of two from 2 up to kLargestSide that is at least side.
int PowerOfTwoAtLeast(int side)
{
    int p = 2;
    while (p < side && p < kLargestSide)
        p *= 2;
    return p;
}

// Enlarges the image without scaling, the picture at the top left and the added area transparent.
void Pad(wxImage& image, int width, int height)
{
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    if (w == width && h == height)
        return;
    const bool hadAlpha = image.HasAlpha();
    image.Resize(wxSize(width, height), wxPoint(0, 0)); // the mask colour fills what is added
    if (!hadAlpha)
        return;
    if (!image.HasAlpha())
        image.InitAlpha();
    unsigned char* alpha = image.GetAlpha();
    for (int y = 0; y < height; ++y)
        for (int x = (y < h ? w : 0); x < width; ++x)
            alpha[static_cast<std::size_t>(y) * width + x] = wxALPHA_TRANSPARENT;
}
} // namespace

bool TextureImageSizing::LoadAndSize(const wxString& path, wxImage& image, VECTOR2& extent)
{
    if (!wxFileName::FileExists(path))
    {
        ZLOG_ERROR("Gui::LoadAndSizeTextureForGL", "IMAGE %s Does Not Exist!!!", path);
        return false;
    }
    bool loaded = false;
    {
        // The message below names the file; the decoder's own words would only repeat it.
        wxLogNull quiet;
        loaded = image.LoadFile(path, wxBITMAP_TYPE_ANY) && image.IsOk();
    }
    if (!loaded)
    {
        ZLOG_ERROR("Gui::LoadAndSizeTextureForGL", "IMAGE %s exists but will not load.", path);
        return false;
    }
    Size(image, extent);
    return true;
}

void TextureImageSizing::Size(wxImage& image, VECTOR2& extent)
{
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    if (w > kLargestSide || h > kLargestSide)
    {
        image.Rescale(kLargestSide, kLargestSide, wxIMAGE_QUALITY_HIGH);
        extent.Set(1.0f, 1.0f);
        return;
    }
    if (w <= 0 || h <= 0)
    {
        extent.Set(0.0f, 0.0f);
        return;
    }
    const int width = PowerOfTwoAtLeast(w);
    const int height = w == h ? width : PowerOfTwoAtLeast(h);
    Pad(image, width, height);
    extent.Set(static_cast<float>(w) / static_cast<float>(width),
               static_cast<float>(h) / static_cast<float>(height));
}
