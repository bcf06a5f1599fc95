// Performer: its JSON objects and its archive record, each reader beside its writer.
#include "platform/Archive.h"

#include "drill/Performer.h"

#include <cmath>
#include <limits>

#include <boost/serialization/base_object.hpp>
#include <boost/serialization/vector.hpp>

#include "drill/DrillSetListSingleton.h"
#include "drill/PerformerDetail.h"
#include "drill/PerformerSetData.h"
#include "drill/Subset.h"
#include "forms/Form.h"
#include "foundation/StoredPaths.h"
#include "foundation/WindowServices.h"
#include "models/props/Prop.h"
#include "models/props/PropBase.h"
#include "models/props/PropMulti.h"
#include "platform/ArchiveKit.h"
#include "platform/Log.h"

// Registers the class with Boost.Serialization, so that a Performer stored through a pointer to a
// base class can be made again with its own type on loading.
BOOST_CLASS_EXPORT_IMPLEMENT(Performer)

namespace zeq::performer_detail
{
// The most sets a stored performer may claim; a larger count is damaged input.
constexpr int kMaxStoredSets = 10000;

// The marker's file name without its extension, as the performer object writes it.
wxString MarkerStem(const wxString& marker)
{
    const wxString base = zeq::misc::FileNameFromStoredPath(marker);
    const size_t dot = base.find_last_of('.');
    // The cut is at the last dot, so "red.star.png" gives "red.star". A name with no dot, or whose
    // only dot comes first, such as ".png", stays whole rather than becoming empty.
    return dot == wxString::npos || dot == 0 ? base : base.substr(0, dot);
}

// A colour component 0..1 as a byte, the product truncated toward zero and kept within 0..255.
unsigned char ColourByte(const zeq::json::Value& value)
{
    // 0.5 gives 127.5 and so 127; 1.0 gives exactly 255.
    const double product = std::trunc(zeq::json::NumberOrZero(value) * 255.0);
    // Written as a negated comparison so that a NaN, which compares false with everything, also
    // ends as 0 together with zero and negative values.
    if (!(product > 0.0))
        return 0;
    // The upper bound is tested before the cast, because converting a double beyond the range of
    // unsigned char is undefined in C++.
    return product >= 255.0 ? 255 : static_cast<unsigned char>(product);
}
} // namespace zeq::performer_detail

// ---------------------------------------------------------------------------------------------
// JSON

void Performer::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    // Being a prop wins over the model name. A performer that is neither a prop nor one of the two
    // models is written with an empty type, which ImportJsonRapid matches to nothing, leaving
    // model and prop flag as they are.
    std::string type;
    if (isProp)
        type = "prop";
    else if (modelName == wxS("James"))
        type = "musician";
    else if (modelName == wxS("Sally"))
        type = "guard";
    zeq::json::AddBytes(object, "type", type, allocator);
    zeq::json::AddBytes(object, "id", GroupableObject::GetName(), allocator);
    zeq::json::AddText(object, "name", displayName, allocator);
    zeq::json::AddBytes(object, "tag", tag, allocator);
    zeq::json::AddText(object, "instrument", instrument, allocator);
    zeq::json::AddText(object, "chair", chair, allocator);
    zeq::json::AddText(object, "marker", pd::MarkerStem(marker), allocator);
    object.AddMember("visible", visible, allocator);

    zeq::json::Value color(rapidjson::kArrayType);
    for (int i = 0; i < 4; ++i)
        color.PushBack(static_cast<double>(rgba.v[i]), allocator);
    object.AddMember("color", color, allocator);

    object.AddMember("groups", zeq::json::StringsValue(groupNames, allocator), allocator);
    object.AddMember("relativeAbility", static_cast<int>(relativeAbility), allocator);

    zeq::json::Value own(rapidjson::kObjectType);
    zeq::json::AddText(own, "baseUniform", baseUniform, allocator);
    object.AddMember("tremolan", own, allocator);

    // The prop writes into the same object as the performer; ImportJsonRapid looks for it under
    // "props", and only after "type" has said that this is a prop.
    if (isProp && prop)
        prop->EmitJsonRapid(object, allocator);
}

