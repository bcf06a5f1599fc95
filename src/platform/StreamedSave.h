// Saving a file whose contents arrive piece by piece (a download): the pieces go to a temporary
// file created exclusively beside the target, which replaces the target only once every piece was
// written, flushed and closed. Abandoned or failed saves leave no file behind and the old target
// untouched.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

#include <wx/string.h>

namespace zeq::files
{
class StreamedSave
{
public:
    StreamedSave() = default;
    ~StreamedSave();
    StreamedSave(const StreamedSave&) = delete;
    StreamedSave& operator=(const StreamedSave&) = delete;

    // Creates the temporary file beside target (creating target's folder when missing).
    bool Open(const wxString& target, std::string& error);
    // Appends a piece; may be called from a worker thread while nothing else uses the object.
    bool Write(const char* data, std::size_t size);
    // Flushes, closes and renames over the target; on failure removes the temporary file.
    bool Commit(std::string& error);
    // Removes the temporary file.
    void Abandon();

    const wxString& Target() const { return target; }

private:
    wxString target;
    wxString temporary;
    std::FILE* file = nullptr;
};
} // namespace zeq::files
