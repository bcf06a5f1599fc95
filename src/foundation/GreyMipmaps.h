// Grey images (every pixel's red, green and blue the same, as the field's yard numbers are: white
// or black, their shape in the alpha) as textures of grey and alpha, with their mipmap levels made
// on the processor. Drawn with the texture environment's modulate, blend or replace, grey and alpha
// give the picture that the four channels give, from half the memory; the levels are the ones the
// software GL driver makes when asked to (so its shader for them is never compiled).
#pragma once

#include <vector>

#include <wx/image.h>

namespace zeq::texture
{
struct GreyLevel
{
    int width = 0;
    int height = 0;
    // Two bytes a texel, grey then alpha, rows from the image's top.
    std::vector<unsigned char> texels;
};

// The image's texels as grey and alpha (alpha 255 when the image has none); false, with texels
// unspecified, when a pixel is not grey.
bool GreyAndAlpha(const wxImage& image, std::vector<unsigned char>& texels);

// The level under a level: each texel the mean of the 2 x 2 texels it covers (the 2 x 1 or 1 x 2 once
// a side is 1), the two pairs across averaged first and then the pairs, each rounded half up.
GreyLevel HalfLevel(const GreyLevel& level);

// The full chain of a grey image with power-of-two sides, from the image down to 1 x 1; empty for
// an image that is not grey or whose sides are not powers of two.
std::vector<GreyLevel> GreyMipmapLevels(const wxImage& image);
} // namespace zeq::texture
