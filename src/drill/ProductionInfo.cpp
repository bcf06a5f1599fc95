/*
 * Keeps an ordered list of segments with a show's name, ensemble, notes, path and save date, and
 * writes and reads them as JSON and through an archive. The object owns its segments and hands out
 * bare pointers, which end with the segment or when the list is replaced. One segment is current,
 * held as a position; deleting, swapping and resizing correct that position. The two formats
 * differ in reach: JSON carries the current segment merged into the show's own members, while the
 * archive carries the whole list but neither the save date nor the current position.
 */
#include "platform/Archive.h"

#include "drill/ProductionInfo.h"

#include <algorithm>
#include <utility>

#include <wx/filename.h>

#include "drill/ArchivedPointerList.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/ProductionSegment.h"
#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "platform/Log.h"

namespace
{
// Largest number of segments read from a show file; anything above is a damaged file.
constexpr std::size_t kMaxArchivedSegments = 10000;
} // namespace

// A new show has one default segment, whereas Clear leaves the list empty.
ProductionInfo::ProductionInfo()
{
    segments.push_back(std::make_unique<ProductionSegment>());
}

ProductionInfo::~ProductionInfo()
{
    Clear();
}

ProductionInfo& ProductionInfo::operator=(const ProductionInfo& other)
{
    if (this == &other)
        return *this;
    name = other.name;
    ensemble = other.ensemble;
    notes = other.notes;
    // The segments are copied in full into a separate list first, so a copy that throws leaves the
    // present segments in place.
    std::vector<std::unique_ptr<ProductionSegment>> copies;
    copies.reserve(other.segments.size());
    for (const auto& segment : other.segments)
        copies.push_back(std::make_unique<ProductionSegment>(*segment));
    segments = std::move(copies);
    saveDate = other.saveDate;
    // The current position is not taken from the other show but fitted to the new list: position 4
    // becomes 1 when two segments were copied.
    prv_KeepCurrentInRange();
    return *this;
}

// A position of -1 means the current segment. The result is null when there is none, as after
// Clear.
ProductionSegment* ProductionInfo::GetSegment(int loc)
{
    return GetSegmentAt(loc == -1 ? currentSegment : loc);
}

// Here -1 has no special meaning and gives null.
ProductionSegment* ProductionInfo::GetSegmentAt(int loc)
{
    return prv_IsPosition(loc) ? segments[static_cast<size_t>(loc)].get() : nullptr;
}

// A position outside the list is ignored and the current segment stays.
void ProductionInfo::SetCurrentSegment(int loc)
{
    if (prv_IsPosition(loc))
        currentSegment = loc;
}

void ProductionInfo::InsertSegment(int loc)
{
    // The position must be that of an existing segment, so this call neither appends at the end
    // nor fills an empty list; SetNumberOfSegments and SelectOrAddSegment can.
    if (!prv_IsPosition(loc))
        return;
    segments.insert(segments.begin() + loc, std::make_unique<ProductionSegment>());
}

void ProductionInfo::DeleteSegment(int loc)
{
    if (!prv_IsPosition(loc))
        return;
    segments.erase(segments.begin() + loc);
    // Deleting the current segment selects the first. Deleting one before it shifts the position
    // so the same segment stays current: with 3 current, deleting 1 makes it 2. After the last
    // segment is gone, position 0 names nothing and lookups give null.
    if (loc == currentSegment)
        currentSegment = 0;
    else if (loc < currentSegment)
        --currentSegment;
}

void ProductionInfo::DeleteAllSegments()
{
    segments.clear();
    currentSegment = 0;
}

// Load begins from this state and appends the segments it reads, so the list has to be left empty
// here.
void ProductionInfo::Clear()
{
    DeleteAllSegments();
    currentSegment = 0;
    name.clear();
    ensemble.clear();
    notes.clear();
    path.clear();
    // A new show has never been saved, whatever the show before it had.
    saveDate = wxDateTime();
}

bool ProductionInfo::MoveSegmentUp(int loc)
{
    // The first segment has none above it to change places with, so 0 is refused too.
    if (loc < 1)
    {
        ZLOG_ERROR("ProductionInfo::MoveSegmentUp", "ProductionInfo::MoveSegmentUp(%i) loc is too small.", loc);
        return false;
    }
    if (loc >= GetNumberOfSegments())
    {
        ZLOG_ERROR("ProductionInfo::MoveSegmentUp", "ProductionInfo::MoveSegmentUp(%i) loc is too big.", loc);
        return false;
    }
    // Only the owning pointers change places; pointers to either segment stay valid.
    std::swap(segments[static_cast<size_t>(loc - 1)], segments[static_cast<size_t>(loc)]);
    // The selection follows its segment. Moving 2 up turns a current 2 into 1 and a current 1 into
    // 2; other positions are unaffected.
    if (currentSegment == loc)
        currentSegment = loc - 1;
    else if (currentSegment == loc - 1)
        currentSegment = loc;
    return true;
}

