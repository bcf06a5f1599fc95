// The field's archive record (class version 11): the whole content of a canvas file, embedded in
// drill archives and written as a share archive's canvas. A record is read whole into a
// FieldRecord and only then applied to a field, so a damaged record changes nothing; older class
// versions (from 0) are read and applied as their writers meant them, newer ones refused.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include <boost/serialization/tracking.hpp>
#include <boost/serialization/version.hpp>
#include <wx/string.h>

#include "drill/CanvasColourSet.h"
#include "drill/CanvasGridNumbering.h"
#include "foundation/VECTOR4.h"
#include "platform/ArchiveKit.h"

class BullPen;
class FieldGeometry;

class FieldRecord
{
public:
    static constexpr unsigned kVersion = 11;

    // The field's values: to write, or to read over (a colour set of an older version leaves the
    // colours it does not store as the field has them).
    explicit FieldRecord(const FieldGeometry& field);
    ~FieldRecord();
    FieldRecord(const FieldRecord&) = delete;
    FieldRecord& operator=(const FieldRecord&) = delete;

    // Gives the field the record's values, in the order and with the side effects of reading them
    // into the field (the type applied after the grid, the floor image loaded when it is on, the
    // alignment of older versions recomputed). Values out of range keep the field's value, with a
    // message. Nothing is rebuilt.
    void ApplyTo(FieldGeometry& field) const;

    // A canvas file's text: the archive header, then the record as its only object.
    static void Write(std::ostream& out, const FieldGeometry& field);
    // Reads a canvas file's text into this record; throws on anything that is not a whole record.
    void Read(std::istream& in);

    // The class version the record was read with (kVersion for a record made from a field).
    unsigned GetVersion() const { return version; }

private:
    ZEQ_ARCHIVE_MEMBERS()

    unsigned version = kVersion;
    float size[2] = {0.0f, 0.0f};
    float hashOffset = 0.0f;
    int snapType = 0;
    int minorDivisions[2] = {0, 0};
    float majorDistance[2] = {0.0f, 0.0f};
    // Up to class version 2: major, minor, hash, step and canvas colour of the grass canvas.
    VECTOR4 looseColours[5];
    CanvasColourSet paperColors;
    CanvasColourSet canvasColors;
    int gridType = 0;
    int type = 0;
    bool isUsingTexture = false;
    float textureExtent[2] = {1.0f, 1.0f};
    short marbleVariant = 1;
    wxString texturePath;
    // Up to class version 10: major, minor, step and (from 5) field-number print colours as text.
    std::string printColourTexts[4];
    CanvasColourSet printColors;
    std::shared_ptr<BullPen> bullPen;
    float widthAlignment = 0.0f;
    int widthAlignType = 1;
    // Class versions 4 to 9: the width alignment was centred (true) or at the left end.
    bool centredWidth = true;
    float depthAlignment = 0.0f;
    int depthAlignType = 0;
    CanvasGridNumbering numbering;
    int outlineWidth = 12;
};

BOOST_CLASS_VERSION(FieldRecord, FieldRecord::kVersion)
BOOST_CLASS_TRACKING(FieldRecord, boost::serialization::track_never)
