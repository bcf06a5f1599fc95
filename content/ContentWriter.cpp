/*
 * Turns drawn pictures, text and copied files into files under one output folder and remembers a
 * record of each for the manifest. Pictures live on a Cairo surface with premultiplied pixels;
 * Rgba and SetRgba convert to and from straight bytes, and Save carries those into a wxImage,
 * settles the transparency and reduces GIFs to a palette. Save, SaveText and CopyFile each call
 * Prepare before writing and Note afterwards. WriteManifest prints the records gathered so far, so
 * it belongs after the last write.
 */
#include "ContentWriter.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <algorithm>
#include <map>
#include <unordered_map>

#include <wx/image.h>
#include <wx/log.h>
#include <wx/palette.h>

namespace fs = std::filesystem;

namespace
{
// A group of distinct colours that will share one palette entry. MakePaletted starts with a single
// box holding all of them and divides it.
struct Box
{
    std::vector<std::pair<uint32_t, long long>> colours; // 0xRRGGBB and how many pixels have it
    int Range(int channel) const
    {
        int lo = 255, hi = 0;
        for (const auto& [c, n] : colours)
        {
            // Channel 0 is red, 1 green, 2 blue: for 0x1d4fa0 and channel 1 the shift is 8 and v
            // is 0x4f.
            const int v = (c >> (16 - 8 * channel)) & 0xff;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        return hi - lo;
    }
};

// Gives the image a palette of at most 255 colours (one index stays free for the mask colour):
// the colours themselves when there are few enough, else a median cut, and changes every pixel to
// its palette colour.
void MakePaletted(wxImage& image)
{
    const int w = image.GetWidth(), h = image.GetHeight();
    unsigned char* rgb = image.GetData();
    const bool masked = image.HasMask();
    // The 0 for an unmasked image is no real mask colour, so each comparison with mask also tests
    // masked; black pixels would otherwise be skipped.
    const uint32_t mask =
        masked ? (image.GetMaskRed() << 16) | (image.GetMaskGreen() << 8) | image.GetMaskBlue() : 0;
    // One entry per distinct colour. Mask pixels are left out so that they neither take up a box
    // nor pull a mean towards the mask colour.
    std::map<uint32_t, long long> counts;
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i)
    {
        const uint32_t c = (rgb[i * 3] << 16) | (rgb[i * 3 + 1] << 8) | rgb[i * 3 + 2];
        if (!masked || c != mask)
            ++counts[c];
    }
    std::vector<Box> boxes(1);
    boxes[0].colours.assign(counts.begin(), counts.end());
    while (boxes.size() < 255)
    {
        // Split the box with the widest spread of any channel at its median pixel.
        std::size_t widest = 0;
        int widestRange = -1, widestChannel = 0;
        // Boxes with one colour cannot be divided and are passed over. The strict comparison keeps
        // the first box and channel among equals.
        for (std::size_t b = 0; b < boxes.size(); ++b)
            for (int ch = 0; ch < 3; ++ch)
                if (boxes[b].colours.size() > 1 && boxes[b].Range(ch) > widestRange)
                    widest = b, widestRange = boxes[b].Range(ch), widestChannel = ch;
        // The colours in a box are distinct, so two of them differ in some channel; getting here
        // means that no box holds more than one.
        if (widestRange <= 0)
            break;
        auto& colours = boxes[widest].colours;
        const int shift = 16 - 8 * widestChannel;
        // Ordered by the chosen channel, the box can be divided by cutting the list at one
        // position.
        std::sort(colours.begin(), colours.end(),
                  [shift](const auto& a, const auto& b)
                  { return ((a.first >> shift) & 0xff) < ((b.first >> shift) & 0xff); });
        long long total = 0, half = 0;
        for (const auto& c : colours)
            total += c.second;
        std::size_t cut = 0;
        while (cut + 1 < colours.size() && (half += colours[cut].second) < total / 2)
            ++cut;
        Box upper;
        upper.colours.assign(colours.begin() + static_cast<std::ptrdiff_t>(cut) + 1, colours.end());
        colours.resize(cut + 1);
        boxes.push_back(std::move(upper));
    }
    std::vector<unsigned char> r, g, b;
    std::unordered_map<uint32_t, uint32_t> mapped;
    for (const Box& box : boxes)
    {
        // An empty box has no mean, and n would be 0 in the divisions below. This happens, for
        // instance, when every pixel has the mask colour and nothing was counted.
        if (box.colours.empty())
            continue;
        // The mean is weighted by pixel count, so common colours shift least. Reds of 10 on three
        // pixels and 20 on one give 50 / 4 = 12.5, which rounds to 13.
        double sr = 0, sg = 0, sb = 0, n = 0;
        for (const auto& [c, count] : box.colours)
        {
            sr += ((c >> 16) & 0xff) * static_cast<double>(count);
            sg += ((c >> 8) & 0xff) * static_cast<double>(count);
            sb += (c & 0xff) * static_cast<double>(count);
            n += static_cast<double>(count);
        }
        const uint32_t mean = (static_cast<uint32_t>(sr / n + 0.5) << 16) |
                              (static_cast<uint32_t>(sg / n + 0.5) << 8) |
                              static_cast<uint32_t>(sb / n + 0.5);
        for (const auto& [c, count] : box.colours)
            mapped[c] = mean;
        r.push_back(static_cast<unsigned char>(mean >> 16));
        g.push_back(static_cast<unsigned char>(mean >> 8));
        b.push_back(static_cast<unsigned char>(mean));
    }
    // The mask colour goes in last, as an entry of its own: at most 255 boxes plus this one fit
    // the 256 entries of a GIF palette.
    if (masked)
    {
        r.push_back(static_cast<unsigned char>(mask >> 16));
        g.push_back(static_cast<unsigned char>(mask >> 8));
        b.push_back(static_cast<unsigned char>(mask));
    }
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i)
    {
        const uint32_t c = (rgb[i * 3] << 16) | (rgb[i * 3 + 1] << 8) | rgb[i * 3 + 2];
        if (masked && c == mask)
            continue;
        // Each pixel that reaches this line was counted above, so its colour is in the map. Pixels
        // must equal palette entries exactly, because a GIF stores indexes and not colours.
        const uint32_t m = mapped[c];
        rgb[i * 3] = static_cast<unsigned char>(m >> 16);
        rgb[i * 3 + 1] = static_cast<unsigned char>(m >> 8);
        rgb[i * 3 + 2] = static_cast<unsigned char>(m);
    }
    image.SetPalette(wxPalette(static_cast<int>(r.size()), r.data(), g.data(), b.data()));
}
} // namespace

