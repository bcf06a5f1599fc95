// The performer figures: skeletons, meshes, animations and materials of "James" (data/Male01)
// and "Sally" (data/Sally) in Cal3D's XML forms, their model configurations and parts, the
// shared lower-body animations (data/LowerBody), the low-poly marker, one mesh, material and set
// of animations for every row of the equipment table, and each figure's default uniform
// "Tremolan.uni" with its textures (Uniforms/James, Uniforms/Sally).
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ContentWriter.h"
#include "Draw.h"
#include "FigureMesh.h"
#include "Generators.h"

namespace
{
// These values go as plain integers into the animation tracks and the mesh pieces, so a name put
// in the middle or moved shifts the bone that each later value stands for. They have to agree with
// the order of the bones that FigureSkeleton() returns.
enum BoneId
{
    kPelvis,
    kSpine,
    kChest,
    kHead,
    kArmL,
    kArmR,
    kThighL,
    kShinL,
    kThighR,
    kShinR,
};

// Arm and leg swings forward are negative rotations about x for a figure facing -y.
constexpr float kForward = -1.0f;

// One row of the equipment table. The id picks the figure that gets the piece: below 2000 it goes
// to James, from 2000 up to Sally.
struct Equipment
{
    // Also the thread of the piece's submesh and its Id in ModelParts.cfg.
    int id;
    // The name starts the names of the piece's files and selects special shapes such as the snare.
    // root2 is the family, which selects colour, shape and arm poses.
    std::string name, root2;
    // Sizes from the table, scaled up by EquipmentMesh and GuardMesh to the units of the figure.
    float width, height;
};

// Reads rows of blank-separated fields: id, name, root1, root2, scale, width, height. A name can't
// contain a blank, since that would shift the columns after it.
std::vector<Equipment> ReadTable(const std::string& path)
{
    std::ifstream table(path);
    // Thrown before GenerateFigures has written anything, so a wrong path leaves no half-made set
    // of figures.
    if (!table)
        throw std::runtime_error("cannot read the equipment table " + path);
    std::vector<Equipment> rows;
    std::string line;
    while (std::getline(table, line))
    {
        // The empty test comes first, so line[0] is not read from an empty line.
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        Equipment e;
        std::string root1, scale;
        // root1 and scale are read just to step over their columns. A row that lacks a field or
        // has text where a number belongs is passed over, and columns after the height are
        // ignored.
        if (fields >> e.id >> e.name >> root1 >> e.root2 >> scale >> e.width >> e.height)
            rows.push_back(e);
    }
    return rows;
}

// What tells the two figures apart. The name is used under Uniforms/ and the folder under data/,
// and they differ for James, so one can't replace the other.
struct Figure
{
    std::string name;   // "James" or "Sally"
    std::string folder; // "Male01" or "Sally"
    // True for Sally. It selects the regions, the body shape, the hat, the half of the equipment
    // table and the kind of equipment animations.
    bool guard;
};

// A cycle of five keyframes: the rotations of the bones at 0, 1/4, 1/2, 3/4 of the duration and
// back to the first.
Track Cycle(int bone, std::function<Quat(float)> at)
{
    Track track{bone, {}};
    // k % 4 / 4.0f gives 0, 0.25, 0.5, 0.75 and again 0, so the last keyframe equals the first and
    // a repeated cycle has no jump at its seam.
    for (int k = 0; k <= 4; ++k)
        track.rotations.push_back(at(k % 4 / 4.0f));
    return track;
}

float Wave(float t)
{
    // t counts whole cycles. At the times Cycle samples, the result is 0, 1, 0, -1 and 0, so those
    // five keyframes catch both extremes.
    return std::sin(2 * static_cast<float>(M_PI) * t);
}

float Lift(float t)
{
    // Keeps the positive half of the wave: 0, 1, 0, 0, 0 at the sampled times. With t + 0.5 the
    // peak moves to the fourth keyframe, which is how the right leg follows half a cycle after the
    // left.
    return std::max(0.0f, Wave(t));
}

// Marching: each thigh swings forward and back by amplitude, the knee bending as the leg lifts.
std::vector<Track> March(float amplitude)
{
    // With amplitude 22 the left thigh turns by 0, -22, 0, 22 and 0 degrees, forward first, and
    // the right thigh by the opposite. The left shin bends by 22 at the second keyframe and the
    // right shin at the fourth, each while its own thigh is forward.
    const float a = kForward * amplitude;
    return {Cycle(kThighL, [=](float t) { return RotX(a * Wave(t)); }),
            Cycle(kShinL, [=](float t) { return RotX(-a * Lift(t)); }),
            Cycle(kThighR, [=](float t) { return RotX(-a * Wave(t)); }),
            Cycle(kShinR, [=](float t) { return RotX(-a * Lift(t + 0.5f)); })};
}

// Marking time: the knees lift in turn without travelling.
std::vector<Track> MarkTime(float amplitude)
{
    // Unlike in March, Lift keeps both thighs from swinging behind the body. With amplitude 35 the
    // left thigh reaches -35 and its shin +35 at the second keyframe, and the right leg does the
    // same at the fourth.
    const float a = kForward * amplitude;
    return {Cycle(kThighL, [=](float t) { return RotX(a * Lift(t)); }),
            Cycle(kShinL, [=](float t) { return RotX(-a * Lift(t)); }),
            Cycle(kThighR, [=](float t) { return RotX(a * Lift(t + 0.5f)); }),
            Cycle(kShinR, [=](float t) { return RotX(-a * Lift(t + 0.5f)); })};
}

// Stepping sideways: the legs open and close about y, with a small lift of the knees.
std::vector<Track> Side(float amplitude, float side)
{
    // side is 1 or -1 and mirrors the turn about y, while the knee bend is the same for both
    // directions. Side(14, 1) opens a thigh by 14 degrees and bends its knee by 0.6 of that, 8.4
    // degrees.
    const float lift = kForward * amplitude * 0.6f;
    return {Cycle(kThighL, [=](float t) { return RotY(side * amplitude * Lift(t)); }),
            Cycle(kShinL, [=](float t) { return RotX(-lift * Lift(t)); }),
            Cycle(kThighR, [=](float t) { return RotY(side * amplitude * Lift(t + 0.5f)); }),
            Cycle(kShinR, [=](float t) { return RotX(-lift * Lift(t + 0.5f)); })};
}

// A still pose: each listed bone gets two equal keyframes, so nothing moves between the start and
// the end. Positive degrees turn the bone forward.
std::vector<Track> Hold(std::initializer_list<std::pair<int, float>> bones)
{
    std::vector<Track> tracks;
    for (const auto& [bone, degrees] : bones)
        tracks.push_back({bone, {RotX(kForward * degrees), RotX(kForward * degrees)}});
    return tracks;
}

// The 24 locomotion cycles in the order the figures blend them, and the named lower-body
// animations.
void LowerBody(ContentWriter& out, std::string& cycleLines)
{
    struct Named
    {
        std::string file;
        std::vector<Track> tracks;
    };
    // The order of the entries is the order of the animation lines in both Bottom.cfg files. A
    // cycle added, dropped or moved here changes what each position in the blend means.
    std::vector<Named> cycles;
    cycles.push_back({"stand", Hold({{kThighL, 0}, {kThighR, 0}})});
    cycles.push_back({"markTime", MarkTime(35)});
    const float forward[] = {16, 22, 28, 36};
    for (int i = 0; i < 4; ++i)
        cycles.push_back({"forward" + std::to_string(i + 1), March(forward[i])});
    // Amplitudes 18, 25 and 32 degrees.
    for (int i = 0; i < 3; ++i)
        cycles.push_back({"angleForward" + std::to_string(i + 1), March(18 + 7 * i)});
    // Amplitudes 10, 14 and 18 degrees, the same for the left side, which differs by the sign
    // alone.
    for (int i = 0; i < 3; ++i)
        cycles.push_back({"sideRight" + std::to_string(i + 1), Side(10 + 4 * i, 1)});
    for (int i = 0; i < 3; ++i)
        cycles.push_back({"sideLeft" + std::to_string(i + 1), Side(10 + 4 * i, -1)});
    // The negative amplitude makes the left thigh swing back first where the forward cycles swing
    // it forward: at -14 its second keyframe is +14 degrees.
    for (int i = 0; i < 3; ++i)
        cycles.push_back({"backward" + std::to_string(i + 1), March(-(14 + 6 * i))});
    for (int i = 0; i < 3; ++i)
        cycles.push_back({"backSideLeft" + std::to_string(i + 1), Side(9 + 4 * i, -1)});
    for (int i = 0; i < 3; ++i)
        cycles.push_back({"backSideRight" + std::to_string(i + 1), Side(9 + 4 * i, 1)});
    // 1 stand, 1 mark time, 4 forward and 6 groups of 3 make 24. The check runs before the first
    // file is saved.
    if (cycles.size() != 24)
        throw std::logic_error("the lower body needs 24 cycles");
    for (const Named& cycle : cycles)
    {
        const std::string file = cycle.file + "_animation.xaf";
        out.SaveText("data/LowerBody/" + file, AnimationXml(0.75f, cycle.tracks), "text");
        // The bare file name is enough, because Bottom.cfg switches its path to data/LowerBody/
        // ahead of these lines.
        cycleLines += "animation=" + file + "\n";
    }

    // Named animations played as actions of the lower body.
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<REGION>\n";
    // Mark Time repeats, while Kneel and Lunge play once. Their std::min(1.0f, 4 * t) gives 0, 1,
    // 1, 1 and, since Cycle ends on t = 0 again, 0: the figure is down after a quarter, holds, and
    // is upright again at the last keyframe.
    const struct
    {
        const char* name;
        const char* file;
        bool repeat;
        const char* fadeIn;
        std::vector<Track> tracks;
    } named[] = {
        {"Mark Time", "namedMarkTime_animation.xaf", true, "0.25", MarkTime(40)},
        {"Kneel",
         "kneel_animation.xaf",
         false,
         "0.5",
         {Cycle(kThighL, [](float t) { return RotX(kForward * 90 * std::min(1.0f, 4 * t)); }),
          Cycle(kShinL, [](float t) { return RotX(-kForward * 90 * std::min(1.0f, 4 * t)); }),
          Cycle(kThighR, [](float t) { return RotX(-kForward * 10 * std::min(1.0f, 4 * t)); }),
          Cycle(kShinR, [](float t) { return RotX(-kForward * 80 * std::min(1.0f, 4 * t)); })}},
        {"Lunge",
         "lunge_animation.xaf",
         false,
         "0.5",
         {Cycle(kThighL, [](float t) { return RotX(kForward * 45 * std::min(1.0f, 4 * t)); }),
          Cycle(kShinL, [](float t) { return RotX(-kForward * 40 * std::min(1.0f, 4 * t)); }),
          Cycle(kThighR, [](float t) { return RotX(-kForward * 30 * std::min(1.0f, 4 * t)); })}},
    };
    for (const auto& animation : named)
    {
        out.SaveText(std::string("data/LowerBody/") + animation.file, AnimationXml(1.0f, animation.tracks),
                     "text");
        // The names are put into the XML unescaped, so they must not contain characters such as &
        // or <.
        xml += std::string("  <ANIMATION NAME=\"") + animation.name + "\">\n    <ANIMATION_FILENAME>" +
               animation.file + "</ANIMATION_FILENAME>\n    <REPEAT>" +
               (animation.repeat ? "true" : "false") + "</REPEAT>\n    <FADEIN>" + animation.fadeIn +
               "</FADEIN>\n  </ANIMATION>\n";
    }
    xml += "</REGION>\n";
    out.SaveText("data/LowerBody/lowerAnimations.xml", xml, "text");
}

// Body regions: (thread, name, texture colour, accent colour).
struct Region
{
    // The number that ties a region together: the submesh in the body or legs mesh, the Id in
    // ModelParts.cfg and the left side of a line in the uniform. The mesh methods repeat it as a
    // literal, so a change has to be made in both places.
    int thread;
    // Names the material and texture files. RegionTexture and UniformPreview also compare it to
    // choose a decoration or a colour, so a renamed region loses these.
    std::string name;
    unsigned colour, accent;
};

std::vector<Region> Regions(const Figure& figure)
{
    // Sally has one region more, Hair (1040), to match the submesh that UpperBodyMesh adds for
    // her.
    if (figure.guard)
        return {{1000, "Head", 0xe0b090, 0x5a3a20},    {1010, "Top", 0x6a2a8a, 0xf2c230},
                {1020, "Sleeves", 0x6a2a8a, 0xffffff}, {1030, "Gloves", 0xffffff, 0xdddddd},
                {1040, "Hair", 0x4a2a14, 0x6a3a1a},    {4000, "Skirt", 0x2a1a4a, 0xf2c230},
                {4010, "Shoes", 0x181818, 0x444444}};
    return {{1000, "Head", 0xe0b090, 0x5a3a20},    {1010, "Jacket", 0x1d3f7a, 0xf2c230},
            {1020, "Sleeves", 0x1d3f7a, 0xffffff}, {1030, "Gloves", 0xffffff, 0xdddddd},
            {4000, "Pants", 0x0c1d3d, 0xf2c230},   {4010, "Shoes", 0x181818, 0x444444}};
}

void UpperBodyMesh(ContentWriter& out, const Figure& figure)
{
    // Half the width of the chest. Bodies are built with z up, the soles at 0 and the front
    // towards -y; the R bones take the pieces at positive x and the L bones those at negative x.
    const float shoulder = figure.guard ? 15 : 17;
    MeshBuilder mesh;
    mesh.Submesh(1010);
    mesh.Box({-shoulder, -10, 100}, {shoulder, 10, 147}, kChest);
    mesh.Submesh(1000);
    // The neck runs from 146 to 154 and so reaches 1 into both the chest, which ends at 147, and
    // the head, which starts at 153. The overlap keeps a gap from opening when the head turns.
    mesh.Prism({0, 0, 146}, 8, 2, 5, 6, kHead);
    mesh.Box({-9, -10, 153}, {9, 9, 176}, kHead);
    if (figure.guard)
    {
        mesh.Submesh(1040);
        mesh.Box({-10, -4, 168}, {10, 11, 179}, kHead);
        mesh.Box({-10, 2, 148}, {10, 11, 168}, kHead);
    }
    // The arms start where the chest ends and are 8 wide, which puts the middle of James's right
    // arm at 17 + 4 = 21, the x at which EquipmentMesh is told to place his right cymbal.
    mesh.Submesh(1020);
    mesh.Box({shoulder, -5, 96}, {shoulder + 8, 5, 147}, kArmR);
    mesh.Box({-shoulder - 8, -5, 96}, {-shoulder, 5, 147}, kArmL);
    mesh.Submesh(1030);
    // The gloves join the sleeves at 96 and go down to 87. Instruments start at 90, inside the
    // hand.
    mesh.Box({shoulder, -4, 87}, {shoulder + 8, 4, 96}, kArmR);
    mesh.Box({-shoulder - 8, -4, 87}, {-shoulder, 4, 96}, kArmL);
    out.SaveText("data/" + figure.folder + "/" + figure.folder + "Body_mesh.xmf", mesh.Xml(), "text");
}

void LowerBodyMesh(ContentWriter& out, const Figure& figure)
{
    MeshBuilder mesh;
    mesh.Submesh(4000);
    mesh.Box({-15, -9, 88}, {15, 9, 101}, kPelvis);
    if (figure.guard)
    {
        // The skirt belongs to the pelvis and doesn't follow the legs. The thighs end at 74, just
        // above its hem at 72, so no gap shows. The legs stay in submesh 4000 and wear the Skirt
        // material.
        mesh.Box({-17, -11, 72}, {17, 11, 90}, kPelvis);
        for (int side : {-1, 1})
        {
            const int thigh = side < 0 ? kThighL : kThighR, shin = side < 0 ? kShinL : kShinR;
            mesh.Box({side * 9.0f - 4, -4, 50}, {side * 9.0f + 4, 4, 74}, thigh);
            mesh.Box({side * 9.0f - 3.5f, -3.5f, 8}, {side * 9.0f + 3.5f, 3.5f, 50}, shin);
        }
    }
    else
        for (int side : {-1, 1})
        {
            const int thigh = side < 0 ? kThighL : kThighR, shin = side < 0 ? kShinL : kShinR;
            mesh.Box({side * 9.0f - 5, -6, 50}, {side * 9.0f + 5, 6, 90}, thigh);
            mesh.Box({side * 9.0f - 4.5f, -5, 8}, {side * 9.0f + 4.5f, 5, 50}, shin);
        }
    mesh.Submesh(4010);
    // The skeleton has no foot bones, so the shoes move with the shins. They reach from -15 to 6
    // in y, longer towards the front.
    for (int side : {-1, 1})
        mesh.Box({side * 9.0f - 5, -15, 0}, {side * 9.0f + 5, 6, 8}, side < 0 ? kShinL : kShinR);
    out.SaveText("data/" + figure.folder + "/" + figure.folder + "Legs_mesh.xmf", mesh.Xml(), "text");
}

// Colours of the equipment families.
unsigned EquipmentColour(const Equipment& e)
{
    // The families and names are compared exactly as the table spells them. A family not listed
    // here ends at the last colour.
    if (e.root2 == "Brass")
        return 0xd4a830;
    if (e.root2 == "Woodwinds")
        return e.name == "flute" || e.name == "piccolo" ? 0xd8d8e0 : 0x202020;
    if (e.root2 == "Marching")
        return e.name == "cymbal" ? 0xc8a040 : 0xeeeeee;
    if (e.root2 == "Flags")
        return 0xc0283c;
    if (e.root2 == "Weapons")
        return 0xb8b8c0;
    return 0x30a0d0;
}

// A held piece of equipment: built in the pose of an arm hanging down, from the hand on, so that
// raising the arms carries it forward. Drums hang in front of the body.
void EquipmentMesh(MeshBuilder& mesh, const Equipment& e, int thread, int bone, float x)
{
    // thread, bone and x are passed apart from e so that one row can give two meshes, as the
    // cymbals do. The pieces fixed to kChest ignore bone and x and stay put while the arms move.
    mesh.Submesh(thread);
    // A width of 0.1 gives a length of 42, so the tube reaches from 48 up to 90, the height of the
    // hands.
    const float length = 20 + e.width * 220;
    if (e.root2 == "Marching")
    {
        // The four tenor drums stand at x = -21, -7, 7 and 21. i % 3 is 0 for the first and the
        // last, which leaves these nearer to the body and sets the middle two 8 further out. Names
        // not listed get the last shape, a drum lying across the body from -12 to 12.
        if (e.name == "snare")
            mesh.Prism({0, -28, 92}, 14, 2, 17, 10, kChest);
        else if (e.name == "tenorDrums")
            for (int i = 0; i < 4; ++i)
                mesh.Prism({-21.0f + 14 * i, -26 - (i % 3 == 0 ? 0.0f : 8.0f), 94}, 12, 2, 7, 8, kChest);
        else if (e.name == "cymbal")
            mesh.Prism({x, -4, 80}, 2, 1, 18, 10, bone);
        else if (e.name == "glockenspiel")
            mesh.Box({-22, -40, 112}, {22, -12, 118}, kChest);
        else
            mesh.Prism({-12, -30, 112}, 24, 0, 12 + e.width * 60, 12, kChest);
        return;
    }
    // A tube down from the hands with a bell or tip at its end.
    mesh.Prism({x, 0, 90 - length}, length, 2, 1.6f + e.height * 10, 6, bone);
    // The bell starts 4 below the tube and is 6 long, so it overlaps the tube by 2. At a height of
    // 0.1 its radius is 9 against 2.6 for the tube.
    if (e.root2 == "Brass")
        mesh.Prism({x, 0, 90 - length - 4}, 6, 2, 4 + e.height * 50, 8, bone);
}

// Guard equipment: flags are a pole (submesh 0, thread 2000) with a cloth (submesh 1) held upright
// in front of the right hand, or lowered forward for the "Down" form; the rest are held like
// instruments.
void GuardMesh(MeshBuilder& mesh, const Equipment& e, bool down)
{
    if (e.root2 != "Flags")
    {
        // An x of 21 falls within Sally's right hand, which spans 15 to 23.
        EquipmentMesh(mesh, e, e.id, kArmR, 21);
        return;
    }
    const float pole = 120 + e.width * 150, cloth = 40 + e.height * 90;
    // The pole has to be opened before the cloth, since the order of these calls decides which of
    // them is submesh 0.
    mesh.Submesh(2000);
    if (!down)
        mesh.Prism({22, -22, 60}, pole, 2, 1.5f, 6, kChest);
    else
        mesh.Prism({22, -20, 100}, pole, 1, 1.5f, 6, kChest);
    mesh.Submesh(e.id);
    if (!down)
    {
        // The cloth hangs from the top of the pole. With a width of 0.2 and a height of 0.5 the
        // pole is 150 long and ends at 210, and the cloth is 85 high and 110.5 wide.
        const float top = 60 + pole;
        mesh.Quad({23, -22, top}, {23 + cloth * 1.3f, -22, top}, {23 + cloth * 1.3f, -22, top - cloth},
                  {23, -22, top - cloth}, kChest);
    }
    else
    {
        const float tip = -20 - pole;
        mesh.Quad({22, tip, 100}, {22, tip + cloth * 1.3f, 100}, {22, tip + cloth * 1.3f, 100 - cloth},
                  {22, tip, 100 - cloth}, kChest);
    }
}

// Arm poses: the rotation of both arms forward, in degrees.
std::string ArmPose(float left, float right, float bob = 0)
{
    // bob swings both arms together about their pose. ArmPose(45, 45, 15) passes through 45, 60,
    // 45, 30 and 45 degrees; without bob the five keyframes are equal and the arms stay still.
    return AnimationXml(1.0f,
                        {Cycle(kArmL, [=](float t) { return RotX(kForward * (left + bob * Wave(t))); }),
                         Cycle(kArmR, [=](float t) { return RotX(kForward * (right + bob * Wave(t))); })});
}

// The equipment of one figure: meshes, materials, animation files and their entries in the
// figure's parts.
void FigureEquipment(ContentWriter& out, const Figure& figure, const std::vector<Equipment>& table,
                     std::string& parts)
{
    const std::string folder = "data/" + figure.folder + "/";
    for (const Equipment& e : table)
    {
        // Skips the rows of the other figure: for James the ids from 2000 up, for Sally those
        // below 2000.
        if ((e.id < 2000) == figure.guard)
            continue;
        const unsigned colour = EquipmentColour(e);
        out.SaveText(folder + e.name + "_material.xrf", MaterialXml(colour, colour, 0xffffff, 40, {}),
                     "text");
        std::string meshName = e.name + "_mesh.xmf";
        // Matches the row named exactly "Flag"; other rows of the Flags family keep their own mesh
        // name and get no lowered form. The Id 2099 is fixed here, so a table row with that id
        // would give two parts the same Id.
        if (figure.guard && e.name == "Flag")
        {
            // The lowered flag comes right before its pair, under a part of its own.
            MeshBuilder down;
            GuardMesh(down, e, true);
            out.SaveText(folder + "guardFlagDown_mesh.xmf", down.Xml(), "text");
            parts +=
                "\n# The lowered flag, swapped in by the flag's Set action\nName = guardFlagDown\nId = 2099\n"
                "Accessory = Equip\nMesh = guardFlagDown_mesh.xmf\n";
            meshName = "guardFlag_mesh.xmf";
        }
        // The left cymbal is a part of its own because it hangs on the other arm. It lists no
        // animations: those of the right cymbal, whose entry follows, move both arms. Its Id 1822
        // must stay free in the table.
        if (!figure.guard && e.name == "cymbal")
        {
            MeshBuilder left;
            EquipmentMesh(left, e, 1822, kArmL, -21);
            out.SaveText(folder + "cymbalLeft18_mesh.xmf", left.Xml(), "text");
            parts += "\n# The left cymbal, attached with the right one\nName = cymbalLeft18\nId = 1822\n"
                     "Accessory = Equip\nMesh = cymbalLeft18_mesh.xmf\n";
        }
        MeshBuilder mesh;
        // Instruments other than the cymbals are centred at x = 0, between the hands, but follow
        // the right arm bone, so both arms need like poses to stay with them.
        if (figure.guard)
            GuardMesh(mesh, e, false);
        else
            EquipmentMesh(mesh, e, e.id, kArmR, e.name == "cymbal" ? 21 : 0);
        out.SaveText(folder + meshName, mesh.Xml(), "text");

        // Animations: the three instrument poses, or the guard's Set cycle and a Spin action.
        std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<EQUIPMENT>\n";
        // Saves one animation file and adds its element to xml, so the list and the files can't
        // drift apart. The calls have to come before the closing tag is added.
        auto entry =
            [&](const std::string& name, const std::string& file, bool repeat, const std::string& body)
        {
            out.SaveText(folder + file, body, "text");
            xml += "  <ANIMATION NAME=\"" + name + "\">\n    <ANIMATION_FILENAME>" + file +
                   "</ANIMATION_FILENAME>\n    <REPEAT>" + (repeat ? "true" : "false") +
                   "</REPEAT>\n    <FADEIN>0.5</FADEIN>\n  </ANIMATION>\n";
        };
        if (figure.guard)
        {
            entry("Set", e.name + "Set_animation.xaf", true, ArmPose(35, 45, 3));
            // Lift(t / 2) stretches the rise over the whole action. The right arm goes through 45,
            // about 109, 135, about 109 and 45 degrees, so it starts and ends at the angle of the
            // Set cycle's first keyframe.
            entry(
                "Spin", e.name + "Spin_animation.xaf", false,
                AnimationXml(
                    1.0f, {Cycle(kArmR, [](float t) { return RotX(kForward * (45 + 90 * Lift(t / 2))); }),
                           Cycle(kArmL, [](float t) { return RotX(kForward * (35 + 60 * Lift(t / 2))); })}));
        }
        else
        {
            // Cymbals are in the Marching family but are held in the hands, so they take the
            // raised poses of the wind instruments. The glockenspiel, fixed to the chest, counts
            // as a drum.
            const bool drum = e.root2 == "Marching" && e.name != "cymbal";
            entry("Attention", e.name + "Attention_animation.xaf", true,
                  drum ? ArmPose(25, 25) : ArmPose(60, 60));
            // As instruments are built hanging down, 88 degrees brings them nearly level, moving
            // between 86 and 90. Drummers' arms beat between 30 and 60.
            entry("Play", e.name + "Play_animation.xaf", true,
                  drum ? ArmPose(45, 45, 15) : ArmPose(88, 88, 2));
            entry("Pop", e.name + "Pop_animation.xaf", true, drum ? ArmPose(70, 70) : ArmPose(120, 120));
        }
        xml += "</EQUIPMENT>\n";
        const std::string animations = e.name + "Animations.xml";
        out.SaveText(folder + animations, xml, "text");
        // Added last, so the lowered flag and the left cymbal stand ahead of the entry they belong
        // to.
        parts += "\n# " + e.root2 + "\nName = " + e.name + "\nId = " + std::to_string(e.id) +
                 "\nAccessory = Equip\nMesh = " + meshName + "\nAnimations = " + animations + "\n";
    }
}

// A uniform texture: the region's colour with an accent (braid, buttons or stripes).
void RegionTexture(ContentWriter& out, const std::string& path, const Region& region)
{
    Picture p(64, 64);
    cairo_t* cr = p.Cr();
    cairo_rectangle(cr, 0, 0, 64, 64);
    draw::Use(cr, draw::Hex(region.colour));
    cairo_fill(cr);
    draw::Use(cr, draw::Hex(region.accent));
    // A band down the middle with buttons on both sides at y = 8, 24, 40 and 56. Names without a
    // branch here, such as Gloves, Shoes and the hats, stay in their plain colour.
    if (region.name == "Jacket" || region.name == "Top")
    {
        cairo_rectangle(cr, 28, 0, 8, 64);
        cairo_fill(cr);
        for (int y = 8; y < 64; y += 16)
        {
            // Cairo joins the two arcs with a straight line, but it encloses no area and so the
            // fill doesn't show it.
            cairo_arc(cr, 20, y, 3, 0, 2 * M_PI);
            cairo_arc(cr, 44, y, 3, 0, 2 * M_PI);
            cairo_fill(cr);
        }
    }
    else if (region.name == "Pants" || region.name == "Skirt" || region.name == "Sleeves")
    {
        cairo_rectangle(cr, 0, 0, 8, 64);
        cairo_rectangle(cr, 56, 0, 8, 64);
        cairo_fill(cr);
    }
    else if (region.name == "Head")
    {
        cairo_rectangle(cr, 0, 0, 64, 10);
        cairo_fill(cr);
    }
    out.Save(p, path, ContentWriter::Transparency::None);
}

// The uniform's 80 x 180 preview: a standing figure in the regions' colours, hat included.
void UniformPreview(ContentWriter& out, const std::string& path, const Figure& figure, unsigned hatColour)
{
    Picture p(80, 180);
    cairo_t* cr = p.Cr();
    cairo_rectangle(cr, 0, 0, 80, 180);
    draw::Use(cr, draw::Hex(0xeeeeee));
    cairo_fill(cr);
    // Filled in by region name, with both figures' names for the upper and lower garment. A region
    // that isn't found would be drawn black. The arms take the colour of the upper garment, not
    // that of Sleeves.
    unsigned top = 0, legs = 0, head = 0, shoes = 0;
    for (const Region& region : Regions(figure))
    {
        if (region.name == "Jacket" || region.name == "Top")
            top = region.colour;
        else if (region.name == "Pants" || region.name == "Skirt")
            legs = region.colour;
        else if (region.name == "Head")
            head = region.colour;
        else if (region.name == "Shoes")
            shoes = region.colour;
    }
    const auto box = [cr](double x, double y, double w, double h, unsigned colour)
    {
        cairo_rectangle(cr, x, y, w, h);
        draw::Use(cr, draw::Hex(colour));
        cairo_fill(cr);
    };
    // The boxes stack without gaps from the hat at 6 to the soles at 173, symmetrical about x =
    // 40.
    box(30, 6, 20, 16, hatColour);
    box(31, 22, 18, 18, head);
    box(22, 40, 36, 55, top);
    box(14, 42, 8, 48, top);
    box(58, 42, 8, 48, top);
    box(24, 95, 32, 70, legs);
    box(24, 165, 14, 8, shoes);
    box(42, 165, 14, 8, shoes);
    out.Save(p, path, ContentWriter::Transparency::None);
}

// Writes the .uni file, which sits beside the Tremolan/ directory it names, and the materials,
// textures and preview inside that directory. That is why the .uni text uses bare file names. The
// Accessory mesh must carry the name under which BuildFigure saves the hat.
void DefaultUniform(ContentWriter& out, const Figure& figure)
{
    const std::string folder = "Uniforms/" + figure.name + "/";
    std::string uni = "# The default uniform of " + figure.name +
                      ", written by the content generator\n\nDirectory = Tremolan/\n\nName = Tremolan\n\n"
                      "Creator = Tremolan\n\n# The logo banner\nLogo = Banner.jpg\n\n# The preview picture\n"
                      "Preview = Preview.jpg\n\nAccessory = " +
                      std::string(figure.guard ? "beret_mesh.xmf" : "shako_mesh.xmf") + "\n";
    for (const Region& region : Regions(figure))
    {
        const std::string material = region.name + "_material.xrf";
        const unsigned shade = region.name == "Head" ? 0xffffff : 0xdddddd;
        out.SaveText(folder + "Tremolan/" + material,
                     MaterialXml(shade, 0xffffff, 0x202020, 8, {region.name + ".tga"}), "text");
        RegionTexture(out, folder + "Tremolan/" + region.name + ".tga", region);
        uni += "\n# " + region.name + "\n" + std::to_string(region.thread) + "\t=\t" + material + "\n";
    }
    // The accessory's own material, so the hat wears the uniform's colours.
    const Region hat{1100, figure.guard ? "Beret" : "Shako", figure.guard ? 0x6a2a8au : 0x101010u, 0xf2c230};
    out.SaveText(folder + "Tremolan/" + hat.name + "_material.xrf",
                 MaterialXml(0xdddddd, 0xffffff, 0x404040, 16, {hat.name + ".tga"}), "text");
    RegionTexture(out, folder + "Tremolan/" + hat.name + ".tga", hat);
    // 1100 must equal the thread of the hat's submesh and its Id in ModelParts.cfg, both set in
    // BuildFigure.
    uni += "\n# " + hat.name + "\n1100\t=\t" + hat.name + "_material.xrf\n";
    out.SaveText(folder + "Tremolan.uni", uni, "text");
    UniformPreview(out, folder + "Tremolan/Preview.jpg", figure, hat.colour);
}

// Writes all that belongs to one figure. cycleLines must already be filled by LowerBody, since it
// is copied into the Bottom.cfg.
void BuildFigure(ContentWriter& out, const Figure& figure, const std::vector<Equipment>& table,
                 const std::string& cycleLines)
{
    const std::string folder = "data/" + figure.folder + "/";
    out.SaveText(folder + figure.folder + "_skeleton.xsf", SkeletonXml(FigureSkeleton()), "text");
    UpperBodyMesh(out, figure);
    LowerBodyMesh(out, figure);
    // Both arms at 0 degrees, the pose in which the body mesh is built.
    out.SaveText(folder + "upperStand_animation.xaf", ArmPose(0, 0), "text");
    const std::string head = "# " + figure.name + ", written by the content generator\npath=" + folder +
                             "\nskeleton=" + figure.folder + "_skeleton.xsf\n";
    out.SaveText("data/" + figure.folder + "Top.cfg",
                 head + "mesh=" + figure.folder + "Body_mesh.xmf\nanimation=upperStand_animation.xaf\n",
                 "text");
    // The order of the lines matters: skeleton and mesh lie in the figure's own folder and must
    // come before the second path line, which sends the animations after it to the shared folder.
    out.SaveText("data/" + figure.folder + "Bottom.cfg",
                 head + "mesh=" + figure.folder +
                     "Legs_mesh.xmf\n# The locomotion cycles, in blending order\n"
                     "path=data/LowerBody/\n" +
                     cycleLines,
                 "text");

    std::string parts = "# The parts of " + figure.name + ", written by the content generator\n";
    // These parts name no mesh, as their submeshes are already in the body and legs meshes.
    for (const Region& region : Regions(figure))
        parts += "\nName = " + region.name + "\nId = " + std::to_string(region.thread) + "\nAccessory = No\n";
    // The hat, attached when a uniform lists it.
    MeshBuilder hat;
    hat.Submesh(1100);
    // The beret is a flat disc from 174 to 179. The shako reaches from 172 to 196, with a plume at
    // its front that starts at 190, inside the cap, and ends at 206. Both sit on the head bone and
    // turn with it.
    if (figure.guard)
        hat.Prism({0, 0, 174}, 5, 2, 12, 10, kHead);
    else
    {
        hat.Prism({0, 0, 172}, 24, 2, 10.5f, 10, kHead);
        hat.Box({-2, -12, 190}, {2, -8, 206}, kHead);
    }
    const std::string hatMesh = figure.guard ? "beret_mesh.xmf" : "shako_mesh.xmf";
    out.SaveText(folder + hatMesh, hat.Xml(), "text");
    parts += std::string("\nName = ") + (figure.guard ? "Beret" : "Shako") +
             "\nId = 1100\nAccessory = Head\nMesh = " + hatMesh + "\n";
    // Appends to parts, so it has to run before ModelParts.cfg is saved.
    FigureEquipment(out, figure, table, parts);
    out.SaveText(folder + "ModelParts.cfg", parts, "text");
    DefaultUniform(out, figure);
}

// The marker drawn in place of a full figure: a single-bone cone.
void Marker(ContentWriter& out)
{
    // A parent of -1 marks the root. As it is the sole bone, the mesh pieces below use bone 0.
    const std::vector<Bone> bones = {{"root", -1, {0, 0, 0}}};
    out.SaveText("data/LowPolyMarker/LowPolyMarker.xsf", SkeletonXml(bones), "text");
    MeshBuilder mesh;
    mesh.Submesh(0);
    // A wide column up to 150 and a narrower one on top of it up to 180, about the height of a
    // figure.
    mesh.Prism({0, 0, 0}, 150, 2, 20, 8, 0);
    mesh.Prism({0, 0, 150}, 30, 2, 12, 8, 0);
    out.SaveText("data/LowPolyMarker/LowPolyMarker_mesh.xmf", mesh.Xml(), "text");
    out.SaveText("data/LowPolyMarker/LowPolyMarker_material.xrf",
                 MaterialXml(0x808080, 0xe0e0e0, 0xffffff, 30, {}), "text");
    out.SaveText("data/LowPolyMarker.cfg",
                 "# The low-poly marker figure\npath=data/LowPolyMarker/\nskeleton=LowPolyMarker.xsf\n"
                 "mesh=LowPolyMarker_mesh.xmf\nmaterial=LowPolyMarker_material.xrf\n",
                 "text");
}
} // namespace

// The table is read first, and LowerBody runs before the figures because both need the lines it
// collects.
void GenerateFigures(ContentWriter& out, const std::string& equipmentTable)
{
    const std::vector<Equipment> table = ReadTable(equipmentTable);
    std::string cycleLines;
    LowerBody(out, cycleLines);
    BuildFigure(out, {"James", "Male01", false}, table, cycleLines);
    BuildFigure(out, {"Sally", "Sally", true}, table, cycleLines);
    Marker(out);
    // The flag pole's default material, beside the flag templates.
    const std::string pole = MaterialXml(0x909090, 0xd0d0d0, 0xffffff, 60, {});
    // The same text goes to both places, so the two copies of the material can't differ.
    out.SaveText("bitmaps/Equipment/guardFlagPole_material.xrf", pole, "text");
    out.SaveText("data/Sally/guardFlagPole_material.xrf", pole, "text");
}
