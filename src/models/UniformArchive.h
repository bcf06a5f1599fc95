// The reader of ".uniform" exchange archives (written by Uniform::ExportUniform): extracts a
// uniform's files under a root folder (the documents folder), whose "Uniforms/James" and
// "Uniforms/Sally" folders are where the model groups look for them.
//
// Only file entries below "Uniforms/James/" or "Uniforms/Sally/" are written, by the entry check of
// zeq::misc::ExtractZip: no absolute or drive names, no ".." parts, no links, every target under
// the root once resolved, stored permissions ignored; at most kLimits' entries and bytes. Folder
// entries are passed over. Before an existing file is replaced the caller is asked: Yes and Yes
// To All replace it and every later file without asking again; No ends the extraction, keeping
// the files already written.
#pragma once

#include <functional>

#include <wx/string.h>

#include "foundation/ZipFiles.h"

class UniformArchive
{
public:
    enum class Answer
    {
        Yes,
        No,
        YesToAll,
    };
    // Asked with the full path of an existing file an entry would replace.
    using AskReplace = std::function<Answer(const wxString& target)>;

    static inline const zeq::misc::ZipLimits kLimits{10000, 64ull * 1024 * 1024, 512ull * 1024 * 1024};

    struct Result
    {
        // False when the archive could not be read whole, an entry was refused or not written, a
        // cap was reached, or the answer was No.
        bool ok = true;
        // The answer was No.
        bool stopped = false;
        // The first ".uni" file written directly in a base model's folder; empty when none was.
        wxString description;
        // The first failure, naming the entry and the reason; empty when none.
        wxString error;
    };

    // Extracts archive under root; without ask, existing files are replaced without a question.
    // limits replaces kLimits (a caller with caps of its own passes the smaller ones).
    static Result Extract(const wxString& archive, const wxString& root, const AskReplace& ask,
                          const zeq::misc::ZipLimits& limits = kLimits);
};
