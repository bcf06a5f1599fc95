// The material file of one body region of a saved uniform: Cal3D's XML material form (no XML
// declaration, no HEADER element) with the region's colours, shininess and image maps, written
// into the uniform's sub-folder beside copies of the region's images. Its readers are Cal3D's
// material loader (ModelGroup::LoadMaterial) and Uniform::ParseXmlDocumentMaterial.
//
//   <MATERIAL VERSION="1000" NUMMAPS="2">
//    <AMBIENT>255 0 0 255</AMBIENT>          colours as red, green, blue and alpha 0 to 255
//    <DIFFUSE>...</DIFFUSE>
//    <SPECULAR>...</SPECULAR>
//    <SHININESS>0.25</SHININESS>             at most six significant digits, a point in any locale
//    <MAP>Head.png</MAP>                     map 0, the texture, named after the region
//    <MAP>HeadAlpha.tga</MAP>                map 1, the shape, the region followed by "Alpha"
//   </MATERIAL>
//
// Every map keeps the extension of the file its core material was loaded from; maps after the
// second are named after the region like the first. Text is UTF-8 with LF line ends.
#pragma once

#include <string>

#include <wx/string.h>

class CalCoreMaterial;
class UniformMaterial;

class UniformMaterialFile
{
public:
    // The file name of a region's material file: the region's name followed by "_material.xrf".
    static wxString FileNameFor(const wxString& regionName);
    // The file name of map index of a region whose core material holds coreMapFile for it.
    static wxString MapFileName(const wxString& regionName, int index, const wxString& coreMapFile);
    // The file's text for the core material.
    static std::string Text(CalCoreMaterial& material, const wxString& regionName);

    // Writes fileName into subFolder (atomically) and copies the region's images beside it: the
    // record's textureFile for map 0 and its shapeFile for the later maps. An image already in its
    // place (its source names the destination, in any spelling or through a link) counts as
    // copied; a missing source keeps the destination and is logged. Without a core material, or
    // with a region or file name that is not a plain file name, nothing is written. True when the
    // file and every image are in place.
    static bool Write(const wxString& regionName, const wxString& subFolder, const wxString& fileName,
                      CalCoreMaterial* material, const UniformMaterial& record);
};
