#include "undo/BullPenRecord.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "drill/BullPen.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "drill/PerformerSubsetData.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Dot.h"
#include "forms/FormLine.h"
#include "foundation/VECTOR2.h"
#include "undo/UndoAction.h"
#include "undo/UndoHelpers.h"

namespace
{
using Rows = std::vector<std::shared_ptr<FormLine>>;

std::shared_ptr<BullPen> LiveBullPen()
{
    return DrillSetListSingleton::Instance()->GetFieldGeometry().GetBullPen();
}

int FindRow(const Rows& rows, const std::string& name)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && rows[i]->GetName() == name)
            return static_cast<int>(i);
    return -1;
}

// Where the performer sits: the row its records name, on a dot of that row that holds it.
BullPenRecord::Seat SeatOf(const Performer& performer, const Rows& rows)
{
    std::string rowName;
    if (!performer.IsInBullPen(rowName))
        return {};
    const int i = FindRow(rows, rowName);
    const int dot = i < 0 ? -1 : rows[static_cast<size_t>(i)]->GetDotIndexOfPerformer(performer.GetName());
    return dot < 0 ? BullPenRecord::Seat {} : BullPenRecord::Seat {rowName, dot};
}

// The row holds performers, each one added after the first `created` ids were handed out: a row
// added since a side was taken.
bool AddedAfter(const FormLine& row, long created)
{
    bool anybody = false;
    for (int d = 0; d < row.GetDotCount(); ++d)
    {
        const std::string& name = row.GetDot(d)->GetPerformerName();
        if (name.empty())
            continue;
        char* end = nullptr;
        const long id = std::strtol(name.c_str(), &end, 10);
        if (!end || *end != '\0' || id <= created)
            return false;
        anybody = true;
    }
    return anybody;
}

// The row of that name that a side taken after the first `created` ids were handed out knew: not a
// row added since, which may carry the name of a row gone since.
int FindRowKnownThen(const Rows& rows, const std::string& name, long created)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i] && rows[i]->GetName() == name && !AddedAfter(*rows[i], created))
            return static_cast<int>(i);
    return -1;
}

// Performers' labels taken before a change that may turn them, given back after it.
class KeptLabels
{
public:
    void Keep(const std::shared_ptr<Performer>& performer, int set, int subset)
    {
        labels.push_back({performer, set, subset, performer->GetLabelDirection(set, subset),
                          performer->GetLabelLength(set, subset)});
    }
    void GiveBack() const
    {
        for (const Label& label : labels)
            label.performer->SetLabel(label.direction, label.length, label.set, label.subset);
    }

private:
    struct Label
    {
        std::shared_ptr<Performer> performer;
        int set = 0;
        int subset = 0;
        VECTOR2 direction;
        float length = 0.0f;
    };
    std::vector<Label> labels;
};

// Who stands on each dot of the row (empty: nobody).
std::vector<std::string> DotNames(const FormLine& row)
{
    std::vector<std::string> names;
    for (int d = 0; d < row.GetDotCount(); ++d)
        names.push_back(row.GetDot(d)->GetPerformerName());
    return names;
}

// Lays the bull pen's rows out, then gives the performers on the rows named the labels they had in
// every set and subset: the layout carries a moved performer's set-1 place and label into every
// later set, and its row turns the labels it moves at the current set and subset, but the row
// moves, not the labels: one turned since the row was added stays, in set 1 too.
void LayoutKeepingLabels(BullPen& pen, const std::vector<std::shared_ptr<FormLine>>& moving)
{
    KeptLabels labels;
    for (const auto& row : moving)
        for (int d = 0; row && d < row->GetDotCount(); ++d)
            if (std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(row->GetDot(d)->GetPerformerName()))
                for (int set = 1; set <= performer->GetNumberOfSets(); ++set)
                    for (const PerformerSubsetData& entry : performer->GetSetData(set)->GetSubsets())
                        labels.Keep(performer, set, entry.GetSubset());
    pen.LayoutRows();
    pen.RenameRows();
    labels.GiveBack();
}

