// How the Gui turns image files into pictures with power-of-two sides for OpenGL textures.
#include "foundation/TextureImageSizing.h"
#include "view/Gui.h"

bool Gui::LoadAndSizeTextureForGL(const wxString& path, wxImage& image, VECTOR2& extent)
{
    return TextureImageSizing::LoadAndSize(path, image, extent);
}

void Gui::SizeImageForGL(wxImage& image, VECTOR2& extent)
{
    TextureImageSizing::Size(image, extent);
}
