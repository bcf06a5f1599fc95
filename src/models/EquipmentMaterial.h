// What drums and flags share about their Cal3D materials: the colour string and number texts of
// their XML material documents, the OpenGL textures held by the maps' user data (a heap-held int
// with the texture name), and removing a material from a core model.
//
// Numbers are written with a decimal point whatever the user's language and read with a point or
// a comma.
#pragma once

#include <cal3d/corematerial.h>
#include <wx/string.h>

class CalCoreModel;
class wxImage;
class wxXmlNode;

class EquipmentMaterial
{
public:
    // A new material with opaque white colours, shininess 0 and no maps (Cal3D leaves them unset).
    static CalCoreMaterial* NewMaterial();

    // The four components of a colour string, converted as the C library converts integers
    // (leading white space and a sign accepted, conversion stops at the first non-digit; a token
    // that is not a number gives 0), before they are cut to 8 bits. The first three tokens end at
    // single spaces; the fourth is everything after the third space.
    struct ColourValues
    {
        long value[4] = {0, 0, 0, 0};
    };
    static ColourValues ParseColourValues(const wxString& text);
    // Each component the low 8 bits of its value (300 gives 44, -1 gives 255).
    static CalCoreMaterial::Color ToColour(const ColourValues& values);
    // Four decimal integers separated by single spaces.
    static wxString ColourString(unsigned red, unsigned green, unsigned blue, unsigned alpha);
    // The leading integer of a text as the C library converts it (0 without one).
    static long LeadingInteger(const wxString& text);

    // "%f": fixed point with six decimals and a decimal point.
    static wxString FormatFloat(double value);
    // True and the value when the whole text (surrounding white space aside) is a number, written
    // with a decimal point or a decimal comma.
    static bool ParseFloat(const wxString& text, double& value);

    // A new element holding one text node; the caller adds it to its parent.
    static wxXmlNode* TextElement(const wxString& name, const wxString& value);
    // The content of the element's first child; empty without one.
    static wxString NodeText(const wxXmlNode* element);

    // Uploads the image's RGB bytes (colour) or its red channel (alpha) as a 2-D texture with
    // repeat wrapping and linear filters: into a new texture name when name is -1, else into that
    // one. Returns the texture name. Needs the field view's GL context.
    static int CreateTexture(const wxImage& image, int name);
    // The same for raw pixels of the given GL internal format and format.
    static int UploadTexture(const unsigned char* pixels, int width, int height, unsigned internalFormat,
                             unsigned format, int name);
    static int CreateAlphaTexture(const wxImage& image, int name);
    // The texture name a map holds; -1 when it has none.
    static int GetMapTexture(CalCoreMaterial& material, int map);
    // The map holds the texture from now on; a texture it held before is deleted after. When the
    // material has no such map the texture is deleted and false returned.
    static bool ReplaceMapTexture(CalCoreMaterial& material, int map, int texture);
    // Deletes the textures of all maps and frees their holders.
    static void DeleteMapTextures(CalCoreMaterial* material);
    // Deletes the material's textures and clears its slot in the core model (an id out of range is
    // refused by Cal3D and changes nothing).
    static void UnloadCoreMaterial(CalCoreModel* model, int materialId, CalCoreMaterial* material);
};
