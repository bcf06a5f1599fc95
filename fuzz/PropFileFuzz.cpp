// The prop file (.prp): one prop through a PropBase pointer, or a Prop record in the older form.
#include "FuzzTarget.h"

#include <sstream>

#include "models/props/Prop.h"
#include "models/props/PropFile.h"
#include "models/props/PropMulti.h"
#include "platform/Archive.h"
#include "platform/GlRecorder.h"

namespace zeq::fuzz
{
std::vector<std::string> Seeds()
{
    std::vector<std::string> seeds;
    auto write = [&seeds](const PropBase* prop) {
        std::ostringstream out;
        {
            auto archive = zeq::archive::OpenForWriting(out);
            *archive << prop;
        }
        seeds.push_back(out.str());
    };
    Prop box;
    box.SetAngle(30.0f);
    write(&box);
    PropMulti multi;
    multi.AddPart(new Prop(), 0.0f, VECTOR3());
    auto* cutout = new Prop();
    cutout->SetType(kPropCutout, false);
    multi.AddPart(cutout, 90.0f, VECTOR3(1.0f, 0.0f, 0.0f));
    write(&multi);
    std::ostringstream older;
    {
        auto archive = zeq::archive::OpenForWriting(older);
        *archive << box;
    }
    seeds.push_back(older.str());
    return seeds;
}

void Read(const std::string& input)
{
    // Textures are recorded, not made: the target has no GL context.
    static GlRecorder gl;
    gl.Reset();
    wxString error;
    std::unique_ptr<PropBase> prop = PropFile::LoadBytes(input, error);
    if (prop)
        prop->GetStandHeight(VECTOR3(0.0f, 0.0f, 0.0f), VECTOR3(0.0f, 0.0f, 0.0f), 45.0f);
}
} // namespace zeq::fuzz
