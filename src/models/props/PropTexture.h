// One face of a prop: the image it shows (padded to power-of-two sides), the part of the padded
// image the picture covers, whether it is shown, and its OpenGL texture. Copies of a face share
// the texture: it is deleted when the last face naming it lets go (a reset, a new texture, or
// the face's end), so a copy kept by the undo history still draws after the original was reset.
#pragma once

#include <memory>

#include <boost/serialization/access.hpp>
#include <boost/serialization/split_member.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/image.h>
#include <wx/string.h>

#include "foundation/Json.h"
#include "foundation/VECTOR2.h"

class PropTexture
{
public:
    PropTexture() = default;

    // No path, no image, scale (1, 1), disabled, no texture.
    void Reset();

    const wxString& GetPath() const { return path; }
    void SetPath(const wxString& newPath) { path = newPath; }
    const wxImage& GetImage() const { return image; }
    const VECTOR2& GetScale() const { return scale; }
    // The padded image and the part of it the picture covers; the texture is not made here.
    void SetImage(const wxImage& padded, const VECTOR2& covered);
    bool IsEnabled() const { return enabled; }
    void SetEnabled(bool on) { enabled = on; }
    unsigned GetTextureId() const;
    // Makes a new texture of the image (with alpha when withAlpha and the image has it) and lets
    // go of the one the face named.
    void GenerateTexture(bool withAlpha);

    // Draw with the face's texture between these two when textures are shown and the face is
    // enabled; otherwise the current colour stays.
    void Bind() const;
    void Unbind() const;

    // A face object: "path" (when not empty) and "enabled" (when true).
    void ImportJsonRapid(const zeq::json::Value& value);
    void EmitJsonRapid(zeq::json::Value& faceObject, zeq::json::Allocator& allocator) const;

private:
    // A texture name, deleted when the last face naming it lets go.
    class TextureName
    {
    public:
        explicit TextureName(unsigned name) : name(name) {}
        ~TextureName();
        TextureName(const TextureName&) = delete;
        TextureName& operator=(const TextureName&) = delete;
        const unsigned name;
    };

    bool prv_Shown() const;

    wxString path;
    wxImage image;
    VECTOR2 scale{1.0f, 1.0f};
    bool enabled = false;
    std::shared_ptr<const TextureName> texture;

    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        ar << path;
        ar << scale;
        ar << enabled;
        const int unused = 0;
        ar << unused;
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int)
    {
        ar >> path;
        ar >> scale;
        ar >> enabled;
        int unused = 0;
        ar >> unused;
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()
};

BOOST_CLASS_VERSION(PropTexture, 0)
BOOST_CLASS_TRACKING(PropTexture, boost::serialization::track_never)
