// Small drawing helpers shared by the generators: colours, rounded boxes, gradients, centred text
// and tileable noise for textures.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>

#include <cairo.h>

namespace draw
{
struct Colour
{
    double r = 0, g = 0, b = 0, a = 1;
};

// 0xRRGGBB with an opacity.
Colour Hex(unsigned rgb, double alpha = 1.0);
// The colour mixed towards white (amount > 0) or black (amount < 0).
Colour Lighter(Colour c, double amount);
void Use(cairo_t* cr, Colour c);

void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// Adds a path through the points, closed when asked.
void Path(cairo_t* cr, std::initializer_list<std::pair<double, double>> points, bool closed);
// Fills the current path with a vertical gradient from top to bottom colour between y0 and y1.
void FillVertical(cairo_t* cr, double y0, double y1, Colour top, Colour bottom);
// A raised button face filling the box: gradient, border and a light upper edge.
void ButtonFace(cairo_t* cr, double x, double y, double w, double h, double radius, Colour base, bool sunken);

// Text centred on (cx, cy) in the sans face (bold when asked), size in pixels of the em box.
void Text(cairo_t* cr, const std::string& text, double cx, double cy, double size, bool bold, Colour colour);
// Text whose ink box fills at most w x h, centred on (cx, cy); returns the size used.
double FitText(cairo_t* cr, const std::string& text, double cx, double cy, double w, double h, bool bold,
               Colour colour);

// Smooth value noise in 0..1 on a lattice of unit cells that repeats every periodX cells in x and
// periodY cells in y.
double TileNoise(double x, double y, int periodX, int periodY, unsigned seed);
// A few octaves of TileNoise, each twice as fine and half as strong.
double TileFractal(double x, double y, int periodX, int periodY, unsigned seed, int octaves);
} // namespace draw
