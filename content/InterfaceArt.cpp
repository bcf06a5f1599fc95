// The pictures of the skinned controls, toolbars, timeline, wizard, dialogs and the logo.
#include <cmath>
#include <string>

#include "ContentWriter.h"
#include "Draw.h"
#include "Generators.h"

using draw::Colour;
using draw::Hex;
using Transparency = ContentWriter::Transparency;

namespace
{
// The colours of the interface.
const Colour kFace = Hex(0x4a6d8c);     // buttons
const Colour kSelected = Hex(0x3f8f4c); // selected buttons
// One grey for disabled faces whatever their base colour, also used for the frames of disabled
// check boxes and radio buttons.
const Colour kDisabled = Hex(0x9aa0a6);
const Colour kPanel = Hex(0x2b3440); // panel backgrounds
const Colour kInk = Hex(0xffffff);

// The looks of a control. FaceColour and InkFor turn them into colours, and the drawing of buttons
// and headers also passes on whether the look is Pressed.
enum class State
{
    Off,
    Pressed,
    Over,
    Disabled,
};

// Pressed and Over are derived from the base, so one base colour per control is enough, while
// Disabled ignores it. The switch has no default, which lets a compiler warn when a new State is
// not handled here.
Colour FaceColour(Colour base, State state)
{
    switch (state)
    {
    case State::Pressed:
        return draw::Lighter(base, -0.2);
    case State::Over:
        return draw::Lighter(base, 0.25);
    case State::Disabled:
        return kDisabled;
    case State::Off:
        break;
    }
    return base;
}

// The button spans the whole picture, so this has to run before an arrow is drawn or the arrow
// would be covered.
void Face(Picture& p, Colour base, State state, double radius = 3)
{
    draw::ButtonFace(p.Cr(), 0, 0, p.Width(), p.Height(), radius, FaceColour(base, state),
                     state == State::Pressed);
}

// A filled triangle pointing up, down, left or right, centred in the box.
void Arrow(cairo_t* cr, char direction, double cx, double cy, double size, Colour colour)
{
    // The tip lies 0.8 h from the centre and the base 0.6 h on the other side. For 'U' at (10, 9)
    // with size 9, h is 4.5: the tip is at y = 5.4, the base at y = 11.7, and x runs from 5.5 to
    // 14.5.
    const double h = size / 2;
    switch (direction)
    {
    case 'U':
        draw::Path(cr, {{cx, cy - h * 0.8}, {cx + h, cy + h * 0.6}, {cx - h, cy + h * 0.6}}, false);
        break;
    case 'D':
        draw::Path(cr, {{cx, cy + h * 0.8}, {cx + h, cy - h * 0.6}, {cx - h, cy - h * 0.6}}, false);
        break;
    case 'L':
        draw::Path(cr, {{cx - h * 0.8, cy}, {cx + h * 0.6, cy - h}, {cx + h * 0.6, cy + h}}, false);
        break;
    // Takes 'R', and any other letter as well.
    default:
        draw::Path(cr, {{cx + h * 0.8, cy}, {cx - h * 0.6, cy - h}, {cx - h * 0.6, cy + h}}, false);
        break;
    }
    cairo_close_path(cr);
    draw::Use(cr, colour);
    cairo_fill(cr);
}

Colour InkFor(State state)
{
    return state == State::Disabled ? Hex(0xe4e6e8) : kInk;
}

void Buttons(ContentWriter& out)
{
    // The file names differ between the sets: the wide button has "_clickon" and a GIF for its
    // disabled look, the 66 pixel one "_click" and a PNG. The selected (G) sets have no disabled
    // picture, so the table yields 4 + 3 + 4 + 3 = 14 files.
    const struct
    {
        const char* prefix;
        int width;
        Colour base;
        const char* pressed;
        bool disabled;
        const char* disabledExtension;
    } sets[] = {
        {"Button", 132, kFace, "_clickon", true, ".gif"},
        {"ButtonG", 132, kSelected, "_clickon", false, ""},
        {"Button68", 66, kFace, "_click", true, ".png"},
        {"Button68G", 66, kSelected, "_click", false, ""},
    };
    for (const auto& set : sets)
    {
        const std::string base = std::string("bitmaps/Interface/") + set.prefix;
        // Built anew for each set because two of the suffixes depend on it. For a set without a
        // disabled look the last entry has no extension, but the loop skips it before saving.
        const struct
        {
            std::string suffix;
            State state;
        } looks[] = {{"_off.gif", State::Off},
                     {std::string(set.pressed) + ".gif", State::Pressed},
                     {"_over.gif", State::Over},
                     {std::string("_disabled") + set.disabledExtension, State::Disabled}};
        for (const auto& look : looks)
        {
            if (look.state == State::Disabled && !set.disabled)
                continue;
            Picture p(set.width, 18);
            Face(p, set.base, look.state);
            out.Save(p, base + look.suffix, Transparency::Mask);
        }
    }

    // States and suffixes are paired by index, so both arrays and the loop's count of 4 have to
    // change together. One pass writes four arrows, a plain button and two spin buttons, 28 files
    // over the four looks.
    const State states[] = {State::Off, State::Pressed, State::Over, State::Disabled};
    const char* const suffixes[] = {"_off.gif", "_click.gif", "_over.gif", "_disabled.gif"};
    for (int i = 0; i < 4; ++i)
    {
        for (char direction : {'U', 'D', 'L', 'R'})
        {
            Picture p(20, 18);
            Face(p, kFace, states[i]);
            Arrow(p.Cr(), direction, 10, 9, 9, InkFor(states[i]));
            out.Save(p, std::string("bitmaps/Interface/Arrow") + direction + suffixes[i], Transparency::Mask);
        }
        Picture plain(20, 18);
        Face(plain, kFace, states[i]);
        out.Save(plain, std::string("bitmaps/Interface/Button20") + suffixes[i], Transparency::Mask);

        for (char direction : {'U', 'D'})
        {
            // Spin buttons are 10 pixels high instead of 18, so the corner radius drops to 2 and
            // the arrow to size 6, centred at y = 5.
            Picture p(20, 10);
            Face(p, kFace, states[i], 2);
            Arrow(p.Cr(), direction, 10, 5, 6, InkFor(states[i]));
            out.Save(p,
                     std::string("bitmaps/Interface/") + (direction == 'U' ? "SpinUp" : "SpinDown") +
                         suffixes[i],
                     Transparency::Mask);
        }
    }
}

// Section headers: a bar with a minus (expanded) or plus (collapsed) box at the left.
void Headers(ContentWriter& out)
{
    // Headers have no disabled look, hence three entries, again paired with the suffixes by index.
    // With both signs that makes six files.
    const State states[] = {State::Off, State::Pressed, State::Over};
    const char* const suffixes[] = {"_off.gif", "_click.gif", "_over.gif"};
    for (const bool plus : {false, true})
        for (int i = 0; i < 3; ++i)
        {
            Picture p(142, 18);
            cairo_t* cr = p.Cr();
            // The base is a lightened panel colour and not the button blue; the looks are still
            // derived from it by FaceColour.
            draw::ButtonFace(cr, 0, 0, 142, 18, 2, FaceColour(draw::Lighter(kPanel, 0.15), states[i]),
                             states[i] == State::Pressed);
            draw::RoundedRect(cr, 4, 4, 10, 10, 1.5);
            draw::Use(cr, Hex(0xffffff, 0.9));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            // The stroke above has cleared the box from the path, so just the sign is filled. The
            // bar covers x 6 to 12 and y 8.5 to 10, the optional upright x 8.25 to 9.75 and y 6.25
            // to 12.25, which centres both on (9, 9.25). They share one path and one fill, so the
            // crossing is painted a single time.
            cairo_rectangle(cr, 6, 8.5, 6, 1.5);
            if (plus)
                cairo_rectangle(cr, 8.25, 6.25, 1.5, 6);
            cairo_fill(cr);
            out.Save(p, std::string("bitmaps/Interface/Header") + (plus ? "P" : "M") + suffixes[i],
                     Transparency::Mask);
        }
}

void Sliders(ContentWriter& out)
{
    {
        // The groove is 4 pixels thick around the middle, y = 9, and leaves 2 pixels free at both
        // ends. Its radius of 2 is half the thickness, which makes the ends round.
        Picture track(120, 18);
        draw::RoundedRect(track.Cr(), 2, 7, 116, 4, 2);
        draw::Use(track.Cr(), Hex(0x1a2028));
        cairo_fill(track.Cr());
        out.Save(track, "bitmaps/Interface/HSliderBG.gif", Transparency::Mask);
        // The same groove upright: 4.5 + 4 / 2 is 6.5, half of the 13 pixel width. Its long edges
        // fall inside pixel columns 4 and 8, which are therefore half covered, and the picture is
        // saved with Alpha as a PNG.
        Picture vtrack(13, 128);
        draw::RoundedRect(vtrack.Cr(), 4.5, 2, 4, 124, 2);
        draw::Use(vtrack.Cr(), Hex(0x1a2028));
        cairo_fill(vtrack.Cr());
        out.Save(vtrack, "bitmaps/Interface/VSliderBG.png", Transparency::Alpha);
    }
    for (const bool dragged : {false, true})
    {
        // The colour alone tells a dragged knob from a resting one; the last argument of
        // ButtonFace stays false for both. Each knob is as wide or high as its groove's picture
        // across the direction of travel: 18 for the horizontal, 13 for the vertical.
        const Colour knob = dragged ? Hex(0xf2b632) : Hex(0xd9dde2);
        Picture h(10, 18);
        draw::ButtonFace(h.Cr(), 0, 0, 10, 18, 3, knob, false);
        out.Save(h, std::string("bitmaps/Interface/HSlider_") + (dragged ? "click" : "off") + ".gif",
                 Transparency::Mask);
        Picture v(13, 20);
        draw::ButtonFace(v.Cr(), 0, 0, 13, 20, 3, knob, false);
        out.Save(v, std::string("bitmaps/Interface/VSlider_") + (dragged ? "click" : "off") + ".png",
                 Transparency::Alpha);
    }
}

void CheckBoxes(ContentWriter& out)
{
    // Three looks, each drawn as a square box and as a round radio button, give six files. There
    // is no picture for a control that is both on and disabled.
    const struct
    {
        const char* name;
        bool on;
        bool disabled;
    } looks[] = {{"OFF", false, false}, {"ON", true, false}, {"DISABLED", false, true}};
    for (const auto& look : looks)
    {
        const Colour frame = look.disabled ? kDisabled : Hex(0xe8ecf0);
        Picture box(13, 13);
        cairo_t* cr = box.Cr();
        // Starting at 0.5 with a size of 12 puts the centre of the one pixel frame on pixel
        // centres, so its straight edges fill rows and columns 0 and 12 sharply.
        draw::RoundedRect(cr, 0.5, 0.5, 12, 12, 2);
        draw::Use(cr, look.disabled ? Hex(0x5a6068) : Hex(0x1a2028));
        // The preserving fill keeps the outline as the current path, so the stroke below can trace
        // it without building it again.
        cairo_fill_preserve(cr);
        draw::Use(cr, frame);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        if (look.on)
        {
            cairo_set_line_width(cr, 2);
            draw::Path(cr, {{3, 6.5}, {5.5, 9.5}, {10, 3.5}}, false);
            draw::Use(cr, Hex(0x7fd36b));
            cairo_stroke(cr);
        }
        out.Save(box, std::string("bitmaps/Toggles/Selector") + look.name + ".gif", Transparency::Mask);

        Picture radio(13, 13);
        // From here cr draws on the radio picture; without this line the circle would land on the
        // box, which is already saved.
        cr = radio.Cr();
        // Radius 5.8 plus half the line width reaches 6.3, just inside the 6.5 available on each
        // side.
        cairo_arc(cr, 6.5, 6.5, 5.8, 0, 2 * M_PI);
        draw::Use(cr, look.disabled ? Hex(0x5a6068) : Hex(0x1a2028));
        cairo_fill_preserve(cr);
        draw::Use(cr, frame);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        if (look.on)
        {
            cairo_arc(cr, 6.5, 6.5, 3, 0, 2 * M_PI);
            draw::Use(cr, Hex(0x7fd36b));
            cairo_fill(cr);
        }
        out.Save(radio, std::string("bitmaps/Toggles/Radio_") + look.name + ".gif", Transparency::Mask);
    }
}

// Backgrounds of the toolbars and their separators.
void Bars(ContentWriter& out)
{
    // The rectangle covers the whole picture, so nothing is left transparent and None is used.
    const auto strip = [&](int w, int h, Colour top, Colour bottom, const std::string& path)
    {
        Picture p(w, h);
        cairo_rectangle(p.Cr(), 0, 0, w, h);
        draw::FillVertical(p.Cr(), 0, h, top, bottom);
        out.Save(p, path, Transparency::None);
    };
    strip(8, 39, Hex(0x46525f), Hex(0x262d36), "bitmaps/Tools/BarBG.gif");
    strip(8, 24, Hex(0x46525f), Hex(0x262d36), "bitmaps/Toggles/ToggleBG.gif");

    // The gradient colours repeat those of the two strips above, and the heights 39 and 24 match
    // theirs, so a separator blends into its bar. Change them together.
    const auto separator = [&](int w, int h, const std::string& path, bool end)
    {
        Picture p(w, h);
        cairo_t* cr = p.Cr();
        cairo_rectangle(cr, 0, 0, w, h);
        draw::FillVertical(cr, 0, h, Hex(0x46525f), Hex(0x262d36));
        // Drops any path still current after the gradient fill, so that the strokes below draw
        // just the separator lines.
        cairo_new_path(cr);
        cairo_set_line_width(cr, 1);
        draw::Use(cr, Hex(0x151a20));
        // A dark line with a light one to its right looks like a groove. At width 6 they stand at
        // x = 2.5 and 3.5 and fill columns 2 and 3 exactly; an odd width would put them on pixel
        // borders and blur them. With end set they move to the left edge, columns 1 and 2.
        cairo_move_to(cr, end ? 1.5 : w / 2.0 - 0.5, 3);
        cairo_line_to(cr, end ? 1.5 : w / 2.0 - 0.5, h - 3);
        cairo_stroke(cr);
        draw::Use(cr, Hex(0x6a7682));
        cairo_move_to(cr, end ? 2.5 : w / 2.0 + 0.5, 3);
        cairo_line_to(cr, end ? 2.5 : w / 2.0 + 0.5, h - 3);
        cairo_stroke(cr);
        out.Save(p, path, Transparency::None);
    };
    separator(6, 39, "bitmaps/Tools/Divider.gif", false);
    separator(6, 24, "bitmaps/Toggles/ToggleSplit.gif", false);
    separator(12, 24, "bitmaps/Toggles/ToggleEnder.gif", true);
}

// A 16 x 8 range marker on white (white is its mask colour): a flag pointing into the range.
void RangeMarker(ContentWriter& out, const std::string& path, Colour colour, bool begin)
{
    // White is painted explicitly because it acts as the mask colour and has to be present in the
    // file, which is why the picture is saved with None.
    Picture p(16, 8);
    cairo_t* cr = p.Cr();
    cairo_rectangle(cr, 0, 0, 16, 8);
    draw::Use(cr, Hex(0xffffff));
    cairo_fill(cr);
    // Smoothed edges would mix the flag's colour with white, and those mixed pixels would no
    // longer equal the mask colour.
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    // The begin flag has its base on the left edge and its tip at (16, 4); the end flag is its
    // mirror image.
    if (begin)
    {
        draw::Path(cr, {{0, 0}, {16, 4}, {0, 8}}, false);
    }
    else
    {
        draw::Path(cr, {{16, 0}, {0, 4}, {16, 8}}, false);
    }
    cairo_close_path(cr);
    draw::Use(cr, colour);
    cairo_fill(cr);
    out.Save(p, path, Transparency::None);
}

void Timeline(ContentWriter& out)
{
    {
        Picture p(12, 12);
        cairo_t* cr = p.Cr();
        // A diamond reaching 5 pixels from the centre (6, 6), which leaves room for the outline
        // within the 12 pixels.
        draw::Path(cr, {{6, 1}, {11, 6}, {6, 11}, {1, 6}}, true);
        draw::Use(cr, Hex(0xf2b632));
        cairo_fill_preserve(cr);
        draw::Use(cr, Hex(0x6b4a00));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        out.Save(p, "bitmaps/Timeline/FlowSelector.gif", Transparency::Mask);
    }
    const auto row = [&](int h, Colour top, Colour bottom, const std::string& path)
    {
        Picture p(4, h);
        cairo_rectangle(p.Cr(), 0, 0, 4, h);
        draw::FillVertical(p.Cr(), 0, h, top, bottom);
        // Clears the path first, since a background rectangle still in it would be filled again
        // with the darker colour of the bottom line.
        cairo_new_path(p.Cr());
        // A one pixel line along the lower edge, y 17 to 18 in a row of 18, separates rows stacked
        // on each other.
        cairo_rectangle(p.Cr(), 0, h - 1, 4, 1);
        draw::Use(p.Cr(), draw::Lighter(bottom, -0.2));
        cairo_fill(p.Cr());
        out.Save(p, path, Transparency::None);
    };
    row(18, Hex(0xe9edf1), Hex(0xdfe4ea), "bitmaps/Timeline/LightRow.gif");
    row(18, Hex(0xcfd6de), Hex(0xc4ccd5), "bitmaps/Timeline/DarkRow.gif");
    row(18, Hex(0x5b6776), Hex(0x3b4450), "bitmaps/Timeline/TimeRow.gif");
    row(8, Hex(0x7fb0e0), Hex(0x3f78b8), "bitmaps/Timeline/MediaFade.gif");
    // The last argument gives the direction of the flag, so begin markers pass true and end
    // markers false. Each of the two ranges has its own pair of colours.
    RangeMarker(out, "bitmaps/Timeline/PlaybackRangeBegin.bmp", Hex(0x1e9e3a), true);
    RangeMarker(out, "bitmaps/Timeline/PlaybackRangeEnd.bmp", Hex(0xc82828), false);
    RangeMarker(out, "bitmaps/Timeline/MultiRangeBegin.bmp", Hex(0x2860c8), true);
    RangeMarker(out, "bitmaps/Timeline/MultiRangeEnd.bmp", Hex(0xe08a1e), false);
}

// The product's mark: a ring of performer dots around a conductor's baton.
void Mark(cairo_t* cr, double cx, double cy, double r)
{
    cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
    // The gradient runs from the top to the bottom of the disc in drawing coordinates, so it
    // scales with r like the rest of the mark.
    cairo_pattern_t* g = cairo_pattern_create_linear(cx, cy - r, cx, cy + r);
    cairo_pattern_add_color_stop_rgb(g, 0, 0.17, 0.45, 0.85);
    cairo_pattern_add_color_stop_rgb(g, 1, 0.07, 0.2, 0.45);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    // The context holds its own reference to the pattern while it is the source; this releases the
    // one obtained by creating it.
    cairo_pattern_destroy(g);
    for (int i = 0; i < 8; ++i)
    {
        // The first dot is at the top and the others follow clockwise in steps of 45 degrees, as y
        // points down. Centres at 0.62 r with a dot radius of 0.12 r reach 0.74 r, well inside the
        // disc.
        const double a = -M_PI / 2 + i * M_PI / 4;
        cairo_arc(cr, cx + std::cos(a) * r * 0.62, cy + std::sin(a) * r * 0.62, r * 0.12, 0, 2 * M_PI);
        draw::Use(cr, Hex(0xffffff));
        cairo_fill(cr);
    }
    cairo_set_line_width(cr, r * 0.12);
    // The line width, round cap and colour set here remain on the caller's context, so code that
    // strokes after Mark has to set its own.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, cx - r * 0.25, cy + r * 0.25);
    cairo_line_to(cr, cx + r * 0.28, cy - r * 0.28);
    draw::Use(cr, Hex(0xf2c230));
    cairo_stroke(cr);
}

// The mark fills a square of side h at (x, y) and the name starts 1.15 h to the right of x. The
// width of the text is not checked, so the picture must be wide enough for the chosen h.
void Logo(cairo_t* cr, double x, double y, double h, Colour text)
{
    Mark(cr, x + h / 2, y + h / 2, h / 2);
    cairo_save(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, h * 0.55);
    cairo_text_extents_t e;
    // The measurement depends on the font and size selected just before, and the string has to be
    // the same as the one shown below.
    cairo_text_extents(cr, "Tremolan", &e);
    // Centres the visible letters rather than the baseline; y_bearing is negative for letters
    // standing above it. With h = 56, a text height of 30 and a bearing of -30, the baseline is y
    // + 28 - 15 + 30 = y + 43, leaving 13 above and below. Subtracting x_bearing puts the left
    // edge of the ink exactly on the start.
    cairo_move_to(cr, x + h * 1.15 - e.x_bearing, y + h / 2 - e.height / 2 - e.y_bearing);
    draw::Use(cr, text);
    cairo_show_text(cr, "Tremolan");
    cairo_restore(cr);
}

// A soft background of field lines over a gradient.
void FieldBackground(cairo_t* cr, int w, int h, Colour top, Colour bottom)
{
    cairo_rectangle(cr, 0, 0, w, h);
    draw::FillVertical(cr, 0, h, top, bottom);
    cairo_new_path(cr);
    cairo_set_line_width(cr, 1);
    draw::Use(cr, Hex(0xffffff, 0.07));
    // A width of 480 gives eight lines, from 30 to 450 in steps of 60. The width must be at least
    // 8, since w / 8 would otherwise be 0 and x would never advance. The added 0.5 keeps each line
    // on a single pixel column.
    for (int x = w / 16; x < w; x += w / 8)
    {
        cairo_move_to(cr, x + 0.5, 0);
        cairo_line_to(cr, x + 0.5, h);
    }
    cairo_stroke(cr);
}

void Wizard(ContentWriter& out)
{
    {
        Picture p(800, 360);
        FieldBackground(p.Cr(), 800, 360, Hex(0x34404e), Hex(0x1c232c));
        out.Save(p, "bitmaps/Wizard/wizBG.gif", Transparency::None);
    }
    {
        Picture p(420, 110);
        cairo_t* cr = p.Cr();
        Logo(cr, 20, 12, 56, kInk);
        draw::Text(cr, "Let's set up a new production", 210, 92, 17, false, Hex(0xd8dee6));
        out.Save(p, "bitmaps/Wizard/wizWelcome.gif", Transparency::Mask);
    }
    {
        Picture p(420, 6);
        // A band 2 pixels high in the middle of the 6, white and fading from 0.8 opacity at the
        // centre to nothing at both ends.
        cairo_rectangle(p.Cr(), 0, 2, 420, 2);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 420, 0);
        cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, 0);
        cairo_pattern_add_color_stop_rgba(g, 0.5, 1, 1, 1, 0.8);
        cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
        cairo_set_source(p.Cr(), g);
        cairo_fill(p.Cr());
        cairo_pattern_destroy(g);
        out.Save(p, "bitmaps/Wizard/wizDivider.gif", Transparency::Mask);
    }
    {
        Picture p(140, 40);
        // Height 32 at y = 4 leaves 4 pixels above and below in the 40.
        Logo(p.Cr(), 2, 4, 32, kInk);
        out.Save(p, "bitmaps/Wizard/logoSmall.gif", Transparency::Mask);
    }
    // The round arrow button has no pressed picture, and its looks are named "static", "over" and
    // "disabled", unlike the suffixes of the other buttons.
    const struct
    {
        const char* name;
        State state;
    } looks[] = {{"static", State::Off}, {"over", State::Over}, {"disabled", State::Disabled}};
    for (const auto& look : looks)
    {
        Picture p(32, 32);
        cairo_t* cr = p.Cr();
        // Radius 14.5 plus half of the one pixel outline spans exactly 1 to 31, the same range the
        // gradient is given.
        cairo_arc(cr, 16, 16, 14.5, 0, 2 * M_PI);
        const Colour face = FaceColour(Hex(0x2f7fd0), look.state);
        draw::FillVertical(cr, 1, 31, draw::Lighter(face, 0.3), draw::Lighter(face, -0.25));
        // No new arc is made for the outline; it relies on the circle still being the current path
        // after the gradient fill.
        draw::Use(cr, draw::Lighter(face, -0.5));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        cairo_set_line_width(cr, 3.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        // An open chevron pointing right, so it is stroked and not filled, with the wider line and
        // round ends set above.
        draw::Path(cr, {{13, 9}, {20, 16}, {13, 23}}, false);
        draw::Use(cr, InkFor(look.state));
        cairo_stroke(cr);
        out.Save(p, std::string("bitmaps/Wizard/wizVbut_") + look.name + ".png", Transparency::Alpha);
    }
}

