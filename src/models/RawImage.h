// The ".raw" texture files of the figures: three 32-bit little-endian integers (width, height,
// bytes a pixel) followed by width x height x depth bytes of pixels, rows in file order.
// A damaged file is refused with an error in the log.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

class RawImage
{
public:
    // Sides beyond this many pixels are refused, and depths outside 1 to 4 bytes a pixel.
    static constexpr int kMaxSide = 16384;
    static constexpr int kMaxDepth = 4;

    // Reads the file; false (and no image) when it cannot be opened or is damaged.
    bool Load(const wxString& path);
    void Release();

    bool IsLoaded() const { return !_data.empty(); }
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    // Bytes a pixel: 3 makes an RGB texture, any other an RGBA one.
    int GetDepth() const { return _depth; }
    const std::vector<unsigned char>& GetData() const { return _data; }

    // The little-endian 32-bit integer of the four bytes, least significant first.
    static std::uint32_t ReadRawInt(const unsigned char* bytes);

private:
    int _width = 0;
    int _height = 0;
    int _depth = 0;
    std::vector<unsigned char> _data;
};