void Performer::EmitPositionDataJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    if (!object.IsObject())
        object.SetObject();
    zeq::json::AddBytes(object, "performerId", GroupableObject::GetName(), allocator);
    zeq::json::Value array(rapidjson::kArrayType);
    // Each set appends itself to the array under its zero-based index. The reader takes the sets
    // in array order, so the order here is the order of the performer's sets.
    for (size_t i = 0; i < sets.size(); ++i)
        sets[i]->EmitJsonRapid(array, static_cast<int>(i), allocator);
    object.AddMember("sets", array, allocator);
}

void Performer::ImportJsonRapid(const zeq::json::Value& p, const zeq::json::Value& q)
{
    // Stands in for a p that is no object: every lookup below then finds nothing, and the fields
    // get the same defaults as from an empty object. The sets come from q and are read either way.
    static const zeq::json::Value emptyObject(rapidjson::kObjectType);
    const zeq::json::Value& object = p.IsObject() ? p : emptyObject;

    if (q.IsObject())
    {
        const auto it = q.FindMember("sets");
        if (it != q.MemberEnd() && it->value.IsArray())
        {
            SetListQuery* query = DrillSetListSingleton::Instance()->GetSetListQuery();
            // The sets read are added after those already there. Reserving first means that
            // push_back below need not reallocate, so a released pointer cannot be lost to a
            // failed allocation.
            sets.reserve(sets.size() + it->value.Size());
            for (const auto& element : it->value.GetArray())
            {
                // An element that is no object is skipped, not replaced by an empty set, so the
                // sets after it move down one number.
                if (!element.IsObject())
                    continue;
                // Owned here until it is in the list, so that an exception while reading the
                // element frees it.
                auto data = std::make_unique<PerformerSetData>(query, PerformerSetData::kForReading);
                data->ImportJsonRapid(element);
                sets.push_back(data.release());
            }
        }
    }

    std::string bytes;
    wxString text;
    // This and the text fields below change the performer only when their key is read; a missing
    // key keeps the value it had. The fields from "visible" on mostly fall back to a fixed default
    // instead.
    if (zeq::json::ReadBytes(object, "id", bytes))
        SetName(bytes);
    if (zeq::json::ReadText(object, "name", text))
        displayName = text;
    if (zeq::json::ReadBytes(object, "tag", bytes))
        tag = bytes;
    if (zeq::json::ReadText(object, "instrument", text))
        SetInstrument(text);
    if (zeq::json::ReadText(object, "chair", text))
        SetChair(text);
    if (zeq::json::ReadText(object, "marker", text))
    {
        // The writer stores the name without its extension, so "square" becomes "square.png" here.
        // A text that leaves no file name is logged and the marker stays as it was.
        const wxString base = zeq::misc::FileNameFromStoredPath(text);
        if (base.empty())
            ZLOG_WARNING("Performer::ImportJsonRapid", "Performer::ImportJsonRapid: marker '%s' ignored", text);
        else
            SetMarker(base + wxS(".png"));
    }

    auto it = object.FindMember("visible");
    visible = (it != object.MemberEnd() && it->value.IsBool()) ? it->value.GetBool() : true;

    it = object.FindMember("color");
    // All four components are needed; a shorter array leaves the colour unchanged and elements
    // past the fourth are ignored.
    if (it != object.MemberEnd() && it->value.IsArray() && it->value.Size() > 3)
    {
        const auto& c = it->value;
        SetColour(wxColour(pd::ColourByte(c[0]), pd::ColourByte(c[1]), pd::ColourByte(c[2]), pd::ColourByte(c[3])));
    }

    // Cleared first, so that an object without "groups" leaves the performer in none instead of
    // keeping earlier ones.
    groupNames.clear();
    it = object.FindMember("groups");
    if (it != object.MemberEnd() && it->value.IsArray())
        groupNames = zeq::json::StringsOf(it->value);

    it = object.FindMember("relativeAbility");
    relativeAbility = 5;
    if (it != object.MemberEnd() && it->value.IsNumber())
    {
        // Narrowed to float and truncated toward zero, so 7.9 gives 7. The range is checked before
        // the cast: 40000 does not fit 16 bits and leaves the default 5.
        const double value = std::trunc(static_cast<double>(static_cast<float>(it->value.GetDouble())));
        if (value >= std::numeric_limits<std::int16_t>::min() && value <= std::numeric_limits<std::int16_t>::max())
            relativeAbility = static_cast<std::int16_t>(value);
    }

    // ReadText overwrites this default only when the nested object holds the key, and the setter
    // is called in every case.
    wxString uniform = pd::kDefaultUniform;
    it = object.FindMember("tremolan");
    if (it != object.MemberEnd() && it->value.IsObject())
        zeq::json::ReadText(it->value, "baseUniform", uniform);
    SetBaseUniform(uniform);

    // Has to come before "props", whose branch depends on isProp. The flag is only ever set here,
    // never cleared.
    if (zeq::json::ReadBytes(object, "type", bytes))
    {
        if (bytes == "prop")
            isProp = true;
        else if (bytes == "musician")
            SetModelName(wxS("James"));
        else if (bytes == "guard")
            SetModelName(wxS("Sally"));
    }

    it = object.FindMember("props");
    if (isProp && it != object.MemberEnd() && it->value.IsArray())
    {
        const auto& props = it->value;
        PropBase* newProp = nullptr;
        // Two or more entries make a PropMulti that reads the whole array. One entry, or none,
        // makes a plain Prop, which keeps its constructed values when the array is empty or its
        // element is no object.
        if (props.Size() >= 2)
        {
            auto multi = std::make_unique<PropMulti>();
            multi->ImportJsonRapid(props);
            newProp = multi.release();
        }
        else
        {
            auto single = std::make_unique<Prop>();
            if (props.Size() == 1 && props[0].IsObject())
                single->ImportJsonRapid(props[0]);
            newProp = single.release();
        }
        // The pointer was released above, so from here on the prop belongs to the performer.
        SetProp(newProp);
    }
}

