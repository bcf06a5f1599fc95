// The models of props ("data/Pit") and of the venue scenery ("data/Extras"): simple shapes of
// boxes and prisms on a single bone, in Cal3D's XML forms, written through the figure builder.
// Shapes are built in feet and scaled to field units (10 feet) by the configuration.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ContentWriter.h"
#include "FigureMesh.h"
#include "Generators.h"

namespace propcontent_detail
{
constexpr float kCmPerFoot = 30.48f;
// Model lengths are centimetres; a field unit is ten feet.
const char* const kScale = "0.0032808399";

Vec3 Feet(float x, float y, float z)
{
    return {x * kCmPerFoot, y * kCmPerFoot, z * kCmPerFoot};
}

// A model: its mesh in one submesh of thread 0 with one colour material.
struct Shape
{
    MeshBuilder mesh;
    unsigned colour;
};

Shape Start(unsigned colour)
{
    Shape shape{MeshBuilder(), colour};
    shape.mesh.Submesh(0);
    return shape;
}

void Save(ContentWriter& out, const std::string& folder, const std::string& configuration, const std::string& name,
          Shape& shape)
{
    const std::vector<Bone> bones = {{"root", -1, {0, 0, 0}}};
    out.SaveText(folder + name + "_skeleton.xsf", SkeletonXml(bones), "text");
    out.SaveText(folder + name + "_mesh.xmf", shape.mesh.Xml(), "text");
    out.SaveText(folder + name + "_material.xrf", MaterialXml(shape.colour, shape.colour, 0x404040, 20, {}), "text");
    out.SaveText(configuration,
                 "# " + name + ", written by the content generator\nscale=" + std::string(kScale) + "\npath=" + folder +
                     "\nskeleton=" + name + "_skeleton.xsf\nmesh=" + name + "_mesh.xmf\nmaterial=" + name +
                     "_material.xrf\n",
                 "text");
}

// A box between two corners given in feet.
void Block(Shape& shape, float x0, float y0, float z0, float x1, float y1, float z1)
{
    shape.mesh.Box(Feet(x0, y0, z0), Feet(x1, y1, z1), 0);
}

// An instrument of half extents (hx, hy) and height h in feet: a top on four legs.
void Instrument(Shape& shape, float hx, float hy, float h)
{
    const float leg = std::min(0.15f, std::min(hx, hy) / 3.0f);
    Block(shape, -hx, -hy, h * 0.8f, hx, hy, h);
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            Block(shape, sx * (hx - leg) - leg, sy * (hy - leg) - leg, 0, sx * (hx - leg) + leg, sy * (hy - leg) + leg,
                  h * 0.8f);
}

// A drum standing on the floor: a prism of the radius and height in feet.
void Drum(Shape& shape, float radius, float h)
{
    shape.mesh.Prism(Feet(0, 0, 0), h * kCmPerFoot, 2, radius * kCmPerFoot, 16, 0);
}

struct PitModel
{
    const char* name;
    float hx, hy, hz; // the props tool's default half extents, in feet
    bool drum;
};

// Which way a bank of tiers runs: along y rising towards +x, or along x rising towards +y.
enum class TierRun
{
    kAlongY,
    kAlongX,
};

// Tiers of seats of the given length in feet, centred on the origin along their run and rising
// from the axis away from it.
void Tiers(Shape& shape, float length, float depth, float height, int steps, TierRun run = TierRun::kAlongY)
{
    for (int i = 0; i < steps; ++i)
    {
        const float front = depth * static_cast<float>(i) / static_cast<float>(steps);
        const float top = height * static_cast<float>(i + 1) / static_cast<float>(steps);
        if (run == TierRun::kAlongY)
            Block(shape, front, -length / 2, 0, depth, length / 2, top);
        else
            Block(shape, -length / 2, front, 0, length / 2, depth, top);
    }
}
} // namespace propcontent_detail

