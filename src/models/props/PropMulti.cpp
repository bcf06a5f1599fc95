/*
 * Holds a combined prop as a list of Prop objects that it owns through raw pointers, and passes
 * drawing, JSON output and standing heights on to them. Each part places itself by its own offset
 * and angle, so the parts all get the same carrier values. Assigning and archive loading replace
 * the list, whereas JSON import and AddPart add to it. The archive functions for the list come
 * first, as prv_Save and prv_Load run through them.
 */
#include "platform/Archive.h"

#include "models/props/PropMulti.h"

#include <algorithm>
#include <memory>

#include <boost/serialization/state_saver.hpp>

#include "platform/ArchiveKit.h"
#include "models/props/Prop.h"

// The parts' record is the archive library's vector of pointers: the count, the item version, then
// each part's pointer record. Every part read must be a Prop the archive made for it.
namespace boost::serialization
{
// Naming the exact vector type makes this overload, and the load below, a closer match than the
// library's general vector template.
template <class Archive>
void save(Archive& ar, const std::vector<PropBase*>& list, const unsigned int)
{
    ::zeq::archive::WriteCollectionHeader(ar, list.size());
    for (const PropBase* element : list)
        ar << element;
}
template <class Archive>
void load(Archive& ar, std::vector<PropBase*>& list, const unsigned int)
{
    const auto refusal = ::zeq::archive::Refusal::ArchiveError(boost::archive::archive_exception::other_exception,
                                                               "PropMulti parts");
    // The count comes from the file, so kMaxParts and the refusal go along to bound it before any
    // part is read.
    const std::size_t count = ::zeq::archive::ReadCollectionHeader(ar, PropMulti::kMaxParts, refusal);
    try
    {
        for (std::size_t i = 0; i < count; ++i)
        {
            PropBase* element = nullptr;
            ar >> element;
            // The class is checked before the part is taken: a damaged id can name the combined
            // prop still being read, which must never become one of its own parts.
            if (dynamic_cast<Prop*>(element) == nullptr || !::CreatedByArchive::Claim(element))
                refusal.Throw();
            // From here the list owns the part. An element refused above never enters the list, so
            // the handler below does not delete it.
            list.push_back(element);
        }
    }
    catch (...)
    {
        for (PropBase* element : list)
            delete element;
        // Without this the owning PropMulti would keep pointers to deleted parts, and its
        // destructor would delete them a second time.
        list.clear();
        throw;
    }
}
template <class Archive>
void serialize(Archive& ar, std::vector<PropBase*>& list, const unsigned int version)
{
    split_free(ar, list, version);
}
} // namespace boost::serialization

BOOST_CLASS_EXPORT_IMPLEMENT(PropMulti)

namespace propmulti_detail
{
// Combined props never nest: a part that is itself combined is refused before it is read, so a
// damaged file cannot nest records without end.
thread_local int loadDepth = 0;
} // namespace propmulti_detail

PropMulti::PropMulti() = default;

PropMulti::PropMulti(const PropMulti& other) : PropBase(other)
{
    AssignFrom(other);
}

PropMulti& PropMulti::operator=(const PropMulti& other)
{
    if (this != &other)
        AssignFrom(other);
    return *this;
}

PropMulti::~PropMulti()
{
    Clear();
}

void PropMulti::AssignFrom(const PropMulti& other)
{
    // The copies are made before Clear, so the present parts stay in place if making a copy
    // throws. The new parts share no Prop with the other object.
    std::vector<PropBase*> copies;
    copies.reserve(other.parts.size());
    for (const PropBase* part : other.parts)
        if (const auto* single = dynamic_cast<const Prop*>(part))
            copies.push_back(new Prop(*single));
    Clear();
    parts = std::move(copies);
}

PropBase* PropMulti::Clone() const
{
    return new PropMulti(*this);
}

void PropMulti::Assign(const PropBase& other)
{
    // A prop of another kind fails the cast and changes nothing.
    if (const auto* multi = dynamic_cast<const PropMulti*>(&other))
        *this = *multi;
}

void PropMulti::Clear()
{
    for (PropBase* part : parts)
        delete part;
    parts.clear();
}

