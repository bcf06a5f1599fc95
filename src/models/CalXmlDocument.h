// A small strict reader of the XML files handed to Cal3D. Cal3D's files may hold several top-level
// elements (a HEADER before the root), which general XML readers refuse, so this reader keeps every
// top-level element. It accepts only what Cal3D's own reader sees the same way: no byte-order mark,
// no document type, no CDATA, no processing instruction but a leading XML declaration, the five
// named character references and numeric ones, and at most kMaxDepth nested elements.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CalXmlElement
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::vector<CalXmlElement> children;
    // The element's own text, character references replaced.
    std::string text;
    int line = 0;

    // The value of the attribute with exactly that name, or null.
    const std::string* Attribute(std::string_view attributeName) const;
};

class CalXmlDocument
{
public:
    static constexpr int kMaxDepth = 16;

    // Reads the bytes; false with a message naming the line when they are not such a document.
    bool Parse(std::string_view bytes, std::string& error);
    const std::vector<CalXmlElement>& GetTopElements() const { return _top; }

private:
    std::vector<CalXmlElement> _top;
};
