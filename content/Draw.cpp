/*
 * Helpers that draw on a Cairo context supplied by the caller, plus a repeating noise function
 * that needs no context. The shape helpers only add to the current path, and the caller fills or
 * strokes it; ButtonFace, Text and FitText paint by themselves and restore the context's settings.
 * Noise is built in layers: Hash gives a lattice point its value, Lattice wraps the point into the
 * period, TileNoise blends four points and TileFractal sums several scales.
 */
#include "Draw.h"

#include <algorithm>
#include <cmath>

namespace draw
{
Colour Hex(unsigned rgb, double alpha)
{
    return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, alpha};
}

// Moves each channel the given fraction of the way to the target: 0.4 with amount 0.5 becomes 0.7,
// with -0.5 it becomes 0.2. Opacity is unchanged.
Colour Lighter(Colour c, double amount)
{
    const double target = amount > 0 ? 1.0 : 0.0;
    const double t = std::fabs(amount);
    return {c.r + (target - c.r) * t, c.g + (target - c.g) * t, c.b + (target - c.b) * t, c.a};
}

void Use(cairo_t* cr, Colour c)
{
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

// The radius is capped at half the shorter side, so a 10 x 4 box asked for 5 gets 2. Cairo joins
// the arcs with straight edges; the new sub-path stops it from also joining the first arc to an
// earlier point.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius)
{
    const double r = std::min(radius, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void Path(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, bool closed)
{
    bool first = true;
    for (const auto& [x, y] : points)
    {
        if (first)
            cairo_move_to(cr, x, y);
        else
            cairo_line_to(cr, x, y);
        first = false;
    }
    if (closed)
        cairo_close_path(cr);
}

// The path survives the fill so that a border can be stroked on it. Callers that draw something
// else next must clear it with cairo_new_path. The gradient also stays set as the source.
void FillVertical(cairo_t* cr, double y0, double y1, Colour top, Colour bottom)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr, p);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(p);
}

void ButtonFace(cairo_t* cr, double x, double y, double w, double h, double radius, Colour base, bool sunken)
{
    cairo_save(cr);
    cairo_new_path(cr);
    // The half-pixel inset centres the one-pixel border on pixel centres, so it covers whole
    // pixels instead of smearing over two.
    RoundedRect(cr, x + 0.5, y + 0.5, w - 1, h - 1, radius);
    const Colour top = sunken ? Lighter(base, -0.25) : Lighter(base, 0.35);
    const Colour bottom = sunken ? Lighter(base, 0.1) : Lighter(base, -0.2);
    FillVertical(cr, y, y + h, top, bottom);
    cairo_set_line_width(cr, 1.0);
    Use(cr, Lighter(base, -0.55));
    cairo_stroke(cr);
    if (!sunken && h > 6)
    {
        Use(cr, Hex(0xffffff, 0.45));
        cairo_move_to(cr, x + radius + 1, y + 1.5);
        cairo_line_to(cr, x + w - radius - 1, y + 1.5);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

namespace
{
void SelectFace(cairo_t* cr, double size, bool bold)
{
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
}

// Mixes the coordinates and seed with wrapping unsigned arithmetic, so the same input gives the
// same value on each run.
unsigned Hash(int x, int y, unsigned seed)
{
    unsigned h =
        static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}

double Lattice(int x, int y, int periodX, int periodY, unsigned seed)
{
    // The second remainder brings negative coordinates into range: -1 with period 4 becomes 3.
    // Periods must be positive.
    x = ((x % periodX) + periodX) % periodX;
    y = ((y % periodY) + periodY) % periodY;
    return (Hash(x, y, seed) & 0xffff) / 65535.0;
}

double Smooth(double t)
{
    return t * t * (3 - 2 * t);
}
} // namespace

void Text(cairo_t* cr, const std::string& text, double cx, double cy, double size, bool bold, Colour colour)
{
    cairo_save(cr);
    SelectFace(cr, size, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    Use(cr, colour);
    // Centres the ink and not the advance box; the bearings are the offset from the pen position
    // to the ink.
    cairo_move_to(cr, cx - e.width / 2 - e.x_bearing, cy - e.height / 2 - e.y_bearing);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
}

double FitText(cairo_t* cr, const std::string& text, double cx, double cy, double w, double h, bool bold,
               Colour colour)
{
    cairo_save(cr);
    SelectFace(cr, 100.0, bold);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    cairo_restore(cr);
    // Measured at size 100 and scaled by the tighter side: ink of 600 x 75 in a 400 x 90 box gives
    // about 66.7. The lower limit of 1 avoids dividing by zero for text without ink.
    const double size = 100.0 * std::min(w / std::max(e.width, 1.0), h / std::max(e.height, 1.0));
    Text(cr, text, cx, cy, size, bold, colour);
    return size;
}

double TileNoise(double x, double y, int periodX, int periodY, unsigned seed)
{
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    // Easing the fraction flattens the slope at cell borders, hiding the grid: 0.25 becomes
    // 0.15625.
    const double fx = Smooth(x - x0);
    const double fy = Smooth(y - y0);
    const double a = Lattice(x0, y0, periodX, periodY, seed);
    const double b = Lattice(x0 + 1, y0, periodX, periodY, seed);
    const double c = Lattice(x0, y0 + 1, periodX, periodY, seed);
    const double d = Lattice(x0 + 1, y0 + 1, periodX, periodY, seed);
    return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
}

double TileFractal(double x, double y, int periodX, int periodY, unsigned seed, int octaves)
{
    double sum = 0, weight = 0, strength = 1;
    for (int i = 0; i < octaves; ++i)
    {
        // Periods double along with the coordinates, so each octave repeats where the first does.
        // Dividing by the total weight keeps the result in 0..1; octaves must be at least 1.
        sum += strength * TileNoise(x, y, periodX, periodY, seed + i * 101u);
        weight += strength;
        x *= 2;
        y *= 2;
        periodX *= 2;
        periodY *= 2;
        strength /= 2;
    }
    return sum / weight;
}
} // namespace draw
