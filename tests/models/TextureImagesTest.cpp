// The texture readers: TGA pictures and the figures' ".raw" textures, good and damaged.
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "models/RawImage.h"
#include "models/TgaImage.h"
#include "support/TestSupport.h"

namespace
{
using Bytes = std::vector<unsigned char>;

// The defaults describe an uncompressed 24-bit picture of 2 by 2 pixels, stored bottom row first.
// A test copies them and changes just the fields its case is about, so the rest of the header
// stays valid.
struct TgaHeader
{
    // The header promises this many bytes between itself and the colour map. Tga() doesn't add
    // them, so the body passed to it has to begin with them.
    int idLength = 0;
    int colorMapType = 0;
    int type = 2;
    int colorMapLength = 0;
    int colorMapDepth = 0;
    int width = 2;
    int height = 2;
    int depth = 24;
    // Bit 0x20 says that the top row comes first. With 0 the bottom row comes first and the reader
    // has to exchange the rows.
    int descriptor = 0;
};

// TGA stores its 16-bit numbers low byte first: 16385 is 0x4001 and becomes 01 40.
void Put16(Bytes& b, int v)
{
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}

// Writes the 18 header bytes and then the body as it is. Header and body are not compared, and
// this is what lets the damaged cases promise more than the file holds.
Bytes Tga(const TgaHeader& h, const Bytes& body)
{
    Bytes b{static_cast<unsigned char>(h.idLength), static_cast<unsigned char>(h.colorMapType),
            static_cast<unsigned char>(h.type)};
    // The index of the first colour map entry; the map's length and entry depth follow it.
    Put16(b, 0);
    Put16(b, h.colorMapLength);
    b.push_back(static_cast<unsigned char>(h.colorMapDepth));
    // The picture's x and y origin, both zero, stand between the colour map fields and the size.
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, h.width);
    Put16(b, h.height);
    b.push_back(static_cast<unsigned char>(h.depth));
    b.push_back(static_cast<unsigned char>(h.descriptor));
    b.insert(b.end(), body.begin(), body.end());
    return b;
}

// Takes the first part by value, so the shared constants passed as the second part stay unchanged.
Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Opening the stream truncates an older file, so the cases of a loop can reuse one name. The
// stream closes when the function returns, which puts the bytes on disk before the caller loads
// the path.
wxString Write(const zeq::test::TempFolder& folder, const std::string& name, const Bytes& bytes)
{
    const wxString path = folder.File(name);
    std::ofstream out(path.utf8_string(), std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// Four 24-bit pixels in file order (B, G, R): red, green, blue, white.
const Bytes kFour24 = {0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255};
// The same as R, G, B, A in file order, and with the two rows exchanged.
const Bytes kFourRgbaFileOrder = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
const Bytes kFourRgbaFlipped = {0, 0, 255, 255, 255, 255, 255, 255, 255, 0, 0, 255, 0, 255, 0, 255};
} // namespace

TEST(TgaImage, ReadsTheSupportedKinds)
{
    zeq::test::TempFolder folder;
    TgaHeader topDown;
    topDown.descriptor = 0x20;
    TgaHeader bits32 = topDown;
    bits32.depth = 32;
    TgaHeader grey = topDown;
    // Type 3 is uncompressed grey with one byte a pixel. It stays 8-bit after loading, while the
    // colour kinds come out as four bytes a pixel.
    grey.type = 3;
    grey.depth = 8;
    TgaHeader greyBottomUp = grey;
    greyBottomUp.descriptor = 0;
    TgaHeader rle = topDown;
    // Type 10 is run-length coded colour. A packet byte with its high bit set repeats one pixel,
    // otherwise raw pixels follow; the low seven bits plus one give the count. So 0x82 is a run of
    // three and 0x00 is one raw pixel.
    rle.type = 10;
    // Keeps the bottom-up default, so its case expects the flipped pixels.
    TgaHeader withId;
    withId.idLength = 5;
    TgaHeader withColourMap = topDown;
    withColourMap.colorMapType = 1;
    withColourMap.colorMapLength = 3;
    // Three entries of 24 bits take 3 * 3 = 9 bytes, the filler of 77s that the case puts before
    // the pixels.
    withColourMap.colorMapDepth = 24;

    const struct
    {
        const char* name;
        Bytes file;
        int bitsPerPixel;
        Bytes pixels;
    } cases[] = {
        {"24-bit bottom-up is flipped", Tga(TgaHeader{}, kFour24), 32, kFourRgbaFlipped},
        {"24-bit top-down", Tga(topDown, kFour24), 32, kFourRgbaFileOrder},
        {"32-bit keeps its alpha",
         Tga(bits32, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}),
         32,
         {3, 2, 1, 4, 7, 6, 5, 8, 11, 10, 9, 12, 15, 14, 13, 16}},
        {"8-bit grey", Tga(grey, {10, 20, 30, 40}), 8, {10, 20, 30, 40}},
        {"8-bit grey bottom-up", Tga(greyBottomUp, {10, 20, 30, 40}), 8, {30, 40, 10, 20}},
        // A run of three red pixels, then one raw white pixel.
        {"run-length",
         Tga(rle, {0x82, 0, 0, 255, 0x00, 255, 255, 255}),
         32,
         {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 255, 255, 255}},
        {"a 5-byte ID field is skipped", Tga(withId, Concat({'h', 'e', 'l', 'l', 'o'}, kFour24)), 32,
         kFourRgbaFlipped},
        {"a colour map is skipped", Tga(withColourMap, Concat(Bytes(9, 77), kFour24)), 32,
         kFourRgbaFileOrder},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TgaImage image;
        ASSERT_TRUE(image.Load(Write(folder, "image.tga", c.file)));
        EXPECT_EQ(image.GetWidth(), 2);
        EXPECT_EQ(image.GetHeight(), 2);
        EXPECT_EQ(image.GetBitsPerPixel(), c.bitsPerPixel);
        EXPECT_EQ(image.GetData(), c.pixels);
        image.Release();
        EXPECT_FALSE(image.IsLoaded());
    }
}