bool ProductionInfo::MoveSegmentDown(int loc)
{
    if (loc < 0)
    {
        ZLOG_ERROR("ProductionInfo::MoveSegmentDown", "ProductionInfo::MoveSegmentDown(%i) loc is too small.", loc);
        return false;
    }
    // The last segment has no lower neighbour: in a list of 3, position 2 is refused.
    if (loc + 1 >= GetNumberOfSegments())
    {
        ZLOG_ERROR("ProductionInfo::MoveSegmentDown", "ProductionInfo::MoveSegmentDown(%i) loc is too big.", loc);
        return false;
    }
    std::swap(segments[static_cast<size_t>(loc)], segments[static_cast<size_t>(loc + 1)]);
    // The current position follows its segment, whichever of the two was current.
    if (currentSegment == loc)
        currentSegment = loc + 1;
    else if (currentSegment == loc + 1)
        currentSegment = loc;
    return true;
}

// Drops segments from the end or appends default ones; a negative number counts as 0 and empties
// the list.
void ProductionInfo::SetNumberOfSegments(int n)
{
    const size_t wanted = static_cast<size_t>(std::max(n, 0));
    while (segments.size() > wanted)
        segments.pop_back();
    while (segments.size() < wanted)
        segments.push_back(std::make_unique<ProductionSegment>());
    prv_KeepCurrentInRange();
}

void ProductionInfo::prv_KeepCurrentInRange()
{
    // For an empty list the last position would be -1, so it is raised to 0. Code that uses the
    // position must therefore still check that a segment is there.
    if (currentSegment >= GetNumberOfSegments())
        currentSegment = std::max(GetNumberOfSegments() - 1, 0);
    if (currentSegment < 0)
        currentSegment = 0;
}

void ProductionInfo::SelectOrAddSegment(const ProductionSegment& segment)
{
    const int found = FindSegmentByTitle(segment.GetTitle());
    // A match by title only selects the segment already in the list; the contents of the one
    // passed in are not taken over.
    if (found >= 0)
    {
        currentSegment = found;
        return;
    }
    segments.push_back(std::make_unique<ProductionSegment>(segment));
    currentSegment = GetNumberOfSegments() - 1;
}

int ProductionInfo::FindSegmentByTitle(const wxString& title) const
{
    // Searched from the end, so the last of several equal titles wins: for A, B, A the title A is
    // found at 2. An empty title matches an untitled segment.
    for (int i = GetNumberOfSegments() - 1; i >= 0; --i)
    {
        if (segments[static_cast<size_t>(i)]->GetTitle() == title)
            return i;
    }
    return -1;
}

bool ProductionInfo::SetSegmentTitle(const wxString& title, int loc)
{
    if (loc == -1)
        loc = currentSegment;
    // An empty title is refused, as is a position outside the list.
    if (title.empty() || !prv_IsPosition(loc))
        return false;
    for (int i = 0; i < GetNumberOfSegments(); ++i)
    {
        // A title held by another segment is refused. The segment itself is skipped, so setting
        // its present title again succeeds.
        if (i != loc && segments[static_cast<size_t>(i)]->GetTitle() == title)
            return false;
    }
    segments[static_cast<size_t>(loc)]->SetTitle(title);
    return true;
}

bool ProductionInfo::SegmentFileExists(int loc)
{
    const ProductionSegment* segment = GetSegmentAt(loc);
    // A position outside the list has no segment and counts as no file; -1 does not stand for the
    // current segment here.
    return segment && wxFileName::FileExists(segment->GetDrillPath());
}

void ProductionInfo::SetProductionPath(const wxString& productionPath)
{
    for (auto& segment : segments)
        segment->SetProductionPath(productionPath);
    path = productionPath;
}

void ProductionInfo::SetCurrentMusicPath(const wxString& musicPath)
{
    // Does nothing when the list is empty.
    if (ProductionSegment* segment = GetSegment(-1))
        segment->SetMusicPath(musicPath);
}

void ProductionInfo::SetWriterForAll(const wxString& writer)
{
    for (auto& segment : segments)
        segment->SetWriter(writer);
}