void Panels(ContentWriter& out)
{
    {
        Picture p(1600, 20);
        cairo_rectangle(p.Cr(), 0, 0, 1600, 20);
        draw::FillVertical(p.Cr(), 0, 20, Hex(0x56636f), Hex(0x323b46));
        out.Save(p, "bitmaps/Interface/CaptionBar.gif", Transparency::None);
    }
    for (const bool active : {true, false})
    {
        Picture p(16, 16);
        cairo_t* cr = p.Cr();
        // The active button has a red plate behind a white cross; the inactive one consists of the
        // grey cross alone.
        if (active)
        {
            draw::RoundedRect(cr, 1, 1, 14, 14, 3);
            draw::Use(cr, Hex(0xc83c3c));
            cairo_fill(cr);
        }
        cairo_set_line_width(cr, 2);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The second cairo_move_to starts a separate stroke of the cross, so no line joins the
        // two.
        cairo_move_to(cr, 5, 5);
        cairo_line_to(cr, 11, 11);
        cairo_move_to(cr, 11, 5);
        cairo_line_to(cr, 5, 11);
        draw::Use(cr, active ? kInk : Hex(0xc8ced6));
        cairo_stroke(cr);
        out.Save(p, std::string("bitmaps/Interface/PanelClose_") + (active ? "active" : "inactive") + ".gif",
                 Transparency::Mask);
    }
    {
        // The tool panels repeat this strip's top row down the panel.
        Picture p(155, 32);
        cairo_rectangle(p.Cr(), 0, 0, 155, 32);
        // The colour varies with x alone, so all rows are alike and repeating the top one leaves
        // no visible seam.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 155, 0);
        cairo_pattern_add_color_stop_rgb(g, 0, 0.2, 0.24, 0.3);
        cairo_pattern_add_color_stop_rgb(g, 1, 0.13, 0.16, 0.2);
        cairo_set_source(p.Cr(), g);
        cairo_fill(p.Cr());
        cairo_pattern_destroy(g);
        out.Save(p, "bitmaps/Interface/BGFade.gif", Transparency::None);
    }
    {
        Picture p(142, 6);
        cairo_rectangle(p.Cr(), 0, 0, 142, 6);
        draw::FillVertical(p.Cr(), 0, 6, Hex(0x0d1014), Hex(0x283039));
        out.Save(p, "bitmaps/Interface/BgDropshadow.gif", Transparency::None);
    }
    {
        Picture p(140, 44);
        draw::ButtonFace(p.Cr(), 0, 0, 140, 44, 6, Hex(0x1c2631), true);
        // The last argument has the same value as kPanel but is written out separately, so a new
        // panel colour has to be entered here too.
        out.Save(p, "bitmaps/Interface/TimePanelBKG.bmp", Transparency::None, 0x2b3440);
    }
    {
        Picture p(480, 320);
        cairo_t* cr = p.Cr();
        // The background covers the whole picture and must be drawn before the logo.
        FieldBackground(cr, 480, 320, Hex(0x2c4a6e), Hex(0x14202e));
        Logo(cr, 24, 20, 64, kInk);
        out.Save(p, "bitmaps/Interface/AboutBG.gif", Transparency::None);
    }
    {
        Picture p(4, 480);
        cairo_rectangle(p.Cr(), 0, 0, 4, 480);
        draw::FillVertical(p.Cr(), 0, 480, Hex(0x3a4756), Hex(0x1d242d));
        out.Save(p, "bitmaps/Interface/ExportBG.gif", Transparency::None);
    }
    {
        Picture p(360, 50);
        cairo_t* cr = p.Cr();
        // Radius 21 around y = 25 leaves 4 pixels free above and below in the 50.
        Mark(cr, 25, 25, 21);
        draw::Text(cr, "Export Production", 200, 25, 24, true, kInk);
        out.Save(p, "bitmaps/Interface/ExportTitle.gif", Transparency::Mask);
    }
}