TEST(TgaImage, DamagedFilesAreRefusedWithAnError)
{
    zeq::test::TempFolder folder;
    // 18 header bytes and 12 pixel bytes. The truncated cases keep 10 bytes, which ends inside the
    // header, and 29, which lacks one byte of the last pixel.
    const Bytes good = Tga(TgaHeader{}, kFour24);
    TgaHeader rle;
    rle.type = 10;
    TgaHeader wide;
    wide.width = 16385;
    TgaHeader empty;
    empty.width = 0;
    TgaHeader huge;
    // The pixels would need 16384 * 16384 * 3 = 805306368 bytes and the file has 12, so the load
    // has to fail without trusting the header's size.
    huge.width = 16384;
    huge.height = 16384;
    TgaHeader longId;
    longId.idLength = 200;
    TgaHeader paletted;
    paletted.type = 1;
    TgaHeader bits16;
    bits16.depth = 16;
    TgaHeader colourMapPastEnd;
    colourMapPastEnd.colorMapType = 1;
    // 30000 entries of four bytes are 120000 bytes, far past the end of the file.
    colourMapPastEnd.colorMapLength = 30000;
    colourMapPastEnd.colorMapDepth = 32;

    // The picture has four pixels. 0x84 is a run of five; 0x81 and 0x02 give two and then three
    // pixels. 0x01 promises two raw pixels but one follows, and 0x80 gives one pixel with no
    // packet for the other three.
    const struct
    {
        const char* name;
        Bytes file;
    } cases[] = {
        {"empty file", {}},
        {"truncated header", Bytes(good.begin(), good.begin() + 10)},
        {"truncated pixels", Bytes(good.begin(), good.end() - 1)},
        {"run-length packet past the last pixel", Tga(rle, {0x84, 0, 0, 255})},
        {"run-length raw packet past the last pixel",
         Tga(rle, {0x81, 0, 0, 255, 0x02, 1, 2, 3, 4, 5, 6, 7, 8, 9})},
        {"run-length data ends early", Tga(rle, {0x01, 0, 0, 255})},
        {"run-length packets end early", Tga(rle, {0x80, 0, 0, 255})},
        {"side beyond 16384", Tga(wide, kFour24)},
        {"zero width", Tga(empty, kFour24)},
        {"a huge size in a small file", Tga(huge, kFour24)},
        {"ID field past the end", Tga(longId, kFour24)},
        {"colour map past the end", Tga(colourMapPastEnd, kFour24)},
        {"colour-mapped type", Tga(paletted, kFour24)},
        {"16 bits a pixel", Tga(bits16, kFour24)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = Write(folder, "damaged.tga", c.file);
        // Created after the file is written, so the count below covers the load alone.
        zeq::test::LogCapture log;
        TgaImage image;
        EXPECT_FALSE(image.Load(path));
        EXPECT_FALSE(image.IsLoaded());
        EXPECT_EQ(image.GetWidth(), 0);
        // One failure gives exactly one error line, and the line names the file.
        EXPECT_EQ(log.Count(wxLOG_Error), 1);
        EXPECT_TRUE(log.Contains(path.utf8_string()));
    }

    zeq::test::LogCapture log;
    TgaImage image;
    EXPECT_FALSE(image.Load(folder.File("missing.tga")));
    EXPECT_EQ(log.Count(wxLOG_Error), 1);
    EXPECT_TRUE(log.Contains("missing.tga"));
}

TEST(TgaImage, AFailedLoadDropsThePreviousImage)
{
    zeq::test::TempFolder folder;
    TgaImage image;
    ASSERT_TRUE(image.Load(Write(folder, "good.tga", Tga(TgaHeader{}, kFour24))));
    zeq::test::LogCapture log;
    // Three bytes are too short for a header. The object must not go on showing the earlier
    // picture's size or pixels after this.
    EXPECT_FALSE(image.Load(Write(folder, "bad.tga", {1, 2, 3})));
    EXPECT_FALSE(image.IsLoaded());
    EXPECT_EQ(image.GetBitsPerPixel(), 0);
}

namespace
{
// A ".raw" file starts with width, height and depth as 32-bit numbers, low byte first, so 2
// becomes 02 00 00 00. The pixels follow after these 12 bytes.
Bytes Raw(std::uint32_t w, std::uint32_t h, std::uint32_t d, const Bytes& pixels)
{
    Bytes b;
    for (std::uint32_t v : {w, h, d})
        for (int shift = 0; shift < 32; shift += 8)
            b.push_back(static_cast<unsigned char>((v >> shift) & 0xff));
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}
} // namespace

TEST(RawImage, ReadsItsHeaderAndPixels)
{
    const unsigned char bytes[] = {0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(RawImage::ReadRawInt(bytes), 0x12345678u);

    zeq::test::TempFolder folder;
    RawImage image;
    // 2 * 1 * 3 = 6 pixel bytes are needed; the seventh, 99, is surplus and must be left out
    // without failing the load.
    ASSERT_TRUE(image.Load(Write(folder, "t.raw", Raw(2, 1, 3, {1, 2, 3, 4, 5, 6, 99}))));
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetHeight(), 1);
    EXPECT_EQ(image.GetDepth(), 3);
    EXPECT_EQ(image.GetData(), (Bytes{1, 2, 3, 4, 5, 6}));
}

TEST(RawImage, DamagedFilesAreRefusedWithAnError)
{
    zeq::test::TempFolder folder;
    // The oversized side and the depth of 5 come with all their pixel bytes, so a length check
    // alone would accept them. In 32-bit arithmetic 0xffffffff * 0xffffffff * 4 wraps to 4, which
    // the 16 bytes present would seem to cover.
    const struct
    {
        const char* name;
        Bytes file;
    } cases[] = {
        {"truncated header", {2, 0, 0, 0, 1, 0}},
        {"header promises more than the file holds", Raw(2, 2, 4, Bytes(15, 0))},
        {"a huge size in a small file", Raw(16384, 16384, 4, Bytes(16, 0))},
        {"side beyond 16384", Raw(16385, 1, 1, Bytes(16385, 0))},
        {"size that overflows", Raw(0xffffffffu, 0xffffffffu, 4, Bytes(16, 0))},
        {"zero height", Raw(4, 0, 3, {})},
        {"zero depth", Raw(1, 1, 0, {1})},
        {"depth beyond 4", Raw(1, 1, 5, {1, 2, 3, 4, 5})},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString path = Write(folder, "damaged.raw", c.file);
        zeq::test::LogCapture log;
        RawImage image;
        EXPECT_FALSE(image.Load(path));
        EXPECT_FALSE(image.IsLoaded());
        EXPECT_EQ(log.Count(wxLOG_Error), 1);
        EXPECT_TRUE(log.Contains(path.utf8_string()));
    }
    zeq::test::LogCapture log;
    RawImage image;
    EXPECT_FALSE(image.Load(folder.File("missing.raw")));
    EXPECT_EQ(log.Count(wxLOG_Error), 1);
}
