#include "foundation/FontDescription.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <wx/app.h>
#include <wx/fontenum.h>
#include <wx/fontutil.h>

namespace zeq::fontdesc
{
namespace
{
// The text from `from` up to the next "<", or to the end when there is none.
wxString UpToNextTag(const wxString& text, size_t from)
{
    const size_t end = text.find('<', from);
    return text.substr(from, end == wxString::npos ? wxString::npos : end - from);
}

// What follows the first `open` in text, up to the next "<"; false when text has no `open`.
bool ElementText(const wxString& text, const wxString& open, wxString& out)
{
    const size_t pos = text.find(open);
    if (pos == wxString::npos)
        return false;
    out = UpToNextTag(text, pos + open.length());
    return true;
}

// The text between the first and the second separator (to the end when there is no second).
wxString BetweenFirstTwo(const wxString& text, wxUniChar separator)
{
    const size_t first = text.find(separator);
    const size_t second = text.find(separator, first + 1);
    return text.substr(first + 1, second == wxString::npos ? wxString::npos : second - first - 1);
}

wxString FirstDigitRun(const wxString& text)
{
    wxString run;
    for (wxUniChar c : text)
    {
        if (c >= '0' && c <= '9')
            run += c;
        else if (!run.empty())
            break;
    }
    return run;
}

// Keeps only the digits of a size text, whole points only: a fraction after a digit is dropped.
// A text without any digit is kept as it is, so that the conversion reports it.
wxString CleanSizeText(const wxString& text)
{
    wxString digits;
    bool sawDigit = false;
    for (wxUniChar c : text)
    {
        if (c >= '0' && c <= '9')
        {
            digits += c;
            sawDigit = true;
        }
        else if ((c == '.' || c == ',') && sawDigit)
            break;
    }
    return digits.empty() ? text : digits;
}

wxString FamilyName(wxFontFamily family)
{
    switch (family)
    {
    case wxFONTFAMILY_DECORATIVE: return "Decorative";
    case wxFONTFAMILY_SCRIPT: return "Script";
    case wxFONTFAMILY_SWISS: return "Swiss";
    case wxFONTFAMILY_MODERN: return "Modern";
    case wxFONTFAMILY_TELETYPE: return "Teletype";
    default: return "Roman";
    }
}

wxFontFamily FamilyFromName(const wxString& name)
{
    if (name == "Roman")
        return wxFONTFAMILY_ROMAN;
    if (name == "Swiss")
        return wxFONTFAMILY_SWISS;
    if (name == "Modern")
        return wxFONTFAMILY_MODERN;
    if (name == "Decorative")
        return wxFONTFAMILY_DECORATIVE;
    if (name == "Script")
        return wxFONTFAMILY_SCRIPT;
    if (name == "Teletype")
        return wxFONTFAMILY_TELETYPE;
    return wxFONTFAMILY_ROMAN;
}

wxString StyleName(wxFontStyle style)
{
    switch (style)
    {
    case wxFONTSTYLE_ITALIC: return "italic";
    case wxFONTSTYLE_SLANT: return "slant";
    default: return "normal";
    }
}

wxFontStyle StyleFromName(const wxString& name)
{
    if (name == "italic")
        return wxFONTSTYLE_ITALIC;
    if (name == "slant")
        return wxFONTSTYLE_SLANT;
    return wxFONTSTYLE_NORMAL;
}

// One member of the JSON font object, as both writers write it.
struct FontMember
{
    const char* key;
    wxString text; // for "faceName", "family" and "style"
    int number = 0; // for "size" and "weight"
    bool isText = false;
};

// The members of the font object in the order written, with the writers' messages under where;
// nothing for an invalid font.
std::vector<FontMember> FontMembersToWrite(const wxFont& font, const char* where)
{
    std::vector<FontMember> members;
    if (!font.IsOk())
    {
        ZLOG_WARNING(where, "Font is not valid, skipping export");
        return members;
    }
    const wxString face = font.GetFaceName();
    if (!face.empty())
    {
        members.push_back({"faceName", face, 0, true});
        ZLOG_DEBUG(where, "Exported faceName: '%s'", face);
    }
    const wxString family = FamilyName(font.GetFamily());
    const wxString style = StyleName(font.GetStyle());
    const int size = font.GetPointSize();
    const int weight = font.GetNumericWeight();
    members.push_back({"family", family, 0, true});
    members.push_back({"size", wxString(), size, false});
    members.push_back({"style", style, 0, true});
    if (weight >= 1)
        members.push_back({"weight", wxString(), weight, false});
    else
        ZLOG_WARNING(where, "Font weight is not valid, skipping export");
    ZLOG_DEBUG(where, "Exported font: family='%s', size=%d, style='%s', weight=%d", family, size, style, weight);
    return members;
}

zeq::json::Value MemberValue(const FontMember& member, zeq::json::Allocator& allocator)
{
    return member.isText ? zeq::json::TextValue(member.text, allocator) : zeq::json::Value(member.number);
}

// What a reader found in a font object; each attribute is applied only when found.
struct FontMembersRead
{
    std::optional<wxString> face;
    std::optional<wxString> family;
    std::optional<double> size;
    std::optional<wxString> style;
    std::optional<double> weight;
    std::optional<wxString> weightName;
};

// Any JSON value as text: strings as they are, numbers and literals as written; objects and
// arrays give no text.
wxString AsText(const zeq::json::Value& value)
{
    if (value.IsString())
        return zeq::json::TextOf(value);
    if (value.IsBool())
        return value.GetBool() ? "true" : "false";
    if (value.IsNull())
        return "null";
    if (value.IsInt64())
        return wxString::Format("%lld", static_cast<long long>(value.GetInt64()));
    if (value.IsUint64())
        return wxString::Format("%llu", static_cast<unsigned long long>(value.GetUint64()));
    if (value.IsNumber())
        return wxString::FromCDouble(value.GetDouble());
    return wxString();
}

wxFontWeight WeightFromName(const wxString& name)
{
    if (name == "light")
        return wxFONTWEIGHT_LIGHT;
    if (name == "bold")
        return wxFONTWEIGHT_BOLD;
    return wxFONTWEIGHT_NORMAL;
}

// Applies what a reader found, in the order face, family, size, style, weight, with the readers'
// messages under where.
void ApplyFontMembers(const FontMembersRead& read, wxFont& font, const char* where)
{
    if (read.face)
    {
        const wxString& name = *read.face;
        ZLOG_DEBUG(where, "Attempting to set faceName: '%s'", name);
        font.SetFaceName(name);
        if (font.IsOk())
            ZLOG_DEBUG(where, "Successfully set faceName: '%s'", name);
        else
            ZLOG_WARNING(where, "Invalid faceName '%s', will fall back to family", name);
    }
    // Only a font without a usable face takes the family. A font that is not usable at all (no face
    // found, or none to start from) starts again from a plain 10-point font, so the members after it
    // have a font to go on.
    const bool usable = font.IsOk();
    if (!usable && (read.family || read.size || read.style || read.weight || read.weightName))
        font = wxFont(wxFontInfo(10));
    if (read.family && !usable)
    {
        ZLOG_DEBUG(where, "Setting family: '%s'", *read.family);
        font.SetFamily(FamilyFromName(*read.family));
    }
    if (read.size)
    {
        // Whole points within the range the text reader uses; a value that is not finite is ignored.
        const double value = *read.size;
        if (std::isfinite(value))
        {
            const double whole = std::trunc(value);
            const int points = whole < kFontSizeMin   ? kFontSizeMin
                               : whole > kFontSizeMax ? kFontSizeMax
                                                      : static_cast<int>(whole);
            if (points != whole)
                ZLOG_WARNING(where, "Size %g out of range, using %d", value, points);
            font.SetPointSize(points);
            ZLOG_DEBUG(where, "Set size: %d", points);
        }
        else
            ZLOG_WARNING(where, "Size is not a finite number, ignored");
    }
    if (read.style)
    {
        font.SetStyle(StyleFromName(*read.style));
        ZLOG_DEBUG(where, "Set style: '%s'", *read.style);
    }
    if (read.weight)
    {
        const double value = std::trunc(*read.weight);
        if (!(value >= 1.0))
        {
            ZLOG_WARNING(where, "Invalid numeric weight: %g, using default", value);
            font.SetWeight(wxFONTWEIGHT_NORMAL);
        }
        else
        {
            // The toolkit's numeric weights end at 1000.
            const int numeric = value > 1000.0 ? 1000 : static_cast<int>(value);
            font.SetNumericWeight(numeric);
            ZLOG_DEBUG(where, "Set numeric weight: %d", numeric);
        }
    }
    else if (read.weightName)
    {
        font.SetWeight(WeightFromName(*read.weightName));
        ZLOG_DEBUG(where, "Set weight (string): '%s'", *read.weightName);
    }
    ZLOG_DEBUG(where, "Final font state: IsOk=%s", font.IsOk() ? "true" : "false");
}

// The toolkit takes nearly any text as a description (an unknown one becomes its default font), so
// a text that does not end with a size counts as refused.
bool ApplyNativeDescription(const wxString& text, wxFont& font)
{
    // A description of this toolkit ends with the size; anything else is another system's form.
    const wxString lastWord = text.AfterLast(' ');
    double size = 0.0;
    if (text.empty() || !(lastWord.EndsWith("px") ? lastWord.Left(lastWord.length() - 2) : lastWord)
                             .ToCDouble(&size) || !(size > 0.0))
        return false;
    // Made from the parsed description rather than by setting it on an empty font, which would ask
    // the display for a default style: reading a stored font needs no display.
    wxNativeFontInfo info;
    if (!info.FromString(text))
        return false;
    wxFont candidate(info);
    if (!candidate.IsOk())
        return false;
    font = candidate;
    return true;
}
} // namespace
} // namespace zeq::fontdesc