void ProductionInfo::EmitJsonRapid(zeq::json::Value& object, const wxString& reference,
                                   zeq::json::Allocator& allocator) const
{
    // Discards whatever the value held. The segment adds to the same object at the end, so this
    // has to come first.
    object.SetObject();
    object.AddMember("notes", zeq::json::TextValue(notes, allocator), allocator);
    object.AddMember("ensemble", zeq::json::TextValue(ensemble, allocator), allocator);
    object.AddMember("name", zeq::json::TextValue(name, allocator), allocator);
    // The moment of writing is stored; the saveDate member itself is left unchanged.
    object.AddMember("saveDate", zeq::json::TextValue(wxDateTime::Now().FormatISOCombined('T'), allocator), allocator);
    // The path is stored relative to the reference and left out without one; ImportJsonRapid
    // likewise reads it only when it has a reference.
    if (!reference.empty() && !path.empty())
        object.AddMember("path", zeq::json::TextValue(MakePathRelative(path, reference), allocator), allocator);
    // The segment's members go beside the show's own rather than into a nested object. With no
    // current segment, only the show's members are written.
    if (prv_IsPosition(currentSegment))
        segments[static_cast<size_t>(currentSegment)]->EmitJsonRapid(object, reference, allocator);
}

void ProductionInfo::ImportJsonRapid(const zeq::json::Value& object, const wxString& reference)
{
    if (!object.IsObject())
        return;
    // Emptied first, so earlier notes cannot outlast an object that has none.
    notes = wxString();
    zeq::json::ReadText(object, "notes", notes);
    zeq::json::ReadText(object, "ensemble", ensemble);
    zeq::json::ReadText(object, "name", name);
    wxString text;
    wxDateTime date;
    // A date that is missing or cannot be parsed is replaced by the present time.
    if (zeq::json::ReadText(object, "saveDate", text) && date.ParseISOCombined(text, 'T'))
        saveDate = date;
    else
        saveDate = wxDateTime::Now();
    // Goes through SetProductionPath so that segments already in the list get the path as well.
    // The segment imported below is not among them yet.
    if (!reference.empty() && zeq::json::ReadText(object, "path", text))
        SetProductionPath(
            zeq::misc::ResolveStoredPath(text, reference, zeq::misc::GetDrillsDir(false), false));

    // Any one of these members is taken as a sign that a segment was written into the object;
    // without them the segment list and the starting set are left as they are.
    const bool hasSegment = object.HasMember("productionName") || object.HasMember("writer") ||
                            object.HasMember("startingSet") || object.HasMember("startingRehearsalMarkLetter");
    if (!hasSegment)
        return;
    ProductionSegment segment;
    segment.ImportJsonRapid(object, reference);
    SelectOrAddSegment(segment);
    // The starting set is kept in the shared set list, not in this object, so importing a show
    // also changes state outside it.
    if (int set = 0; zeq::json::ReadInt(object, "startingSet", set))
        DrillSetListSingleton::Instance()->SetStartingSet(set);
}

template <class Archive>
void ProductionInfo::Save(Archive& ar, unsigned int) const
{
    std::string noteBytes = zeq::codec::ToNarrow(notes);
    // Line breaks are stored as the byte 0x0F and turned back by Load; the two replacements have
    // to stay in step.
    std::replace(noteBytes.begin(), noteBytes.end(), '\n', '\x0F');
    const std::string nameBytes = zeq::codec::ToNarrow(name);
    const std::string ensembleBytes = zeq::codec::ToNarrow(ensemble);
    const std::string pathBytes = zeq::codec::ToNarrow(path);
    // Load reads these four strings in the same order, so a change here needs the same change
    // there.
    ar << nameBytes << ensembleBytes << noteBytes << pathBytes;
    // Borrowed pointers for the archive helper; the segments stay owned by this object.
    std::vector<ProductionSegment*> list;
    list.reserve(segments.size());
    for (const auto& segment : segments)
        list.push_back(segment.get());
    zeq::archive::SaveOwnedPointers(ar, list);
}

template <class Archive>
void ProductionInfo::Load(Archive& ar, unsigned int)
{
    // Also resets what the archive does not carry: the save date becomes unset and the first
    // segment current.
    Clear();
    std::string nameBytes, ensembleBytes, noteBytes, pathBytes;
    ar >> nameBytes >> ensembleBytes >> noteBytes >> pathBytes;
    std::replace(noteBytes.begin(), noteBytes.end(), '\x0F', '\n');
    name = zeq::codec::FromNarrow(nameBytes);
    ensemble = zeq::codec::FromNarrow(ensembleBytes);
    notes = zeq::codec::FromNarrow(noteBytes);
    path = zeq::misc::ResolveStoredPath(zeq::codec::FromNarrow(pathBytes), wxString(),
                                                zeq::misc::GetDrillsDir(false), false);
    std::vector<ProductionSegment*> list;
    zeq::archive::LoadOwnedPointers(ar, list, kMaxArchivedSegments, "ProductionInfo: segment count out of range");
    // The loaded segments arrive as bare pointers, and each is handed to an owning pointer here.
    for (ProductionSegment* segment : list)
        segments.emplace_back(segment);
}

// The template bodies are defined in this source file, so other files can link only against the
// archive types named here; another type needs its own pair of lines.
template void ProductionInfo::Save(zeq::archive::OArchive&, unsigned int) const;
template void ProductionInfo::Load(zeq::archive::IArchive&, unsigned int);