// Pictures outside the interface folders: desk, logo, splash, icon and the lock icons.
void Program(ContentWriter& out)
{
    {
        Picture p(256, 256);
        cairo_t* cr = p.Cr();
        cairo_rectangle(cr, 0, 0, 256, 256);
        draw::Use(cr, Hex(0x8a5a33));
        cairo_fill(cr);
        cairo_set_line_width(cr, 1.2);
        for (int i = 0; i < 40; ++i)
        {
            // Forty grain lines spaced 6.4 apart add up to the full 256, so the spacing carries on
            // when the picture is repeated downwards.
            const double y0 = i * 6.4 + 3;
            draw::Use(cr, Hex(i % 3 ? 0x6e4425 : 0xa0703f, 0.6));
            cairo_move_to(cr, 0, y0);
            // The factor 0.0245 times 256 is about 6.27, close to a full turn, and 1 + i % 4 makes
            // that one to four waves. Each line thus ends at nearly the height where its wave
            // began, and copies placed side by side join up. Adding i shifts the waves so that
            // neighbouring lines differ.
            for (int x = 0; x <= 256; x += 8)
                cairo_line_to(cr, x, y0 + 2.5 * std::sin(x * 0.0245 * (1 + i % 4) + i));
            cairo_stroke(cr);
        }
        out.Save(p, "bitmaps/Desk_Texture.jpg", Transparency::None);
    }
    {
        Picture p(240, 64);
        // This logo has dark lettering, unlike the others, which stand in white ink on dark
        // backgrounds or are masked.
        Logo(p.Cr(), 4, 4, 56, Hex(0x1d2c40));
        out.Save(p, "bitmaps/Tremolan.png", Transparency::Alpha);
    }
    {
        Picture p(480, 300);
        cairo_t* cr = p.Cr();
        FieldBackground(cr, 480, 300, Hex(0x2c6a3a), Hex(0x163a1e));
        Logo(cr, 70, 100, 80, kInk);
        draw::Text(cr, "Drill design for marching ensembles", 240, 240, 16, false, Hex(0xe2ecd8));
        out.Save(p, "bitmaps/Tremolan_Splash_Screen.jpg", Transparency::None);
    }
    {
        Picture p(32, 32);
        // Radius 15.5 leaves half a pixel around the mark in the 32 pixel icon.
        Mark(p.Cr(), 16, 16, 15.5);
        out.Save(p, "bitmaps/icon1.ico", Transparency::Mask);
    }
    // The lock's body and keyhole are common to both icons, which differ just in the path of the
    // shackle. Being a std::string, it also lets + join the literals around it.
    const std::string body = R"(<rect x="5" y="11" width="14" height="11" rx="2" fill="#000000"/>)"
                             R"(<circle cx="12" cy="16" r="1.8" fill="#ffffff"/>)";
    // The shackle rises from (8, 11), arcs over to (16, 7) and comes down to y = 11, the top edge
    // of the body, so the lock is closed.
    out.SaveText("bitmaps/lock.svg",
                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
                 R"(<path d="M8 11V7a4 4 0 0 1 8 0v4" fill="none" stroke="#000000" stroke-width="2.2"/>)" +
                     body + "</svg>\n",
                 "SVG");
    // Here the arc stops at (15.7, 5.5) with no leg down to the body, which shows the lock open.
    out.SaveText("bitmaps/lock-unlock.svg",
                 R"(<svg xmlns="http://www.w3.org/2000/svg" width="24" height="24" viewBox="0 0 24 24">)"
                 R"(<path d="M8 11V7a4 4 0 0 1 7.7-1.5" fill="none" stroke="#000000" stroke-width="2.2"/>)" +
                     body + "</svg>\n",
                 "SVG");
}
} // namespace

// The groups share nothing but the writer: each picture has its own drawing context and is saved
// as soon as it is finished. Their order therefore decides just the order in which the writer
// receives the files.
void GenerateInterfaceArt(ContentWriter& out)
{
    Buttons(out);
    Headers(out);
    Sliders(out);
    CheckBoxes(out);
    Bars(out);
    Timeline(out);
    Wizard(out);
    Panels(out);
    Program(out);
}
