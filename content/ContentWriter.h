// Writes the generated files beside the executable and keeps the manifest of everything written:
// one line per file with its path (relative to the output folder), its format, its size in
// pixels (images) and bytes, and the transparency an image carries ("alpha", "mask" or "none").
#pragma once

#include <string>
#include <vector>

#include <cairo.h>

// A picture being drawn: a Cairo ARGB surface with its context.
class Picture
{
public:
    Picture(int width, int height);
    ~Picture();
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    cairo_t* Cr() const { return cr; }
    int Width() const { return width; }
    int Height() const { return height; }
    // Straight (not premultiplied) RGBA bytes, rows from the top.
    std::vector<unsigned char> Rgba() const;
    // Replaces every pixel with straight RGBA bytes (rows from the top).
    void SetRgba(const std::vector<unsigned char>& rgba);

private:
    int width;
    int height;
    cairo_surface_t* surface;
    cairo_t* cr;
};

class ContentWriter
{
public:
    // How an image keeps the picture's transparency: an alpha channel, a mask colour (GIF, and
    // pixels under half opacity become transparent), or none (drawn over the given background).
    enum class Transparency
    {
        Alpha,
        Mask,
        None,
    };

    explicit ContentWriter(const std::string& outputFolder);

    // Saves the picture under path (relative to the output folder); the format follows the
    // extension: .png, .gif, .bmp, .jpg, .tga or .ico. Without transparency the picture is laid
    // over background (0xRRGGBB).
    void Save(const Picture& picture, const std::string& path, Transparency transparency,
              unsigned background = 0xffffff);
    void SaveText(const std::string& path, const std::string& text, const std::string& format);
    void CopyFile(const std::string& from, const std::string& path, const std::string& format);

    // Writes the manifest file (path relative to the output folder) listing every file above.
    void WriteManifest(const std::string& path) const;
    const std::string& OutputFolder() const { return folder; }

private:
    struct Entry
    {
        std::string path;
        std::string format;
        int width;
        int height;
        std::string transparency;
        long long bytes;
    };
    std::string Prepare(const std::string& path) const;
    void Note(const std::string& path, const std::string& format, int width, int height,
              const std::string& transparency);

    std::string folder;
    std::vector<Entry> entries;
};