void SetStringFontData(wxString text, wxFont& font)
{
    using namespace zeq::fontdesc;
    ZLOG_DEBUG("SetStringFontData", "Loading Font data: '%s'", text);
    try
    {
        if (ApplyNativeDescription(text, font))
        {
            ZLOG_STATUS("SetStringFontData", "loading wxFont - setting font info was okay.");
            return;
        }
        ZLOG_WARNING("SetStringFontData", "Loading Font failed! Possible incompatability with another OS. "
                                          "Setting font to default.");
        ParseStringFontData(text, font);
    }
    catch (const std::exception&)
    {
        ZLOG_ERROR("SetStringFontData", "Error setting font info");
        ParseStringFontData(text, font);
    }
}

void ParseStringFontData(wxString text, wxFont& font)
{
    using namespace zeq::fontdesc;
    ZLOG_DEBUG("ParseStringFontData", "Original font data: '%s'", text);
    wxString size;
    wxString face;

    if (text.find("<plist") != wxString::npos)
    {
        ZLOG_DEBUG("ParseStringFontData", "Detected plist format, extracting from NSFontSizeAttribute and "
                                          "NSFontFamilyAttribute/NSFontNameAttribute");
        const size_t firstTag = text.find('<');
        const wxString body = text.substr(firstTag + 1);
        if (!body.empty())
        {
            const size_t sizeKey = body.find("<key>NSFontSizeAttribute</key>");
            if (sizeKey != wxString::npos)
            {
                const wxString rest = body.substr(sizeKey);
                if (ElementText(rest, "<real>", size))
                    ZLOG_DEBUG("ParseStringFontData", "Found real value: '%s'", size);
                else if (ElementText(rest, "<integer>", size))
                    ZLOG_DEBUG("ParseStringFontData", "Found integer value: '%s'", size);
            }
            size_t faceKey = body.find("<key>NSFontFamilyAttribute</key>");
            if (faceKey == wxString::npos)
                faceKey = body.find("<key>NSFontNameAttribute</key>");
            if (faceKey != wxString::npos && ElementText(body.substr(faceKey), "<string>", face))
                ZLOG_DEBUG("ParseStringFontData", "Found font name: '%s'", face);
        }
    }
    if (size.empty() && text.find(';') != wxString::npos)
    {
        ZLOG_DEBUG("ParseStringFontData", "Trying semicolon-separated format");
        size = BetweenFirstTwo(text, ';');
        ZLOG_DEBUG("ParseStringFontData", "Size string (semicolon): '%s'", size);
    }
    if (size.empty() && text.find('-') != wxString::npos)
    {
        ZLOG_DEBUG("ParseStringFontData", "Trying dash-separated format");
        size = BetweenFirstTwo(text, '-');
        ZLOG_DEBUG("ParseStringFontData", "Size string (dash): '%s'", size);
    }
    if (size.empty())
    {
        ZLOG_DEBUG("ParseStringFontData", "Trying to extract any number from string");
        size = FirstDigitRun(text);
        ZLOG_DEBUG("ParseStringFontData", "Extracted number: '%s'", size);
    }

    if (face.empty())
        ZLOG_DEBUG("ParseStringFontData", "No font name extracted, using default font family");
    else
    {
        ZLOG_DEBUG("ParseStringFontData", "Attempting to set font name: '%s'", face);
        const wxFont probe(wxFontInfo().FaceName(face));
        bool taken = false;
        if (probe.IsOk() && wxFontEnumerator::IsValidFacename(face))
        {
            font.SetFaceName(face);
            taken = font.IsOk();
        }
        if (taken)
            ZLOG_DEBUG("ParseStringFontData", "Successfully set font name: '%s'", face);
        else
        {
            ZLOG_WARNING("ParseStringFontData", "Invalid font name '%s', using default font family", face);
            font.SetFamily(wxFONTFAMILY_DEFAULT);
        }
    }

    size = CleanSizeText(size);
    ZLOG_DEBUG("ParseStringFontData", "Cleaned size string: '%s'", size);
    int points = kFontSizeDefault;
    const std::string narrow = size.utf8_string();
    std::int32_t parsed = 0;
    const auto [end, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), parsed, 10);
    if (narrow.empty() || error != std::errc() || end != narrow.data() + narrow.size())
        ZLOG_WARNING("ParseStringFontData", "could not convert size to long from '%s', using default %d", size,
                     kFontSizeDefault);
    else
    {
        points = parsed;
        ZLOG_DEBUG("ParseStringFontData", "Successfully parsed size: %d", points);
    }
    if (points < kFontSizeMin || points > kFontSizeMax)
    {
        ZLOG_WARNING("ParseStringFontData", "Invalid size %d, using default %d", points, kFontSizeDefault);
        points = kFontSizeDefault;
    }
    ZLOG_DEBUG("ParseStringFontData", "Final size: %d", points);
    font.SetPointSize(points);
}

