// Builds the low-poly figures in Cal3D's XML forms: a skeleton of bones, meshes of boxes and
// prisms skinned to one bone each, keyframed animations of bone rotations and colour materials.
// Lengths are in centimetres, z up, the figure facing -y.
#pragma once

#include <string>
#include <vector>

struct Vec3
{
    float x, y, z;
};

// A rotation as a Cal3D quaternion (x, y, z, w).
struct Quat
{
    float x = 0, y = 0, z = 0, w = 1;
};
// A rotation by degrees about the x (nod forward and back) or y (sideways) axis.
Quat RotX(float degrees);
Quat RotY(float degrees);

struct Bone
{
    std::string name;
    int parent;
    Vec3 offset; // from the parent's joint
};

// The skeleton shared by every figure, and its joint positions.
const std::vector<Bone>& FigureSkeleton();
Vec3 JointPosition(int bone);
std::string SkeletonXml(const std::vector<Bone>& bones);

class MeshBuilder
{
public:
    // Starts a submesh with that material thread.
    void Submesh(int thread);
    // An axis-aligned box from lo to hi skinned to the bone, with texture coordinates over each face.
    void Box(Vec3 lo, Vec3 hi, int bone);
    // A prism of n sides around an axis along x, y or z (0, 1, 2) from a to b with the radius.
    void Prism(Vec3 a, float length, int axis, float radius, int sides, int bone);
    // A flat two-sided quad through the four corners.
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, int bone);
    std::string Xml() const;
    // The number of triangles of the current submesh.
    std::size_t Triangles() const;

private:
    struct Vertex
    {
        Vec3 pos, norm;
        float u, v;
        int bone;
    };
    struct Sub
    {
        int thread;
        std::vector<Vertex> vertices;
        std::vector<int> faces;
    };
    void Face(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, int bone);
    std::vector<Sub> _subs;
};

// One bone's keyframed rotations, evenly spaced over the duration (the last equals the first).
struct Track
{
    int bone;
    std::vector<Quat> rotations;
};
std::string AnimationXml(float duration, const std::vector<Track>& tracks);

// A material of four colours (0xRRGGBB, alpha 255) with the given maps, in the one-element form the
// uniform editor writes (readable as an XML document).
std::string MaterialXml(unsigned ambient, unsigned diffuse, unsigned specular, float shininess,
                        const std::vector<std::string>& maps);
