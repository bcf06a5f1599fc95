// A show: its name, ensemble, notes and show-file path, its drills (segments) and which of them is
// the current one. The main window owns one for the open drill; the show file is its archive record.
#pragma once

#include <memory>
#include <vector>

#include <boost/serialization/access.hpp>
#include <boost/serialization/version.hpp>
#include <wx/datetime.h>
#include <wx/string.h>

#include "foundation/Json.h"
#include "platform/ArchiveKit.h"

class ProductionSegment;

class ProductionInfo
{
public:
    // One default segment.
    ProductionInfo();
    ~ProductionInfo();
    ProductionInfo(const ProductionInfo&) = delete;
    // Copies name, ensemble, notes, copies of the segments and the save date; the path and the
    // current index stay (the index is kept inside the new list).
    ProductionInfo& operator=(const ProductionInfo& other);

    // Indexes are 0-based positions in the segment list.
    // -1 means the current segment; null when the index is out of range.
    ProductionSegment* GetSegment(int loc);
    ProductionSegment* GetSegmentAt(int loc);
    int GetNumberOfSegments() const { return static_cast<int>(segments.size()); }
    int GetCurrentSegment() const { return currentSegment; }
    // Nothing when loc is outside the list.
    void SetCurrentSegment(int loc);

    // A new default segment before position loc; nothing when loc is not a position in the list.
    void InsertSegment(int loc);
    void DeleteSegment(int loc);
    void DeleteAllSegments();
    // No segments, current index 0, empty name, ensemble, notes and path.
    void Clear();
    bool MoveSegmentUp(int loc);
    bool MoveSegmentDown(int loc);
    // Trims or pads the list with default segments; the current index stays inside the list.
    void SetNumberOfSegments(int n);
    // Makes current the segment with the given segment's title, or appends a copy of it.
    void SelectOrAddSegment(const ProductionSegment& segment);
    // Index of the last segment with that title; -1 when none.
    int FindSegmentByTitle(const wxString& title) const;
    bool HasSegmentTitled(const wxString& title) const { return FindSegmentByTitle(title) != -1; }
    // False for an empty title, one another segment has, or a loc outside the list.
    bool SetSegmentTitle(const wxString& title, int loc = -1);
    bool SegmentFileExists(int loc);
    void SetProductionPath(const wxString& path);
    void SetCurrentMusicPath(const wxString& path);
    void SetWriterForAll(const wxString& writer);

    const wxString& GetName() const { return name; }
    void SetName(const wxString& text) { name = text; }
    const wxString& GetEnsemble() const { return ensemble; }
    void SetEnsemble(const wxString& text) { ensemble = text; }
    const wxString& GetNotes() const { return notes; }
    void SetNotes(const wxString& text) { notes = text; }
    const wxString& GetPath() const { return path; }
    const wxDateTime& GetSaveDate() const { return saveDate; }
    // When the show was last written; invalid for a show never saved.
    void SetSaveDate(const wxDateTime& date) { saveDate = date; }

    // Empties the object and writes the production and the current segment's members; paths
    // relative to reference (the file written), and only when it is given.
    void EmitJsonRapid(zeq::json::Value& object, const wxString& reference, zeq::json::Allocator& allocator) const;
    void ImportJsonRapid(const zeq::json::Value& object, const wxString& reference);

    // The archive record: Save writes it, Load reads it.
    ZEQ_ARCHIVE_RECORD()

private:
    bool prv_IsPosition(int loc) const { return loc >= 0 && loc < GetNumberOfSegments(); }
    void prv_KeepCurrentInRange();

    int currentSegment = 0;
    wxString name;
    wxString ensemble;
    wxString notes;
    wxString path;
    std::vector<std::unique_ptr<ProductionSegment>> segments;
    wxDateTime saveDate;
};

BOOST_CLASS_VERSION(ProductionInfo, 0)
