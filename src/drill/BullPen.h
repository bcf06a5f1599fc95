// The holding area behind the field: rows of performers not yet placed, each row a line form named
// "BullPen n Set 1 Subset 0" whose performers stand there in every set. The field's geometry
// (FieldGeometry) holds the one bull pen; the field view draws it with the field and carries its
// archive record.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <boost/serialization/access.hpp>
#include <boost/serialization/version.hpp>

#include "foundation/BoundingExtents.h"
#include "foundation/Json.h"
#include "platform/ArchiveKit.h"
#include "platform/CreatedByArchive.h"

class FormLine;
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

    // Puts the group's performers into a new last row, then tidies, lays out and renames the rows.
    void InsertGroup(PerformerGroup* group);
    // Erases the rows that hold no performer, last to first.
    void RemoveEmptyRows();
    // Lays the rows out behind the field of the field geometry's size, and copies the performers'
    // places at set 1, subset 0 into subset 0 of every later set.
    void LayoutRows();
    // The same on a field of the given half extents (field units).
    void LayoutRows(float width, float depth);
    // Row i is named "BullPen i Set 1 Subset 0".
    void RenameRows();
    // Takes the performer off the row of that name; without such a row, the performer forgets the
    // name as a group name.
    void RemovePerformersByName(const std::string& formName, const std::string& performerName);
    // The white area under the rows.
    void Draw();

    const std::vector<std::shared_ptr<FormLine>>& GetRows() const { return rows; }
    const BoundingExtents& GetBounds() const { return bounds; }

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

    std::vector<std::shared_ptr<FormLine>> rows;
    BoundingExtents bounds{false};
};

BOOST_CLASS_VERSION(BullPen, 1)
ZEQ_ARCHIVE_CREATED_AS(BullPen, BullPen)
