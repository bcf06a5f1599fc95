// "bitmaps/Equipment": the catalogue, the tenor drum's alpha map, the default banner and the
// flag shapes.
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "ContentWriter.h"
#include "Draw.h"
#include "Generators.h"

using Transparency = ContentWriter::Transparency;

namespace
{
// Equipment.cfg, one entry a row of the table, keys in the order the reader expects.
std::string Catalogue(const std::string& tablePath)
{
    std::ifstream table(tablePath);
    if (!table)
        throw std::runtime_error("cannot read the equipment table " + tablePath);
    std::ostringstream cfg;
    cfg << "# Equipment the performer figures can carry (ids below 2000: \"James\", above 2000: \"Sally\").\n"
           "# Written by the content generator from its equipment table.\n";
    std::string line;
    int row = 0;
    while (std::getline(table, line))
    {
        // Counts blank and comment lines too, so the row in an error message is the line number in
        // the table.
        ++row;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        int id = 0;
        std::string name, root1, root2, scale, width, height;
        // Fields are separated by white space, so a name cannot contain any, and text after the
        // seventh field is ignored. Scale, width and height are kept as strings and copied as
        // written. Id 2000 is refused because it belongs to neither figure's range.
        if (!(fields >> id >> name >> root1 >> root2 >> scale >> width >> height) || id == 2000)
            throw std::runtime_error(tablePath + ": row " + std::to_string(row) + " is not an equipment row");
        // An id of 1999 is placed under data/Male01 and 2001 under data/Sally; the material path
        // uses the same folder.
        const std::string folder = id < 2000 ? "Male01" : "Sally";
        cfg << "\nDrillEnum = " << id << "\nname = " << name << "\npath = data/" << folder
            << "\nmaterialPath = data/" << folder << "/" << name << "_material.xrf\nroot1 = " << root1
            << "\nroot2 = " << root2 << "\nscale = " << scale << "\nwidth = " << width
            << "\nheight = " << height << "\n";
    }
    return cfg.str();
}

// The tenor drums' alpha map: four drum heads in a row, opaque discs on transparent (grey TGA).
void TenorAlpha(ContentWriter& out)
{
    Picture p(256, 64);
    for (int i = 0; i < 4; ++i)
    {
        // The centres lie at x = 32, 96, 160 and 224, one in each 64-pixel cell. The outer two
        // discs have radius 24, the inner two 28. Each fill clears the path, so no line joins one
        // disc to the next.
        cairo_arc(p.Cr(), 32 + i * 64, 32, 28 - (i == 0 || i == 3 ? 4 : 0), 0, 2 * M_PI);
        draw::Use(p.Cr(), draw::Hex(0xffffff));
        cairo_fill(p.Cr());
    }
    // Saved without transparency over black, so the empty area becomes black around white discs.
    out.Save(p, "bitmaps/Equipment/TDrumAlpha.tga", Transparency::None, 0x000000);
}


// Flag outlines: white cloth on black, the red channel cutting the cloth out. The pole side is
// on the left, the top at the top.
void FlagShapes(ContentWriter& out)
{
    const int s = 256;
    const struct
    {
        const char* name;
        // Adds a closed outline to the path without painting it; the loop below does the filling.
        // Coordinates are fractions of the size passed in, so the shapes scale with s. The lambdas
        // capture nothing, which lets them convert to this plain function pointer.
        void (*outline)(cairo_t*, double);
    } shapes[] = {
        {"Standard", [](cairo_t* cr, double s) { cairo_rectangle(cr, 0, s * 0.1, s, s * 0.8); }},
        {"SlghtCurve",
         [](cairo_t* cr, double s)
         {
             // The lower edge is the upper one moved down by 0.8 and traced backwards, so the
             // cloth is equally tall along its length.
             cairo_move_to(cr, 0, s * 0.1);
             cairo_curve_to(cr, s * 0.4, s * 0.02, s * 0.7, s * 0.18, s, s * 0.1);
             cairo_line_to(cr, s, s * 0.9);
             cairo_curve_to(cr, s * 0.7, s * 0.98, s * 0.4, s * 0.82, 0, s * 0.9);
             cairo_close_path(cr);
         }},
        {"Curve_1",
         [](cairo_t* cr, double s)
         {
             cairo_move_to(cr, 0, s * 0.05);
             cairo_curve_to(cr, s * 0.5, s * 0.25, s * 0.8, s * 0.25, s, s * 0.15);
             cairo_line_to(cr, s, s * 0.95);
             cairo_curve_to(cr, s * 0.6, s * 0.85, s * 0.3, s * 0.9, 0, s * 0.95);
             cairo_close_path(cr);
         }},
        {"Curve_2",
         [](cairo_t* cr, double s)
         {
             cairo_move_to(cr, 0, s * 0.05);
             cairo_line_to(cr, s, s * 0.05);
             // The free edge bends inwards, reaching x = 0.775 s at mid-height.
             cairo_curve_to(cr, s * 0.7, s * 0.4, s * 0.7, s * 0.6, s, s * 0.95);
             cairo_line_to(cr, 0, s * 0.95);
             cairo_close_path(cr);
         }},
        {"Curve_Flare",
         [](cairo_t* cr, double s)
         {
             // The pole edge spans half the height, from 0.25 to 0.75, and the free edge all of
             // it.
             cairo_move_to(cr, 0, s * 0.25);
             cairo_curve_to(cr, s * 0.4, s * 0.25, s * 0.7, s * 0.1, s, 0);
             cairo_line_to(cr, s, s);
             cairo_curve_to(cr, s * 0.7, s * 0.9, s * 0.4, s * 0.75, 0, s * 0.75);
             cairo_close_path(cr);
         }},
        {"Funky_1",
         [](cairo_t* cr, double s) {
             draw::Path(cr, {{0, s * 0.1}, {s, s * 0.1}, {s * 0.7, s * 0.5}, {s, s * 0.9}, {0, s * 0.9}},
                        true);
         }},
        {"Funky_2",
         [](cairo_t* cr, double s)
         {
             cairo_move_to(cr, 0, s * 0.1);
             // Zigzag along the top: odd steps dip to 0.2 and even ones rise to 0.05. The loop
             // below returns along the bottom from i = 3 to 0, mirrored with 0.8 and 0.95.
             for (int i = 1; i <= 4; ++i)
                 cairo_line_to(cr, s * i / 4.0, s * (i % 2 ? 0.2 : 0.05));
             cairo_line_to(cr, s, s * 0.9);
             for (int i = 3; i >= 0; --i)
                 cairo_line_to(cr, s * i / 4.0, s * (i % 2 ? 0.8 : 0.95));
             cairo_close_path(cr);
         }},
        {"Funky_3",
         [](cairo_t* cr, double s) {
             draw::Path(cr, {{0, s * 0.1}, {s, s * 0.5}, {0, s * 0.9}}, true);
         }},
        {"Funky_4",
         [](cairo_t* cr, double s)
         {
             cairo_move_to(cr, 0, s * 0.1);
             cairo_curve_to(cr, s * 0.5, 0, s * 0.9, s * 0.2, s, s * 0.5);
             cairo_curve_to(cr, s * 0.9, s * 0.8, s * 0.5, s, 0, s * 0.9);
             cairo_close_path(cr);
         }},
        {"Sicle",
         [](cairo_t* cr, double s)
         {
             cairo_move_to(cr, 0, s * 0.1);
             cairo_curve_to(cr, s * 0.6, 0, s * 1.0, s * 0.3, s, s * 0.75);
             // Starts at the point where the first curve ended, which makes the sharp tip at (s,
             // 0.75 s).
             cairo_curve_to(cr, s * 0.8, s * 0.4, s * 0.4, s * 0.45, 0, s * 0.6);
             cairo_close_path(cr);
         }},
    };
    for (const auto& shape : shapes)
    {
        Picture p(s, s);
        // Black covers the whole picture first, so every pixel is opaque and the default white
        // background of Save cannot show through. The fill also clears the path before the outline
        // is added.
        cairo_rectangle(p.Cr(), 0, 0, s, s);
        draw::Use(p.Cr(), draw::Hex(0));
        cairo_fill(p.Cr());
        shape.outline(p.Cr(), s);
        draw::Use(p.Cr(), draw::Hex(0xffffff));
        cairo_fill(p.Cr());
        out.Save(p, std::string("bitmaps/Equipment/FlagShapes/") + shape.name + ".png", Transparency::None);
    }
}
} // namespace