void PropMulti::AddPart(Prop* part, float angle, const VECTOR3& offset)
{
    if (part == nullptr)
        return;
    // The part now belongs to this prop, which deletes it later; the given angle and offset
    // overwrite the part's own. Null is ignored.
    part->SetAngle(angle);
    part->SetOffset(offset);
    parts.push_back(part);
}

void PropMulti::RemovePart(std::size_t index)
{
    if (index >= parts.size())
        return;
    // Later parts move down by one, so indexes and pointers that callers hold for them must be
    // fetched again.
    delete parts[index];
    parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(index));
}

Prop* PropMulti::GetPart(std::size_t index) const
{
    // The static_cast holds because each way into the list here puts in a Prop: AddPart, the JSON
    // import, the copying, and the archive load with its class check.
    return index < parts.size() ? static_cast<Prop*>(parts[index]) : nullptr;
}

bool PropMulti::IsStandable() const
{
    // The first part answers for the whole, and an empty prop is not standable. SetStandable sets
    // every part, after which they agree; parts read from a file may differ.
    return !parts.empty() && parts.front()->IsStandable();
}

void PropMulti::SetStandable(bool on)
{
    for (PropBase* part : parts)
        part->SetStandable(on);
}

void PropMulti::ImportJsonRapid(const zeq::json::Value& value)
{
    if (!value.IsArray())
        return;
    for (const zeq::json::Value& element : value.GetArray())
    {
        if (!element.IsObject())
            continue;
        // The part stays in a unique_ptr while it is filled, so an exception frees it. Present
        // parts are kept: importing two objects into a prop of three parts gives five.
        auto part = std::make_unique<Prop>();
        part->ImportJsonRapid(element);
        parts.push_back(part.release());
    }
}

void PropMulti::EmitJsonRapid(zeq::json::Value& carrierObject, zeq::json::Allocator& allocator) const
{
    zeq::json::Value props(rapidjson::kArrayType);
    for (std::size_t i = 0; i < parts.size(); ++i)
        GetPart(i)->AppendJsonRapid(props, allocator);
    carrierObject.AddMember("props", props, allocator);
}

void PropMulti::Draw2D(wxDC& dc, bool plainColours, bool selected, float carrierAngle, VECTOR3 origin)
{
    for (PropBase* part : parts)
        part->Draw2D(dc, plainColours, selected, carrierAngle, origin);
}

void PropMulti::DrawGL(int renderMode, bool selected, const VECTOR3* outlineColour, float lineWidth)
{
    for (PropBase* part : parts)
        part->DrawGL(renderMode, selected, outlineColour, lineWidth);
}

float PropMulti::GetStandHeight(const VECTOR3& point, const VECTOR3& carrierPosition, float carrierAngle) const
{
    // The highest part under the point wins: heights of 1, 2.5 and 0 give 2.5. Starting from 0
    // also covers a prop without parts.
    float height = 0.0f;
    for (const PropBase* part : parts)
        height = std::max(height, part->GetStandHeight(point, carrierPosition, carrierAngle));
    return height;
}

std::size_t PropMulti::AddTexturesToZip(wxZipOutputStream& zip, std::set<wxString>& written,
                                        std::map<wxString, wxString>& entryOfPath) const
{
    for (std::size_t i = 0; i < parts.size(); ++i)
        GetPart(i)->AddTexturesToZip(zip, written, entryOfPath);
    // The result counts the parts, not the textures written.
    return parts.size();
}

void PropMulti::prv_Save(boost::archive::text_oarchive& ar) const
{
    // prv_Load reads in the same order: the parts, then the base record.
    ar << parts;
    ar << boost::serialization::base_object<PropBase>(*this);
}

void PropMulti::prv_Load(zeq::archive::IArchive& ar)
{
    // The outermost load finds a depth of 0 and raises it to 1; a PropMulti record met while its
    // parts are read finds 1 and throws. The counter is per thread, so loads on other threads do
    // not disturb it.
    if (propmulti_detail::loadDepth > 0)
        throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception,
                                                "PropMulti inside a PropMulti");
    // Puts the old depth back however the function ends. If an exception left the depth raised,
    // every later load on this thread would be refused.
    const boost::serialization::state_saver<int> restore(propmulti_detail::loadDepth);
    ++propmulti_detail::loadDepth;
    // The list's load only appends, so the old parts have to go first.
    Clear();
    ar >> parts;
    ar >> boost::serialization::base_object<PropBase>(*this);
}
