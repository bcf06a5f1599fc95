/*
 * Builds numbered PNG overview pages from the images that a content manifest lists. The manifest
 * is first read into a list of paths, which is then cut into pages of 64 cells. Each cell gets its
 * image, decoded by wxWidgets and painted through cairo, with a shortened path beneath it.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <wx/image.h>

#include "ContentWriter.h"
#include "Draw.h"

namespace
{
// Draws a decoded image into the box, scaled to fit (never up by more than 4), over a checker so
// that transparency shows.
void DrawImage(cairo_t* cr, const wxImage& image, double x, double y, double boxW, double boxH)
{
    const int w = image.GetWidth();
    const int h = image.GetHeight();
    // The smallest ratio wins, so the aspect ratio holds: in a 142 pixel box a 16x16 image stops
    // at 4 and covers 64 pixels, while a 284x284 one shrinks by 0.5.
    const double scale = std::min({boxW / w, boxH / h, 4.0});
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px)
        {
            unsigned a = image.HasAlpha() ? image.GetAlpha(px, py) : 255;
            // A mask colour counts as full transparency, even where the alpha channel says
            // otherwise.
            if (image.HasMask() && image.GetRed(px, py) == image.GetMaskRed() &&
                image.GetGreen(px, py) == image.GetMaskGreen() &&
                image.GetBlue(px, py) == image.GetMaskBlue())
                a = 0;
            // ARGB32 surfaces hold premultiplied colour, so red 200 at alpha 128 is stored as 100.
            const unsigned r = image.GetRed(px, py) * a / 255, g = image.GetGreen(px, py) * a / 255,
                           b = image.GetBlue(px, py) * a / 255;
            reinterpret_cast<uint32_t*>(data + py * stride)[px] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    // Cairo must be told that the pixels were written directly, behind its back.
    cairo_surface_mark_dirty(s);
    const double dw = w * scale, dh = h * scale;
    const double ox = x + (boxW - dw) / 2, oy = y + (boxH - dh) / 2;
    for (int cy = 0; cy * 8 < dh; ++cy)
        for (int cx = 0; cx * 8 < dw; ++cx)
        {
            draw::Use(cr, (cx + cy) % 2 ? draw::Hex(0xc8c8c8) : draw::Hex(0xf0f0f0));
            // Squares at the right and bottom edges are cut to the image: a width of 20 gives 8, 8
            // and 4.
            cairo_rectangle(cr, ox + cx * 8, oy + cy * 8, std::min(8.0, dw - cx * 8),
                            std::min(8.0, dh - cy * 8));
            cairo_fill(cr);
        }
    cairo_save(cr);
    cairo_translate(cr, ox, oy);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, s, 0, 0);
    // The filter belongs to the source pattern, so it can only be set once the surface is the
    // source. Nearest keeps enlarged pixels sharp.
    cairo_pattern_set_filter(cairo_get_source(cr), scale >= 2 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(s);
}
} // namespace

void MakeContactSheets(const std::string& contentFolder, const std::string& sheetFolder)
{
    // If the manifest can't be opened, the loop ends at once and no sheet is written.
    std::ifstream manifest(contentFolder + "/ContentManifest.txt");
    std::vector<std::string> paths;
    std::string line;
    while (std::getline(manifest, line))
    {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string path, format;
        fields >> path >> format;
        if (format != "TTF" && format != "text" && format != "SVG")
            paths.push_back(path);
    }
    std::filesystem::create_directories(sheetFolder);
    const int columns = 8, rows = 8, cell = 150, label = 26;
    ContentWriter sheets(sheetFolder);
    // 130 paths give three sheets, the last with two images.
    for (std::size_t first = 0, sheet = 1; first < paths.size(); first += columns * rows, ++sheet)
    {
        Picture page(columns * cell, rows * (cell + label));
        cairo_t* cr = page.Cr();
        draw::Use(cr, draw::Hex(0x808890));
        cairo_paint(cr);
        for (std::size_t i = first; i < std::min(paths.size(), first + columns * rows); ++i)
        {
            // Cells fill row by row: offset 10 lands in column 2, row 1, at x 300 and y 176.
            const int c = static_cast<int>((i - first) % columns),
                      r = static_cast<int>((i - first) / columns);
            const double x = c * cell, y = r * (cell + label);
            wxImage image;
            // An image that fails to load leaves its cell empty, but its name is still drawn.
            if (image.LoadFile(contentFolder + "/" + paths[i]) && image.IsOk())
                DrawImage(cr, image, x + 4, y + 4, cell - 8, cell - 8);
            std::string name = paths[i].substr(std::string("bitmaps/").size());
            // Keeps the end of the path, where the file name is; three dots plus 23 characters
            // make 26 again.
            if (name.size() > 26)
                name = "..." + name.substr(name.size() - 23);
            draw::Text(cr, name, x + cell / 2.0, y + cell + label / 2.0 - 2, 10, false, draw::Hex(0xffffff));
        }
        sheets.Save(page, "sheet-" + std::to_string(sheet) + ".png", ContentWriter::Transparency::None);
    }
}