void EmitFontToJsonRapid(const wxFont& font, zeq::json::Value& object, zeq::json::Allocator& allocator)
{
    using namespace zeq::fontdesc;
    ZLOG_DEBUG("EmitFontToJsonRapid", "Exporting font to RapidJSON");
    for (const FontMember& member : FontMembersToWrite(font, "EmitFontToJsonRapid"))
        object.AddMember(rapidjson::StringRef(member.key), MemberValue(member, allocator), allocator);
}

void EmitFontToJson(const wxFont& font, zeq::json::Document& object)
{
    using namespace zeq::fontdesc;
    ZLOG_DEBUG("EmitFontToJson", "Exporting font to JSON");
    zeq::json::Allocator& allocator = object.GetAllocator();
    for (const FontMember& member : FontMembersToWrite(font, "EmitFontToJson"))
    {
        // Set by key: a value that is no object becomes one, a member of the same key is replaced.
        if (!object.IsObject())
            object.SetObject();
        if (const auto found = object.FindMember(member.key); found != object.MemberEnd())
            found->value = MemberValue(member, allocator);
        else
            object.AddMember(rapidjson::StringRef(member.key), MemberValue(member, allocator), allocator);
    }
}

void ImportFontFromJsonRapid(const zeq::json::Value& object, wxFont& font)
{
    using namespace zeq::fontdesc;
    ZLOG_DEBUG("ImportFontFromJsonRapid", "Importing font from RapidJSON");
    if (!object.IsObject())
        return;
    auto member = [&object](const char* key) { return zeq::json::Member(object, key); };
    FontMembersRead read;
    if (const auto* face = member("faceName"); face && face->IsString())
        read.face = zeq::json::TextOf(*face);
    if (const auto* family = member("family"); family && family->IsString())
        read.family = zeq::json::TextOf(*family);
    if (const auto* size = member("size"); size && size->IsNumber())
        read.size = size->GetDouble();
    if (const auto* style = member("style"); style && style->IsString())
        read.style = zeq::json::TextOf(*style);
    // A weight given as text is not read here.
    if (const auto* weight = member("weight"); weight && weight->IsNumber())
        read.weight = weight->GetDouble();
    ApplyFontMembers(read, font, "ImportFontFromJsonRapid");
}

