// The holding area behind the field: rows of performers not yet placed, each row a line form named
// "BullPen n Set 1 Subset 0" whose performers stand there in every set. The field's geometry
// (FieldGeometry) holds the one bull pen; the field view draws it with the field and carries its
// archive record.
//
// A row's number n is its place behind the field: row n lies 0.75 * (n + 1) behind the back edge.
// A row keeps its number while it holds performers, so that performers leaving the bull pen move
// nobody else: the rows behind an emptied row stay where they are and the gap stays. A new row
// takes the nearest place that no row holds and where no performer stands in any set.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <boost/serialization/access.hpp>
#include <boost/serialization/version.hpp>

#include "foundation/BoundingExtents.h"
#include "foundation/Json.h"
#include "foundation/VECTOR2.h"
#include "platform/ArchiveKit.h"
#include "platform/CreatedByArchive.h"

class FormLine;
class Performer;
class PerformerGroup;

class BullPen
{
public:
    // Distance of the first row behind the field's back edge, and between rows (field units).
    static constexpr double kRowSpacing = 0.75;
    // Interval of the performers in a row, in paces.
    static constexpr float kRowInterval = 3.0f;
    // Largest number of rows read from a file.
    static constexpr int kMaxRows = 10000;

    BullPen();
    ~BullPen();
    BullPen(const BullPen&) = delete;
    BullPen& operator=(const BullPen&) = delete;

    // Puts the group's performers into a new last row at the nearest free place, then tidies, lays
    // out and renames the rows.
    void InsertGroup(PerformerGroup* group);
    // Erases the rows that hold no performer, last to first.
    void RemoveEmptyRows();
    // Lays each row out at its place behind the field of the field geometry's size; a performer
    // the layout moves in set 1 is carried to the same place at subset 0 of every later set
    // (nobody else moves). A row without a number of its own (none, or one an earlier row holds)
    // is laid out at a free place.
    void LayoutRows();
    // The same on a field of the given half extents (field units).
    void LayoutRows(float width, float depth);
    // Each row is named "BullPen n Set 1 Subset 0" after its place: a row keeps its number, a row
    // without a number of its own gets a free place's.
    void RenameRows();
    // The row number in a bull-pen row's name, or -1.
    static int RowNumber(const std::string& rowName);
    // Gives each dot the member that stands on it at the start of set 1, nobody moving: once the
    // first set is deleted the set after it starts the drill, and a member there may stand on
    // another member's dot (a switch of performers over the later sets). A member that keeps
    // standing on its own dot keeps it; a member that stands on no dot leaves its row, a row left
    // empty goes and a row ends at its last member.
    void SeatByPositions();
    // Replaces the rows by these (an undo step putting recorded rows back); nobody moves.
    void ReplaceRows(std::vector<std::shared_ptr<FormLine>> newRows);
    // Takes the performer off the row of that name; without such a row, the performer forgets the
    // name as a group name.
    void RemovePerformersByName(const std::string& formName, const std::string& performerName);
    // The white area under the rows and, while labels are shown, their performers' labels.
    void Draw();

    const std::vector<std::shared_ptr<FormLine>>& GetRows() const { return rows; }
    // The label a new row gave the performer in every set when it seated it (InsertGroup); false
    // for a performer no new row of this bull pen seated. An undo that makes a set again for a
    // performer added since gives it this label there: the label it has wherever nobody turned it.
    bool LabelWhenSeated(const std::string& performer, VECTOR2& direction, float& length) const;
    const BoundingExtents& GetBounds() const { return bounds; }

    // A row added since an undo step that the step's undo or redo moved off its place, to make room
    // for a row it brought back: the place it came from, who stood on its dots then, and which steps
    // may put it back: the undo or redo of a step recorded before it moved (an undo action whose
    // serial is below `before`) that ends with no row at that place (BullPenRecord), or deleting the
    // performers of the row that took it. Those lead to drills of the history the row was added in,
    // where it stood there; a step recorded since leads to drills where it stands where it was moved
    // (unless the row that took its place is gone from them all), and a cleared history keeps none
    // of the steps before. A row that leaves the bull pen and comes back with an undo or redo is
    // made again from a record: it is known again by who stands on its dots.
    struct MovedRow
    {
        std::weak_ptr<FormLine> row;
        int home = -1;
        std::vector<std::string> dots;
        std::uint64_t before = 0;
    };
    std::vector<MovedRow>& MovedRows() { return movedRows; }

    // Each layout is numbered; Layouts is the number of the last one. A performer that a layout
    // moved in set 1 (and so in every later set there was) was moved after the layout numbered so
    // far: a set an undo or redo makes again from what it recorded then puts it where its row
    // stands now.
    std::uint64_t Layouts() const { return layouts; }
    bool MovedByLayoutAfter(const std::string& performer, std::uint64_t layout) const
    {
        const auto found = movedByLayout.find(performer);
        return found != movedByLayout.end() && found->second > layout;
    }

    // "forms": one object per row.
    void EmitJsonRapid(zeq::json::Value& object, zeq::json::Allocator& allocator);
    void ImportJsonRapid(const zeq::json::Value& object);

    // The archive record: Save writes the rows as a list of line records, Load reads them. Reading
    // does not lay the rows out: the reader calls LayoutRows once the field they stand behind is
    // known.
    ZEQ_ARCHIVE_RECORD()

private:
    // Gives a row read from a file its first dot and its dots their form.
    static void prv_PrepareLoadedRow(FormLine& row);
    // The place of every row, in row order: its own number when it is valid and no earlier row
    // holds it, else the nearest place that no row holds and where no other performer stands
    // behind the field (of that depth) in any set.
    std::vector<int> prv_Places(float depth, const std::set<std::string>& alsoPlacing = {}) const;
    // The places behind the field (of that depth) where a performer not named stands, in any
    // subset of any set.
    std::set<int> prv_PlacesStoodOn(float depth, const std::set<std::string>& placing) const;
    // Recomputes the bounds from the rows' end points.
    void prv_UpdateBounds();
    // Adds to the area the label points of the rows' performers in the current set and subset.
    void prv_AddLabels(BoundingExtents& area) const;
    // Calls visit for every performer standing on a row, row by row.
    void prv_ForEachPerformer(const std::function<void(const std::shared_ptr<Performer>&)>& visit) const;

    std::vector<std::shared_ptr<FormLine>> rows;
    BoundingExtents bounds{false};
    struct Label
    {
        VECTOR2 direction;
        float length = 0.0f;
    };
    // By performer: the label its new row gave it (see LabelWhenSeated).
    std::map<std::string, Label> labelsWhenSeated;
    std::vector<MovedRow> movedRows;
    std::uint64_t layouts = 0;
    // By performer: the number of the last layout that moved it.
    std::map<std::string, std::uint64_t> movedByLayout;
};

BOOST_CLASS_VERSION(BullPen, 1)
ZEQ_ARCHIVE_CREATED_AS(BullPen, BullPen)
