// One entry of the equipment catalogue ("bitmaps/Equipment/Equipment.cfg"): a piece of equipment a
// figure can carry, with its id, display name, Cal3D material and the two category levels under
// which the editors list it, and an optional sprite picture. Ids below 2000 belong to the figure
// "James", ids above 2000 to "Sally".
#pragma once

#include <wx/bitmap.h>
#include <wx/image.h>
#include <wx/string.h>

class EquipmentTexture
{
public:
    // Empty strings and picture. The GL texture and list names are made when the picture is first
    // loaded or compiled, so entries can be read without a GL context.
    EquipmentTexture() = default;
    EquipmentTexture(const EquipmentTexture&) = delete;
    EquipmentTexture& operator=(const EquipmentTexture&) = delete;

    const wxString& GetMaterialPath() const { return _materialPath; }
    void SetMaterialPath(const wxString& path) { _materialPath = path; }
    int GetId() const { return _id; }
    void SetId(int id) { _id = id; }
    const wxString& GetName() const { return _name; }
    void SetName(const wxString& name) { _name = name; }
    const wxString& GetRoot1() const { return _root1; }
    void SetRoot1(const wxString& root) { _root1 = root; }
    const wxString& GetRoot2() const { return _root2; }
    void SetRoot2(const wxString& root) { _root2 = root; }
    double GetScale() const { return _scale; }
    void SetScale(double scale) { _scale = scale; }
    // Sprite size in field units; the setters multiply by the current scale.
    float GetWidth() const { return _width; }
    void SetWidth(float width) { _width = static_cast<float>(width * _scale); }
    float GetHeight() const { return _height; }
    void SetHeight(float height) { _height = static_cast<float>(height * _scale); }

    // Loads the picture and uploads its alpha channel into the entry's texture; false when the
    // file does not load. Needs the field view's GL context.
    bool LoadImage(const wxString& path);
    // Compiles the sprite: a quad hanging below the origin, centred on x. Needs the GL context.
    void BuildList();
    // Calls the sprite list when one was compiled.
    void CallList() const;
    wxBitmap GetBitmap() const { return _bitmap; }
    unsigned GetTextureName() const { return _texture; }
    unsigned GetListName() const { return _list; }

private:
    void MakeGlNames();

    wxString _materialPath;
    int _id = 0;
    wxString _name;
    wxString _root1;
    wxString _root2;
    wxImage _image;
    wxBitmap _bitmap;
    unsigned _texture = 0;
    unsigned _list = 0;
    bool _listCompiled = false;
    float _width = 0.0f;
    float _height = 0.0f;
    double _scale = 1.0;
};