// The members are initialised in the order of their declaration, surface before cr, which the
// context needs. A new ARGB32 surface starts fully transparent.
Picture::Picture(int w, int h)
    : width(w), height(h), surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
      cr(cairo_create(surface))
{
}

// Picture owns one reference to each object; copying is disabled in the class, so they are
// released once.
Picture::~Picture()
{
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

// Divides the opacity back out of each colour, rounding to nearest: a stored 64 at alpha 128 gives
// (64 * 255 + 64) / 128 = 128. Fully transparent pixels come out as zeros, which also avoids
// dividing by 0. Pixels are read as whole 32-bit words with alpha on top, so byte order does not
// matter, and rows are stepped by the stride Cairo reports.
std::vector<unsigned char> Picture::Rgba() const
{
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> out(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
    {
        const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x)
        {
            const uint32_t p = row[x];
            const unsigned a = p >> 24;
            unsigned char* o = &out[(static_cast<std::size_t>(y) * width + x) * 4];
            for (int c = 0; c < 3; ++c)
            {
                const unsigned v = (p >> (16 - 8 * c)) & 0xff;
                o[c] = static_cast<unsigned char>(a == 0 ? 0 : (v * 255 + a / 2) / a);
            }
            o[3] = static_cast<unsigned char>(a);
        }
    }
    return out;
}

// The inverse of Rgba: 128 at alpha 128 is stored as (16384 + 127) / 255 = 64. rgba must hold
// width * height * 4 bytes.
void Picture::SetRgba(const std::vector<unsigned char>& rgba)
{
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y)
    {
        auto* row = reinterpret_cast<uint32_t*>(data + static_cast<std::size_t>(y) * stride);
        for (int x = 0; x < width; ++x)
        {
            const unsigned char* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            const unsigned a = p[3];
            uint32_t v = a << 24;
            for (int c = 0; c < 3; ++c)
                v |= ((p[c] * a + 127) / 255) << (16 - 8 * c);
            row[x] = v;
        }
    }
    // The pixels were changed behind Cairo's back; this tells it to drop whatever it remembers of
    // the old ones before more drawing.
    cairo_surface_mark_dirty(surface);
}

ContentWriter::ContentWriter(const std::string& outputFolder) : folder(outputFolder) {}

// Existing folders are fine, and a failure throws. path must be relative, since joining an
// absolute one would discard the output folder.
std::string ContentWriter::Prepare(const std::string& path) const
{
    const fs::path full = fs::path(folder) / path;
    fs::create_directories(full.parent_path());
    return full.string();
}

// The size is read back from disk, so the file must be complete and closed by now. Writing the
// same path twice leaves two records.
void ContentWriter::Note(const std::string& path, const std::string& format, int width, int height,
                         const std::string& transparency)
{
    const long long bytes = static_cast<long long>(fs::file_size(fs::path(folder) / path));
    entries.push_back({path, format, width, height, transparency, bytes});
}

