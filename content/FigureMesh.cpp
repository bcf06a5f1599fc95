/*
 * Turns a ten-bone skeleton and simple solids into text in Cal3D's XML forms. MeshBuilder gathers
 * vertices and triangle indices in memory: Submesh opens a list, Box, Prism and Quad break their
 * shapes into calls of Face, which appends to the submesh opened last, and Xml prints the result.
 * Submesh therefore has to be called before the first shape. Bones are referred to by their index
 * in FigureSkeleton, so skins and animation tracks depend on the order of that table. Float values
 * are printed through Num.
 */
#include "FigureMesh.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace
{
// Prints four significant digits, so 123.456 becomes 123.5. Magnitudes under 1e-6 become a plain
// 0, which drops rounding residue such as the -4.371e-08 a float cosine of 90 degrees leaves, and
// also the sign of a negative zero.
std::string Num(float v)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", std::fabs(v) < 1e-6f ? 0.0f : v);
    return text;
}

std::string V3(Vec3 v)
{
    return Num(v.x) + " " + Num(v.y) + " " + Num(v.z);
}

std::string Q(Quat q)
{
    return Num(q.x) + " " + Num(q.y) + " " + Num(q.z) + " " + Num(q.w);
}

Vec3 Sub3(Vec3 a, Vec3 b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

Vec3 Cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// A vector of zero length has no direction; it yields +z instead of dividing by zero.
Vec3 Unit(Vec3 v)
{
    const float n = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return n > 0 ? Vec3{v.x / n, v.y / n, v.z / n} : Vec3{0, 0, 1};
}

// Splits 0xRRGGBB into decimal channels and adds a full alpha: 0x4a6d8c gives "74 109 140 255".
// Bits above the lowest 24 are ignored.
std::string Colour(unsigned rgb)
{
    return std::to_string((rgb >> 16) & 255) + " " + std::to_string((rgb >> 8) & 255) + " " +
           std::to_string(rgb & 255) + " 255";
}
} // namespace

Quat RotX(float degrees)
{
    // A quaternion holds the sine and cosine of half the angle, hence 360 and not 180: 90 degrees
    // gives h = 0.785 and x = w = 0.707.
    const float h = degrees * static_cast<float>(M_PI) / 360.0f;
    return {std::sin(h), 0, 0, std::cos(h)};
}

Quat RotY(float degrees)
{
    const float h = degrees * static_cast<float>(M_PI) / 360.0f;
    return {0, std::sin(h), 0, std::cos(h)};
}

const std::vector<Bone>& FigureSkeleton()
{
    // Parents are indices into this same table and -1 marks the root. Inserting or reordering
    // bones means renumbering the parents here and the bone numbers that callers pass. The table
    // is built on the first call and lives until the program ends, so the returned reference stays
    // valid.
    static const std::vector<Bone> bones = {
        {"pelvis", -1, {0, 0, 95}}, {"spine", 0, {0, 0, 20}},  {"chest", 1, {0, 0, 25}},
        {"head", 2, {0, 0, 15}},    {"armL", 2, {-21, 0, 5}},  {"armR", 2, {21, 0, 5}},
        {"thighL", 0, {-9, 0, 0}},  {"shinL", 6, {0, 0, -45}}, {"thighR", 0, {9, 0, 0}},
        {"shinR", 8, {0, 0, -45}},
    };
    return bones;
}

Vec3 JointPosition(int bone)
{
    const auto& bones = FigureSkeleton();
    Vec3 p{0, 0, 0};
    // Sums the offsets up to the root; no rotation enters because the rest pose has none. For armL
    // (4) the chain 4, 2, 1, 0 gives x = -21 and z = 5 + 25 + 20 + 95 = 145. A negative bone gives
    // the origin.
    for (int b = bone; b >= 0; b = bones[b].parent)
        p = {p.x + bones[b].offset.x, p.y + bones[b].offset.y, p.z + bones[b].offset.z};
    return p;
}