void GeneratePropModels(ContentWriter& out)
{
    using namespace propcontent_detail;
    const PitModel pit[] = {
        {"BigChair", 2.75f, 2.5f, 1.425f, false},  {"ConcertBass", 1.5f, 0.75f, 2.75f, false},
        {"DrumKit", 1.75f, 1.5f, 1.75f, false},    {"Gong", 1.75f, 0.25f, 2.1f, false},
        {"Marimba", 3.25f, 1.25f, 1.5f, false},    {"Synth", 2.5f, 0.75f, 1.4f, false},
        {"Timpani20", 0.75f, 0.75f, 1.1f, true},   {"Timpani23", 1.0f, 1.0f, 1.1f, true},
        {"Timpani26", 1.1f, 1.1f, 1.1f, true},     {"Timpani29", 1.25f, 1.25f, 1.1f, true},
        {"Timpani33", 1.25f, 1.25f, 1.1f, true},   {"TubeBells", 1.4f, 0.25f, 2.75f, false},
        {"Vibraphone", 2.6f, 1.25f, 1.5f, false},  {"Xylophone", 3.1f, 1.25f, 1.5f, false},
    };
    for (const PitModel& model : pit)
    {
        Shape shape = Start(model.drum ? 0xb07030 : 0x6a4a30);
        const float height = model.hz * 2.0f;
        if (model.drum)
            Drum(shape, model.hx, height);
        else
            Instrument(shape, model.hx, model.hy, height);
        Save(out, std::string("data/Pit/") + model.name + "/", std::string("data/Pit/") + model.name + ".cfg",
             model.name, shape);
    }

    const std::string extras = "data/Extras/";
    Shape stands = Start(0x9098a0);
    Tiers(stands, 300, 60, 30, 10);
    Save(out, extras + "Stands/", extras + "Stands.cfg", "Stands", stands);
    Shape side = Start(0x8a8f99);
    Tiers(side, 400, 90, 60, 15);
    Save(out, extras + "StadiumSide/", extras + "StadiumSide.cfg", "StadiumSide", side);
    // The stadium turns its ends a quarter turn, as it does its sides, and stands them beyond the
    // end lines: their tiers run along x here so that, turned, they run along the end lines.
    Shape end = Start(0x8a8f99);
    Tiers(end, 160, 60, 40, 10, TierRun::kAlongX);
    Save(out, extras + "StadiumEnd/", extras + "StadiumEnd.cfg", "StadiumEnd", end);
    Shape lights = Start(0xd0d0c0);
    lights.mesh.Prism(Feet(0, 0, 0), 120 * kCmPerFoot, 2, 1.0f * kCmPerFoot, 8, 0);
    Block(lights, -2, -10, 120, 2, 10, 128);
    Save(out, extras + "Lights/", extras + "Lights/StadiumLights.cfg", "StadiumLights", lights);

    Shape arena = Start(0x7a6a5a);
    Block(arena, -60, -40, 0, -50, 40, 25);
    Block(arena, 50, -40, 0, 60, 40, 25);
    Block(arena, -50, -40, 0, 50, -30, 25);
    Block(arena, -50, 30, 0, 50, 40, 25);
    Save(out, extras + "BasketballArena/", extras + "BasketballArena.cfg", "BasketballArena", arena);
    Shape ceiling = Start(0x505560);
    ceiling.mesh.Quad(Feet(-60, -40, 55), Feet(60, -40, 55), Feet(60, 40, 55), Feet(-60, 40, 55), 0);
    Save(out, extras + "BasketballArenaCeiling/", extras + "BasketballArenaCeiling.cfg", "BasketballArenaCeiling",
         ceiling);
    Shape outside = Start(0xa0a4a8);
    Block(outside, -65, -45, 0, 65, 45, 60);
    Save(out, extras + "BasketballArenaOutside/", extras + "BasketballArenaOutside.cfg", "BasketballArenaOutside",
         outside);
}
