/*
 * Brings pictures to power-of-two sides for textures and reads picture sizes from file headers.
 * LoadAndSize decodes a file and hands the image to Size, which either rescales it or lets Pad
 * enlarge it, then sets the extent that tells drawing code how much of the texture is picture.
 * PeekSize is a separate route that decodes nothing: it picks the format from the first 32 bytes
 * and reads fixed offsets, except for JPEG, where PeekJpeg has to search for the size.
 */
#include "foundation/TextureImageSizing.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>

#include <wx/filename.h>
#include <wx/log.h>

#include "platform/Log.h"

namespace
{
constexpr int kLargestSide = 2048;

// The first power of two from 2 up to kLargestSide that is at least side.
int PowerOfTwoAtLeast(int side)
{
    // A side of 1 gives 2, 300 gives 512 and 512 stays 512. The limit also ends the loop for
    // larger sides, before p could overflow.
    int p = 2;
    while (p < side && p < kLargestSide)
        p *= 2;
    return p;
}

// Enlarges the image without scaling, the picture at the top left and the added area transparent.
void Pad(wxImage& image, int width, int height)
{
    // The old size is taken before Resize changes it, because the alpha loop needs to know where
    // the picture ends.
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
    // Rows that hold picture are cleared from its right edge on, rows below it from 0. For 3 x 3
    // in 4 x 4, rows 0 to 2 clear only x = 3 and row 3 is cleared whole.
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
    // One side over the limit is enough to rescale both, so 4096 x 1024 becomes 2048 x 2048. The
    // picture then fills the texture, hence the extent of 1 in both directions.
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
    // A 300 x 200 picture is padded to 512 x 256 and ends at about 0.586 and 0.781.
    extent.Set(static_cast<float>(w) / static_cast<float>(width),
               static_cast<float>(h) / static_cast<float>(height));
}

namespace
{
unsigned Big16(const unsigned char* b)
{
    return (unsigned(b[0]) << 8) | b[1];
}
unsigned Big32(const unsigned char* b)
{
    return (Big16(b) << 16) | Big16(b + 2);
}
unsigned Little16(const unsigned char* b)
{
    return unsigned(b[0]) | (unsigned(b[1]) << 8);
}
long Little32(const unsigned char* b)
{
    // Passing through a 32-bit type makes the top bit a sign even where long has 64 bits.
    return static_cast<std::int32_t>(Little16(b) | (Little16(b + 2) << 16));
}

// Walks the JPEG segments up to the first start-of-frame.
bool PeekJpeg(std::ifstream& in, int& width, int& height)
{
    // Skips the two-byte start-of-image marker that PeekSize has already recognised.
    in.seekg(2);
    unsigned char b[8];
    // Four bytes are a marker and its length. The count bounds the work on damaged files, and a
    // failed read at the end of the file ends the loop too.
    for (int segments = 0; segments < 10000 && in.read(reinterpret_cast<char*>(b), 4); ++segments)
    {
        if (b[0] != 0xFF)
            return false;
        const unsigned marker = b[1];
        if (marker == 0xFF)
        {
            // A second 0xFF is a fill byte. Going back three of the four bytes read moves on by
            // one, so the next read starts at that second 0xFF.
            in.seekg(-3, std::ios::cur);
            continue;
        }
        const unsigned length = Big16(b + 2);
        // The three codes excluded from the range are not frames: 0xC4 defines Huffman tables,
        // 0xC8 is reserved and 0xCC sets arithmetic coding conditions.
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame)
        {
            if (!in.read(reinterpret_cast<char*>(b), 5))
                return false;
            // The first byte is the sample precision, and height is stored before width.
            height = static_cast<int>(Big16(b + 1));
            width = static_cast<int>(Big16(b + 3));
            return true;
        }
        // The length counts its own two bytes; a smaller value would wrap around in the unsigned
        // subtraction below.
        if (length < 2)
            return false;
        in.seekg(length - 2, std::ios::cur);
    }
    return false;
}
} // namespace

bool TextureImageSizing::PeekSize(const wxString& path, int& width, int& height)
{
    std::ifstream in(path.fn_str(), std::ios::binary);
    unsigned char b[32] = {};
    // A file shorter than 32 bytes is rejected whatever its format, so the fixed offsets below lie
    // within data that was read.
    if (!in.read(reinterpret_cast<char*>(b), sizeof b))
        return false;
    if (b[0] == 0x89 && b[1] == 'P' && b[2] == 'N' && b[3] == 'G')
    {
        // PNG sizes are unsigned and big-endian; the cap keeps them from turning negative as int.
        width = static_cast<int>(std::min<unsigned>(Big32(b + 16), INT32_MAX));
        height = static_cast<int>(std::min<unsigned>(Big32(b + 20), INT32_MAX));
        return true;
    }
    if (b[0] == 0xFF && b[1] == 0xD8)
        return PeekJpeg(in, width, height);
    if (b[0] == 'B' && b[1] == 'M')
    {
        // A negative BMP height means that rows run from top to bottom, so only the magnitude is
        // the size.
        const long w = Little32(b + 18);
        const long h = Little32(b + 22);
        width = static_cast<int>(std::min<long>(std::labs(w), INT32_MAX));
        height = static_cast<int>(std::min<long>(std::labs(h), INT32_MAX));
        return true;
    }
    if (b[0] == 'G' && b[1] == 'I' && b[2] == 'F')
    {
        width = static_cast<int>(Little16(b + 6));
        height = static_cast<int>(Little16(b + 8));
        return true;
    }
    // TGA has no signature at its start, so the file extension decides, after the formats that can
    // be recognised by content.
    if (path.Lower().EndsWith(".tga"))
    {
        width = static_cast<int>(Little16(b + 12));
        height = static_cast<int>(Little16(b + 14));
        return true;
    }
    return false;
}
