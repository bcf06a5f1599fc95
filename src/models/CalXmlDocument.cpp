/*
 * Reads XML bytes into a tree of elements in one forward pass, by recursive descent. Parser keeps
 * a cursor and a line number over the bytes; Document loops over the top-level elements and
 * Element calls itself for children, with CharData decoding attribute values and text alike. The
 * first failure writes its message and returns false, which each caller hands straight up. Parse
 * then empties the tree, so a caller sees either the complete document or no elements.
 */
#include "models/CalXmlDocument.h"

#include <cstdint>

const std::string* CalXmlElement::Attribute(std::string_view attributeName) const
{
    // The pointer leads into the attribute list and is valid only while that list is unchanged.
    // Parsed elements hold no duplicate keys, so the first match is the only one.
    for (const auto& [key, value] : attributes)
        if (key == attributeName)
            return &value;
    return nullptr;
}

namespace
{
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Names are limited to ASCII: a byte of 0x80 or above fails here and in IsNameChar, so an accented
// letter in a name is refused.
bool IsNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':';
}

bool IsNameChar(char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// Writes one code point as one to four bytes. For 0xE9 the second branch gives 0xC0 | 3 = 0xC3 and
// 0x80 | 0x29 = 0xA9. The caller caps the code at 0x10FFFF, which four bytes can hold.
void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80)
        out.push_back(static_cast<char>(code));
    else if (code < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    else if (code < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

class Parser
{
public:
    // Both are kept by reference, so the bytes and the error string must outlive the parser.
    Parser(std::string_view bytes, std::string& error) : _s(bytes), _error(error) {}

    bool Document(std::vector<CalXmlElement>& top)
    {
        // char may be signed, in which case 0xEF would compare as a negative number; the casts
        // make the test work either way.
        if (_s.size() >= 3 && static_cast<unsigned char>(_s[0]) == 0xEF &&
            static_cast<unsigned char>(_s[1]) == 0xBB && static_cast<unsigned char>(_s[2]) == 0xBF)
            return Fail("the file starts with a byte-order mark");
        // Accepted only at the very first byte; after a blank or a comment the same text is
        // refused as a processing instruction.
        if (_s.substr(0, 5) == "<?xml")
        {
            const std::size_t end = _s.find("?>");
            if (end == std::string_view::npos)
                return Fail("the XML declaration is not closed");
            // The cursor is still 0 here, so the end position also serves as the count to advance.
            Advance(end + 2);
        }
        for (;;)
        {
            SkipSpace();
            if (_at >= _s.size())
                break;
            // Must come before the refusal of "<!" below, which a comment would match too.
            if (Peek("<!--"))
            {
                if (!Comment())
                    return false;
                continue;
            }
            if (_s[_at] != '<')
                return Fail("text outside the elements");
            if (Peek("<!") || Peek("<?"))
                return Fail("document types, CDATA and processing instructions are not accepted");
            CalXmlElement element;
            if (!Element(element, 1))
                return false;
            top.push_back(std::move(element));
        }
        if (top.empty())
            return Fail("the file holds no element");
        return true;
    }

private:
    // Returns false so that callers can write return Fail(...). The line reported is where the
    // cursor stands, not where the element began.
    bool Fail(const std::string& what)
    {
        _error = "line " + std::to_string(_line) + ": " + what;
        return false;
    }

    // Near the end substr gives a shorter piece, which compares unequal. The cursor must not pass
    // the size, or substr would throw; Advance stops at the end for that reason.
    bool Peek(std::string_view text) const { return _s.substr(_at, text.size()) == text; }

    // Moves that may cross a line break go through here, or the line number in messages would fall
    // behind.
    void Advance(std::size_t count)
    {
        for (std::size_t i = 0; i < count && _at < _s.size(); ++i)
            if (_s[_at++] == '\n')
                ++_line;
    }

    void SkipSpace()
    {
        while (_at < _s.size() && IsSpace(_s[_at]))
            Advance(1);
    }

    bool Comment()
    {
        // The search starts after the opening four characters, so the dashes of "<!-->" do not
        // count as the closing ones.
        const std::size_t end = _s.find("-->", _at + 4);
        if (end == std::string_view::npos)
            return Fail("a comment is not closed");
        Advance(end + 3 - _at);
        return true;
    }

    bool Name(std::string& name)
    {
        if (_at >= _s.size() || !IsNameStart(_s[_at]))
            return Fail("a name was expected");
        const std::size_t start = _at;
        // Name characters include no line break, so the cursor can move without Advance.
        while (_at < _s.size() && IsNameChar(_s[_at]))
            ++_at;
        name.assign(_s.substr(start, _at - start));
        return true;
    }

    // Character data up to stop, references replaced.
    bool CharData(char stop, std::string& out)
    {
        // Stops on the stop character without consuming it, or at the end of the bytes; the caller
        // tells the two apart. Output is appended, not replaced.
        while (_at < _s.size() && _s[_at] != stop)
        {
            const char c = _s[_at];
            // Reached only for attribute values: with '<' as the stop character, the loop has
            // already ended.
            if (c == '<')
                return Fail("a '<' inside a value");
            if (c != '&')
            {
                out.push_back(c);
                Advance(1);
                continue;
            }
            // At most 10 characters from '&' to ';' keeps a stray '&' from pairing with a distant
            // semicolon. The longest useful forms fit: "&#x10FFFF;" has a distance of 9.
            const std::size_t end = _s.find(';', _at);
            if (end == std::string_view::npos || end - _at > 10)
                return Fail("an unfinished character reference");
            const std::string_view ref = _s.substr(_at + 1, end - _at - 1);
            if (ref == "lt")
                out.push_back('<');
            else if (ref == "gt")
                out.push_back('>');
            else if (ref == "amp")
                out.push_back('&');
            else if (ref == "quot")
                out.push_back('"');
            else if (ref == "apos")
                out.push_back('\'');
            else if (ref.size() > 1 && ref[0] == '#')
            {
                // Only a lower-case x marks hexadecimal; in "&#X41;" the X is taken as a decimal
                // digit and refused.
                const bool hex = ref[1] == 'x';
                std::uint32_t code = 0;
                const std::string_view digits = ref.substr(hex ? 2 : 1);
                if (digits.empty())
                    return Fail("an empty character reference");
                for (char d : digits)
                {
                    int v = -1;
                    if (d >= '0' && d <= '9')
                        v = d - '0';
                    else if (hex && d >= 'a' && d <= 'f')
                        v = d - 'a' + 10;
                    else if (hex && d >= 'A' && d <= 'F')
                        v = d - 'A' + 10;
                    if (v < 0)
                        return Fail("a bad character reference");
                    // "&#x41;" goes 4, then 4 * 16 + 1 = 65, the letter A. Testing the limit after
                    // each digit also keeps the 32-bit value from overflowing, however many
                    // leading zeros precede it.
                    code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(v);
                    if (code > 0x10FFFF)
                        return Fail("a character reference out of range");
                }
                // A NUL would cut the text short for code that reads it as a C string.
                if (code == 0)
                    return Fail("a character reference to NUL");
                AppendUtf8(out, code);
            }
            else
                return Fail("an unknown entity");
            // The cursor stayed on the '&' until now, so the failures above name the line of the
            // reference.
            Advance(end + 1 - _at);
        }
        return true;
    }

    // Expects the cursor on '<'. Top-level elements have depth 1, and the limit bounds the
    // recursion, hence the stack a hostile nesting could use.
    bool Element(CalXmlElement& element, int depth)
    {
        if (depth > CalXmlDocument::kMaxDepth)
            return Fail("elements are nested too deeply");
        element.line = _line;
        Advance(1); // '<'
        if (!Name(element.name))
            return false;
        for (;;)
        {
            // Noted before the blanks are skipped. The tag endings are tested first, so <a/> needs
            // no blank while <a b="1"c="2"> is refused.
            const bool spaced = _at < _s.size() && IsSpace(_s[_at]);
            SkipSpace();
            if (_at >= _s.size())
                return Fail("the file ends inside a tag");
            if (Peek("/>"))
            {
                Advance(2);
                return true;
            }
            if (_s[_at] == '>')
            {
                Advance(1);
                break;
            }
            if (!spaced)
                return Fail("attributes must be separated by blanks");
            std::string key;
            if (!Name(key))
                return false;
            SkipSpace();
            if (_at >= _s.size() || _s[_at] != '=')
                return Fail("'=' expected after the attribute " + key);
            Advance(1);
            SkipSpace();
            if (_at >= _s.size() || (_s[_at] != '"' && _s[_at] != '\''))
                return Fail("the value of the attribute " + key + " is not quoted");
            const char quote = _s[_at];
            Advance(1);
            std::string value;
            if (!CharData(quote, value))
                return false;
            // CharData also succeeds at the end of the bytes, so the closing quote has to be
            // confirmed before it is skipped.
            if (_at >= _s.size())
                return Fail("the file ends inside an attribute value");
            Advance(1);
            if (element.Attribute(key) != nullptr)
                return Fail("the attribute " + key + " is given twice");
            element.attributes.emplace_back(std::move(key), std::move(value));
        }
        // Content: text, comments and child elements, up to the end tag.
        for (;;)
        {
            // Each turn consumes at least one byte or returns, so the loop ends. The order of
            // tests matters: end tags and comments also start with '<' and would otherwise be read
            // as children.
            if (_at >= _s.size())
                return Fail("the element " + element.name + " is not closed");
            if (Peek("</"))
            {
                Advance(2);
                std::string closing;
                if (!Name(closing))
                    return false;
                SkipSpace();
                if (closing != element.name || _at >= _s.size() || _s[_at] != '>')
                    return Fail("the element " + element.name + " is closed by " + closing);
                Advance(1);
                break;
            }
            if (Peek("<!--"))
            {
                if (!Comment())
                    return false;
                continue;
            }
            if (Peek("<!") || Peek("<?"))
                return Fail("document types, CDATA and processing instructions are not accepted");
            if (_s[_at] == '<')
            {
                // The child is built apart and moved in only once it is complete.
                CalXmlElement child;
                if (!Element(child, depth + 1))
                    return false;
                element.children.push_back(std::move(child));
                continue;
            }
            // Text gathers across comments: "a<!--x-->b" gives "ab".
            if (!CharData('<', element.text))
                return false;
        }
        // Blanks between children are only layout and are dropped. An element without children
        // keeps its text untouched, blanks included.
        if (!element.children.empty())
        {
            for (char c : element.text)
                if (!IsSpace(c))
                    return Fail("the element " + element.name + " mixes text and elements");
            element.text.clear();
        }
        return true;
    }

    std::string_view _s;
    std::string& _error;
    std::size_t _at = 0;
    int _line = 1;
};
} // namespace

bool CalXmlDocument::Parse(std::string_view bytes, std::string& error)
{
    // Clearing first lets one document object be reused; the error string is written only on
    // failure.
    _top.clear();
    Parser parser(bytes, error);
    if (parser.Document(_top))
        return true;
    _top.clear();
    return false;
}