std::string SkeletonXml(const std::vector<Bone>& bones)
{
    std::ostringstream x;
    x << "<HEADER MAGIC=\"XSF\" VERSION=\"1000\" />\n<SKELETON NUMBONES=\"" << bones.size() << "\">\n";
    for (std::size_t b = 0; b < bones.size(); ++b)
    {
        // The joint's position is summed over the list passed in, not over FigureSkeleton, so this
        // works for other skeletons too. The parent links must end at a negative index or the walk
        // would not stop.
        Vec3 absolute{0, 0, 0};
        for (int p = static_cast<int>(b); p >= 0; p = bones[p].parent)
            absolute = {absolute.x + bones[p].offset.x, absolute.y + bones[p].offset.y,
                        absolute.z + bones[p].offset.z};
        // The children are collected before anything is printed, because their number stands in
        // the opening tag ahead of their ids.
        std::vector<std::size_t> children;
        for (std::size_t c = 0; c < bones.size(); ++c)
            if (bones[c].parent == static_cast<int>(b))
                children.push_back(c);
        // TRANSLATION is relative to the parent, while LOCALTRANSLATION leads from model space
        // back into the bone's space. With identity rotations that inverse is just the negated
        // joint position: shinL stands at (-9, 0, 50) and gets "9 0 -50".
        x << "  <BONE ID=\"" << b << "\" NAME=\"" << bones[b].name << "\" NUMCHILDS=\"" << children.size()
          << "\">\n"
          << "    <TRANSLATION>" << V3(bones[b].offset)
          << "</TRANSLATION>\n    <ROTATION>0 0 0 1</ROTATION>\n"
          << "    <LOCALTRANSLATION>" << V3({-absolute.x, -absolute.y, -absolute.z})
          << "</LOCALTRANSLATION>\n    <LOCALROTATION>0 0 0 1</LOCALROTATION>\n"
          << "    <PARENTID>" << bones[b].parent << "</PARENTID>\n";
        for (std::size_t c : children)
            x << "    <CHILDID>" << c << "</CHILDID>\n";
        x << "  </BONE>\n";
    }
    x << "</SKELETON>\n";
    return x.str();
}

void MeshBuilder::Submesh(int thread)
{
    _subs.push_back({thread, {}, {}});
}

// Counts only the submesh opened last, at three indices to a triangle, and gives 0 before the
// first Submesh.
std::size_t MeshBuilder::Triangles() const
{
    return _subs.empty() ? 0 : _subs.back().faces.size() / 3;
}

void MeshBuilder::Face(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, int bone)
{
    // Four new vertices are added for each face, never shared with a neighbour, so that edges keep
    // flat normals and each face its own texture square. Indices count from the start of this
    // submesh: its second face writes 4 5 6 and 4 6 7.
    Sub& sub = _subs.back();
    const int first = static_cast<int>(sub.vertices.size());
    sub.vertices.push_back({a, normal, 0, 1, bone});
    sub.vertices.push_back({b, normal, 1, 1, bone});
    sub.vertices.push_back({c, normal, 1, 0, bone});
    sub.vertices.push_back({d, normal, 0, 0, bone});
    for (int i : {0, 1, 2, 0, 2, 3})
        sub.faces.push_back(first + i);
}

void MeshBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, int bone)
{
    // The normal comes from a, b and c alone, so d should lie in their plane. The second face
    // reverses the corner order along with the normal, which makes the quad visible from behind at
    // the cost of four triangles in total.
    const Vec3 n = Unit(Cross(Sub3(b, a), Sub3(c, a)));
    Face(a, b, c, d, n, bone);
    Face(d, c, b, a, {-n.x, -n.y, -n.z}, bone);
}

