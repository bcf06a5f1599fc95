// What an undo step changed in the bull pen: which row and dot each of its performers sat on before
// the step (Begin) and after it (End). Taking performers out of the bull pen changes their
// membership in every set, so every action that can take them out keeps one of these.
//
// Undo and redo move only the performers whose seats the step changed, and only those that still
// sit where the step left them (or already sit where they go): a row added since, a performer
// deleted since or seated elsewhere since stays as it is. A row the step emptied comes back in its
// place among the rows, before the rows added since; a row added since at its place behind the
// field moves to a free place, as it would have been placed beside it; the undo or redo of a step
// recorded before it moved that ends with no row at its place puts it back (the bull pen remembers
// it: BullPen::MovedRows), so that undo and redo give back the bull pen as it was left whatever the
// steps between, also once the row has left the bull pen and come back with an undo since, and so
// does deleting the performers of the row that took its place (they are gone from every drill of
// the history). The undo and redo of steps recorded since, which lead to drills where it stands
// where it was moved, leave it there. A row moves, not its performers' labels: one turned since
// stays. A row left empty goes, and a row ends at its last performer, as the bull pen's own tidying
// leaves it. The cost follows the performers recorded, not the drill.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class FormLine;
class UndoAction;

class BullPenRecord
{
public:
    // Before the step: where the named performers sit (those on no row too).
    void Begin(std::vector<std::string> names);
    // Before the step: every performer on a row.
    void BeginAll();
    // Once the step ran: where the same performers sit now.
    void End();
    bool IsBegun() const { return begun; }
    bool IsEnded() const { return ended; }
    // Seats the performers the step moved as before it (undo) or as after it (redo); the step is
    // the undo action that keeps the record.
    void Undo(const UndoAction& step) const;
    void Redo(const UndoAction& step) const;
    // Once performers are deleted, which are gone from every drill of the history: a row that an
    // undo or redo moved off its place to make room for a row of theirs (BullPen::MovedRows) goes
    // back there if their row went with them, as it stands there on every drill of the history now.
    // `heldBefore`: the places the bull pen's rows held before the deletion.
    static void ReturnRowsMovedForDeleted(const std::set<int>& heldBefore, const std::set<std::string>& deleted);

    // A performer's seat: the row's name (empty: on no row) and the dot on it.
    struct Seat
    {
        std::string row;
        int dot = -1;
        bool operator==(const Seat& other) const { return row == other.row && dot == other.dot; }
    };

private:
    struct Side
    {
        std::map<std::string, Seat> seats;
        // The rows seats name, as they were: a row gone since is made again from its copy.
        std::map<std::string, std::shared_ptr<FormLine>> rows;
        // Every row's name, in order.
        std::vector<std::string> order;
        // The ids handed out to performers by then: a row whose performers all came later was
        // added since, whatever its name (a new row takes the name of a place a row left).
        long createdBefore = 0;
    };
    Side prv_Take() const;
    void prv_Apply(const Side& from, const Side& to, const UndoAction& step) const;

    bool begun = false;
    bool ended = false;
    std::vector<std::string> names;
    Side before;
    Side after;
};