void ContentWriter::Save(const Picture& picture, const std::string& path, Transparency transparency,
                         unsigned background)
{
    const int w = picture.Width();
    const int h = picture.Height();
    const std::vector<unsigned char> rgba = picture.Rgba();
    wxImage image(w, h, false);
    unsigned char* rgb = image.GetData();
    const unsigned char bg[3] = {static_cast<unsigned char>(background >> 16),
                                 static_cast<unsigned char>(background >> 8),
                                 static_cast<unsigned char>(background)};
    // Without transparency the picture is blended onto the background: black at alpha 128 over
    // white gives (255 * 127 + 127) / 255 = 127. Otherwise the straight colours are copied and the
    // opacity follows separately.
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i)
    {
        const unsigned a = rgba[i * 4 + 3];
        for (int c = 0; c < 3; ++c)
            rgb[i * 3 + c] =
                transparency == Transparency::None
                    ? static_cast<unsigned char>((rgba[i * 4 + c] * a + bg[c] * (255 - a) + 127) / 255)
                    : rgba[i * 4 + c];
    }
    if (transparency != Transparency::None)
    {
        image.InitAlpha();
        unsigned char* alpha = image.GetAlpha();
        for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i)
            alpha[i] = rgba[i * 4 + 3];
    }

    // The match is case-sensitive, and an unknown extension throws before any folder or file is
    // made.
    const std::string extension = fs::path(path).extension().string();
    std::string format;
    wxBitmapType type = wxBITMAP_TYPE_INVALID;
    if (extension == ".png")
        format = "PNG", type = wxBITMAP_TYPE_PNG;
    else if (extension == ".gif")
        format = "GIF", type = wxBITMAP_TYPE_GIF;
    else if (extension == ".bmp")
        format = "BMP", type = wxBITMAP_TYPE_BMP;
    else if (extension == ".jpg")
        format = "JPEG", type = wxBITMAP_TYPE_JPEG;
    else if (extension == ".tga")
        format = "TGA", type = wxBITMAP_TYPE_TGA;
    else if (extension == ".ico")
        format = "ICO", type = wxBITMAP_TYPE_ICO;
    else
        throw std::runtime_error("no image format for " + path);

    if (transparency == Transparency::Mask && format == "PNG")
        transparency = Transparency::Alpha; // a PNG keeps its alpha channel as it is
    std::string kept = transparency == Transparency::Alpha ? "alpha" : "none";
    if (transparency == Transparency::Mask || (transparency == Transparency::Alpha && format == "GIF"))
    {
        // A GIF keeps transparency as one colour; pick one the picture does not use.
        unsigned char r = 1, g = 2, b = 3;
        image.FindFirstUnusedColour(&r, &g, &b, 1, 2, 3);
        // Pixels with alpha below 128 take the mask colour, the rest become opaque, and the alpha
        // channel is dropped.
        image.ConvertAlphaToMask(r, g, b, 128);
        kept = "mask";
    }
    if (format == "JPEG")
        image.SetOption(wxIMAGE_OPTION_QUALITY, 90);
    // This has to come after the mask is settled, because MakePaletted keeps the mask colour out
    // of the averaging and gives it its own entry.
    if (format == "GIF")
        MakePaletted(image);
    // The manifest says "none" for these formats whatever was asked, replacing a "mask" set above.
    if (format == "BMP" || format == "JPEG")
        kept = "none";
    // A failed save throws before Note, so the manifest does not list it.
    if (!image.SaveFile(Prepare(path), type))
        throw std::runtime_error("cannot write " + path);
    Note(path, format, w, h, kept);
}

// Binary mode writes the bytes unchanged, so archives can go through here as well as text. A file
// that could not be opened also fails the flush test. The stream is closed before Note measures
// the file.
void ContentWriter::SaveText(const std::string& path, const std::string& text, const std::string& format)
{
    std::ofstream out(Prepare(path), std::ios::binary);
    out << text;
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
    out.close();
    Note(path, format, 0, 0, "none");
}

// Overwriting lets the generator run again into the same folder; a copy that fails throws.
void ContentWriter::CopyFile(const std::string& from, const std::string& path, const std::string& format)
{
    fs::copy_file(from, Prepare(path), fs::copy_options::overwrite_existing);
    Note(path, format, 0, 0, "none");
}

// Lists the files in the order they were written. The manifest makes no record of itself.
void ContentWriter::WriteManifest(const std::string& path) const
{
    std::ofstream out(Prepare(path), std::ios::binary);
    out << "# path\tformat\twidth\theight\ttransparency\tbytes\n";
    for (const Entry& e : entries)
        out << e.path << '\t' << e.format << '\t' << e.width << '\t' << e.height << '\t' << e.transparency
            << '\t' << e.bytes << '\n';
    if (!out.flush())
        throw std::runtime_error("cannot write " + path);
}