void GenerateEquipment(ContentWriter& out, const std::string& equipmentTable)
{
    // The catalogue is built before SaveText runs, so a bad table throws before any equipment file
    // is written.
    out.SaveText("bitmaps/Equipment/Equipment.cfg", Catalogue(equipmentTable), "text");
    TenorAlpha(out);
    SaveDefaultBanner(out, "bitmaps/Equipment/Banner.jpg");
    FlagShapes(out);
}

void SaveDefaultBanner(ContentWriter& out, const std::string& path)
{
    Picture p(512, 256);
    cairo_t* cr = p.Cr();
    cairo_rectangle(cr, 0, 0, 512, 256);
    draw::FillVertical(cr, 0, 256, draw::Hex(0x1d3f7a), draw::Hex(0x0c1d3d));
    // FillVertical leaves the rectangle in the path; without this the stroke below would also draw
    // a line around the picture's edge.
    cairo_new_path(cr);
    draw::Use(cr, draw::Hex(0xf2c230));
    cairo_set_line_width(cr, 8);
    // The 8-pixel line is centred 14 pixels in from all four sides, so it covers the pixels from
    // 10 to 18.
    cairo_rectangle(cr, 14, 14, 484, 228);
    cairo_stroke(cr);
    draw::FitText(cr, "TREMOLAN", 256, 128, 400, 90, true, draw::Hex(0xffffff));
    // The image format follows the extension of the caller's path.
    out.Save(p, path, ContentWriter::Transparency::None);
}
