// The Cal3D files of figures, equipment and uniforms (skeleton, mesh, animation and material in
// Cal3D's XML forms) as the core model loader reads them: our check first, then Cal3D's own loader
// for what the check passes, and the loaded file put to use (a mesh skinned on the figure skeleton,
// an animation played on it). The first byte of an input picks the kind, the rest is the file.
#include "FuzzTarget.h"

#include <filesystem>
#include <fstream>

#include <cal3d/cal3d.h>

#include "FigureMesh.h"
#include "models/CalCoreModelLoader.h"

namespace zeq::fuzz
{
namespace
{
namespace fs = std::filesystem;

constexpr const char* kExtensions[] = {".xsf", ".xmf", ".xaf", ".xrf"};

wxString WriteFile(const std::string& name, const char* bytes, std::size_t size)
{
    const fs::path path = ScratchFolder() / name;
    std::ofstream(path, std::ios::binary).write(bytes, static_cast<std::streamsize>(size));
    return wxString::FromUTF8(path.string());
}

// The ten-bone figure skeleton every mesh and animation input is checked and used against.
const wxString& SkeletonFile()
{
    static const wxString path = []
    {
        const std::string xml = SkeletonXml(FigureSkeleton());
        return WriteFile("figure.xsf", xml.data(), xml.size());
    }();
    return path;
}

std::string Seed(int kind, const std::string& file)
{
    return std::string(1, static_cast<char>(kind)) + file;
}

// Skins every submesh of the model's meshes and reads their faces, as drawing a figure does.
void Skin(CalModel& model)
{
    model.update(0.25f);
    std::vector<float> vertices;
    std::vector<CalIndex> faces;
    for (CalMesh* mesh : model.getVectorMesh())
        for (CalSubmesh* submesh : mesh->getVectorSubmesh())
        {
            vertices.resize(static_cast<std::size_t>(submesh->getVertexCount()) * 3 + 3);
            faces.resize(static_cast<std::size_t>(submesh->getFaceCount()) * 3 + 3);
            model.getPhysique()->calculateVertices(submesh, vertices.data());
            submesh->getFaces(faces.data());
        }
}
} // namespace

std::vector<std::string> Seeds()
{
    const std::vector<Bone>& bones = FigureSkeleton();
    MeshBuilder mesh;
    mesh.Submesh(0);
    mesh.Box({-10, -5, 75}, {10, 5, 120}, 1);
    mesh.Prism({-9, 0, 95}, -45, 2, 5, 5, 6);
    mesh.Submesh(1);
    mesh.Quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, 3);
    const std::string material = MaterialXml(0xff0000, 0x102030, 0xffffff, 0.25f, {"Head.png", "HeadAlpha.tga"});
    return {
        Seed(0, SkeletonXml(bones)),
        Seed(1, mesh.Xml()),
        Seed(2, AnimationXml(0.75f, {{6, {RotX(-30), RotX(0), RotX(30), RotX(0), RotX(-30)}},
                                     {8, {RotY(10), RotY(-10), RotY(10)}}})),
        Seed(3, material),
        Seed(3, "<HEADER MAGIC=\"XRF\" VERSION=\"910\"/>\n" + material),
        // Damaged forms the check must refuse.
        Seed(0, "<HEADER MAGIC=\"XSF\" VERSION=\"1000\"/><SKELETON NUMBONES=\"2\"><BONE ID=\"0\" NAME=\"a\" "
                "NUMCHILDS=\"1\"><PARENTID>1</PARENTID><CHILDID>1</CHILDID></BONE></SKELETON>"),
        Seed(1, "<HEADER MAGIC=\"XMF\" VERSION=\"1000\"/><MESH NUMSUBMESH=\"1\"><SUBMESH NUMVERTICES=\"1\" "
                "NUMFACES=\"1\" MATERIAL=\"0\" NUMLODSTEPS=\"0\" NUMSPRINGS=\"0\" NUMTEXCOORDS=\"0\"><VERTEX "
                "ID=\"0\" NUMINFLUENCES=\"1\"><POS>0 0 0</POS><NORM>0 0 1</NORM><INFLUENCE "
                "ID=\"40\">1</INFLUENCE></VERTEX><FACE VERTEXID=\"0 0 7\"/></SUBMESH></MESH>"),
    };
}

void Read(const std::string& input)
{
    if (input.empty())
        return;
    const int kind = static_cast<unsigned char>(input[0]) % 4;
    const wxString path = WriteFile(std::string("input") + kExtensions[kind], input.data() + 1, input.size() - 1);
    CalCoreModel core("fuzz");
    if (kind != 0 && !CalCoreModelLoader::LoadSkeleton(core, SkeletonFile()))
        std::abort(); // the generated skeleton always loads
    switch (kind)
    {
    case 0:
        if (CalCoreModelLoader::LoadSkeleton(core, path))
        {
            CalModel model(&core);
            model.update(0.25f);
        }
        break;
    case 1:
        if (const int id = CalCoreModelLoader::LoadMesh(core, path, "mesh"); id >= 0)
        {
            CalModel model(&core);
            model.attachMesh(id);
            Skin(model);
        }
        break;
    case 2:
        if (const int id = CalCoreModelLoader::LoadAnimation(core, path, "cycle"); id >= 0)
        {
            CalModel model(&core);
            model.getMixer()->blendCycle(id, 1.0f, 0.0f);
            model.update(0.3f);
            model.getMixer()->executeAction(id, 0.0f, 0.0f);
            model.update(0.6f);
        }
        break;
    default:
        if (const int id = CalCoreModelLoader::LoadMaterial(core, path); id >= 0)
        {
            CalCoreMaterial* material = core.getCoreMaterial(id);
            for (int map = 0; map < material->getMapCount(); ++map)
                (void)material->getMapFilename(map).size();
        }
        break;
    }
}
} // namespace zeq::fuzz
