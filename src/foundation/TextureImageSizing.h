// How image files become pictures with power-of-two sides for OpenGL textures (the Gui's sizing,
// shared with the figures' texture loader).
#pragma once

#include <wx/image.h>
#include <wx/string.h>

#include "foundation/VECTOR2.h"

class TextureImageSizing
{
public:
    // Loads an image file and pads it to power-of-two sides (rescaling it to 2048 x 2048 when a
    // side is larger); extent receives the texture coordinates at which the picture ends. False,
    // with an error in the log, when the file is missing or does not load.
    static bool LoadAndSize(const wxString& path, wxImage& image, VECTOR2& extent);
    // The sizing step of LoadAndSize.
    static void Size(wxImage& image, VECTOR2& extent);
    // The pixel size that the header of a PNG, JPEG, BMP, GIF or TGA file gives, without decoding
    // the picture; false when the file is none of these or its header cannot be read.
    static bool PeekSize(const wxString& path, int& width, int& height);
};
