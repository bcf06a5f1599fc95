/*
 * Loads an uncompressed texture: a header of three 32-bit numbers for width, height and bytes per
 * pixel, followed by the pixels. Load drops the former image first and sets the dimensions only
 * after all pixels are read, so a failed load leaves an empty image.
 */
#include "models/RawImage.h"

#include <fstream>

#include "platform/Log.h"

// Puts the number together from the lowest byte up, whatever the machine's byte order: 00 01 00 00
// gives 256. Four bytes must be readable.
std::uint32_t RawImage::ReadRawInt(const unsigned char* bytes)
{
    return static_cast<std::uint32_t>(bytes[0]) | (static_cast<std::uint32_t>(bytes[1]) << 8) |
           (static_cast<std::uint32_t>(bytes[2]) << 16) | (static_cast<std::uint32_t>(bytes[3]) << 24);
}

void RawImage::Release()
{
    // Swapping with an empty vector gives the memory back, which clear() would not do.
    std::vector<unsigned char>().swap(_data);
    _width = _height = _depth = 0;
}

bool RawImage::Load(const wxString& path)
{
    Release();
    std::ifstream in(path.utf8_string(), std::ios::binary);
    if (!in)
    {
        ZLOG_ERROR("RawImage::Load", "cannot open the raw texture '%s'", path);
        return false;
    }
    unsigned char header[12];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
    {
        ZLOG_ERROR("RawImage::Load", "the raw texture '%s' is refused: the file ends inside its header",
                   path);
        return false;
    }
    const std::uint32_t w = ReadRawInt(header);
    const std::uint32_t h = ReadRawInt(header + 4);
    const std::uint32_t d = ReadRawInt(header + 8);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || d == 0 || d > kMaxDepth)
    {
        ZLOG_ERROR("RawImage::Load",
                   "the raw texture '%s' is refused: width %u, height %u and %u bytes a pixel are outside "
                   "1 to %d a side and 1 to %d bytes",
                   path, w, h, d, kMaxSide, kMaxDepth);
        return false;
    }
    // Widened before multiplying, so that the product is not computed in 32 bits.
    const std::size_t bytes = static_cast<std::size_t>(w) * h * d;
    // The header must not promise more than the file holds; look before allocating.
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    // The 12 header bytes were read already, so the subtraction does not fall below zero. Bytes
    // beyond the promised pixels are accepted and ignored.
    if (size < 0 || static_cast<std::uint64_t>(size) - sizeof header < bytes)
    {
        ZLOG_ERROR("RawImage::Load",
                   "the raw texture '%s' is refused: its header promises %zu bytes of pixels", path, bytes);
        return false;
    }
    // The size check left the position at the end of the file; the pixels start right after the
    // header.
    in.seekg(sizeof header, std::ios::beg);
    _data.resize(bytes);
    if (!in.read(reinterpret_cast<char*>(_data.data()), static_cast<std::streamsize>(bytes)))
    {
        Release();
        ZLOG_ERROR("RawImage::Load", "the raw texture '%s' could not be read", path);
        return false;
    }
    _width = static_cast<int>(w);
    _height = static_cast<int>(h);
    _depth = static_cast<int>(d);
    return true;
}
