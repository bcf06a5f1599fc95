// A single prop's archive record (class version 4; versions 0 to 4 are read).
#include "platform/Archive.h"

#include "models/props/Prop.h"

#include <string>

#include <wx/filename.h>

#include "foundation/MiscFiles.h"

// Boost registers an exported class with the archive types whose headers are already included, so
// platform/Archive.h has to stay above this line.
BOOST_CLASS_EXPORT_IMPLEMENT(Prop)

void Prop::prv_Save(boost::archive::text_oarchive& ar) const
{
    // The archive carries no field names: the version 4 path of prv_Load must read in exactly this
    // order, with the PropBase record last.
    ar << size;
    ar << colour;
    const int storedType = type;
    ar << storedType;
    ar << modelName;
    for (const PropTexture& face : faces)
        ar << face;
    ar << standable;
    ar << angle;
    ar << offset;
    ar << boost::serialization::base_object<PropBase>(*this);
}

void Prop::prv_Load(zeq::archive::IArchive& ar, unsigned int version)
{
    constexpr int kEarlyFaces = 3;
    VECTOR2 earlyScales[kEarlyFaces];
    bool earlyEnabled[kEarlyFaces] = {false, false, false};
    if (version <= 1)
    {
        for (VECTOR2& scale : earlyScales)
            ar >> scale;
        for (bool& on : earlyEnabled)
            ar >> on;
    }
    ar >> size;
    ar >> colour;
    if (version <= 1)
    {
        for (int face = 0; face < kEarlyFaces; ++face)
        {
            std::string bytes;
            ar >> bytes;
            const wxString path = zeq::codec::FromNarrow(bytes);
            PropTexture& target = prv_Face(face);
            target.SetPath(path);
            target.SetEnabled(earlyEnabled[face]);
            if (!LoadFaceImage(path, face, true))
            {
                // An early face whose image does not load loses its path and its enabled flag, so
                // the reload further down does not meet that path again.
                target.SetPath(wxString());
                target.SetEnabled(false);
            }
        }
    }
    int readType = kPropBox;
    // A version 0 record has no type or model name, so the prop becomes a box. Its height is
    // halved into a half extent: 3 becomes 1.5, which the drawing doubles back to 3.
    if (version == 0)
        size.v[2] /= 2.0f;
    else
    {
        if (version <= 2)
        {
            bool isModel = false;
            ar >> isModel;
            readType = isModel ? kPropModel : kPropBox;
        }
        else
            ar >> readType;
        wxString name;
        ar >> name;
        zeq::misc::NormalizePathSeparators(name);
        // A stored model path keeps only its bare name: models are looked up in the model folder.
        if (name.Find(wxFILE_SEP_PATH) != wxNOT_FOUND)
            name = wxFileName(name).GetName();
        modelName = name;
    }
    if (version <= 1)
    {
        // The faces read above stay: only the type and its model are taken.
        FreeModel();
        type = readType;
        if (type == kPropModel)
            LoadModel(modelName);
    }
    else
        SetType(readType, true);
    if (version >= 2)
    {
        // Versions 2 and 3 hold five face records, version 4 holds six. Asking an older record for
        // a sixth would read past its end.
        const int stored = version >= 4 ? kFaces : kFaces - 1;
        for (int face = 0; face < stored; ++face)
            ar >> prv_Face(face);
    }
    ReloadFaceImages();
    if (version >= 4)
    {
        ar >> standable;
        ar >> angle;
        ar >> offset;
        ar >> boost::serialization::base_object<PropBase>(*this);
    }
    else
    {
        // Older records end before these fields, so they are set here and nothing from an earlier
        // use of the object remains.
        standable = false;
        angle = 0.0f;
        offset = VECTOR3(0.0f, 0.0f, 0.0f);
    }
}
