// The primary and secondary focus of a subset: the names of two performer groups ("None" for no
// focus), plus where the timeline lays out the focus choosers over the subset's section.
#pragma once

#include <string>

#include <boost/serialization/access.hpp>
#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/string.h>

#include "foundation/Json.h"
#include "platform/ArchiveKit.h"

class Subset;

class PerformerFocus
{
public:
    static constexpr int kPrimaryFocusId = 1208;
    static constexpr int kSecondaryFocusId = 1209;

    PerformerFocus();
    PerformerFocus(const PerformerFocus& other) = delete;
    // Copies the two names only.
    PerformerFocus& operator=(const PerformerFocus& other);

    // 1208 sets the primary focus, 1209 the secondary; other ids change nothing.
    void SetFocus(int controlId, const wxString& name);
    const wxString& GetFocus1() const { return focus1; }
    const wxString& GetFocus2() const { return focus2; }

    void SetListBoxSpan(int left, int right);
    int GetListBoxX() const { return listBoxX; }
    int GetListBoxRight() const { return listBoxRight; }
    int GetListBoxWidth() const { return listBoxWidth; }

    Subset* GetOwner() const { return owner; }
    void SetOwner(Subset* subset) { owner = subset; }

    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator) const;
    void ImportJsonRapid(const zeq::json::Value& object);

    // The archive record: Save writes it, Load reads it.
    ZEQ_ARCHIVE_RECORD()

private:
    // Layout of the timeline's focus choosers; neither stored nor copied.
    int listBoxX = 0;
    int listBoxRight = 0;
    int listBoxWidth = 0;
    Subset* owner = nullptr;
    wxString focus1;
    wxString focus2;
};

BOOST_CLASS_VERSION(PerformerFocus, 1)
BOOST_CLASS_TRACKING(PerformerFocus, boost::serialization::track_never)
