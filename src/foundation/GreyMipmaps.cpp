/*
 * Turns a grey picture into a chain of two-byte levels, each about half the size of the one
 * before. GreyMipmapLevels checks the sides, has GreyAndAlpha pack the pixels as the top level,
 * then feeds the last level made to HalfLevel until both sides are 1. An image that fails a check
 * gives an empty chain, not a partial one.
 */
#include "foundation/GreyMipmaps.h"

#include <algorithm>

namespace greymipmaps_detail
{
bool PowerOfTwo(int n)
{
    // A power of two has one bit set, so clearing the lowest set bit leaves 0: 8 & 7 is 0, but 6 &
    // 5 is 4. Zero would pass the bit test too, hence n > 0.
    return n > 0 && (n & (n - 1)) == 0;
}
} // namespace greymipmaps_detail

namespace zeq::texture
{
bool GreyAndAlpha(const wxImage& image, std::vector<unsigned char>& texels)
{
    const std::size_t pixels = static_cast<std::size_t>(image.GetWidth()) * image.GetHeight();
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    texels.resize(pixels * 2);
    for (std::size_t i = 0; i < pixels; ++i)
    {
        if (rgb[i * 3] != rgb[i * 3 + 1] || rgb[i * 3] != rgb[i * 3 + 2])
            return false;
        texels[i * 2] = rgb[i * 3];
        texels[i * 2 + 1] = alpha != nullptr ? alpha[i] : 255;
    }
    return true;
}

GreyLevel HalfLevel(const GreyLevel& level)
{
    GreyLevel half;
    // The lower bound keeps a side that has reached 1 from becoming 0: 8 x 1 gives 4 x 1.
    half.width = std::max(1, level.width / 2);
    half.height = std::max(1, level.height / 2);
    half.texels.resize(static_cast<std::size_t>(half.width) * half.height * 2);
    const auto at = [&level](int x, int y, int channel)
    { return static_cast<int>(level.texels[(static_cast<std::size_t>(y) * level.width + x) * 2 + channel]); };
    for (int y = 0; y < half.height; ++y)
    {
        const int y0 = level.height > 1 ? y * 2 : y;
        const int y1 = level.height > 1 ? y * 2 + 1 : y;
        for (int x = 0; x < half.width; ++x)
        {
            const int x0 = level.width > 1 ? x * 2 : x;
            const int x1 = level.width > 1 ? x * 2 + 1 : x;
            for (int channel = 0; channel < 2; ++channel)
            {
                // Rounding at both steps can differ from a single mean: 0 and 1 above 0 and 0 give
                // 1 and 0, then 1, though the mean is 0.25.
                const int top = (at(x0, y0, channel) + at(x1, y0, channel) + 1) >> 1;
                const int bottom = (at(x0, y1, channel) + at(x1, y1, channel) + 1) >> 1;
                half.texels[(static_cast<std::size_t>(y) * half.width + x) * 2 + channel] =
                    static_cast<unsigned char>((top + bottom + 1) >> 1);
            }
        }
    }
    return half;
}

std::vector<GreyLevel> GreyMipmapLevels(const wxImage& image)
{
    std::vector<GreyLevel> levels;
    if (!image.IsOk() || !greymipmaps_detail::PowerOfTwo(image.GetWidth()) ||
        !greymipmaps_detail::PowerOfTwo(image.GetHeight()))
        return levels;
    GreyLevel top;
    top.width = image.GetWidth();
    top.height = image.GetHeight();
    if (!GreyAndAlpha(image, top.texels))
        return levels;
    levels.push_back(std::move(top));
    while (levels.back().width > 1 || levels.back().height > 1)
        levels.push_back(HalfLevel(levels.back()));
    return levels;
}
} // namespace zeq::texture