// ---------------------------------------------------------------------------------------------
// Archive record

void Performer::prv_Save(boost::archive::text_oarchive& ar, unsigned int) const
{
    // The record carries no field names: prv_Load must read the same fields in the same order. A
    // new field needs a new class version and a matching version test there.
    ar << instrument;
    ar << modelName;
    ar << groupNames;
    ar << tag;
    ar << boost::serialization::base_object<GroupableObject>(*this);
    ar << baseUniform;
    ar << displayName;
    ar << chair;
    ar << relativeAbility;
    ar << marker;
    // The count goes before the sets because the reader has to know how many to make. The sets are
    // written as objects, not as pointers.
    const int count = GetNumberOfSets();
    ar << count;
    for (const PerformerSetData* data : sets)
        ar << *data;
    ar << isProp;
    if (isProp)
    {
        // Written through a pointer to the base class, so that the archive records which kind of
        // prop it is and the reader can make the same kind.
        const PropBase* carried = prop;
        ar << carried;
    }
    ar << visible;
    // The colour is stored twice, as CSS text that wxColour can parse back and as the float
    // components in rgba.
    const wxString colourText = colour.GetAsString(wxC2S_CSS_SYNTAX);
    ar << colourText;
    ar << rgba;
}

void Performer::prv_Load(zeq::archive::IArchive& ar, unsigned int version)
{
    // Each version test guards the fields that came with that version; fields without one are in
    // every record. A version 3 record, for example, ends after the marker, and its sets, prop,
    // visibility and colour keep the values the object had before loading.
    if (version >= 1)
        ar >> instrument;
    if (version >= 2)
    {
        wxString model;
        ar >> model;
        SetModelName(model);
    }
    {
        std::vector<std::string> names;
        ar >> names;
        groupNames = std::move(names);
    }
    ar >> tag;
    ar >> boost::serialization::base_object<GroupableObject>(*this);
    if (version >= 3)
    {
        ar >> baseUniform;
        ar >> displayName;
        ar >> chair;
        ar >> relativeAbility;
        wxString stored;
        ar >> stored;
        // A name from a file never leaves the markers folder.
        const wxString base = zeq::misc::FileNameFromStoredPath(stored);
        // Unlike the JSON form, the archive holds the marker with its extension, so none is added.
        // A stored path without a file name gives the default marker.
        marker = base.empty() ? wxString(pd::kDefaultMarker) : base;
    }
    if (version >= 4)
    {
        // The limit keeps a damaged count from making the loop allocate without end.
        const int count = zeq::archive::ReadCount(ar, pd::kMaxStoredSets, zeq::archive::Refusal::ArchiveError(boost::archive::archive_exception::array_size_too_short));
        SetListQuery* query = DrillSetListSingleton::Instance()->GetSetListQuery();
        for (int i = 0; i < count; ++i)
        {
            auto data = std::make_unique<PerformerSetData>(query);
            ar >> *data;
            sets.push_back(data.release());
        }
        bool carries = false;
        ar >> carries;
        isProp = carries;
        if (carries)
        {
            // From version 6 the prop is stored through a base pointer and may be of any
            // registered kind; versions 4 and 5 hold a plain Prop by value.
            if (version >= 6)
            {
                PropBase* carried = nullptr;
                ar >> carried;
                // A pointer that Claim turns down ends the load before SetProp can take it over. A
                // null pointer passes and is handed on as it is.
                if (carried != nullptr && !CreatedByArchive::Claim(carried))
                    throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception,
                                                            "Performer prop");
                SetProp(carried);
            }
            else
            {
                auto carried = std::make_unique<Prop>();
                ar >> *carried;
                SetProp(carried.release());
            }
        }
        else
            isProp = false;
    }
    if (version >= 5)
    {
        ar >> visible;
        wxString colourText;
        ar >> colourText;
        wxColour read;
        // A text that wxColour cannot parse leaves the colour the performer had; rgba is read
        // regardless, to keep the stream in step.
        if (read.Set(colourText))
            colour = read;
        ar >> rgba;
    }
    // Made last because it needs the final marker and colour, whichever version supplied them.
    markerBitmap = GetWindowServices().CreatePerformerMarkerBitmap(marker, wxColour(colour));
    prv_MigrateLegacyGroupNames();
}

void Performer::prv_MigrateLegacyGroupNames()
{
    // Walks backwards so that erasing an entry does not shift those still to be visited. When
    // several names are forms, SetForm is called last for the one nearest the front.
    for (int i = static_cast<int>(groupNames.size()) - 1; i >= 0; --i)
    {
        std::string name = groupNames[static_cast<size_t>(i)];
        if (name == "SELECTION")
        {
            groupNames.erase(groupNames.begin() + i);
            continue;
        }
        // rfind from position 0 is a starts-with test. Names with this prefix carry no set and
        // subset, so " Set 1 Subset 0" is added to give ParseFormName a full form name.
        const bool bullPen = name.rfind(pd::kBullPenPrefix, 0) == 0;
        std::string candidate = bullPen ? name + " Set 1 Subset 0" : name;
        if (name.rfind("Form ", 0) != 0 && name.rfind("BullPen", 0) != 0)
            continue;
        int set = 0;
        int subset = 0;
        int number = 0;
        // The three numbers are not used afterwards; the call serves as a check of the name. A
        // name that does not parse stays an ordinary group.
        if (!Form::ParseFormName(candidate, &set, &subset, &number))
            continue;
        SetForm(candidate);
        groupNames.erase(groupNames.begin() + i);
    }
}