// The normals are constants, so l must be the lower corner on all three axes; swapping one axis
// would turn the winding inside out. The four upright faces start at the low z edge, which puts v
// = 1 at the bottom and v = 0 at the top.
void MeshBuilder::Box(Vec3 l, Vec3 h, int bone)
{
    // Counter-clockwise seen from outside.
    Face({l.x, l.y, l.z}, {h.x, l.y, l.z}, {h.x, l.y, h.z}, {l.x, l.y, h.z}, {0, -1, 0}, bone);
    Face({h.x, h.y, l.z}, {l.x, h.y, l.z}, {l.x, h.y, h.z}, {h.x, h.y, h.z}, {0, 1, 0}, bone);
    Face({l.x, h.y, l.z}, {l.x, l.y, l.z}, {l.x, l.y, h.z}, {l.x, h.y, h.z}, {-1, 0, 0}, bone);
    Face({h.x, l.y, l.z}, {h.x, h.y, l.z}, {h.x, h.y, h.z}, {h.x, l.y, h.z}, {1, 0, 0}, bone);
    Face({l.x, l.y, h.z}, {h.x, l.y, h.z}, {h.x, h.y, h.z}, {l.x, h.y, h.z}, {0, 0, 1}, bone);
    Face({l.x, h.y, l.z}, {h.x, h.y, l.z}, {h.x, l.y, l.z}, {l.x, l.y, l.z}, {0, 0, -1}, bone);
}

void MeshBuilder::Prism(Vec3 a, float length, int axis, float radius, int sides, int bone)
{
    // Local frame: u, v across the axis, w along it.
    auto at = [&](float u, float v, float w) -> Vec3
    {
        // The three cases are cyclic shifts of x, y and z, so u cross v points along w in each of
        // them. An axis other than 0 or 1 counts as z.
        switch (axis)
        {
        case 0:
            return {a.x + w, a.y + u, a.z + v};
        case 1:
            return {a.x + v, a.y + w, a.z + u};
        default:
            return {a.x + u, a.y + v, a.z + w};
        }
    };
    auto dir = [&](float u, float v) -> Vec3
    {
        // Subtracting the mapped origin cancels the base point a and leaves a pure direction.
        const Vec3 o = at(0, 0, 0), p = at(u, v, 0);
        return Unit(Sub3(p, o));
    };
    for (int i = 0; i < sides; ++i)
    {
        const float a0 = 2 * static_cast<float>(M_PI) * i / sides,
                    a1 = 2 * static_cast<float>(M_PI) * (i + 1) / sides;
        const float u0 = radius * std::cos(a0), v0 = radius * std::sin(a0);
        const float u1 = radius * std::cos(a1), v1 = radius * std::sin(a1);
        // The normal is taken at the middle of the side, giving a flat facet: with 8 sides the
        // first spans 0 to 45 degrees and faces 22.5.
        const float mid = (a0 + a1) / 2;
        const Vec3 n = dir(std::cos(mid), std::sin(mid));
        const Vec3 p0 = at(u0, v0, 0), p1 = at(u1, v1, 0), p2 = at(u1, v1, length), p3 = at(u0, v0, length);
        // Keep the side facing outward whatever the winding of the frame.
        if (Cross(Sub3(p1, p0), Sub3(p2, p0)).x * n.x + Cross(Sub3(p1, p0), Sub3(p2, p0)).y * n.y +
                Cross(Sub3(p1, p0), Sub3(p2, p0)).z * n.z >=
            0)
            Face(p0, p1, p2, p3, n, bone);
        else
            Face(p1, p0, p3, p2, n, bone);
    }
    // The two caps as fans of quads through the centre.
    const Vec3 axisDir = Unit(Sub3(at(0, 0, 1), at(0, 0, 0)));
    for (int end = 0; end < 2; ++end)
    {
        const float w = end ? length : 0;
        // The far cap faces along the axis and the near one against it, which presumes a positive
        // length.
        const Vec3 n = end ? axisDir : Vec3{-axisDir.x, -axisDir.y, -axisDir.z};
        // Each quad takes the centre and three rim points, covering two sides, so an even count
        // fills the cap exactly: 6 sides give quads starting at 0, 2 and 4. The last ends at rim 6
        // % 6 = 0, the very point where the first began.
        for (int i = 0; i < sides; i += 2)
        {
            auto rim = [&](int k)
            {
                const float ang = 2 * static_cast<float>(M_PI) * (k % sides) / sides;
                return at(radius * std::cos(ang), radius * std::sin(ang), w);
            };
            Vec3 q[4] = {at(0, 0, w), rim(i), rim(i + 1), rim(i + 2)};
            // Rim points run counter-clockwise about +w, so the near cap, whose normal is -w,
            // fails this test and gets its corners reversed.
            const Vec3 c = Cross(Sub3(q[1], q[0]), Sub3(q[2], q[0]));
            if (c.x * n.x + c.y * n.y + c.z * n.z >= 0)
                Face(q[0], q[1], q[2], q[3], n, bone);
            else
                Face(q[3], q[2], q[1], q[0], n, bone);
        }
    }
}

