/*
 * Unpacks a uniform archive under a root folder and then finds the uniform description among the
 * files written. The zip extraction does the writing under the caller's limits; its outcome is
 * copied into the result unchanged. The search for the description runs even when the extraction
 * failed or was stopped, so a partial result can still name one.
 */
#include "models/UniformArchive.h"

#include <wx/filename.h>

UniformArchive::Result UniformArchive::Extract(const wxString& archive, const wxString& root,
                                               const AskReplace& ask, const zeq::misc::ZipLimits& limits)
{
    zeq::misc::ZipExtractOptions options;
    options.limits = limits;
    options.allowedPrefixes = {"Uniforms/James/", "Uniforms/Sally/"};
    options.makeFolders = false;
    if (ask)
        options.askReplace = [&ask](const wxString& target) {
            return ask(target) == Answer::No ? zeq::misc::ZipReplace::Stop
                                             : zeq::misc::ZipReplace::ReplaceAll;
        };

    const zeq::misc::ZipExtractResult extracted = zeq::misc::ExtractZip(archive, root, options);
    Result result;
    result.ok = extracted.ok;
    result.stopped = extracted.stopped;
    result.error = extracted.error;
    // The base model is the name of the folder that holds the description.
    const wxFileName rootFolder = wxFileName::DirName(root);
    for (const wxString& path : extracted.written)
    {
        const wxFileName file(path);
        if (file.GetExt() != "uni")
            continue;
        wxFileName modelsFolder = wxFileName::DirName(file.GetPath());
        // For "Uniforms/James/Band.uni" under the root the last folder is "James" and the rest is
        // the root's "Uniforms", so it matches. "Uniforms/James/Band/x.uni" gives "Band" and is
        // passed over.
        const wxString model = modelsFolder.GetDirs().empty() ? wxString() : modelsFolder.GetDirs().Last();
        modelsFolder.RemoveLastDir();
        wxFileName uniforms = rootFolder;
        uniforms.AppendDir("Uniforms");
        if ((model == "James" || model == "Sally") && modelsFolder.SameAs(uniforms))
        {
            result.description = path;
            break;
        }
    }
    return result;
}
