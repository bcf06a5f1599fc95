// The pictures of the field view: ground textures, sky boxes, yard numbers and sprites.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ContentWriter.h"
#include "Draw.h"
#include "Generators.h"

using draw::Colour;
using draw::Hex;
using Transparency = ContentWriter::Transparency;

namespace
{
using Pixels = std::vector<unsigned char>; // straight RGBA, rows from the top

unsigned char Clamp(double v)
{
    return static_cast<unsigned char>(std::clamp(v, 0.0, 255.0) + 0.5);
}

void SaveRgba(ContentWriter& out, const Pixels& rgba, int w, int h, const std::string& path,
              Transparency transparency = Transparency::None)
{
    Picture picture(w, h);
    picture.SetRgba(rgba);
    out.Save(picture, path, transparency);
}

// A square opaque texture from a colour function of (x, y).
template <typename F> Pixels Texture(int side, F colour)
{
    Pixels p(static_cast<std::size_t>(side) * side * 4);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
        {
            const Colour c = colour(x, y);
            unsigned char* o = &p[(static_cast<std::size_t>(y) * side + x) * 4];
            o[0] = Clamp(c.r * 255);
            o[1] = Clamp(c.g * 255);
            o[2] = Clamp(c.b * 255);
            o[3] = 255;
        }
    return p;
}

// Half the size, each pixel the mean of four.
Pixels Halve(const Pixels& p, int side)
{
    const int half = side / 2;
    Pixels q(static_cast<std::size_t>(half) * half * 4);
    for (int y = 0; y < half; ++y)
        for (int x = 0; x < half; ++x)
            for (int c = 0; c < 4; ++c)
            {
                auto at = [&](int xx, int yy)
                { return p[(static_cast<std::size_t>(yy) * side + xx) * 4 + c]; };
                q[(static_cast<std::size_t>(y) * half + x) * 4 + c] =
                    static_cast<unsigned char>((at(2 * x, 2 * y) + at(2 * x + 1, 2 * y) +
                                                at(2 * x, 2 * y + 1) + at(2 * x + 1, 2 * y + 1) + 2) /
                                               4);
            }
    return q;
}

// The chain prefix + n + extension for n = 512, 256, ... 1, each level half the one before.
void MipmapChain(ContentWriter& out, const std::string& prefix, const std::string& extension, Pixels level)
{
    for (int side = 512; side >= 1; side /= 2)
    {
        SaveRgba(out, level, side, side, prefix + std::to_string(side) + extension);
        if (side > 1)
            level = Halve(level, side);
    }
}

// Mown grass: blades (fine noise) over patches (coarse noise), repeating at the texture's edge.
Colour Grass(int x, int y, Colour base, double contrast, unsigned seed)
{
    const double patches = draw::TileFractal(x / 64.0, y / 64.0, 8, 8, seed, 3);
    const double blades = draw::TileNoise(x / 2.0, y / 8.0, 256, 64, seed + 7) * 0.6 +
                          draw::TileNoise(x / 4.0, y / 1.0, 128, 512, seed + 9) * 0.4;
    const double f = 1.0 + contrast * ((patches - 0.5) * 0.8 + (blades - 0.5) * 1.2);
    return {base.r * f, base.g * f, base.b * f, 1};
}

// Paper: a faint grain and long fibres.
Colour Paper(int x, int y, Colour base, double contrast, unsigned seed)
{
    const double grain = draw::TileNoise(x / 1.0, y / 1.0, 512, 512, seed) - 0.5;
    const double fibres = draw::TileNoise(x / 32.0, y / 2.0, 16, 256, seed + 3) - 0.5;
    const double f = 1.0 + contrast * (grain * 0.7 + fibres * 0.5);
    return {base.r * f, base.g * f, base.b * f, 1};
}

void GroundTextures(ContentWriter& out)
{
    MipmapChain(out, "bitmaps/Grass/GrassGreen_", ".bmp",
                Texture(512, [](int x, int y) { return Grass(x, y, Hex(0x3f7f2c), 0.35, 11); }));
    MipmapChain(out, "bitmaps/Grass/GrassWhite_", ".bmp",
                Texture(512, [](int x, int y) { return Grass(x, y, Hex(0xf4f4f0), 0.06, 23); }));
    MipmapChain(out, "bitmaps/Grass/Paper_", ".png",
                Texture(512, [](int x, int y) { return Paper(x, y, Hex(0xf7f4ea), 0.05, 31); }));
    MipmapChain(out, "bitmaps/Grass/PaperBlack_", ".bmp",
                Texture(512, [](int x, int y) { return Paper(x, y, Hex(0xe6e6e6), 0.08, 37); }));

    // Layers stretched once over the whole field and multiplied into it (light, so they only
    // darken a little): mowing stripes every five yards, paper shading and cloud shadows.
    const int w = 1024, h = 512;
    Pixels stripes(static_cast<std::size_t>(w) * h * 4), paper(stripes.size()), clouds(512 * 512 * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            // 24 stripes from end line to end line.
            const bool dark = static_cast<int>(x * 24 / w) % 2 == 1;
            const double shade = draw::TileFractal(x / 128.0, y / 128.0, 8, 4, 41, 3);
            const double s = (dark ? 0.86 : 0.97) * (0.93 + 0.07 * shade) * 255;
            stripes[i] = Clamp(s);
            stripes[i + 1] = Clamp(s);
            stripes[i + 2] = Clamp(s);
            stripes[i + 3] = 255;
            const double p = (0.955 + 0.045 * draw::TileFractal(x / 64.0, y / 64.0, 16, 8, 43, 4)) * 255;
            paper[i] = Clamp(p);
            paper[i + 1] = Clamp(p);
            paper[i + 2] = Clamp(p * 0.99);
            paper[i + 3] = 255;
        }
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
        {
            const std::size_t i = (static_cast<std::size_t>(y) * 512 + x) * 4;
            const double c = draw::TileFractal(x / 64.0, y / 64.0, 8, 8, 47, 4);
            const double v = (0.8 + 0.2 * std::clamp((c - 0.35) * 2.5, 0.0, 1.0)) * 255;
            clouds[i] = Clamp(v);
            clouds[i + 1] = Clamp(v);
            clouds[i + 2] = Clamp(v);
            clouds[i + 3] = 255;
        }
    SaveRgba(out, stripes, w, h, "bitmaps/Grass/DiffuseFieldGrass.tga");
    SaveRgba(out, paper, w, h, "bitmaps/Grass/DiffuseFieldPaper.tga");
    SaveRgba(out, clouds, 512, 512, "bitmaps/Grass/DifClouds.tga");
}

struct SkyStyle
{
    Colour zenith, horizon, ground, groundFar;
    bool clouds;
    bool arena;
};

// One side face: sky above the middle, ground below, with a skyline at the horizon.
void SideFace(cairo_t* cr, int s, const SkyStyle& style, int face)
{
    cairo_rectangle(cr, 0, 0, s, s / 2.0);
    draw::FillVertical(cr, 0, s / 2.0, style.zenith, style.horizon);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, s / 2.0, s, s / 2.0);
    draw::FillVertical(cr, s / 2.0, s, style.groundFar, style.ground);
    cairo_new_path(cr);
    if (style.arena)
    {
        // Rows of seats rising from the floor, a railing and the upper wall with lights.
        for (int row = 0; row < 14; ++row)
        {
            const double y = s / 2.0 - row * s / 40.0;
            draw::Use(cr, row % 2 ? Hex(0x6b2a2a) : Hex(0x7a3232));
            cairo_rectangle(cr, 0, y - s / 40.0, s, s / 40.0);
            cairo_fill(cr);
        }
        draw::Use(cr, Hex(0xd8d8d8));
        cairo_rectangle(cr, 0, s / 2.0 - 2, s, 4);
        cairo_fill(cr);
        for (int i = 0; i < 8; ++i)
        {
            draw::Use(cr, Hex(0xfff6d0, 0.9));
            cairo_arc(cr, (i + 0.5) * s / 8.0, s * 0.08, s / 60.0, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        return;
    }
    // Distant trees and hills, a little different on every face.
    draw::Use(cr, draw::Lighter(style.groundFar, -0.25));
    cairo_move_to(cr, 0, s / 2.0);
    for (int x = 0; x <= s; x += 4)
        cairo_line_to(cr, x,
                      s / 2.0 - s * 0.035 * (1 + std::sin((x + face * 97) * 0.021)) -
                          s * 0.02 * draw::TileNoise(x / 9.0, face * 3.0, 1 << 20, 1 << 20, 5));
    cairo_line_to(cr, s, s / 2.0);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void CloudsOver(cairo_t* cr, int s, double top, double bottom, unsigned seed)
{
    for (int i = 0; i < 14; ++i)
    {
        const double x = draw::TileNoise(i * 7.3, seed, 1 << 20, 1 << 20, seed) * s;
        const double y =
            top + draw::TileNoise(i * 3.1, seed + 1, 1 << 20, 1 << 20, seed + 1) * (bottom - top);
        const double r = s * (0.03 + 0.04 * draw::TileNoise(i * 1.7, 2, 1 << 20, 1 << 20, seed + 2));
        for (int k = 0; k < 4; ++k)
        {
            draw::Use(cr, Hex(0xffffff, 0.55));
            cairo_arc(cr, x + (k - 1.5) * r * 0.9, y + (k % 2) * r * 0.3, r, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
}

void SkyBoxes(ContentWriter& out)
{
    const int s = 512;
    const struct
    {
        const char* folder;
        SkyStyle style;
    } boxes[] = {
        {"GrassBox/", {Hex(0x3f78c8), Hex(0xbcd8f0), Hex(0x3a6b2a), Hex(0x5d8a45), true, false}},
        {"IndoorBox/", {Hex(0x2a2a30), Hex(0x4a4a52), Hex(0x2e2e2e), Hex(0x404040), false, true}},
        {"PaperBox/", {Hex(0xdfe4ea), Hex(0xf6f6f2), Hex(0xe8e6df), Hex(0xf0eee8), false, false}},
    };
    // The view turns the box so that posy is overhead and negy underfoot (the ground the top view
    // shows round the field); posz, negx, negz and posx are the four sides, picture top upwards.
    const char* const sides[] = {"posz.jpg", "negx.jpg", "negz.jpg", "posx.jpg", "negy.jpg"};
    for (const auto& box : boxes)
    {
        const std::string folder = std::string("bitmaps/Skybox/") + box.folder;
        // posy: the sky (or ceiling) straight up.
        Picture top(s, s);
        cairo_rectangle(top.Cr(), 0, 0, s, s);
        cairo_pattern_t* p = cairo_pattern_create_radial(s / 2.0, s / 2.0, 0, s / 2.0, s / 2.0, s * 0.75);
        cairo_pattern_add_color_stop_rgb(p, 0, box.style.zenith.r, box.style.zenith.g, box.style.zenith.b);
        cairo_pattern_add_color_stop_rgb(p, 1, box.style.horizon.r, box.style.horizon.g, box.style.horizon.b);
        cairo_set_source(top.Cr(), p);
        cairo_fill(top.Cr());
        cairo_pattern_destroy(p);
        if (box.style.clouds)
            CloudsOver(top.Cr(), s, s * 0.1, s * 0.9, 61);
        if (box.style.arena)
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 4; ++j)
                {
                    draw::Use(top.Cr(), Hex(0xfff6d0, 0.9));
                    cairo_arc(top.Cr(), (i + 0.5) * s / 4.0, (j + 0.5) * s / 4.0, s / 40.0, 0, 2 * M_PI);
                    cairo_fill(top.Cr());
                }
        out.Save(top, folder + "posy.jpg", Transparency::None);

        int face = 0;
        for (const char* side : sides)
        {
            Picture picture(s, s);
            if (std::string(side) == "negy.jpg")
            {
                cairo_rectangle(picture.Cr(), 0, 0, s, s);
                draw::Use(picture.Cr(), box.style.ground);
                cairo_fill(picture.Cr());
            }
            else
            {
                SideFace(picture.Cr(), s, box.style, face++);
                if (box.style.clouds)
                    CloudsOver(picture.Cr(), s, s * 0.12, s * 0.38, 70 + face);
            }
            out.Save(picture, folder + side, Transparency::None);
        }
    }
}

// The yard-number figures 0 to 5: the view shows the upper left 80 % of each picture on a quad
// 0.3 wide and 0.6 tall, so the pictures are 512 x 1024 and the figure fills that part.
void FieldNumbers(ContentWriter& out)
{
    const int w = 512, h = 1024;
    for (const auto& [suffix, colour] : {std::pair{".png", Hex(0xffffff)}, std::pair{"B.png", Hex(0x000000)}})
        for (int k = 0; k <= 5; ++k)
        {
            Picture picture(w, h);
            draw::FitText(picture.Cr(), std::to_string(k), w * 0.4, h * 0.4, w * 0.8 * 0.82, h * 0.8 * 0.86,
                          true, colour);
            out.Save(picture, "bitmaps/FieldNumbers/" + std::to_string(k) + "_1024" + suffix,
                     Transparency::Alpha);
        }
}

// Sprites drawn in the current GL colour with the picture's alpha: black shapes on transparent.
void Sprites(ContentWriter& out)
{
    const int s = 64;
    {
        Picture p(s, s);
        cairo_set_line_width(p.Cr(), 7);
        cairo_arc(p.Cr(), s / 2.0, s / 2.0, s / 2.0 - 5, 0, 2 * M_PI);
        draw::Use(p.Cr(), Hex(0));
        cairo_stroke(p.Cr());
        out.Save(p, "bitmaps/Highlighter/HiCircle.png", Transparency::Alpha);
    }
    {
        Picture p(s, s);
        cairo_set_line_width(p.Cr(), 7);
        cairo_rectangle(p.Cr(), 5, 5, s - 10, s - 10);
        draw::Use(p.Cr(), Hex(0));
        cairo_stroke(p.Cr());
        out.Save(p, "bitmaps/Highlighter/HiSquare.png", Transparency::Alpha);
    }
    {
        Picture p(s, s);
        cairo_set_line_width(p.Cr(), 6);
        cairo_set_line_join(p.Cr(), CAIRO_LINE_JOIN_ROUND);
        cairo_move_to(p.Cr(), s / 2.0, 6);
        cairo_line_to(p.Cr(), s - 6, s - 8);
        cairo_line_to(p.Cr(), 6, s - 8);
        cairo_close_path(p.Cr());
        draw::Use(p.Cr(), Hex(0));
        cairo_stroke(p.Cr());
        out.Save(p, "bitmaps/Highlighter/HiTri.png", Transparency::Alpha);
    }
    {
        Picture p(32, 32);
        cairo_arc(p.Cr(), 16, 16, 13, 0, 2 * M_PI);
        draw::Use(p.Cr(), Hex(0));
        cairo_fill(p.Cr());
        out.Save(p, "bitmaps/Dots/Dot_3.png", Transparency::Alpha);
    }
}

// Marbles: a shaded ball (Solid), a see-through one (T1) and a ring (T2) in five colours.
void Marbles(ContentWriter& out)
{
    const struct
    {
        const char* name;
        unsigned rgb;
    } colours[] = {{"Blue", 0x2f6fe0},
                   {"Green", 0x2fae3a},
                   {"Orange", 0xf08c1e},
                   {"Red", 0xd82a2a},
                   {"Yellow", 0xf2d22a}};
    const int s = 32;
    for (const auto& c : colours)
        for (const char* variant : {"Solid", "T1", "T2"})
        {
            Picture p(s, s);
            cairo_t* cr = p.Cr();
            const Colour base = Hex(c.rgb);
            const std::string v = variant;
            // The view draws marbles through an alpha test that drops every texel of alpha 0.7 or
            // less: the see-through marble stays above it.
            const double alpha = v == "T1" ? 0.8 : 1.0;
            if (v == "T2")
            {
                cairo_set_line_width(cr, 5);
                cairo_arc(cr, s / 2.0, s / 2.0, s / 2.0 - 4, 0, 2 * M_PI);
                draw::Use(cr, base);
                cairo_stroke(cr);
            }
            else
            {
                cairo_pattern_t* g =
                    cairo_pattern_create_radial(s * 0.38, s * 0.35, 1, s / 2.0, s / 2.0, s / 2.0 - 1);
                const Colour light = draw::Lighter(base, 0.7);
                const Colour dark = draw::Lighter(base, -0.45);
                cairo_pattern_add_color_stop_rgba(g, 0, light.r, light.g, light.b, alpha);
                cairo_pattern_add_color_stop_rgba(g, 0.5, base.r, base.g, base.b, alpha);
                cairo_pattern_add_color_stop_rgba(g, 1, dark.r, dark.g, dark.b, alpha);
                cairo_arc(cr, s / 2.0, s / 2.0, s / 2.0 - 1.5, 0, 2 * M_PI);
                cairo_set_source(cr, g);
                cairo_fill(cr);
                cairo_pattern_destroy(g);
            }
            out.Save(p, std::string("bitmaps/Marbles/M") + c.name + "_" + variant + ".png",
                     Transparency::Alpha);
        }
}
} // namespace

void GenerateFieldArt(ContentWriter& out)
{
    GroundTextures(out);
    SkyBoxes(out);
    FieldNumbers(out);
    Sprites(out);
    Marbles(out);
}
