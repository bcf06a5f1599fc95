// A Truevision TGA picture read into memory for a texture: uncompressed true-colour (type 2),
// uncompressed grey (type 3) and run-length true-colour (type 10), 8, 24 or 32 bits a pixel.
// The pixels are kept from the top row down: one byte a pixel for 8-bit files, R, G, B, A for 24-
// and 32-bit files (A = 255 for 24-bit ones). A damaged file is refused with an error in the log.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/string.h>

class TgaImage
{
public:
    // Sides beyond this many pixels are refused.
    static constexpr int kMaxSide = 16384;

    TgaImage() = default;

    // Reads the file; false (and no image) when it cannot be opened, is not a supported TGA, or is
    // damaged.
    bool Load(const wxString& path);
    // Frees the pixels.
    void Release();

    bool IsLoaded() const { return !_data.empty(); }
    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }
    // 8 or 32 once loaded (24-bit files arrive as four bytes a pixel).
    int GetBitsPerPixel() const { return _bitsPerPixel; }
    const std::vector<unsigned char>& GetData() const { return _data; }

    // The header as read.
    std::uint8_t idLength = 0;
    std::uint8_t colorMapType = 0;
    std::uint8_t imageType = 0;
    std::int16_t colorMapOrigin = 0;
    std::int16_t colorMapLength = 0;
    std::uint8_t colorMapDepth = 0;
    std::int16_t xOrigin = 0;
    std::int16_t yOrigin = 0;
    std::int16_t width = 0;
    std::int16_t height = 0;
    std::uint8_t pixelDepth = 0;
    std::uint8_t imageDescriptor = 0;

private:
    bool Decode(const std::vector<unsigned char>& file, wxString& problem);

    int _width = 0;
    int _height = 0;
    int _bitsPerPixel = 0;
    std::vector<unsigned char> _data;
};
