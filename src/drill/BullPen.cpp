/*
 * Keeps rows of performers at numbered places behind the field and carries a change of place into
 * the drill's later sets. A row's number lives in its name: prv_Places reads the numbers back out
 * of the names and finds places for rows without one, LayoutRows puts the rows there, and
 * RenameRows writes the numbers into the names. After a change of membership the empty rows go
 * first and the layout follows, which also refreshes the bounds that Draw paints. Reading an
 * archive stops short of the layout and leaves that call to the reader.
 */
#include "platform/Archive.h"

#include "drill/BullPen.h"

#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Dot.h"
#include "forms/FormLine.h"
#include "foundation/GlobalSettings.h"
#include "foundation/VECTOR2.h"
#include "platform/ArchiveKit.h"
#include "platform/GlCalls.h"
#include "platform/Log.h"

namespace
{
// Sets an end point of the row and moves the performers on it.
void BullPenSetEndPoint(FormLine& row, int index, const VECTOR3& point)
{
    // Only x and y are used. The dots are found again from the new end point before the performers
    // are moved, since it is the dots that say where they go.
    row.SetPoint(VECTOR2(point.v[0], point.v[1]), index);
    row.FindDots();
    row.MoveAllPerformers();
}

// Where row n lies behind a field of that half depth.
float RowY(float depth, int number)
{
    // With depth 50, row 0 lies at 50.75 and row 2 at 50 + 0.75 + 1.5 = 52.25. prv_PlacesStoodOn
    // turns this formula round, so the two must change together.
    return static_cast<float>(depth + BullPen::kRowSpacing + BullPen::kRowSpacing * static_cast<double>(number));
}
} // namespace

BullPen::BullPen() = default;

BullPen::~BullPen() = default;

// A null or empty group adds nothing: its row holds no performer and RemoveEmptyRows takes it out
// again, though the remaining rows are still laid out and renamed.
void BullPen::InsertGroup(PerformerGroup* group)
{
    ZLOG_STATUS("BullPen::InsertGroup", "BullPen::InsertGroup");
    auto row = std::make_shared<FormLine>();
    // The row's place is chosen before its performers leave where they stand.
    std::set<std::string> members;
    // The new row has no dots yet, so prv_Places cannot tell from the row who is about to sit on
    // it. Without these names, the spots where the group stands now would count as occupied.
    if (group)
        for (int i = 0; i < group->GetSize(); ++i)
            if (std::shared_ptr<Performer> performer = group->GetPerformerAt(i))
                members.insert(performer->GroupableObject::GetName());
    // The row joins the list just long enough for prv_Places to give it a place, which is the last
    // entry of the result.
    rows.push_back(row);
    const int place =
        prv_Places(DrillSetListSingleton::Instance()->GetFieldGeometry().GetFieldSize().v[1], members).back();
    rows.pop_back();
    // With the number in its name from the start, the row keeps this place when LayoutRows asks
    // prv_Places again, instead of being sent on a new search.
    row->SetName("BullPen " + std::to_string(place) + " Set 1 Subset 0");
    // These end points are provisional, one unit apart at the origin; LayoutRows sets the real
    // ones.
    BullPenSetEndPoint(*row, 0, VECTOR3(0.0f, 0.0f, 0.0f));
    BullPenSetEndPoint(*row, 1, VECTOR3(1.0f, 0.0f, 0.0f));
    row->SetEndPointPlaced(true);
    row->Deselect();
    row->SetInterval(2.0f);
    row->SetLabelSide(false);
    if (group)
        row->InsertGroup(group);
    row->AdjustPerformerLabels(false);
    rows.push_back(row);
    RemoveEmptyRows();
    LayoutRows();
    RenameRows();
    // The layout carried each performer's place and label in set 1 into every later set.
    if (group)
        for (int i = 0; i < group->GetSize(); ++i)
            if (std::shared_ptr<Performer> performer = group->GetPerformerAt(i);
                performer && performer->GetNumberOfSets() >= 1)
                labelsWhenSeated[performer->GroupableObject::GetName()] = {performer->GetLabelDirection(1, 0),
                                                                           performer->GetLabelLength(1, 0)};
}

