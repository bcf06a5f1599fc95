// The mipmap levels made on the processor for grey images are the levels the software GL driver
// makes of the same images, and a texture of grey and alpha draws the pixels its four-channel
// copy draws: the field's yard numbers look as they did when GL made their levels.
#include <vector>

#include <gtest/gtest.h>
#include <wx/image.h>

#include "foundation/GreyMipmaps.h"
#include "view/FieldViewGl.h"

namespace greymipmaps_test
{
class GreyMipmapsOnCanvas : public zeq::test::GuiOnCanvas
{
protected:
    static unsigned int Texture()
    {
        unsigned int texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        return texture;
    }

    // The image as four channels, its levels made by GL.
    static unsigned int MadeByGl(const wxImage& image)
    {
        const unsigned int texture = Texture();
        std::vector<unsigned char> rgba(static_cast<std::size_t>(image.GetWidth()) * image.GetHeight() * 4);
        for (std::size_t i = 0; i < rgba.size() / 4; ++i)
        {
            for (int channel = 0; channel < 3; ++channel)
                rgba[i * 4 + channel] = image.GetData()[i * 3 + channel];
            rgba[i * 4 + 3] = image.HasAlpha() ? image.GetAlpha()[i] : 255;
        }
        glTexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.GetWidth(), image.GetHeight(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     rgba.data());
        return texture;
    }

    static unsigned int MadeHere(const std::vector<zeq::texture::GreyLevel>& levels)
    {
        const unsigned int texture = Texture();
        for (std::size_t level = 0; level < levels.size(); ++level)
            glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), GL_LUMINANCE_ALPHA, levels[level].width,
                         levels[level].height, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, levels[level].texels.data());
        return texture;
    }

    // The pixels of a quad with the texture, tilted and shrunk by scale, over a green ground.
    static std::vector<unsigned char> Drawn(unsigned int texture, float scale)
    {
        constexpr int kSide = 256;
        glViewport(0, 0, kSide, kSide);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glClearColor(0.2f, 0.5f, 0.2f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glFrustum(-1.0, 1.0, -1.0, 1.0, 1.0, 100.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(0.0f, 0.0f, -3.0f);
        glRotatef(-60.0f, 1.0f, 0.0f, 0.0f);
        glRotatef(17.0f, 0.0f, 0.0f, 1.0f);
        glScalef(scale, scale, scale);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glBindTexture(GL_TEXTURE_2D, texture);
        glColor4f(0.9f, 0.85f, 0.7f, 0.95f);
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(-1.0f, 2.0f, 0.0f);
        glTexCoord2f(0.0f, 0.8f);
        glVertex3f(-1.0f, -2.0f, 0.0f);
        glTexCoord2f(0.8f, 0.8f);
        glVertex3f(1.0f, -2.0f, 0.0f);
        glTexCoord2f(0.8f, 0.0f);
        glVertex3f(1.0f, 2.0f, 0.0f);
        glEnd();
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_BLEND);
        std::vector<unsigned char> pixels(kSide * kSide * 4);
        glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    }
};

TEST_F(GreyMipmapsOnCanvas, TheYardNumbersLevelsAreTheOnesGlMakes)
{
    for (int set = 0; set < 2; ++set)
        for (int k = 0; k < 6; ++k)
        {
            wxImage image;
            ASSERT_TRUE(image.LoadFile(Gui::FieldNumberPath(set, k))) << set << k;
            const std::vector<zeq::texture::GreyLevel> levels = zeq::texture::GreyMipmapLevels(image);
            ASSERT_FALSE(levels.empty()) << "a yard number is not grey: " << set << k;
            const unsigned int byGl = MadeByGl(image);
            for (std::size_t level = 0; level < levels.size(); ++level)
            {
                const zeq::texture::GreyLevel& made = levels[level];
                std::vector<unsigned char> rgba(static_cast<std::size_t>(made.width) * made.height * 4);
                glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
                int differing = 0;
                for (std::size_t i = 0; i < rgba.size() / 4; ++i)
                    differing += rgba[i * 4] != made.texels[i * 2] || rgba[i * 4 + 1] != made.texels[i * 2] ||
                                 rgba[i * 4 + 3] != made.texels[i * 2 + 1];
                EXPECT_EQ(differing, 0) << "set " << set << " number " << k << " level " << level;
            }
            glDeleteTextures(1, &byGl);
        }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(GreyMipmapsOnCanvas, GreyAndAlphaDrawsThePixelsOfTheFourChannels)
{
    // Half-transparent greys in every texel, so that filtering between levels and texels shows.
    wxImage image(64, 128);
    image.SetAlpha();
    unsigned int seed = 12345;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
        {
            seed = seed * 1103515245u + 12345u;
            const unsigned char grey = static_cast<unsigned char>(seed >> 16);
            image.SetRGB(x, y, grey, grey, grey);
            image.SetAlpha(x, y, static_cast<unsigned char>(seed >> 24));
        }
    const unsigned int byGl = MadeByGl(image);
    const unsigned int here = MadeHere(zeq::texture::GreyMipmapLevels(image));
    // From far away (the smallest levels) to magnified.
    for (const float scale : {0.05f, 0.2f, 0.5f, 1.0f, 3.0f})
        EXPECT_EQ(Drawn(byGl, scale), Drawn(here, scale)) << scale;
    glDeleteTextures(1, &byGl);
    glDeleteTextures(1, &here);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
} // namespace greymipmaps_test
