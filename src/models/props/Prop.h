// A single prop: a box, a 3D model from "data/Pit" or a flat cut-out, with its size (half
// extents in field units), colour, six image faces, standable flag and its angle and offset
// relative to the carrier. Its JSON form is one prop object of the carrier's "props" array; its
// archive record has class version 4 and reads versions 0 to 4.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <set>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/split_member.hpp>
#include <wx/colour.h>
#include <wx/string.h>

#include "foundation/VECTOR2.h"
#include "models/props/PropBase.h"
#include "models/props/PropTexture.h"
#include "platform/ArchiveFwd.h"
#include "platform/CreatedByArchive.h"

class PropModel;
class wxZipOutputStream;

// The kinds of a single prop, as the props tool's type choice lists them.
enum PropType
{
    kPropBox = 0,
    kPropModel = 1,
    kPropCutout = 2,
};

class Prop : public PropBase
{
public:
    static constexpr int kFaces = 6;
    enum Face
    {
        kFront = 0,
        kBack = 1,
        kTop = 2,
        kLeft = 3,
        kRight = 4,
        kBottom = 5,
    };
    // Face images larger than this on a side are refused.
    static constexpr int kMaxImageSide = 8192;
    // The folder of the models a model prop shows, beside the executable.
    static constexpr const char* kModelFolder = "data/Pit";

    Prop();
    Prop(const Prop& other);
    Prop& operator=(const Prop& other);
    ~Prop() override;

    // ---- PropBase
    void ImportJsonRapid(const zeq::json::Value& value) override;
    void Draw2D(wxDC& dc, bool plainColours, bool selected, float carrierAngle, VECTOR3 origin) override;
    void DrawGL(int renderMode, bool selected, const VECTOR3* outlineColour, float lineWidth) override;
    void EmitJsonRapid(zeq::json::Value& carrierObject, zeq::json::Allocator& allocator) const override;
    int GetKind() const override { return kSingle; }
    float GetStandHeight(const VECTOR3& point, const VECTOR3& carrierPosition, float carrierAngle) const override;
    bool IsMulti() const override { return false; }
    bool IsStandable() const override { return standable; }
    void SetStandable(bool on) override { standable = on; }
    PropBase* Clone() const override;
    void Assign(const PropBase& other) override;

    // ---- values
    const VECTOR3& GetSize() const { return size; }
    void SetSize(const VECTOR3& halfExtents) { size = halfExtents; }
    const VECTOR3& GetColour() const { return colour; }
    void SetColour(const VECTOR3& rgb) { colour = rgb; }
    wxColour GetWxColour() const;
    const VECTOR3& GetOffset() const { return offset; }
    void SetOffset(const VECTOR3& at) { offset = at; }
    float GetAngle() const { return angle; }
    void SetAngle(float degrees) { angle = degrees; }
    int GetType() const { return type; }
    // "rectangularPrism", "model" or "cutout".
    const char* GetTypeName() const;
    const wxString& GetModelName() const { return modelName; }
    // Only the name: the model is loaded by SetType.
    void SetModelName(const wxString& name) { modelName = name; }
    bool HasModel() const { return model != nullptr; }

    // ---- type and model
    // Nothing when the type is the current one and force is false. Otherwise leaving the model kind
    // frees the model; a box or cut-out clears faces front to right (the bottom stays); a model
    // loads the model of its name.
    void SetType(int newType, bool force);
    // The model of that name: a bare name looked up as "<name>.cfg" in the model folder (letter case
    // ignored when the exact name is missing). Anything else loads nothing. False without a model.
    bool LoadModel(const wxString& name);
    // Makes the prop a model prop showing the model configuration at that fixed path (scenery).
    bool UseModelFile(const wxString& configurationPath);
    void FreeModel();
    // Fades the model's materials (0 transparent .. 1 opaque); only for a model prop with a model.
    void SetModelAlpha(float alpha);

    // ---- faces
    const PropTexture& GetFace(int face) const { return faces[static_cast<std::size_t>(face)]; }
    const wxString& GetFacePath(int face) const { return GetFace(face).GetPath(); }
    void SetFacePath(int face, const wxString& path);
    bool IsFaceEnabled(int face) const { return GetFace(face).IsEnabled(); }
    void SetFaceEnabled(int face, bool on);
    // Loads the image file into the face (see the source for where it is looked for); on a cut-out
    // with mirrorToBack the front's image also goes, mirrored, onto the back. The enabled flags do
    // not change. False, the face as it was, when no image loads.
    bool LoadFaceImage(wxString path, int face, bool mirrorToBack);
    // The face shows the image as it is (no path, scale (1, 1)).
    void SetFaceImage(const wxImage& image, int face);
    void GenerateGLTexture(int face);
    // Loads every face from its path again; a face that does not load is reset (except the back of
    // a cut-out without a back path, which shows the mirrored front).
    void ReloadFaceImages();
    // Resets faces front to right.
    void ResetFaces();
    // Copies each face's image file once into the zip under "Props/" and its file name (a name
    // taken already by another file gets a number added). entryOfPath receives the entry of every
    // copied file by its path, for writing the exported props; the prop itself is not changed.
    void AddTexturesToZip(wxZipOutputStream& zip, std::set<wxString>& written,
                          std::map<wxString, wxString>& entryOfPath) const;

    // ---- JSON
    // Appends this prop's object to the array.
    void AppendJsonRapid(zeq::json::Value& array, zeq::json::Allocator& allocator) const;
    void EmitObjectJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const;

    // ---- drawing parts
    void DrawOutline(bool selected, const VECTOR3* colour, float width) const;
    void DrawFace(int face, const VECTOR3& a, const VECTOR3& b, const VECTOR3& c, const VECTOR3& d) const;

private:
    friend class boost::serialization::access;
    template <class Archive>
    void save(Archive& ar, const unsigned int) const
    {
        prv_Save(ar);
    }
    template <class Archive>
    void load(Archive& ar, const unsigned int version)
    {
        prv_Load(ar, version);
    }
    BOOST_SERIALIZATION_SPLIT_MEMBER()

    void prv_Save(boost::archive::text_oarchive& ar) const;
    void prv_Load(zeq::archive::IArchive& ar, unsigned int version);
    void prv_CopyValues(const Prop& other);
    // The image of a regular file no larger than kMaxImageSide; false (logged) otherwise.
    static bool prv_LoadImage(const wxString& path, wxImage& image);
    // The path the face image is read from on the first attempt: an absolute path as it is, a
    // relative one against the drill's folder.
    static wxString prv_ResolveFacePath(const wxString& path);
    bool prv_TryLoad(const wxString& path, wxImage& image) const;
    PropTexture& prv_Face(int face) { return faces[static_cast<std::size_t>(face)]; }
    static bool prv_ValidFace(int face) { return face >= 0 && face < kFaces; }

    VECTOR3 size;
    VECTOR3 colour;
    int type;
    wxString modelName;
    std::array<PropTexture, kFaces> faces;
    bool standable;
    float angle;
    VECTOR3 offset;
    std::unique_ptr<PropModel> model;
    // The fixed configuration path of a scenery model (UseModelFile); empty for props of the drill.
    wxString modelFile;
};

BOOST_CLASS_VERSION(Prop, 4)
BOOST_CLASS_TRACKING(Prop, boost::serialization::track_never)
BOOST_CLASS_EXPORT_KEY2(Prop, "Prop")
ZEQ_ARCHIVE_CREATED_AS(Prop, PropBase)