// When it returns false, direction and length are left as the caller set them.
bool BullPen::LabelWhenSeated(const std::string& performer, VECTOR2& direction, float& length) const
{
    const auto found = labelsWhenSeated.find(performer);
    if (found == labelsWhenSeated.end())
        return false;
    direction = found->second.direction;
    length = found->second.length;
    return true;
}

void BullPen::RemoveEmptyRows()
{
    // Going from last to first, an erase shifts only rows already looked at. The test comes before
    // the decrement, so the unsigned index stops at 0 and an empty list is skipped.
    for (size_t i = rows.size(); i-- > 0;)
    {
        if (!rows[i] || rows[i]->GetNumPerformers() == 0)
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void BullPen::LayoutRows()
{
    const VECTOR2 size = DrillSetListSingleton::Instance()->GetFieldGeometry().GetFieldSize();
    LayoutRows(size.v[0], size.v[1]);
}

// Works in three steps: note where everybody stands, move the rows, then compare. The rows must
// hold no null pointer here; RemoveEmptyRows drops those too.
void BullPen::LayoutRows(float width, float depth)
{
    // Where the rows' performers stand in set 1 before the layout, and their labels where the
    // rows' forms adjust them (the current set and subset): a performer the layout does not move
    // keeps its label, and only those it moves in set 1 are carried into the later sets, so that
    // a layout that moves nobody changes no set.
    struct Before
    {
        VECTOR3 at;
        bool labelled = false;
        VECTOR2 labelDirection;
        float labelLength = 0.0f;
    };
    int currentSubset = 0;
    const int currentSet = GetDLS()->GetCurrentSet(&currentSubset);
    std::map<std::string, Before> before;
    prv_ForEachPerformer(
        [&](const std::shared_ptr<Performer>& performer)
        {
            Before& was = before[performer->GroupableObject::GetName()];
            was.at = performer->GetPositionAtSubset(1, 0);
            // A label is asked for only in a set and subset the performer has; for others the flag
            // stays false and no label is put back below.
            was.labelled = currentSet >= 1 && currentSet <= performer->GetNumberOfSets() &&
                           (currentSubset == 0 || performer->HasSubset(currentSet, currentSubset));
            if (was.labelled)
            {
                was.labelDirection = performer->GetLabelDirection(currentSet, currentSubset);
                was.labelLength = performer->GetLabelLength(currentSet, currentSubset);
            }
        });
    // Counted up before anybody moves, so that the performers stamped below carry this layout's
    // own number and MovedByLayoutAfter is true for the number before it.
    ++layouts;
    // Taken for all rows before the first one moves, because the search for free places looks at
    // where performers stand.
    const std::vector<int> places = prv_Places(depth);
    for (size_t i = 0; i < rows.size(); ++i)
    {
        FormLine& row = *rows[i];
        const float y = RowY(depth, places[i]);
        // Both end points share one y, so the row runs along x from the left edge of the field.
        // The second point only gives the direction; the dot count and interval below settle the
        // length.
        BullPenSetEndPoint(row, 0, VECTOR3(-width, y, 0.0f));
        BullPenSetEndPoint(row, 1, VECTOR3(1.0f - width, y, 0.0f));
        // The row ends at its last performer: empty dots left over behind it are dropped. An
        // empty dot between performers stays, so that nobody on the row moves along it.
        int used = 1;
        // Searches from the far end for the last named dot. With dots A, empty, B, empty, the
        // search stops at index 2 and used becomes 3: the gap stays and the tail goes. A row with
        // nobody on it keeps one dot.
        for (int d = row.GetDotCount() - 1; d >= 0; --d)
        {
            if (Dot* dot = row.GetDot(d); dot && !dot->GetPerformerName().empty())
            {
                used = d + 1;
                break;
            }
        }
        row.SetNumDotsAndInterval(used, kRowInterval);
    }
    // Comes after the dot counts are settled, since the bounds are built from the row lengths.
    prv_UpdateBounds();

    const int sets = GetDLS()->GetNumberOfSets();
    prv_ForEachPerformer(
        [&](const std::shared_ptr<Performer>& performer)
        {
            auto was = before.find(performer->GroupableObject::GetName());
            const VECTOR3 now = performer->GetPositionAtSubset(1, 0);
            // The comparison is exact: even the smallest difference counts as a move and
            // overwrites the performer's later sets.
            if (was != before.end() && was->second.at.v[0] == now.v[0] && was->second.at.v[1] == now.v[1] &&
                was->second.at.v[2] == now.v[2])
            {
                if (was->second.labelled)
                    performer->SetLabel(was->second.labelDirection, was->second.labelLength, currentSet, currentSubset);
                return;
            }
            movedByLayout[performer->GroupableObject::GetName()] = layouts;
            // Only subset 0 of the later sets is written here.
            for (int set = 2; set <= sets; ++set)
                performer->CopyPosition(1, 0, set, 0);
        });
}

// Works in two phases: first it decides who belongs on which dot, then it writes the dots and the
// performers' records. If A and B have swapped places, neither is on its own dot, so A's dot goes
// to B and B's dot to A. Called with stale positions, it would seat people by those.
void BullPen::SeatByPositions()
{
    struct Seat
    {
        const FormLine* row;
        Dot* dot;
        std::string was;
        std::string now;
    };
    // Seats point straight at rows and dots, so the row list must not change until the last seat
    // has been written. Dots that were empty get no seat and so receive nobody.
    std::vector<Seat> seats;
    std::vector<std::shared_ptr<Performer>> members;
    for (const auto& row : rows)
        for (int d = 0; d < row->GetDotCount(); ++d)
            if (Dot* dot = row->GetDot(d); dot && !dot->GetPerformerName().empty())
            {
                seats.push_back({row.get(), dot, dot->GetPerformerName(), std::string()});
                if (std::shared_ptr<Performer> performer = dot->FindPerformer())
                    members.push_back(performer);
            }
    // Height is ignored and x and y must match exactly; a member slightly off its dot counts as
    // standing on none.
    const auto standsOn = [](const std::shared_ptr<Performer>& performer, const Dot& dot)
    {
        const VECTOR3 at = performer->GetPositionAtSubset(1, 0);
        const VECTOR3 place = dot.GetPositionVector();
        return at.v[0] == place.v[0] && at.v[1] == place.v[1];
    };
    // Also serves as the list of members already seated, which keeps one member from getting two
    // dots where dots coincide.
    std::map<std::string, const FormLine*> rowOf;
    // Members on their own dots keep them; the other dots go to the members standing on them.
    for (Seat& seat : seats)
        for (const auto& member : members)
            if (member->GroupableObject::GetName() == seat.was && standsOn(member, *seat.dot))
            {
                seat.now = seat.was;
                rowOf[seat.now] = seat.row;
            }
    // Runs only after the pass above has finished, so a member that keeps its own dot cannot be
    // handed to an earlier one at the same spot. A seat nobody stands on keeps an empty name,
    // which clears its dot.
    for (Seat& seat : seats)
        if (seat.now.empty())
            for (const auto& member : members)
                if (const std::string& name = member->GroupableObject::GetName();
                    rowOf.find(name) == rowOf.end() && standsOn(member, *seat.dot))
                {
                    seat.now = name;
                    rowOf[name] = seat.row;
                    break;
                }
    std::map<std::string, const FormLine*> rowWas;
    for (const Seat& seat : seats)
    {
        rowWas[seat.was] = seat.row;
        if (seat.now != seat.was)
            seat.dot->SetPerformerName(seat.now);
    }
    // A member's record names the row it now stands on, or none.
    for (const auto& member : members)
    {
        const std::string& name = member->GroupableObject::GetName();
        const auto now = rowOf.find(name);
        // The lookup yields null for a member no seat knew by that name, and then there is no old
        // row to remove.
        const FormLine* was = rowWas[name];
        if (now != rowOf.end() && now->second == was)
            continue;
        // The old row's name is taken off before the new one is set, so a member changing rows
        // does not keep both.
        if (was != nullptr)
            member->RemoveFormWithName(was->GetName());
        if (now != rowOf.end())
            member->SetForm(now->second->GetName());
    }
    // A row whose members all left goes, and a row ends at its last member, as when a saved drill
    // is read; everybody stands on a dot, so the layout moves nobody.
    RemoveEmptyRows();
    LayoutRows();
}

void BullPen::prv_ForEachPerformer(const std::function<void(const std::shared_ptr<Performer>&)>& visit) const
{
    for (const auto& row : rows)
    {
        // The row hands over a new group, which is owned here and freed after its row's visits.
        // Membership is gathered before the first visit, so a visitor may move performers.
        std::unique_ptr<PerformerGroup> group(row->CreatePerformerGroup());
        for (int i = 0; group && i < group->GetSize(); ++i)
            if (std::shared_ptr<Performer> performer = group->GetPerformerAt(i))
                visit(performer);
    }
}

void BullPen::RenameRows()
{
    // All places are worked out before the first name changes, because prv_Places reads the names.
    // Rows numbered 0, 0 and 3 become 0, 1 and 3 if nobody stands at place 1.
    const std::vector<int> places = prv_Places(DrillSetListSingleton::Instance()->GetFieldGeometry().GetFieldSize().v[1]);
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->SetName("BullPen " + std::to_string(places[i]) + " Set 1 Subset 0");
}

// "BullPen 3 Set 1 Subset 0" gives 3. The set and subset are parsed but not used, and numbers from
// kMaxRows up give -1, so 9999 is the highest valid one.
int BullPen::RowNumber(const std::string& rowName)
{
    int number = -1;
    int set = 0;
    int subset = 0;
    if (rowName.rfind("BullPen ", 0) != 0 || !Form::ParseFormName(rowName, &set, &subset, &number))
        return -1;
    return number >= 0 && number < kMaxRows ? number : -1;
}

// Rows numbered 0, 2 and two without a number, with another performer standing at place 1, give 0,
// 2, 3 and 4.
std::vector<int> BullPen::prv_Places(float depth, const std::set<std::string>& alsoPlacing) const
{
    std::vector<int> places(rows.size(), -1);
    std::set<int> taken;
    bool complete = true;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        const int number = RowNumber(rows[i]->GetName());
        // The insert fails for a number already held, so of two rows with the same number the
        // earlier one keeps it and the later one is placed anew.
        if (number >= 0 && taken.insert(number).second)
            places[i] = number;
        else
            complete = false;
    }
    // The usual case ends here and spares the walk through every performer and set.
    if (complete)
        return places;

    // The places where a performer that is not on a row being placed stands, in any subset of any set.
    std::set<std::string> placing = alsoPlacing;
    for (size_t i = 0; i < rows.size(); ++i)
    {
        if (places[i] >= 0)
            continue;
        for (int d = 0; d < rows[i]->GetDotCount(); ++d)
            if (Dot* dot = rows[i]->GetDot(d); dot && !dot->GetPerformerName().empty())
                placing.insert(dot->GetPerformerName());
    }
    taken.merge(prv_PlacesStoodOn(depth, placing));
    // Never steps back, since all places below it are taken by then; unnumbered rows thus get
    // rising places in row order.
    int next = 0;
    for (int& place : places)
    {
        if (place >= 0)
            continue;
        while (taken.count(next) > 0)
            ++next;
        place = next;
        taken.insert(next);
    }
    return places;
}

// Only y is looked at, so a performer far to the side of the rows still blocks the place at its
// depth.
std::set<int> BullPen::prv_PlacesStoodOn(float depth, const std::set<std::string>& placing) const
{
    std::set<int> taken;
    DrillSetListSingleton* setList = DrillSetListSingleton::Instance();
    for (const auto& performer : PerformerListSingleton::GetPerformers())
    {
        if (!performer || placing.count(performer->GroupableObject::GetName()) > 0)
            continue;
        // Stops at the shorter of the two set counts, as a performer may have fewer sets than the
        // drill.
        for (int set = 1; set <= setList->GetNumberOfSets() && set <= performer->GetNumberOfSets(); ++set)
        {
            const DrillSet* drillSet = setList->GetDrillSetAt(set);
            const int subsets = drillSet ? drillSet->GetNumberOfSubsets() : 1;
            for (int subset = 0; subset < subsets; ++subset)
            {
                if (subset > 0 && !performer->HasSubset(set, subset))
                    continue;
                const float y = performer->GetPositionAtSubset(set, subset).v[1];
                // Rounds to the nearest row. With depth 50, y = 51.6 gives 0.85 / 0.75 = 1.13 and
                // so place 1, while y = 50.3 gives -0.6, which rounds to -1 and blocks nothing.
                const double place = std::round((static_cast<double>(y) - depth - kRowSpacing) / kRowSpacing);
                // The range is tested while the value is still a double, because converting one
                // that does not fit an int is undefined. A NaN fails the test as well.
                if (place >= 0.0 && place < static_cast<double>(kMaxRows))
                    taken.insert(static_cast<int>(place));
            }
        }
    }
    return taken;
}

void BullPen::prv_UpdateBounds()
{
    // Without the reset the bounds could only grow and would still cover rows that are gone.
    bounds.Reset();
    for (const auto& row : rows)
    {
        if (!row)
            continue;
        const VECTOR2& start = row->GetPoint(0);
        bounds.AddPoint(VECTOR3(start.v[0], start.v[1], 0.0f));
        bounds.AddPoint(VECTOR3(start.v[0] + row->GetLength(), start.v[1], 0.0f));
    }
}

// No layout runs here, so the bounds have to be refreshed separately for Draw.
void BullPen::ReplaceRows(std::vector<std::shared_ptr<FormLine>> newRows)
{
    rows = std::move(newRows);
    prv_UpdateBounds();
}

// A row emptied by this stays in the list until RemoveEmptyRows is called.
void BullPen::RemovePerformersByName(const std::string& formName, const std::string& performerName)
{
    bool found = false;
    for (const auto& row : rows)
    {
        if (row->GetName() == formName)
        {
            row->RemovePerformerByName(performerName);
            found = true;
        }
    }
    if (found)
        return;
    if (std::shared_ptr<Performer> performer = GetPLS()->GetPerformerByName(performerName))
        performer->RemoveGroupName(formName);
}

// Asks for labels only in a set and subset the performer has, and passes over empty dots.
void BullPen::prv_AddLabels(BoundingExtents& area) const
{
    int subset = 0;
    const int set = GetDLS()->GetCurrentSet(&subset);
    for (const auto& row : rows)
    {
        if (!row)
            continue;
        for (int d = 0; d < row->GetDotCount(); ++d)
        {
            Dot* dot = row->GetDot(d);
            std::shared_ptr<Performer> performer = dot ? dot->FindPerformer() : nullptr;
            if (!performer || set < 1 || set > performer->GetNumberOfSets() ||
                (subset != 0 && !performer->HasSubset(set, subset)))
                continue;
            // The label stands off its performer by its offset, in hundredths of a field unit.
            const VECTOR2 offset = performer->GetLabelOffset(set, subset) * 0.01f;
            const VECTOR3 at = dot->GetPositionVector();
            // The offset is subtracted: a performer at (10, 52) with offset (50, 150) gives the
            // label point (9.5, 50.5).
            area.AddPoint(VECTOR3(at.v[0] - offset.v[0], at.v[1] - offset.v[1], 0.0f));
        }
    }
}

void BullPen::Draw()
{
    // Without rows the bounds hold no points to take edges from.
    if (rows.empty())
        return;
    // The area holds the rows and, while the view shows labels, their performers' labels, which
    // stand off beside or below the rows: the margin keeps a short tag whole on the white rather
    // than half over the edge, also once the area has shrunk to the rows left.
    BoundingExtents area = bounds;
    if (GetCurrentDisplaySettings().GetShowLabels())
        prv_AddLabels(area);
    // A single row without labels has no height of its own; the margin of 0.3 on each side makes
    // its area 0.6 high.
    const double left = static_cast<double>(area.GetLeftMost().v[0]) - 0.3;
    const double right = static_cast<double>(area.GetRightMost().v[0]) + 0.3;
    const double top = static_cast<double>(area.GetTopMost().v[1]) + 0.3;
    const double bottom = static_cast<double>(area.GetBottomMost().v[1]) - 0.3;
    GlCalls& gl = GlCalls::Current();
    gl.PushMatrix();
    gl.Color4f(1.0f, 1.0f, 1.0f, 1.0f);
    gl.Begin(GlCalls::Primitive::Quads);
    // The corners go round the rim, from top left to bottom left; another order would cross the
    // quad's sides.
    gl.Vertex3f(static_cast<float>(left), static_cast<float>(top), 0.0f);
    gl.Vertex3f(static_cast<float>(right), static_cast<float>(top), 0.0f);
    gl.Vertex3f(static_cast<float>(right), static_cast<float>(bottom), 0.0f);
    gl.Vertex3f(static_cast<float>(left), static_cast<float>(bottom), 0.0f);
    gl.End();
    gl.PopMatrix();
}

void BullPen::EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator)
{
    // A value that is already an object keeps its other members.
    if (!object.IsObject())
        object.SetObject();
    zeq::json::Value forms(rapidjson::kArrayType);
    for (const auto& row : rows)
    {
        if (!row)
            continue;
        zeq::json::Value rowObject(rapidjson::kObjectType);
        row->EmitJsonRapid(rowObject, allocator);
        // Adding a value moves it, so rowObject is null afterwards and a fresh one is made for
        // each row.
        forms.PushBack(rowObject, allocator);
    }
    object.AddMember("forms", forms, allocator);
}

