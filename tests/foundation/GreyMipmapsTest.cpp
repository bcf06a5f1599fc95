// Grey images as grey and alpha and their mipmap levels: which images qualify, the rounding of a
// level's means, and the chain's sizes down to 1 x 1.
#include <gtest/gtest.h>
#include <wx/image.h>

#include "foundation/GreyMipmaps.h"

namespace
{
zeq::texture::GreyLevel Level(int width, int height, std::vector<unsigned char> texels)
{
    return zeq::texture::GreyLevel{width, height, std::move(texels)};
}
} // namespace

TEST(GreyMipmaps, OnlyGreyImagesBecomeGreyAndAlpha)
{
    wxImage grey(2, 1);
    grey.SetRGB(0, 0, 7, 7, 7);
    grey.SetRGB(1, 0, 250, 250, 250);
    std::vector<unsigned char> texels;
    ASSERT_TRUE(zeq::texture::GreyAndAlpha(grey, texels));
    EXPECT_EQ(texels, (std::vector<unsigned char>{7, 255, 250, 255})); // no alpha: opaque
    grey.SetAlpha();
    grey.SetAlpha(1, 0, 9);
    ASSERT_TRUE(zeq::texture::GreyAndAlpha(grey, texels));
    EXPECT_EQ(texels[3], 9);

    for (const auto& [r, g, b] : {std::tuple{8, 7, 7}, std::tuple{7, 8, 7}, std::tuple{7, 7, 8}})
    {
        wxImage coloured = grey.Copy();
        coloured.SetRGB(1, 0, r, g, b);
        EXPECT_FALSE(zeq::texture::GreyAndAlpha(coloured, texels)) << r << g << b;
        EXPECT_TRUE(zeq::texture::GreyMipmapLevels(coloured).empty());
    }
}

TEST(GreyMipmaps, ALevelAveragesPairsAcrossThenThePairsRoundingHalfUp)
{
    struct Case
    {
        unsigned char topLeft, topRight, bottomLeft, bottomRight, mean;
    };
    // The exact mean of 1, 2, 3, 4 is 2.5 and of 0, 255, 0, 255 is 127.5: the pairs' rounding decides.
    const Case cases[] = {{0, 0, 0, 0, 0},     {255, 255, 255, 255, 255}, {1, 2, 3, 4, 3},
                          {0, 255, 0, 255, 128}, {255, 254, 0, 0, 128},    {0, 1, 0, 0, 1},
                          {0, 0, 0, 1, 1},     {1, 0, 0, 0, 1},           {10, 11, 12, 13, 12}};
    for (const Case& c : cases)
    {
        // The grey channel takes the case; the alpha channel the same case turned upside down.
        const zeq::texture::GreyLevel half = zeq::texture::HalfLevel(
            Level(2, 2, {c.topLeft, c.bottomLeft, c.topRight, c.bottomRight, c.bottomLeft, c.topLeft, c.bottomRight,
                         c.topRight}));
        ASSERT_EQ(half.width, 1);
        ASSERT_EQ(half.height, 1);
        EXPECT_EQ(half.texels[0], c.mean) << int(c.topLeft) << " " << int(c.topRight) << " " << int(c.bottomLeft)
                                          << " " << int(c.bottomRight);
        EXPECT_EQ(half.texels[1], c.mean);
    }
    // A side of 1: the pairs along the other side only.
    EXPECT_EQ(zeq::texture::HalfLevel(Level(1, 2, {10, 0, 21, 255})).texels,
              (std::vector<unsigned char>{16, 128}));
    EXPECT_EQ(zeq::texture::HalfLevel(Level(2, 1, {10, 0, 21, 255})).texels,
              (std::vector<unsigned char>{16, 128}));
}

TEST(GreyMipmaps, TheChainHalvesEachSideDownToOneByOne)
{
    wxImage image(8, 2);
    image.SetRGB(wxRect(0, 0, 8, 2), 90, 90, 90);
    const std::vector<zeq::texture::GreyLevel> levels = zeq::texture::GreyMipmapLevels(image);
    ASSERT_EQ(levels.size(), 4u);
    const int sizes[4][2] = {{8, 2}, {4, 1}, {2, 1}, {1, 1}};
    for (std::size_t i = 0; i < levels.size(); ++i)
    {
        EXPECT_EQ(levels[i].width, sizes[i][0]);
        EXPECT_EQ(levels[i].height, sizes[i][1]);
        EXPECT_EQ(levels[i].texels.size(), static_cast<std::size_t>(sizes[i][0] * sizes[i][1] * 2));
        EXPECT_EQ(levels[i].texels.front(), 90);
    }
    // Sides that are not powers of two are left to GL, which filters them otherwise.
    EXPECT_TRUE(zeq::texture::GreyMipmapLevels(wxImage(6, 4)).empty());
    EXPECT_TRUE(zeq::texture::GreyMipmapLevels(wxImage()).empty());
}
