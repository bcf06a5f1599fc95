/*
 * Loads equipment textures from a key-value configuration file and answers lookups on them by id,
 * name or model. Read builds one entry at a time: a "DrillEnum" line opens it, the following lines
 * fill it, and its "height" line moves it into _entries. The catalogue owns those entries, so
 * pointers handed out by the lookups die with Clear or the destructor. Read appends without
 * clearing first, and a faulty line ends the reading but keeps the entries completed before it.
 */
#include "view/EquipmentCatalogue.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>

#include "foundation/KeyValueLineReader.h"
#include "platform/Log.h"
#include "view/EquipmentTexture.h"

namespace
{
// The integer at the start of the text (optional sign, decimal digits), 0 when there is none;
// values beyond an int are held at its limits.
int LeadingInteger(const std::string& text)
{
    // Parsing stops at the first non-digit, so "12abc" gives 12, while "abc" or a lone sign gives
    // 0.
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    long long value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    {
        value = value * 10 + (text[at] - '0');
        // Capping after each digit keeps the next multiplication by ten within long long, however
        // long the text. The cap is one above INT_MAX so that "-2147483648" still comes out
        // exactly.
        if (value > static_cast<long long>(INT_MAX) + 1)
            value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative)
        return static_cast<int>(std::max(-value, static_cast<long long>(INT_MIN)));
    return static_cast<int>(std::min(value, static_cast<long long>(INT_MAX)));
}

// True and the number when the whole text reads as a floating-point number.
bool WholeNumber(const std::string& text, double& number)
{
    const char* begin = text.data();
    const char* end = begin + text.size();
    // std::from_chars does not accept a leading plus, so it is skipped here.
    if (begin != end && *begin == '+')
        ++begin;
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value);
    // Trailing characters fail the whole text: "1.5x" stops at the x. On failure the caller's
    // number stays untouched.
    if (result.ec != std::errc() || result.ptr != end || begin == end)
        return false;
    number = value;
    return true;
}

void ReportSyntax(const wxString& path, int line)
{
    const wxString text = wxString::Format("%s(%d): Invalid syntax.", path, line);
    std::fprintf(stderr, "%s\n", text.utf8_str().data());
    ZLOG_ERROR("Gui::CreateEquipmentTextures", "%s", text);
}
} // namespace

EquipmentCatalogue::~EquipmentCatalogue()
{
    Clear();
}

void EquipmentCatalogue::Clear()
{
    for (EquipmentTexture* entry : _entries)
        delete entry;
    _entries.clear();
}

void EquipmentCatalogue::Read(const wxString& path)
{
    KeyValueLineReader reader(path);
    if (!reader.IsOpen())
    {
        ZLOG_DEBUG("Gui::CreateEquipmentTextures", "no equipment configuration at %s", path);
        return;
    }
    // Holds the unfinished entry, so each early return below frees it.
    std::unique_ptr<EquipmentTexture> entry;
    for (;;)
    {
        const KeyValueLineReader::Result result = reader.Next();
        if (result == KeyValueLineReader::Result::EndOfFile)
            return;
        if (result == KeyValueLineReader::Result::ReadError)
        {
            ZLOG_ERROR("Gui::CreateEquipmentTextures",
                       "Error while reading from the Equipment configuration file '%s'", path);
            return;
        }
        const std::string& key = reader.GetKey();
        const std::string& value = reader.GetValue();
        // Since "height" releases the entry, this pointer is null again afterwards. Any key other
        // than "DrillEnum" is then a syntax error, which makes "height" necessarily the last line
        // of an entry.
        if (result == KeyValueLineReader::Result::MissingEquals || value.empty() ||
            (key != "DrillEnum" && entry == nullptr))
        {
            ReportSyntax(path, reader.GetLineNumber());
            return;
        }

        if (key == "DrillEnum")
        {
            // An entry that never reached its "height" line is dropped here.
            entry = std::make_unique<EquipmentTexture>();
            entry->SetId(LeadingInteger(value));
        }
        else if (key == "name")
            entry->SetName(reader.GetValueText());
        else if (key == "path")
            ; // accepted and ignored
        else if (key == "materialPath")
            entry->SetMaterialPath(reader.GetValueText());
        else if (key == "root1")
            entry->SetRoot1(reader.GetValueText());
        else if (key == "root2")
            entry->SetRoot2(reader.GetValueText());
        else if (key == "scale")
        {
            double scale = 1.0;
            // An unreadable scale falls back to 1.0 and reading goes on, unlike an unknown key,
            // which stops it.
            entry->SetScale(WholeNumber(value, scale) ? scale : 1.0);
        }
        else if (key == "width" || key == "height")
        {
            double size = 1.0;
            if (!WholeNumber(value, size))
                size = 1.0;
            if (key == "width")
                entry->SetWidth(static_cast<float>(size));
            else
            {
                entry->SetHeight(static_cast<float>(size));
                // Ownership passes from the unique_ptr to the list, to be deleted in Clear.
                _entries.push_back(entry.release());
            }
        }
        else
        {
            ReportSyntax(path, reader.GetLineNumber());
            return;
        }
    }
}

EquipmentTexture* EquipmentCatalogue::GetById(int id) const
{
    // Duplicate ids are not rejected on reading; the entry read first wins.
    for (EquipmentTexture* entry : _entries)
        if (entry->GetId() == id)
            return entry;
    return nullptr;
}

EquipmentTexture* EquipmentCatalogue::GetByName(const wxString& name) const
{
    for (EquipmentTexture* entry : _entries)
        if (entry->GetName() == name)
            return entry;
    return nullptr;
}

wxString EquipmentCatalogue::GetName(int id) const
{
    const EquipmentTexture* entry = GetById(id);
    return entry != nullptr ? entry->GetName() : wxString("None");
}

int EquipmentCatalogue::GetId(const wxString& name) const
{
    // An unknown name gives 0, the same id that a "DrillEnum" value without leading digits
    // receives.
    const EquipmentTexture* entry = GetByName(name);
    return entry != nullptr ? entry->GetId() : 0;
}

std::vector<EquipmentTexture*> EquipmentCatalogue::GetForModel(const wxString& model) const
{
    // Pointers are borrowed from the catalogue, in reading order; a model name other than the two
    // tested yields an empty list.
    std::vector<EquipmentTexture*> result;
    for (EquipmentTexture* entry : _entries)
    {
        if ((model == "James" && entry->GetId() < 2000) || (model == "Sally" && entry->GetId() > 2000))
            result.push_back(entry);
    }
    return result;
}