std::string MeshBuilder::Xml() const
{
    std::ostringstream x;
    x << "<HEADER MAGIC=\"XMF\" VERSION=\"1000\" />\n<MESH NUMSUBMESH=\"" << _subs.size() << "\">\n";
    for (const Sub& sub : _subs)
    {
        x << "  <SUBMESH NUMVERTICES=\"" << sub.vertices.size() << "\" NUMFACES=\"" << sub.faces.size() / 3
          << "\" MATERIAL=\"" << sub.thread << "\" NUMLODSTEPS=\"0\" NUMSPRINGS=\"0\" NUMTEXCOORDS=\"1\">\n";
        for (std::size_t i = 0; i < sub.vertices.size(); ++i)
        {
            const Vertex& v = sub.vertices[i];
            x << "    <VERTEX ID=\"" << i << "\" NUMINFLUENCES=\"1\"><POS>" << V3(v.pos) << "</POS><NORM>"
              << V3(v.norm) << "</NORM><TEXCOORD>" << Num(v.u) << " " << Num(v.v)
              << "</TEXCOORD><INFLUENCE ID=\"" << v.bone << "\">1</INFLUENCE></VERTEX>\n";
        }
        for (std::size_t f = 0; f < sub.faces.size(); f += 3)
            x << "    <FACE VERTEXID=\"" << sub.faces[f] << " " << sub.faces[f + 1] << " " << sub.faces[f + 2]
              << "\" />\n";
        x << "  </SUBMESH>\n";
    }
    x << "</MESH>\n";
    return x.str();
}

std::string AnimationXml(float duration, const std::vector<Track>& tracks)
{
    const auto& bones = FigureSkeleton();
    std::ostringstream x;
    x << "<HEADER MAGIC=\"XAF\" VERSION=\"1000\" />\n<ANIMATION DURATION=\"" << Num(duration)
      << "\" NUMTRACKS=\"" << tracks.size() << "\">\n";
    for (const Track& track : tracks)
    {
        const std::size_t n = track.rotations.size();
        x << "  <TRACK BONEID=\"" << track.bone << "\" NUMKEYFRAMES=\"" << n << "\">\n";
        for (std::size_t k = 0; k < n; ++k)
        {
            // Dividing by n - 1 puts the last key exactly on the duration: 5 keys over 2 seconds
            // fall at 0, 0.5, 1, 1.5 and 2. A single key sits at 0, which avoids dividing by zero.
            const float time = n > 1 ? duration * static_cast<float>(k) / static_cast<float>(n - 1) : 0.0f;
            // A key carries a translation as well as a rotation, so the bone's rest offset is
            // repeated to keep the joint in place. The track's bone must be a valid index into
            // FigureSkeleton.
            x << "    <KEYFRAME TIME=\"" << Num(time) << "\"><TRANSLATION>" << V3(bones[track.bone].offset)
              << "</TRANSLATION><ROTATION>" << Q(track.rotations[k]) << "</ROTATION></KEYFRAME>\n";
        }
        x << "  </TRACK>\n";
    }
    x << "</ANIMATION>\n";
    return x.str();
}

std::string MaterialXml(unsigned ambient, unsigned diffuse, unsigned specular, float shininess,
                        const std::vector<std::string>& maps)
{
    std::ostringstream x;
    x << "<MATERIAL VERSION=\"1000\" NUMMAPS=\"" << maps.size() << "\">\n  <AMBIENT>" << Colour(ambient)
      << "</AMBIENT>\n  <DIFFUSE>" << Colour(diffuse) << "</DIFFUSE>\n  <SPECULAR>" << Colour(specular)
      << "</SPECULAR>\n  <SHININESS>" << Num(shininess) << "</SHININESS>\n";
    for (const std::string& map : maps)
        x << "  <MAP>" << map << "</MAP>\n";
    x << "</MATERIAL>\n";
    return x.str();
}