// The rows moved off their places for rows that came back go back to them, at the undo or redo of
// a step recorded before they moved (its serial below theirs; 0 for none: every row moved), once no
// row holds the place (a performer standing there stood there beside the row before it moved):
// while each holds nobody but those it held then, on the same dots. A row gone or changed since is
// kept in mind: the undo of the step that took its performers off it gives it back as it was, made
// again from the step's record (another row object, known by who sits on its dots), and the undo
// of the steps before it may still put it back. A row moved on again goes back to the first place
// it came from that it can: the moves after that one are forgotten with it, as is a move from the
// place it stands on, and a row whose performers are all deleted. With `homes`, only rows that came
// from those places go back.
void ReturnMovedRows(BullPen& pen, std::uint64_t serial, const std::set<int>* homes = nullptr)
{
    std::vector<BullPen::MovedRow>& moved = pen.MovedRows();
    const auto forgetFrom = [&moved](size_t first)
    {
        const std::shared_ptr<FormLine> row = moved[first].row.lock();
        for (size_t i = moved.size(); i-- > first;)
            if (moved[i].row.lock() == row)
                moved.erase(moved.begin() + static_cast<std::ptrdiff_t>(i));
    };
    const auto live = [&pen](const std::shared_ptr<FormLine>& row)
    { return row && std::find(pen.GetRows().begin(), pen.GetRows().end(), row) != pen.GetRows().end(); };
    for (size_t i = moved.size(); i-- > 0;)
    {
        if (std::all_of(moved[i].dots.begin(), moved[i].dots.end(), [](const std::string& name) { return name.empty(); }))
        {
            moved.erase(moved.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        std::shared_ptr<FormLine> row = moved[i].row.lock();
        if (!live(row) || DotNames(*row) != moved[i].dots)
            for (const auto& other : pen.GetRows())
                if (other && DotNames(*other) == moved[i].dots)
                {
                    row = other;
                    moved[i].row = other;
                    break;
                }
        if (live(row) && BullPen::RowNumber(row->GetName()) == moved[i].home)
            forgetFrom(i);
    }
    // A row going back may free the place another came from: each return looks again from the first.
    std::vector<std::shared_ptr<FormLine>> back;
    for (bool again = true; again;)
    {
        again = false;
        for (size_t i = 0; i < moved.size() && !again; ++i)
        {
            const int home = moved[i].home;
            const std::shared_ptr<FormLine> row = moved[i].row.lock();
            if ((serial > 0 && serial >= moved[i].before) || (homes && homes->count(home) == 0) || !live(row) ||
                DotNames(*row) != moved[i].dots ||
                std::any_of(pen.GetRows().begin(), pen.GetRows().end(), [home](const std::shared_ptr<FormLine>& other)
                            { return other && BullPen::RowNumber(other->GetName()) == home; }))
                continue;
            row->SetName("BullPen " + std::to_string(home) + " Set 1 Subset 0");
            if (std::find(back.begin(), back.end(), row) == back.end())
                back.push_back(row);
            forgetFrom(i);
            again = true;
        }
    }
    if (!back.empty())
        LayoutKeepingLabels(pen, back);
}

// A row as recorded, its dots holding the names given (those past the list hold nobody).
std::shared_ptr<FormLine> RowLike(const FormLine& recorded, const std::vector<std::string>& dotNames)
{
    auto row = std::make_shared<FormLine>();
    row->CopyFrom(recorded);
    row->SetDotsParentForm();
    for (int d = 0; d < row->GetDotCount(); ++d)
        row->GetDot(d)->SetPerformerName(d < static_cast<int>(dotNames.size()) ? dotNames[static_cast<size_t>(d)]
                                                                                : std::string());
    return row;
}

// Ends the row at that many dots. Nobody on it moves, and the labels its dots would turn at the
// current set and subset stay as they are, as the bull pen's layout leaves them.
void EndRowAt(FormLine& row, int dots)
{
    int subset = 0;
    const int set = DrillSetListSingleton::Instance()->GetCurrentSet(&subset);
    KeptLabels labels;
    for (int d = 0; d < dots; ++d)
        if (std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(row.GetDot(d)->GetPerformerName());
            performer && set >= 1 && set <= performer->GetNumberOfSets() &&
            (subset == 0 || performer->HasSubset(set, subset)))
            labels.Keep(performer, set, subset);
    row.SetNumDotsAndInterval(dots, BullPen::kRowInterval);
    labels.GiveBack();
}
} // namespace

void BullPenRecord::Begin(std::vector<std::string> recorded)
{
    names = std::move(recorded);
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    before = prv_Take();
    after = Side {};
    begun = true;
    ended = false;
}

void BullPenRecord::BeginAll()
{
    std::vector<std::string> members;
    if (std::shared_ptr<BullPen> pen = LiveBullPen())
        for (const auto& row : pen->GetRows())
            for (int d = 0; row && d < row->GetDotCount(); ++d)
                if (Dot* dot = row->GetDot(d); dot && !dot->GetPerformerName().empty())
                    members.push_back(dot->GetPerformerName());
    Begin(std::move(members));
}

void BullPenRecord::End()
{
    if (!begun || ended)
        return;
    after = prv_Take();
    ended = true;
}

void BullPenRecord::Undo(const UndoAction& step) const
{
    if (begun && ended)
        prv_Apply(after, before, step);
}

void BullPenRecord::Redo(const UndoAction& step) const
{
    if (begun && ended)
        prv_Apply(before, after, step);
}

BullPenRecord::Side BullPenRecord::prv_Take() const
{
    Side side;
    std::shared_ptr<BullPen> pen = LiveBullPen();
    if (!pen)
        return side;
    const Rows& rows = pen->GetRows();
    side.createdBefore = PerformerListSingleton::Instance()->GetTotalPerformersCreated();
    for (const auto& row : rows)
        if (row)
            side.order.push_back(row->GetName());
    for (const std::string& name : names)
    {
        std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name);
        if (!performer)
            continue;
        const Seat seat = SeatOf(*performer, rows);
        if (seat.row.empty())
            continue;
        side.seats[name] = seat;
        if (side.rows.count(seat.row) == 0)
            side.rows[seat.row] = std::static_pointer_cast<FormLine>(rows[static_cast<size_t>(FindRow(rows, seat.row))]->Clone());
    }
    return side;
}

