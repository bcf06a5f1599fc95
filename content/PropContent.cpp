// The models of props ("data/Pit") and of the venue scenery ("data/Extras"): simple shapes of
// boxes and prisms on a single bone, in Cal3D's XML forms, written through the figure builder.
// Shapes are built in feet and scaled to field units (10 feet) by the configuration.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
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

// A model: its mesh in submeshes whose material threads index its colour materials, one per
// colour. Scenery materials are toned for the field view's lighting (below); the instruments keep
// theirs as they are.
struct Shape
{
    MeshBuilder mesh;
    std::vector<unsigned> colours;
    bool scenery = false;
};

Shape Start(unsigned colour)
{
    Shape shape{MeshBuilder(), {colour}};
    shape.mesh.Submesh(0);
    return shape;
}

Shape StartScenery(std::vector<unsigned> colours)
{
    Shape shape{MeshBuilder(), std::move(colours), true};
    shape.mesh.Submesh(0);
    return shape;
}

// Each channel of 0xRRGGBB times the factor.
unsigned Scaled(unsigned rgb, float factor)
{
    unsigned out = 0;
    for (int shift : {16, 8, 0})
    {
        const float channel = static_cast<float>((rgb >> shift) & 0xffu) * factor;
        out |= static_cast<unsigned>(std::min(255.0f, std::round(channel))) << shift;
    }
    return out;
}

// The field view lights its models with a global ambient of 0.8 and one white light from above
// the front of the field, which falls at 0.9 on a face turned up: a material whose ambient and
// diffuse colours were both the colour wanted would show a face turned up at 1.7 times that
// colour, and the light greys of the stands as white. Scenery materials take the colour in
// parts that add up to it on a face turned up (0.8 x 0.35 + 0.9 x 0.8), so the stands seen from
// above in the 2-D view show their own greys, and in the 3-D view their risers stand darker
// than their tops; they have no shine.
std::string SceneryMaterialXml(unsigned colour)
{
    return MaterialXml(Scaled(colour, 0.35f), Scaled(colour, 0.8f), 0x000000, 1, {});
}

void Save(ContentWriter& out, const std::string& folder, const std::string& configuration, const std::string& name,
          Shape& shape)
{
    const std::vector<Bone> bones = {{"root", -1, {0, 0, 0}}};
    out.SaveText(folder + name + "_skeleton.xsf", SkeletonXml(bones), "text");
    out.SaveText(folder + name + "_mesh.xmf", shape.mesh.Xml(), "text");
    std::string materials;
    for (std::size_t i = 0; i < shape.colours.size(); ++i)
    {
        // The first material keeps the name it always had.
        const std::string file = name + "_material" + (i == 0 ? std::string() : std::to_string(i)) + ".xrf";
        const unsigned colour = shape.colours[i];
        out.SaveText(folder + file,
                     shape.scenery ? SceneryMaterialXml(colour) : MaterialXml(colour, colour, 0x404040, 20, {}),
                     "text");
        materials += "material=" + file + "\n";
    }
    out.SaveText(configuration,
                 "# " + name + ", written by the content generator\nscale=" + std::string(kScale) + "\npath=" + folder +
                     "\nskeleton=" + name + "_skeleton.xsf\nmesh=" + name + "_mesh.xmf\n" + materials,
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
// from the axis away from it. Each tier takes the next of the shape's colours in turn, so that the
// rows stand apart seen from straight above, where only their tops show.
void Tiers(Shape& shape, float length, float depth, float height, int steps, TierRun run = TierRun::kAlongY)
{
    const int colours = static_cast<int>(shape.colours.size());
    for (int i = 0; i < steps; ++i)
    {
        if (i > 0)
            shape.mesh.Submesh(i % colours);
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
    // Rows of concrete and of seats.
    Shape stands = StartScenery({0x9098a0, 0x6e7684});
    Tiers(stands, 300, 60, 30, 10);
    Save(out, extras + "Stands/", extras + "Stands.cfg", "Stands", stands);
    Shape side = StartScenery({0x8a8f99, 0x697080});
    Tiers(side, 400, 90, 60, 15);
    Save(out, extras + "StadiumSide/", extras + "StadiumSide.cfg", "StadiumSide", side);
    // The stadium turns its ends a quarter turn, as it does its sides, and stands them beyond the
    // end lines: their tiers run along x here so that, turned, they run along the end lines.
    Shape end = StartScenery({0x8a8f99, 0x697080});
    Tiers(end, 160, 60, 40, 10, TierRun::kAlongX);
    Save(out, extras + "StadiumEnd/", extras + "StadiumEnd.cfg", "StadiumEnd", end);
    Shape lights = StartScenery({0xd0d0c0});
    lights.mesh.Prism(Feet(0, 0, 0), 120 * kCmPerFoot, 2, 1.0f * kCmPerFoot, 8, 0);
    Block(lights, -2, -10, 120, 2, 10, 128);
    Save(out, extras + "Lights/", extras + "Lights/StadiumLights.cfg", "StadiumLights", lights);

    Shape arena = StartScenery({0x7a6a5a});
    Block(arena, -60, -40, 0, -50, 40, 25);
    Block(arena, 50, -40, 0, 60, 40, 25);
    Block(arena, -50, -40, 0, 50, -30, 25);
    Block(arena, -50, 30, 0, 50, 40, 25);
    Save(out, extras + "BasketballArena/", extras + "BasketballArena.cfg", "BasketballArena", arena);
    Shape ceiling = StartScenery({0x505560});
    ceiling.mesh.Quad(Feet(-60, -40, 55), Feet(60, -40, 55), Feet(60, 40, 55), Feet(-60, 40, 55), 0);
    Save(out, extras + "BasketballArenaCeiling/", extras + "BasketballArenaCeiling.cfg", "BasketballArenaCeiling",
         ceiling);
    Shape outside = StartScenery({0xa0a4a8});
    Block(outside, -65, -45, 0, 65, 45, 60);
    Save(out, extras + "BasketballArenaOutside/", extras + "BasketballArenaOutside.cfg", "BasketballArenaOutside",
         outside);
}
