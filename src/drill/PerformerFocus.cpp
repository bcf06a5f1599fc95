/*
 * Holds two focus names and moves them to and from JSON and a Boost archive. SetFocus,
 * ImportJsonRapid and Load change the names, and the emitting and saving methods read them. The
 * chooser layout and the owner pointer stay outside both formats, so they must be set again after
 * loading.
 */
#include "platform/Archive.h"

#include "drill/PerformerFocus.h"

#include <algorithm>

#include <boost/serialization/nvp.hpp>

#include "drill/Subset.h"
#include "platform/TextCodec.h"

namespace
{
const wxString kNoFocus = "None";
}

PerformerFocus::PerformerFocus() : focus1(kNoFocus), focus2(kNoFocus)
{
}

PerformerFocus& PerformerFocus::operator=(const PerformerFocus& other)
{
    focus1 = other.focus1;
    focus2 = other.focus2;
    return *this;
}

void PerformerFocus::SetFocus(int controlId, const wxString& name)
{
    if (controlId == kPrimaryFocusId)
        focus1 = name;
    else if (controlId == kSecondaryFocusId)
        focus2 = name;
}

void PerformerFocus::SetListBoxSpan(int left, int right)
{
    // The width is floored at 5. A span of 100 to 200 gives x 104, right 186 and width 82; a span
    // of 100 to 110 gives x 104, right 96 and width 5, so x plus width equals right only for spans
    // of at least 23.
    listBoxX = left + 4;
    listBoxRight = right - 14;
    listBoxWidth = std::max(right - left - 18, 5);
}

void PerformerFocus::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const
{
    object.SetObject();
    zeq::json::AddText(object, "focus1", focus1, allocator);
    zeq::json::AddText(object, "focus2", focus2, allocator);
}

void PerformerFocus::ImportJsonRapid(const zeq::json::Value& object)
{
    zeq::json::ReadText(object, "focus1", focus1);
    zeq::json::ReadText(object, "focus2", focus2);
}

template <class Archive>
void PerformerFocus::Save(Archive& ar, unsigned int) const
{
    const std::string first = zeq::codec::ToNarrow(focus1);
    const std::string second = zeq::codec::ToNarrow(focus2);
    // Load reads the two names back in this order, so the order is part of the format.
    ar << first << second;
}

template <class Archive>
void PerformerFocus::Load(Archive& ar, unsigned int version)
{
    std::string first;
    std::string second;
    ar >> first >> second;
    focus1 = zeq::codec::FromNarrow(first);
    focus2 = zeq::codec::FromNarrow(second);
    if (version == 0)
    {
        // Old records also held a reference to the owning subset; it is read and dropped, the
        // subset sets the real owner after loading.
        Subset* storedOwner = nullptr;
        ar >> storedOwner;
        // The owner test comes first, so the current owner is neither claimed nor deleted here.
        if (storedOwner != owner && CreatedByArchive::Claim(storedOwner))
            delete storedOwner;
    }
}

// The templates are defined only in this source file, so other sources can link them just for the
// archive types instantiated here.
template void PerformerFocus::Save(zeq::archive::OArchive&, unsigned int) const;
template void PerformerFocus::Load(zeq::archive::IArchive&, unsigned int);
