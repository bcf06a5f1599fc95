/*
 * Loads a TGA file in two stages: the whole file is read into memory, then Decode checks the
 * header and expands the pixels. Each size is checked against the bytes left before anything is
 * read, so the pixel loops need few tests of their own. A failure at either stage leaves no image.
 */
#include "models/TgaImage.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/Log.h"

namespace
{
constexpr std::size_t kHeaderSize = 18;

// The whole file, or false when it cannot be read.
bool ReadFile(const wxString& path, std::vector<unsigned char>& bytes)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    if (!in)
        return false;
    // The stream-buffer iterators copy raw bytes; formatted reading would skip those that look
    // like white space.
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::uint16_t Le16(const std::vector<unsigned char>& b, std::size_t at)
{
    // Low byte first: 0x80, 0x02 gives 0x80 | 0x200 = 640. The caller must ensure that at + 1 lies
    // inside the vector.
    return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}

// Stores one file pixel (B, G, R[, A] or a grey byte) at pixel index i of the output.
void StorePixel(const unsigned char* in, int fileBytes, unsigned char* out, std::size_t i)
{
    if (fileBytes == 1)
    {
        out[i] = in[0];
        return;
    }
    // Colour output is four bytes a pixel whatever the file holds, so pixel 5 starts at byte 20.
    unsigned char* p = out + i * 4;
    p[0] = in[2];
    p[1] = in[1];
    p[2] = in[0];
    p[3] = fileBytes == 4 ? in[3] : 255;
}
} // namespace

void TgaImage::Release()
{
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<unsigned char>().swap(_data);
    _width = 0;
    _height = 0;
    _bitsPerPixel = 0;
}

bool TgaImage::Load(const wxString& path)
{
    // The old image goes first, so it is lost even when the new file cannot be opened.
    Release();
    std::vector<unsigned char> file;
    if (!ReadFile(path, file))
    {
        ZLOG_ERROR("TgaImage::Load", "cannot open the TGA image '%s'", path);
        return false;
    }
    wxString problem;
    if (!Decode(file, problem))
    {
        // Decode can fail halfway through the packets with _data already allocated, and IsLoaded
        // looks only at _data.
        Release();
        ZLOG_ERROR("TgaImage::Load", "the TGA image '%s' is refused: %s", path, problem);
        return false;
    }
    return true;
}

bool TgaImage::Decode(const std::vector<unsigned char>& file, wxString& problem)
{
    // From here on the fixed offsets 0 to 17 can be read without further checks.
    if (file.size() < kHeaderSize)
    {
        problem = "the file ends inside its header";
        return false;
    }
    idLength = file[0];
    colorMapType = file[1];
    imageType = file[2];
    colorMapOrigin = static_cast<std::int16_t>(Le16(file, 3));
    colorMapLength = static_cast<std::int16_t>(Le16(file, 5));
    colorMapDepth = file[7];
    xOrigin = static_cast<std::int16_t>(Le16(file, 8));
    yOrigin = static_cast<std::int16_t>(Le16(file, 10));
    // The signed field turns a stored side of 40000 into -25536, which is why the size check below
    // reads both sides again as unsigned.
    width = static_cast<std::int16_t>(Le16(file, 12));
    height = static_cast<std::int16_t>(Le16(file, 14));
    pixelDepth = file[16];
    imageDescriptor = file[17];

    if (imageType != 2 && imageType != 3 && imageType != 10)
    {
        problem = wxString::Format("image type %d is not supported", imageType);
        return false;
    }
    if (pixelDepth != 8 && pixelDepth != 24 && pixelDepth != 32)
    {
        problem = wxString::Format("%d bits a pixel are not supported", pixelDepth);
        return false;
    }
    // The sides are stored unsigned; anything outside 1..kMaxSide is refused.
    const int w = Le16(file, 12);
    const int h = Le16(file, 14);
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide)
    {
        problem = wxString::Format("its size %d x %d is outside 1 to %d a side", w, h, kMaxSide);
        return false;
    }

    // The ID field and any colour map come before the pixels.
    std::size_t at = kHeaderSize + idLength;
    // Entry bits round up to whole bytes: 256 entries of 15 bits take 256 x 2 = 512 bytes.
    if (colorMapType != 0)
        at += static_cast<std::size_t>(Le16(file, 5)) * ((colorMapDepth + 7u) / 8u);
    // This also keeps the subtraction for the available bytes from wrapping round.
    if (at > file.size())
    {
        problem = "the file ends before its pixels";
        return false;
    }

    const int fileBytes = pixelDepth / 8;
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    const std::size_t available = file.size() - at;
    // Check before allocating that the file can hold that many pixels at all.
    const std::size_t least = imageType == 10 ? (pixels + 127) / 128 * (1 + fileBytes) : pixels * fileBytes;
    // A run-length packet covers at most 128 pixels with 1 + fileBytes bytes, so 640 x 480 at 24
    // bits needs at least 2400 x 4 = 9600 bytes.
    if (available < least)
    {
        problem = "the file ends before its last pixel";
        return false;
    }

    const int outBytes = fileBytes == 1 ? 1 : 4;
    _data.assign(pixels * outBytes, 0);
    unsigned char* out = _data.data();
    const unsigned char* in = file.data() + at;
    const unsigned char* end = file.data() + file.size();

    if (imageType != 10)
    {
        // No end test is needed here: the check above already found pixels x fileBytes bytes.
        for (std::size_t i = 0; i < pixels; ++i, in += fileBytes)
            StorePixel(in, fileBytes, out, i);
    }
    else
    {
        std::size_t done = 0;
        while (done < pixels)
        {
            if (in >= end)
            {
                problem = "the file ends before its last pixel";
                return false;
            }
            const unsigned char packet = *in++;
            // The low seven bits hold the count less one, the high bit marks a run: 0x83 repeats
            // one pixel 4 times, 0x03 is followed by 4 separate pixels.
            const std::size_t count = (packet & 127u) + 1u;
            // Keeps the writes inside _data; done is below pixels here, so the subtraction cannot
            // wrap.
            if (count > pixels - done)
            {
                problem = "a run-length packet runs past the last pixel";
                return false;
            }
            const bool run = (packet & 128u) != 0;
            const std::size_t needed = run ? fileBytes : count * fileBytes;
            if (static_cast<std::size_t>(end - in) < needed)
            {
                problem = "the file ends before its last pixel";
                return false;
            }
            for (std::size_t k = 0; k < count; ++k)
            {
                // In a run the input stays on the same pixel until the loop ends, then steps over
                // it once.
                StorePixel(in, fileBytes, out, done + k);
                if (!run)
                    in += fileBytes;
            }
            if (run)
                in += fileBytes;
            done += count;
        }
    }

    _width = w;
    _height = h;
    _bitsPerPixel = fileBytes == 1 ? 8 : 32;

    // Bit 5 clear: rows are stored from the bottom up.
    if ((imageDescriptor & 0x20) == 0)
    {
        // Rows are swapped in pairs from the outside in; with 5 rows, 0 and 4, then 1 and 3 change
        // places and row 2 stays.
        const std::size_t rowBytes = static_cast<std::size_t>(w) * outBytes;
        for (int top = 0, bottom = h - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(_data.begin() + top * rowBytes, _data.begin() + (top + 1) * rowBytes,
                             _data.begin() + bottom * rowBytes);
    }
    return true;
}
