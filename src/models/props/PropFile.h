// The ".prp" prop file: a text archive holding one prop through a PropBase pointer (a Prop or a
// PropMulti under its export key), or, in the older form, a Prop record as the root object.
// Reading never throws and never crashes on a damaged file; saving is atomic.
#pragma once

#include <memory>

#include <wx/string.h>

class PropBase;

class PropFile
{
public:
    // Writes the prop (null writes an empty pointer) to path through a temporary file. False, with
    // the reason in error and the old file untouched, when the file cannot be written.
    static bool Save(const wxString& path, const PropBase* prop, wxString& error);
    // The prop the file holds. Null, with the message shown to the user in error (its second line
    // names the file), when the file is no prop file, is damaged, or holds no prop.
    static std::unique_ptr<PropBase> Load(const wxString& path, wxString& error);
    // The same for the file's bytes (the message names no file).
    static std::unique_ptr<PropBase> LoadBytes(const std::string& bytes, wxString& error);
};
