/*
 * Splits a byte stream into lines and each line into a key and a value. Next calls ReadLine until
 * a line holds something other than a comment or blanks, then scans it once from left to right.
 * The key and value stay as raw bytes until the text getters decode them, and the next key line
 * overwrites them.
 */
#include "foundation/KeyValueLineReader.h"

#include "platform/TextCodec.h"

namespace
{
bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

std::size_t SkipBlanks(const std::string& line, std::size_t at)
{
    while (at < line.size() && IsBlank(line[at]))
        ++at;
    return at;
}
} // namespace

KeyValueLineReader::KeyValueLineReader(const wxString& path)
    : file(path.utf8_string(), std::ios::in | std::ios::binary)
{
    // The pointer stays null when opening fails, so IsOpen gives false and Next reports ReadError.
    if (file.is_open())
        in = &file;
}

KeyValueLineReader::KeyValueLineReader(std::istream& stream) : in(&stream) {}

wxString KeyValueLineReader::GetKeyText() const
{
    return zeq::codec::FromNarrow(key);
}

wxString KeyValueLineReader::GetValueText() const
{
    return zeq::codec::FromNarrow(value);
}

KeyValueLineReader::LineResult KeyValueLineReader::ReadLine(std::string& line)
{
    line.clear();
    if (in == nullptr)
        return LineResult::Error;
    std::streambuf* buffer = in->rdbuf();
    if (buffer == nullptr)
        return LineResult::Error;
    for (;;)
    {
        const int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof())
            return in->bad() ? LineResult::Error : LineResult::End; // an unterminated last line is dropped
        if (c == '\n')
            return LineResult::Line;
        // Tested before the byte is stored, so a line of exactly 65536 bytes, its LF not counted,
        // is still accepted.
        if (line.size() >= kMaxLineLength)
            return LineResult::Error;
        line.push_back(static_cast<char>(c));
    }
}

KeyValueLineReader::Result KeyValueLineReader::Next()
{
    std::string line;
    for (;;)
    {
        switch (ReadLine(line))
        {
        case LineResult::End:
            return Result::EndOfFile;
        case LineResult::Error:
            return Result::ReadError;
        case LineResult::Line:
            break;
        }
        ++lineNumber;

        std::size_t at = SkipBlanks(line, 0);
        if (at == line.size() || line[at] == '\r' || line[at] == '\0' || line[at] == '#')
            continue;

        // For "a = b" the key is "a", the scan moves on to "=", and the value is "b". A line
        // starting with "=" gives an entry with an empty key.
        const std::size_t keyEnd = line.find_first_of(" =\t\r", at);
        key.assign(line, at, keyEnd == std::string::npos ? std::string::npos : keyEnd - at);
        at = keyEnd == std::string::npos ? line.size() : SkipBlanks(line, keyEnd);
        if (at == line.size() || line[at] != '=')
        {
            // The key is kept for the caller's message, while the value of an earlier entry must
            // not linger.
            value.clear();
            return Result::MissingEquals;
        }
        at = SkipBlanks(line, at + 1);
        const std::size_t valueEnd = line.find('\r', at);
        value.assign(line, at, valueEnd == std::string::npos ? std::string::npos : valueEnd - at);
        return Result::Entry;
    }
}