// Both readers call this once the row's own data is in. The origin is only a start, as the layout
// sets the row's end points.
void BullPen::prv_PrepareLoadedRow(FormLine& row)
{
    row.AddFirstDot(VECTOR3(0.0f, 0.0f, 0.0f));
    row.SetDotsParentForm();
}

void BullPen::ImportJsonRapid(const zeq::json::Value& object)
{
    // The old rows go first, so an object without a "forms" array leaves the bull pen empty.
    rows.clear();
    const auto forms = object.IsObject() ? object.FindMember("forms") : object.MemberEnd();
    if (object.IsObject() && forms != object.MemberEnd() && forms->value.IsArray())
    {
        for (const zeq::json::Value& element : forms->value.GetArray())
        {
            // Elements that are no objects are skipped, and rows beyond kMaxRows are ignored
            // rather than refused.
            if (!element.IsObject() || rows.size() >= static_cast<size_t>(kMaxRows))
                continue;
            auto row = std::make_shared<FormLine>();
            row->ImportJsonRapid(element);
            prv_PrepareLoadedRow(*row);
            rows.push_back(row);
        }
    }
    RemoveEmptyRows();
    LayoutRows();
}

// The rows are written as a collection of line records (count, item version, then each row).
template <class Archive>
void BullPen::Save(Archive& ar, unsigned int) const
{
    // Load reads exactly as many records as this count says, so one must follow for each row.
    zeq::archive::WriteCollectionHeader(ar, rows.size());
    for (const auto& row : rows)
        ar << *row;
}