void ImportFontFromJson(const zeq::json::Value& object, wxFont& font)
{
    using namespace zeq::fontdesc;
    ZLOG_DEBUG("ImportFontFromJson", "Importing font from JSON");
    if (!object.IsObject())
        return;
    auto member = [&object](const char* key) { return zeq::json::Member(object, key); };
    // Only presence is tested: texts are read as text whatever their type, "size" as a number
    // (anything else leaves the size), "weight" as an integer or else as a weight name.
    FontMembersRead read;
    if (const auto* face = member("faceName"))
        read.face = AsText(*face);
    if (const auto* family = member("family"))
        read.family = AsText(*family);
    if (const auto* size = member("size"); size && size->IsNumber())
        read.size = size->GetDouble();
    if (const auto* style = member("style"))
        read.style = AsText(*style);
    if (const auto* weight = member("weight"))
    {
        if (weight->IsInt64() || weight->IsUint64())
            read.weight = weight->GetDouble();
        else
            read.weightName = AsText(*weight);
    }
    ApplyFontMembers(read, font, "ImportFontFromJson");
}

wxSize FontPixelSizeForLog(const wxFont& font)
{
    // Only a GUI application holds a display connection.
    const wxAppConsole* app = wxAppConsole::GetInstance();
    if (!font.IsOk() || app == nullptr || !app->IsGUI())
        return wxSize(0, 0);
    return font.GetPixelSize();
}
