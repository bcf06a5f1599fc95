// Performer markers: 64 x 64 pictures, black (red 0) on transparent, so that the view can colour
// them. The letters, digits and signs double as the glyphs of the view's GL text.
#include <algorithm>
#include <cmath>
#include <string>

#include "ContentWriter.h"
#include "Draw.h"
#include "Generators.h"

namespace
{
// Pixels per side, and also the unit of the drawing coordinates. The font size, baseline and
// margins below are fixed numbers that suit 64, so changing this alone does not rescale the
// pictures.
constexpr int kSide = 64;

// Draws one character on a common baseline and size, so that small letters look small beside
// capitals, and saves it. A character wider than the box is narrowed to fit.
void Glyph(ContentWriter& out, const std::string& folder, const std::string& stem, const std::string& text)
{
    constexpr double kEm = 57.0;       // capitals about 42 pixels high
    constexpr double kBaseline = 49.0; // descenders end above the bottom edge
    Picture p(kSide, kSide);
    cairo_t* cr = p.Cr();
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, kEm);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The ink may be at most 60 pixels wide: a width of 75 gives 0.8, while 40 stays at 1.0 and is
    // never stretched.
    const double squeeze = std::min(1.0, (kSide - 4) / e.width);
    // Moving to the centre line before scaling makes the squeeze work evenly from both sides. Only
    // x is scaled, so height and baseline stay the same for narrowed characters.
    cairo_translate(cr, kSide / 2.0, 0);
    cairo_scale(cr, squeeze, 1.0);
    // Centres the ink rather than the advance width. With a width of 40 and a bearing of 3 the pen
    // starts at -23, so the ink runs from -20 to 20, which is pixels 12 to 52.
    cairo_move_to(cr, -e.width / 2 - e.x_bearing, kBaseline);
    draw::Use(cr, draw::Hex(0));
    cairo_show_text(cr, text.c_str());
    out.Save(p, "bitmaps/Markers/" + folder + stem + ".png", ContentWriter::Transparency::Alpha);
}

// The callback only lays down the path; colour, fill or stroke, and saving happen here. It is a
// plain function pointer, so a lambda passed in cannot capture anything.
void Shape(ContentWriter& out, const std::string& stem, void (*path)(cairo_t*), bool filled)
{
    Picture p(kSide, kSide);
    cairo_t* cr = p.Cr();
    path(cr);
    draw::Use(cr, draw::Hex(0));
    if (filled)
        cairo_fill(cr);
    else
    {
        // Half the width, 3.5 pixels, falls outside the path, so outlined shapes need a wider
        // margin than filled ones: the circle of radius 24 reaches 27.5 of the 32 available.
        cairo_set_line_width(cr, 7);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_stroke(cr);
    }
    out.Save(p, "bitmaps/Markers/" + stem + ".png", ContentWriter::Transparency::Alpha);
}
} // namespace

void GenerateMarkers(ContentWriter& out)
{
    for (char c = 'A'; c <= 'Z'; ++c)
        Glyph(out, "Upper/", std::string(1, c), std::string(1, c));
    // The file stem doubles the letter but the drawn text does not: "a" is saved as lower/aa.png.
    for (char c = 'a'; c <= 'z'; ++c)
        Glyph(out, "lower/", std::string(2, c), std::string(1, c));
    for (char c = '0'; c <= '9'; ++c)
        Glyph(out, "Numeric/", std::string(1, c), std::string(1, c));
    Glyph(out, "Numeric/", "+", "+");
    Glyph(out, "Numeric/", "-", "-");

    const struct
    {
        const char* stem;
        const char* text;
    } signs[] = {{"and", "&"}, {"ast", "*"}, {"at", "@"},  {"crt", "^"}, {"dlr", "$"}, {"ex", "!"},
                 {"lbr", "("}, {"per", "%"}, {"pnd", "#"}, {"prd", "."}, {"rbr", ")"}};
    // With an empty folder the signs land beside the shapes below, so a stem must not equal a
    // shape's name.
    for (const auto& sign : signs)
        Glyph(out, "", sign.stem, sign.text);
    // Shape markers; "X3.png" is every new performer's marker.
    Shape(
        out, "X3",
        [](cairo_t* cr)
        {
            cairo_move_to(cr, 10, 10);
            cairo_line_to(cr, kSide - 10, kSide - 10);
            // A second move starts a separate stroke, so no line joins the two arms.
            cairo_move_to(cr, kSide - 10, 10);
            cairo_line_to(cr, 10, kSide - 10);
        },
        false);
    Shape(
        out, "Circle",
        [](cairo_t* cr) { cairo_arc(cr, kSide / 2.0, kSide / 2.0, kSide / 2.0 - 8, 0, 2 * M_PI); }, false);
    Shape(
        out, "CircleFilled",
        [](cairo_t* cr) { cairo_arc(cr, kSide / 2.0, kSide / 2.0, kSide / 2.0 - 6, 0, 2 * M_PI); }, true);
    Shape(
        out, "Square", [](cairo_t* cr) { cairo_rectangle(cr, 9, 9, kSide - 18, kSide - 18); }, false);
    Shape(
        out, "SquareFilled", [](cairo_t* cr) { cairo_rectangle(cr, 7, 7, kSide - 14, kSide - 14); }, true);
    Shape(
        out, "Triangle",
        [](cairo_t* cr) {
            draw::Path(cr, {{kSide / 2.0, 8}, {kSide - 8, kSide - 10}, {8, kSide - 10}}, true);
        },
        false);
    Shape(
        out, "Diamond",
        [](cairo_t* cr)
        {
            draw::Path(
                cr, {{kSide / 2.0, 6}, {kSide - 6, kSide / 2.0}, {kSide / 2.0, kSide - 6}, {6, kSide / 2.0}},
                true);
        },
        true);
    Shape(
        out, "Star",
        [](cairo_t* cr)
        {
            // Ten points 36 degrees apart alternate between radius 28 and 12.8, starting straight
            // up because y grows downwards. The star reaches less far below its centre than above,
            // so it is lowered by 2 and spans about 6 to 56.7.
            for (int i = 0; i < 10; ++i)
            {
                const double r = i % 2 == 0 ? kSide / 2.0 - 4 : kSide / 5.0;
                const double a = -M_PI / 2 + i * M_PI / 5;
                if (i == 0)
                    cairo_move_to(cr, kSide / 2.0 + r * std::cos(a), kSide / 2.0 + 2 + r * std::sin(a));
                else
                    cairo_line_to(cr, kSide / 2.0 + r * std::cos(a), kSide / 2.0 + 2 + r * std::sin(a));
            }
            cairo_close_path(cr);
        },
        true);
}
