// One colour-guard flag design: name and creator, the texture painted on the cloth, the shape whose
// red channel cuts the cloth's outline, a banner, the flag and pole colours, an alpha, the texture
// scale and two Cal3D core materials in the "Sally" figure (the cloth, maps 0 and 1 holding the
// colour and shape textures, and the pole). Stored as one ".flag" zip archive: "Flag.flg" (the
// profile), "Flag.xrf" and "Pole.xrf" (material documents), "Texture.png", "Shape.png" (also read
// as "Alpha.png") and "Banner.png".
//
// The registry holds flags through wxSharedPtr; undo records hold them weakly (wxWeakRef).
#pragma once

#include <vector>

#include <cal3d/corematerial.h>
#include <wx/colour.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/string.h>
#include <wx/tracker.h>

class CalCoreModel;
class wxXmlDocument;
class wxXmlNode;

class Flag : public wxTrackable
{
public:
    // The side of the cloth texture, in pixels.
    static constexpr int kTextureSize = 512;
    // Which material a document describes.
    static constexpr int kFlagMaterial = 0;
    static constexpr int kPoleMaterial = 1;

    Flag();
    // Releases the materials without removing them from the core model (callers unload first).
    ~Flag();
    Flag(const Flag&) = delete;
    Flag& operator=(const Flag&) = delete;

    void Reset();
    bool IsProfileLoaded() const { return _profileLoaded; }
    bool IsLoaded() const { return _loaded; }
    bool IsEditable() const { return _editable; }
    void SetEditable(bool editable) { _editable = editable; }

    // Reads the whole archive; true when it opened and every entry was readable. Whether the flag
    // is usable is IsLoaded. A load that fails adds nothing to the "Sally" figure.
    bool LoadFlag(const wxFileName& path, bool keepImages);
    // The full load of the flag's own file without images; false when it does not exist.
    bool LoadFlag();
    // Reads "Flag.flg" only.
    bool LoadProfile(const wxFileName& path);
    // Saves atomically; fails (leaving the file that was there) unless the texture, shape and
    // banner images are all present.
    bool SaveFlag(const wxFileName& path);
    // Saves into the Flags folder as the name (made one file-name component) + ".flag".
    bool SaveToFlagsFolder();
    // False when not loaded; otherwise removes both materials and their textures and resets.
    bool Unload();

    wxString GetName() const { return _name; }
    void SetName(const wxString& name) { _name = name; }
    wxString GetCreator() const { return _creator; }
    void SetCreator(const wxString& creator) { _creator = creator; }
    wxFileName GetFileName() const { return _fileName; }
    void SetFileName(const wxFileName& fileName) { _fileName = fileName; }
    wxColour GetColour() const { return _colour; }
    void SetColour(const wxColour& colour) { _colour = colour; }
    wxColour GetPoleColour() const { return _poleColour; }
    void SetPoleColour(const wxColour& colour) { _poleColour = colour; }
    bool IsColourOverlay() const { return _colourOverlay; }
    void SetColourOverlay(bool overlay) { _colourOverlay = overlay; }
    unsigned char GetAlpha() const { return _alpha; }
    void SetAlpha(unsigned char alpha) { _alpha = alpha; }

    void GetScale(float& x, float& y) const
    {
        x = _scaleX;
        y = _scaleY;
    }
    float GetScaleX() const { return _scaleX; }
    float GetScaleY() const { return _scaleY; }
    // A value not greater than 0 becomes 1; a loaded flag's cloth texture is placed again.
    void SetScale(float x, float y);
    void SetScaleX(float x) { SetScale(x, _scaleY); }
    void SetScaleY(float y) { SetScale(_scaleX, y); }

    int GetFlagMaterialId() const { return _flagMaterialId; }
    int GetPoleMaterialId() const { return _poleMaterialId; }
    CalCoreMaterialPtr GetFlagMaterial() const { return _flagMaterial; }
    CalCoreMaterialPtr GetPoleMaterial() const { return _poleMaterial; }
    int GetTextureId() const { return _textureId; }
    // Four decimal integers: red green blue alpha of the flag (white without overlay, then the
    // alpha) or of the pole (then 255).
    wxString GetMaterialColourString(int which) const;

    wxImage GetTextureImage() const { return _textureImage; }
    wxImage GetShapeImage() const { return _shapeImage; }
    wxImage GetBanner() const { return _bannerImage; }
    void SetBanner(const wxImage& banner) { _bannerImage = banner; }
    // The image rescaled to 512 x 512 becomes the texture image; then the scale becomes 1 x 1.
    void SetTextureImage(const wxImage& image);
    // The shape image, and a new alpha texture from it on map 1 of a loaded flag's cloth.
    void SetShapeImage(const wxImage& image);
    // Paints the texture image white, then the scale becomes 1 x 1.
    void ClearTexture();
    bool LoadTextureFile(const wxFileName& file);
    bool LoadShapeFile(const wxFileName& file);
    bool LoadBannerFile(const wxFileName& file);

    // ---- Documents ----
    wxXmlDocument GetXmlDocumentFlag() const;
    wxXmlDocument GetXmlDocumentMaterial(int which) const;
    static wxXmlNode* MakeTextElement(const wxString& name, const wxString& value);
    bool ParseXmlDocumentFlag(const wxXmlDocument& document);
    bool ParseXmlDocumentMaterial(const wxXmlDocument& document, int which, CalCoreMaterial* material);
    void ParseFlagNodes(wxXmlNode* node);
    void ParseMaterialNodes(wxXmlNode* node, int which, CalCoreMaterial* material);
    void ParseColourString(const wxString& text, const wxString& label, int which, CalCoreMaterial* material);

    // Loads the default pole material into the "Sally" core model; false (pole id -1) when it
    // does not load.
    bool LoadPoleMaterial();
    static int CreateGLTexture(const wxImage& image, int textureId);
    static int CreateGLTextureAlpha(const wxImage& image, int textureId);
    static void UnloadCoreMaterial(CalCoreModel* model, int materialId, CalCoreMaterial* material);

    // The texture image scaled to the scale's share of a 512 x 512 square, top left, the rest filled
    // with the image's mask colour.
    static wxImage PlaceTexture(const wxImage& image, float scaleX, float scaleY, wxImageResizeQuality quality);

private:
    // The "Sally" core model; null when there is none.
    static CalCoreModel* SallyCoreModel(bool create);

    wxString _name;
    wxString _creator;
    int _flagMaterialId = -1;
    int _poleMaterialId = -1;
    CalCoreMaterialPtr _flagMaterial;
    CalCoreMaterialPtr _poleMaterial;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    wxColour _colour;
    wxColour _poleColour;
    bool _colourOverlay = false;
    unsigned char _alpha = 255;
    wxFileName _fileName;
    wxImage _textureImage;
    wxImage _shapeImage;
    wxImage _bannerImage;
    int _textureId = -1;
    bool _profileLoaded = false;
    bool _loaded = false;
    bool _editable = true;
};
