// One performer marker: a small picture (a letter, a digit, a sign or a shape) read from a PNG with
// an alpha channel. The alpha channel becomes an OpenGL alpha texture on a square display list, so
// the field view draws the marker in the current colour; a masked bitmap of the same picture serves
// drawing on device contexts. Loading needs the field view's GL context to be current.
#pragma once

#include <wx/bitmap.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/string.h>

class PerformerMarker
{
public:
    PerformerMarker();
    ~PerformerMarker();
    PerformerMarker(const PerformerMarker&) = delete;
    PerformerMarker& operator=(const PerformerMarker&) = delete;

    // Loads the marker from the file; false (with an error in the log) when it is missing or does
    // not load.
    bool Create(const wxFileName& file);
    // Loads the image from the path and builds its alpha texture and the sprite list.
    static bool CreateTexture(wxImage& image, const wxString& path, int* textureId, int* displayList);
    // The character that a file name stands for: "A.png" gives A, "pnd.png" gives #, "X3.png"
    // leaves the text as it was.
    void prv_SetDisplayText(const wxString& fileName);

    bool IsLoaded() const { return _loaded; }
    const wxString& GetFileName() const { return _fileName; }
    const wxString& GetDisplayText() const { return _displayText; }
    const wxImage& GetImage() const { return _image; }
    const wxBitmap& GetBitmap() const { return _bitmap; }
    int GetTextureId() const { return _textureId; }
    int GetDisplayList() const { return _displayList; }
    // The sprite's half width and half height in field units (see kHalfSize).
    float GetHalfWidth() const { return _halfWidth; }
    float GetHalfHeight() const { return _halfHeight; }
    // A picture taller than a standard marker (64 pixels), drawn lower than the others.
    bool IsTall() const { return _tall; }

    // The half side of the sprite of a 64-pixel picture, in field units; a picture's half size is
    // this times its side over 64.
    static constexpr float kHalfSize = 0.140625f;

private:
    bool _loaded = false;
    wxString _fileName;
    wxString _displayText;
    wxImage _image;
    wxBitmap _bitmap;
    int _textureId = 0;
    int _displayList = 0;
    float _halfWidth = 0.0f;
    float _halfHeight = 0.0f;
    bool _tall = false;
};
