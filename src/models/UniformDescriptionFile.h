// The writer of a ".uni" uniform description: lines of a key, " = " and a value between "#"
// comments, in the form the model group's readers take (ModelGroup::LoadUniform and
// ModelGroup::LoadUniformProfile). For a file named F in a base model's uniforms folder the base
// name B is F up to its first "."; the uniform's files lie in the sub-folder B, written as the
// "Directory" value "B/". After the profile keys come one "Accessory" line per attached accessory
// and one line per region: its id, a tab, "=", a tab and the region's material file. The file ends
// with "#" and no line end, so a reader that drops an unterminated last line loses only that
// comment. Text is UTF-8 with LF line ends; line ends inside values become blanks.
#pragma once

#include <string>
#include <vector>

#include <wx/string.h>

class Uniform;

class UniformDescriptionFile
{
public:
    struct Region
    {
        wxString name;
        int id = 0;
    };

    // The file name up to its first "." (all of it without one).
    static wxString BaseName(const wxString& fileName);

    // The text of the file named fileName for a uniform of the base model: the uniform's name,
    // creator, logo ("Banner.jpg" when it has none) and, when it has a preview, "Preview.jpg"; the
    // accessories' meshes and the regions in the order given.
    static std::string Text(const wxString& modelName, const wxString& fileName, const Uniform& uniform,
                            const std::vector<wxString>& accessories, const std::vector<Region>& regions);

    // Writes the file fileName into folder (atomically). False, writing nothing, when the base name
    // is no plain folder name or the file cannot be written; the old file is then kept.
    static bool Write(const wxString& folder, const wxString& fileName, const wxString& modelName,
                      const Uniform& uniform, const std::vector<wxString>& accessories,
                      const std::vector<Region>& regions);
};
