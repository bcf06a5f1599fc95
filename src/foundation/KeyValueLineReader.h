// Reads the small configuration files of the figures and the equipment catalogue (model
// configurations, .uni uniforms, "ModelParts.cfg", "Equipment.cfg"): lines of key, "=", value.
//
// - A line ends at LF; a last line without one is not read.
// - A line whose first character other than blank and tab is "#" is a comment; one with no such
//   character, or whose first such character is CR, LF or NUL, is empty. Both are skipped.
// - Otherwise the key runs to the first blank, "=", tab, CR or LF; after blanks and tabs an "="
//   must follow; after it and any blanks and tabs the value runs to the first CR. Blanks at the end
//   of a value belong to it; nothing after the "=" gives an empty value.
// - Lines are counted from 1, comments and empty lines included.
#pragma once

#include <fstream>
#include <istream>
#include <string>

#include <wx/string.h>

class KeyValueLineReader
{
public:
    enum class Result
    {
        Entry,         // a key line was read: GetKey, GetValue
        EndOfFile,     // no further complete line
        MissingEquals, // the key of line GetLineNumber is not followed by "="
        ReadError,     // the file could not be read, or a line is absurdly long
    };

    // Longest line accepted; a longer one is a read error.
    static constexpr std::size_t kMaxLineLength = 64 * 1024;

    // Reads the file as bytes; IsOpen tells whether it could be opened.
    explicit KeyValueLineReader(const wxString& path);
    explicit KeyValueLineReader(std::istream& in);

    bool IsOpen() const { return in != nullptr; }
    // Reads on to the next key line, skipping comments and empty lines.
    Result Next();

    const std::string& GetKey() const { return key; }
    const std::string& GetValue() const { return value; }
    // The key and value as text: UTF-8, other bytes read as Windows-1252.
    wxString GetKeyText() const;
    wxString GetValueText() const;
    // The number of the line read last (1 for the first line).
    int GetLineNumber() const { return lineNumber; }

private:
    enum class LineResult
    {
        Line,
        End,
        Error,
    };
    LineResult ReadLine(std::string& line);

    std::ifstream file;
    std::istream* in = nullptr;
    std::string key;
    std::string value;
    int lineNumber = 0;
};
