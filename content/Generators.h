// The content generators: each draws one family of files and hands them to the writer.
#pragma once

#include <string>

class ContentWriter;

// Field ground textures and their mipmap chains, sky boxes, field numbers, highlighters, the dot
// and the marbles.
void GenerateFieldArt(ContentWriter& out);
// Performer markers: the glyphs of the view's text and the shape markers.
void GenerateMarkers(ContentWriter& out);
// Buttons, sliders, check boxes, toolbars, timeline strips, wizard pictures and the other interface
// pictures.
void GenerateInterfaceArt(ContentWriter& out);
// The picture buttons of the main toolbar, the toggle toolbar and the timeline.
void GenerateButtonIcons(ContentWriter& out);
// "bitmaps/Equipment": the catalogue written from the equipment table, the tenor drum's alpha map,
// the default banner and the flag shapes.
void GenerateEquipment(ContentWriter& out, const std::string& equipmentTable);
// The drum-set and flag archives: the editors' templates in "bitmaps/Equipment" and the default
// profiles in "Drums" and "Flags".
void GenerateEquipmentProfiles(ContentWriter& out);
// "data" and "Uniforms": the performer figures in Cal3D's XML forms, their equipment from the
// equipment table, the low-poly marker and each figure's default uniform.
void GenerateFigures(ContentWriter& out, const std::string& equipmentTable);
// The default banner (512 x 256) of drum sets, flags and uniforms without a logo of their own.
void SaveDefaultBanner(ContentWriter& out, const std::string& path);
// "data/Pit" and "data/Extras": the models of props and of the venue scenery.
void GeneratePropModels(ContentWriter& out);
