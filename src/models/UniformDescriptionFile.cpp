/*
 * Builds the text of a uniform description in memory and saves it in one step. Write checks the
 * names first, has Text compose the lines, and hands the finished string to the atomic save. Every
 * value from outside passes through LineValue, because the format gives each key a line of its
 * own.
 */
#include "models/UniformDescriptionFile.h"

#include <wx/filename.h>

#include "foundation/StoredPaths.h"
#include "models/Uniform.h"
#include "models/UniformMaterialFile.h"
#include "platform/AtomicSave.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

namespace
{
// A value on one line: line ends would start a line of their own, read as another key.
std::string LineValue(const wxString& value)
{
    // The replacement is made character by character, so a CR LF pair becomes two blanks and the
    // length stays the same.
    std::string text = zeq::codec::ToNarrow(value);
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}
} // namespace

wxString UniformDescriptionFile::BaseName(const wxString& fileName)
{
    // "Band.v2.uni" gives "Band", so names that differ only after the first dot share one
    // sub-folder.
    return fileName.BeforeFirst('.');
}

std::string UniformDescriptionFile::Text(const wxString& modelName, const wxString& fileName,
                                         const Uniform& uniform, const std::vector<wxString>& accessories,
                                         const std::vector<Region>& regions)
{
    const std::string base = LineValue(BaseName(fileName));
    std::string text = "#\n# Tremolan Uniform File (.Uni)\n#\n# model: " + LineValue(modelName) + "\n";
    text += "# " + base + "\n\n\n";
    text += "Directory = " + base + "/\n\n";
    text += "Name = " + LineValue(uniform.GetName()) + "\n\n";
    text += "Creator = " + LineValue(uniform.GetCreator()) + "\n\n";
    text += " #Logo image must be in Uniforms/*Uniform Type*/*Uniform Name*/\n";
    text +=
        "Logo = " + (uniform.GetLogo().empty() ? std::string("Banner.jpg") : LineValue(uniform.GetLogo())) +
        "\n\n";
    // The stored preview only decides whether the line appears; the file name written is fixed.
    if (!uniform.GetPreview().empty())
        text +=
            " #Preview image must be in Uniforms/*Uniform Type*/*Uniform Nam*/\nPreview = Preview.jpg\n\n";
    for (const wxString& mesh : accessories)
        text += "Accessory = " + LineValue(mesh) + "\n";
    text += "\n\n";
    for (const Region& region : regions)
    {
        // A region "Head" with id 3 gives the comment "#Head material" and the line "3", tab, "=",
        // tab, "Head_material.xrf". The name comes from FileNameFor so that both writers agree on
        // it.
        const std::string name = LineValue(region.name);
        text += " #" + name + " material\n" + std::to_string(region.id) + "\t=\t" +
                LineValue(UniformMaterialFile::FileNameFor(region.name)) + "\n\n";
    }
    return text + "\n\n#";
}

bool UniformDescriptionFile::Write(const wxString& folder, const wxString& fileName,
                                   const wxString& modelName, const Uniform& uniform,
                                   const std::vector<wxString>& accessories,
                                   const std::vector<Region>& regions)
{
    // The base name is checked as well as the file name: ".uni" has an empty base, which would
    // name no sub-folder.
    if (!zeq::misc::IsPlainFileName(fileName) || !zeq::misc::IsPlainFileName(BaseName(fileName)))
    {
        ZLOG_ERROR("UniformDescriptionFile::Write", "'%s' names no uniform folder", fileName);
        return false;
    }
    const wxString path = wxFileName(folder, fileName).GetFullPath();
    const std::string text = Text(modelName, fileName, uniform, accessories, regions);
    std::string error;
    if (!zeq::files::SaveFileAtomically(
            path, [&](std::ostream& out) { out << text; }, &error))
    {
        ZLOG_ERROR("UniformDescriptionFile::Write", "Cannot write the uniform file '%s': %s", path,
                   wxString::FromUTF8(error));
        return false;
    }
    return true;
}