void BullPenRecord::prv_Apply(const Side& from, const Side& to, const UndoAction& step) const
{
    std::shared_ptr<BullPen> pen = LiveBullPen();
    if (!pen)
        return;
    Rows rows = pen->GetRows();
    const auto seatIn = [](const Side& side, const std::string& name)
    {
        auto found = side.seats.find(name);
        return found == side.seats.end() ? Seat {} : found->second;
    };
    struct Move
    {
        std::shared_ptr<Performer> performer;
        Seat live;
        Seat to;
    };
    std::vector<Move> moves;
    std::set<std::string> touched;
    for (const std::string& name : names)
    {
        const Seat was = seatIn(from, name);
        const Seat goes = seatIn(to, name);
        if (was == goes)
            continue;
        std::shared_ptr<Performer> performer = zeq::undo::FindPerformer(name);
        if (!performer)
            continue;
        // A performer seated otherwise since the step stays where it is. One whose records were
        // given a form at set 1 over its row (an undo step's dots) still sits on its dot there.
        Seat live = SeatOf(*performer, rows);
        if (const int row = was.row.empty() ? -1 : FindRow(rows, was.row); live.row.empty() && row >= 0)
            if (Dot* dot = rows[static_cast<size_t>(row)]->GetDot(was.dot); dot && dot->GetPerformerName() == name)
                live = was;
        if (!(live == was) && !(live == goes))
            continue;
        for (const std::string* row : {&was.row, &goes.row})
            if (!row->empty())
                touched.insert(*row);
        if (!(live == goes))
            moves.push_back({performer, live, goes});
    }

    // A row comes back whose place a row added since took.
    bool taken = false;
    // Everybody leaves first, so that a dot left by one can take another.
    for (const Move& move : moves)
    {
        if (move.live.row.empty())
            continue;
        if (Dot* dot = rows[static_cast<size_t>(FindRow(rows, move.live.row))]->GetDot(move.live.dot))
            dot->SetPerformerName(std::string());
        move.performer->RemoveFormWithName(move.live.row);
    }
    for (const Move& move : moves)
    {
        if (move.to.row.empty())
            continue;
        auto recorded = to.rows.find(move.to.row);
        int i = FindRowKnownThen(rows, move.to.row, to.createdBefore);
        if (i < 0)
        {
            if (recorded == to.rows.end())
                continue;
            // A row added since at its place moves to a free one once the rows are back, as
            // adding it beside this row would have placed it.
            taken = taken || FindRow(rows, move.to.row) >= 0;
            // A row gone since comes back after the rows that were before it then, and before
            // the rows added since (a row added since may carry the name of one gone since).
            const auto mine = std::find(to.order.begin(), to.order.end(), move.to.row);
            size_t place = 0;
            for (size_t r = 0; r < rows.size(); ++r)
            {
                const auto theirs = std::find(to.order.begin(), to.order.end(), rows[r]->GetName());
                if (theirs != to.order.end() && theirs < mine && !AddedAfter(*rows[r], to.createdBefore))
                    place = r + 1;
            }
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(place), RowLike(*recorded->second, {}));
            i = static_cast<int>(place);
        }
        std::shared_ptr<FormLine>& row = rows[static_cast<size_t>(i)];
        if (move.to.dot >= row->GetDotCount())
        {
            // The row ended before the dot since: it gets its length back as recorded.
            if (recorded == to.rows.end() || move.to.dot >= recorded->second->GetDotCount())
                continue;
            // The row it replaces lets go of its performers quietly: a row that goes tells those
            // on its dots that they left it.
            const std::vector<std::string> dotNames = DotNames(*row);
            for (int d = 0; d < row->GetDotCount(); ++d)
                row->GetDot(d)->SetPerformerName(std::string());
            row = RowLike(*recorded->second, dotNames);
        }
        Dot* dot = row->GetDot(move.to.dot);
        if (!dot || !dot->GetPerformerName().empty())
            continue;
        dot->SetPerformerName(move.performer->GetName());
        move.performer->SetForm(move.to.row);
    }

    // A row left empty goes; a row ends at its last performer.
    for (const std::string& name : touched)
    {
        const int i = FindRow(rows, name);
        if (i < 0)
            continue;
        FormLine& row = *rows[static_cast<size_t>(i)];
        int used = 0;
        for (int d = row.GetDotCount() - 1; d >= 0 && used == 0; --d)
            if (!row.GetDot(d)->GetPerformerName().empty())
                used = d + 1;
        if (used == 0)
            rows.erase(rows.begin() + i);
        else if (used < row.GetDotCount())
            EndRowAt(row, used);
    }
    pen->ReplaceRows(std::move(rows));
    if (taken)
    {
        // The rows added since, with their places before the layout.
        std::vector<std::pair<std::shared_ptr<FormLine>, int>> added;
        std::vector<std::shared_ptr<FormLine>> moving;
        for (const auto& row : pen->GetRows())
            if (row && AddedAfter(*row, to.createdBefore))
            {
                added.emplace_back(row, BullPen::RowNumber(row->GetName()));
                moving.push_back(row);
            }
        LayoutKeepingLabels(*pen, moving);
        for (const auto& [row, home] : added)
            if (home >= 0 && BullPen::RowNumber(row->GetName()) != home)
                pen->MovedRows().push_back({row, home, DotNames(*row), UndoAction::NextSerial()});
    }
    ReturnMovedRows(*pen, step.GetSerial());
}

void BullPenRecord::ReturnRowsMovedForDeleted(const std::set<int>& heldBefore, const std::set<std::string>& deleted)
{
    std::shared_ptr<BullPen> pen = LiveBullPen();
    if (!pen || pen->MovedRows().empty())
        return;
    // The places the deleted performers' rows held: a row of theirs went with them.
    std::set<int> freed = heldBefore;
    for (const auto& row : pen->GetRows())
        if (row)
            freed.erase(BullPen::RowNumber(row->GetName()));
    if (freed.empty())
        return;
    // A moved row that held a deleted performer holds the same others still.
    for (BullPen::MovedRow& moved : pen->MovedRows())
    {
        for (std::string& name : moved.dots)
            if (deleted.count(name) > 0)
                name.clear();
        while (!moved.dots.empty() && moved.dots.back().empty())
            moved.dots.pop_back();
    }
    ReturnMovedRows(*pen, 0, &freed);
}
