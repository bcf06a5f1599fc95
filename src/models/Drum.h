// One drum of a drum set ("Snare", "Tenor", "Bass" or "Cymbals"): the Cal3D material with which the
// "James" figures draw it, the OpenGL textures on the material's maps (map 0 the colour texture,
// map 1 the tenor's alpha map), the material's id in the "James" core model and, for the drum
// editor, the kept texture image. A drum is stored as its own small zip archive ("Drum.xrf", then
// "Texture.png") nested in the drum-set archive.
#pragma once

#include <vector>

#include <cal3d/corematerial.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/string.h>

class CalCoreModel;
class wxInputStream;
class wxXmlDocument;
class wxXmlNode;
class wxZipInputStream;
class wxZipOutputStream;

class Drum
{
public:
    // The size of a texture set through SetTexture.
    static constexpr int kTextureSize = 512;

    explicit Drum(const wxString& name);
    ~Drum();
    Drum(const Drum&) = delete;
    Drum& operator=(const Drum&) = delete;

    wxString GetName() const { return _name; }
    bool IsType(const wxString& name) const { return _name == name; }
    int GetCoreMaterialId() const { return _coreMaterialId; }
    wxImage GetImage() const { return _image; }
    // The material read from "Drum.xrf"; null when there is none.
    CalCoreMaterial* GetMaterial() const { return _material.get(); }
    int GetMapCount() const { return _mapCount; }
    int GetTextureId() const { return _textureId; }

    // Reads the drum's nested archive from the stream (the drum-set archive's entry).
    bool LoadDrum(wxInputStream& stream, bool keepImages);
    // The colour texture from the "Texture.png" entry (a stream over its bytes).
    bool LoadTexture(wxInputStream& stream, bool keepImage);
    // The colour texture from an image file, rescaled to 512 x 512.
    bool LoadTexture(const wxFileName& file);
    bool LoadTextureAlpha(const wxFileName& file);
    // The image, rescaled to 512 x 512, becomes the colour texture; the new texture exists before
    // the old one is deleted.
    void SetTexture(wxImage image);
    static int CreateGLTexture(const wxImage& image, int textureId);
    static int CreateGLTextureAlpha(const wxImage& image, int textureId);

    // Writes the nested entry name + ".zip"; false when any part of it could not be written (a
    // drum without an image writes only "Drum.xrf").
    bool SaveDrum(wxZipOutputStream& zip);
    bool WriteDrumZip(wxZipOutputStream& zip);
    // False without writing when there is no image.
    bool WriteTexture(wxZipOutputStream& zip);

    // ---- The material document "Drum.xrf" ----
    wxXmlDocument GetXmlDocumentMaterial() const;
    wxString GetColourString(wxString label) const;
    static wxXmlNode* CreateXmlTextNode(const wxString& name, const wxString& value);
    // False when the document has no root or its root is not MATERIAL.
    bool ReadXmlDocumentMaterial(const wxXmlDocument& document, CalCoreMaterial* material);
    void ReadXmlNodeMaterial(wxXmlNode* node, CalCoreMaterial* material);
    static void ParseColourString(const wxString& colour, const wxString& label, CalCoreMaterial* material);
    static void UnloadCoreMaterial(CalCoreModel* model, int materialId, CalCoreMaterial* material);

    // Removes the material from the "James" core model, deletes the textures, forgets the image.
    bool Unload();
    void Reset();

private:
    // The "James" core model; null (logged under where) when there is none.
    static CalCoreModel* JamesCoreModel(const char* where);

    wxString _name;
    int _coreMaterialId = -1;
    CalCoreMaterialPtr _material;
    int _mapCount = 0;
    wxImage _image;
    int _textureId = -1;
};