template <class Archive>
void BullPen::Load(Archive& ar, unsigned int version)
{
    ZLOG_STATUS("BullPen::Load", "BullPen::Load");
    rows.clear();
    ZLOG_STATUS("BullPen::Load", "BullPen::Load Forms Cleared");
    if (version < 1)
        throw boost::archive::archive_exception(boost::archive::archive_exception::unsupported_class_version,
                                                "BullPen");
    const std::size_t count = zeq::archive::ReadCollectionHeader(
        ar, static_cast<std::size_t>(kMaxRows),
        zeq::archive::Refusal::ArchiveError(boost::archive::archive_exception::other_exception,
                                            "BullPen::Load: row count out of range"));
    // Rows gather in a local list, so a read that throws partway leaves the bull pen empty rather
    // than half filled.
    std::vector<std::shared_ptr<FormLine>> loaded;
    for (std::size_t i = 0; i < count; ++i)
    {
        auto row = std::make_shared<FormLine>();
        ar >> *row;
        prv_PrepareLoadedRow(*row);
        loaded.push_back(row);
    }
    rows = std::move(loaded);
    RemoveEmptyRows();
    // The reader lays the rows out once it knows the field they stand behind: a read that fails
    // later moves no performer.
}

// The template bodies are visible only here, so the two archive types are instantiated for callers
// elsewhere to link against.
template void BullPen::Save(zeq::archive::OArchive&, unsigned int) const;
template void BullPen::Load(zeq::archive::IArchive&, unsigned int);
