// A region material file (Cal3D's XML material form): the images a listed uniform takes from it,
// and, when our check passes it, Cal3D's own loader as a worn uniform reads it.
#include "FuzzTarget.h"

#include <filesystem>
#include <fstream>

#include <cal3d/cal3d.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/xml/xml.h>

#include "models/CalFileCheck.h"
#include "models/Uniform.h"
#include "models/UniformMaterial.h"
#include "models/UniformMaterialFile.h"

namespace zeq::fuzz
{
// The first seed is a well-formed material written by UniformMaterialFile::Text. The other two are
// by hand: a map name that climbs out of its folder, and a map count that is not a number.
std::vector<std::string> Seeds()
{
    CalCoreMaterialPtr material(new CalCoreMaterial);
    material->setAmbientColor({255, 0, 0, 255});
    material->setDiffuseColor({10, 20, 30, 40});
    material->setSpecularColor({1, 2, 3, 4});
    material->setShininess(0.25f);
    // Cal3D's setMap refuses an index beyond the reserved count, so this must come before the
    // loop.
    material->reserve(3);
    for (int map = 0; map < 3; ++map)
        material->setMap(map, {map == 1 ? "shape.tga" : "texture.png", nullptr});
    return {UniformMaterialFile::Text(*material, "Head"),
            "<MATERIAL NUMMAPS=\"2\"><MAP>../../.ssh/id_rsa</MAP><MAP>b.tga</MAP></MATERIAL>",
            "<HEADER MAGIC=\"XRF\" VERSION=\"910\"/><MATERIAL NUMMAPS=\"x\"><AMBIENT>1 2 3 "
            "4</AMBIENT></MATERIAL>"};
}

void Read(const std::string& input)
{
    wxXmlDocument document;
    wxMemoryInputStream in(input.data(), input.size());
    if (document.Load(in, "UTF-8"))
    {
        Uniform uniform;
        uniform.SetFolder("/uniforms/James");
        uniform.SetDirectory("Blue/");
        UniformMaterial record;
        if (uniform.ParseXmlDocumentMaterial(document, record))
            (void)(record.textureFile.GetFullPath() + record.shapeFile.GetFullPath());
    }
    // This runs even when the XML did not load above. Only input that passes the check reaches
    // Cal3D's loader.
    std::string error;
    if (!CalFileCheck::CheckBytes(CalFileCheck::Kind::Material, input, 0, error))
        return;
    // Cal3D picks its XML reader by the xrf extension, so the file name matters.
    static const std::string path = (ScratchFolder() / "material.xrf").string();
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the loader opens the path.
    std::ofstream(path, std::ios::binary) << input;
    CalCoreMaterialPtr loaded = CalLoader::loadCoreMaterial(path);
    if (loaded)
        (void)loaded->getMapCount();
}
} // namespace zeq::fuzz
