/*
 * Stores a field in a Boost archive and restores it from any class version up to the present one.
 * The constructor copies a field's values into the record and save streams them; load fills the
 * record in turn, and ApplyTo checks the values and hands them to a field. The archive holds
 * values without names, so save and the newest branches of load must keep the same order. The
 * version noted by load also steers ApplyTo, which has to know which members were really read and
 * which still hold the constructor's values.
 */
#include "platform/Archive.h"

#include "drill/FieldRecord.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

#include <boost/serialization/collection_size_type.hpp>

#include "drill/BullPen.h"
#include "drill/FieldGeometry.h"
#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "foundation/WindowServices.h"
#include "platform/CreatedByArchive.h"
#include "platform/Log.h"
#include "platform/TextCodec.h"

namespace
{
// A pair of values laid out as the archive library lays out a two-element array: the count, then
// the values. Any other count is a damaged record.
template <class Archive, class T>
void FieldRecordSavePair(Archive& ar, const T (&pair)[2])
{
    const boost::serialization::collection_size_type count(2);
    ar << count << pair[0] << pair[1];
}

template <class Archive, class T>
void FieldRecordLoadPair(Archive& ar, T (&pair)[2])
{
    boost::serialization::collection_size_type count(0);
    ar >> count;
    // Reading on after a different count would take the following members from the wrong place in
    // the archive.
    if (static_cast<std::size_t>(count) != 2)
        throw boost::archive::archive_exception(boost::archive::archive_exception::array_size_too_short);
    ar >> pair[0] >> pair[1];
}

bool FieldRecordFinite(const VECTOR4& colour)
{
    return std::all_of(colour.v, colour.v + 4, [](float c) { return std::isfinite(c); });
}

// The set is judged as a whole: one NaN or infinity in any component of the six colours refuses
// all of them.
bool FieldRecordFinite(const CanvasColourSet& set)
{
    return FieldRecordFinite(set.canvasColor) && FieldRecordFinite(set.hashColor) &&
           FieldRecordFinite(set.fieldNumbersColor) && FieldRecordFinite(set.majorColor) &&
           FieldRecordFinite(set.minorColor) && FieldRecordFinite(set.stepColor);
}

// Stores a colour set that holds only finite colours; logs and keeps the old one otherwise.
void FieldRecordApplyColours(CanvasColourSet& target, const CanvasColourSet& read, const char* name)
{
    if (FieldRecordFinite(read))
        target = read;
    else
        ZLOG_ERROR("FieldRecord::ApplyTo", "The %s colours are not finite; kept", name);
}
} // namespace

// Every member starts from the field, so members that an older archive lacks hold usable values
// after load. The bull pen is shared with the field, not duplicated.
FieldRecord::FieldRecord(const FieldGeometry& field)
    : hashOffset(field.hashOffset), snapType(field.snapType), paperColors(field.paperColors),
      canvasColors(field.canvasColors), gridType(field.gridType), type(field.type),
      isUsingTexture(field.isUsingTexture), marbleVariant(static_cast<short>(field.marbleVariant)),
      texturePath(field.texturePath), printColors(field.printColors), bullPen(field.bullPen),
      widthAlignment(field.alignment[FieldGeometry::kWidth]), widthAlignType(field.gridAlignWidthType),
      depthAlignment(field.alignment[FieldGeometry::kDepth]), depthAlignType(field.gridAlignDepthType),
      numbering(field.numbering), outlineWidth(field.outlineWidth)
{
    for (int axis : {FieldGeometry::kWidth, FieldGeometry::kDepth})
    {
        size[axis] = field.size.v[axis];
        minorDivisions[axis] = field.minorDivisions[axis];
        majorDistance[axis] = field.majorDistance[axis];
        textureExtent[axis] = field.textureExtent.v[axis];
    }
}

FieldRecord::~FieldRecord() = default;

// Writes only the newest layout. Adding, dropping or moving a value here needs a higher kVersion
// and a matching branch in load, or existing archives are read out of step.
template <class Archive>
void FieldRecord::save(Archive& ar, const unsigned int) const
{
    FieldRecordSavePair(ar, size);
    ar << hashOffset << snapType;
    FieldRecordSavePair(ar, minorDivisions);
    FieldRecordSavePair(ar, majorDistance);
    ar << paperColors << canvasColors;
    ar << gridType << type << isUsingTexture;
    FieldRecordSavePair(ar, textureExtent);
    ar << marbleVariant;
    const std::string path = zeq::codec::ToNarrow(texturePath);
    ar << path;
    ar << printColors;
    // The raw pointer is streamed because a shared_ptr has an archive layout of its own; load
    // reads a raw pointer back. A null pen is stored as a null pointer.
    const BullPen* pen = bullPen.get();
    ar << pen;
    ar << widthAlignment << widthAlignType;
    ar << depthAlignment << depthAlignType;
    ar << numbering;
    ar << outlineWidth;
}

template <class Archive>
void FieldRecord::load(Archive& ar, const unsigned int fileVersion)
{
    ZLOG_STATUS("FieldRecord::load", "Gui::load");
    // Comes before the first read, as nothing is known here about the layout of a newer version.
    zeq::archive::RefuseNewerClassVersion(fileVersion, kVersion, "FieldRecord");
    version = fileVersion;
    if (version == 0)
    {
        // Version 0 has one more float in front. It is read only to bring the archive to the size.
        float unused = 0.0f;
        ar >> unused;
    }
    FieldRecordLoadPair(ar, size);
    ar >> hashOffset >> snapType;
    FieldRecordLoadPair(ar, minorDivisions);
    FieldRecordLoadPair(ar, majorDistance);
    if (version <= 2)
    {
        for (VECTOR4& colour : looseColours)
            ar >> colour;
    }
    else
        ar >> paperColors >> canvasColors;
    ar >> gridType >> type >> isUsingTexture;
    FieldRecordLoadPair(ar, textureExtent);
    ar >> marbleVariant;
    std::string path;
    ar >> path;
    texturePath = zeq::codec::FromNarrow(path);
    if (version <= 10)
    {
        // Version 4 has three texts and version 5 has four. With three, the last entry stays
        // empty, and ApplyTo uses the same count so as not to apply it.
        for (int i = 0; i < (version >= 5 ? 4 : 3); ++i)
            ar >> printColourTexts[i];
    }
    else
        ar >> printColors;
    if (version <= 5)
    {
        // Sixteen strings stand here up to version 5. They are dropped, but must be read for the
        // pen or alignment behind them to be found.
        for (int i = 0; i < 16; ++i)
        {
            std::string unused;
            ar >> unused;
        }
    }
    if (version >= 2)
    {
        BullPen* pen = nullptr;
        ar >> pen;
        // A damaged object id can hand back an object that was not made for this pointer.
        if (pen != nullptr && !CreatedByArchive::Claim(pen))
            throw boost::archive::archive_exception(boost::archive::archive_exception::other_exception,
                                                    "FieldRecord: bull pen");
        // From here the shared pointer deletes the pen, so it may take over only one that Claim
        // has accepted.
        bullPen.reset(pen);
    }
    // The width alignment has three layouts: nothing before version 4, a single flag from 4 to 9,
    // and distance with type from 10. The flag and the pair occupy the same place in the stream,
    // ahead of the depth values.
    if (version >= 10)
        ar >> widthAlignment >> widthAlignType;
    else if (version >= 4)
        ar >> centredWidth;
    if (version >= 7)
        ar >> depthAlignment >> depthAlignType;
    if (version >= 8)
        ar >> numbering;
    if (version >= 9)
        ar >> outlineWidth;
}

// The templates are defined in this source file, so these instantiations are what other code links
// against. Another archive type would need its own pair.
template void FieldRecord::save(zeq::archive::OArchive&, const unsigned int) const;
template void FieldRecord::load(zeq::archive::IArchive&, const unsigned int);

void FieldRecord::Write(std::ostream& out, const FieldGeometry& field)
{
    const FieldRecord record(field);
    auto ar = zeq::archive::OpenForWriting(out);
    *ar << record;
}

// An exception midway leaves this record partly overwritten, so it may be applied only after Read
// has returned normally.
void FieldRecord::Read(std::istream& in)
{
    auto ar = zeq::archive::OpenForReading(in);
    *ar >> *this;
}

void FieldRecord::ApplyTo(FieldGeometry& field) const
{
    const char* const where = "FieldRecord::ApplyTo";
    const float previousMajor[2] = {field.majorDistance[0], field.majorDistance[1]};
    const int previousDivisions[2] = {field.minorDivisions[0], field.minorDivisions[1]};
    for (int axis : {FieldGeometry::kWidth, FieldGeometry::kDepth})
    {
        // The limit is in feet while the record holds half extents: 15.0 times 20 is compared as
        // 300 feet. The comparison with zero also keeps a field from collapsing to nothing.
        if (std::isfinite(size[axis]) && size[axis] > 0.0f && size[axis] * 20.0f <= FieldGeometry::kMaxFieldFeet)
            field.size.v[axis] = size[axis];
        else
            ZLOG_ERROR(where, "Field half extent %f refused on axis %d", static_cast<double>(size[axis]), axis);
        if (std::isfinite(majorDistance[axis]) && majorDistance[axis] > 0.0f)
            field.majorDistance[axis] = majorDistance[axis];
        else
            ZLOG_ERROR(where, "Major distance %f refused on axis %d", static_cast<double>(majorDistance[axis]), axis);
        if (minorDivisions[axis] >= 0)
            field.minorDivisions[axis] = minorDivisions[axis];
        else
            ZLOG_ERROR(where, "Minor divisions %d refused on axis %d", minorDivisions[axis], axis);
    }
    // A grid too fine for the field, or one whose distance is not finite, goes back.
    field.prv_SettleGrid(previousMajor, previousDivisions, where);
    field.SetHashOffset(hashOffset);
    field.SetSnapType(snapType);
    if (version <= 2)
    {
        // Starting from the field's own set keeps its field-number colour, which these versions do
        // not store, and lets the finite check run on a complete set.
        CanvasColourSet read = field.canvasColors;
        read.majorColor = looseColours[0];
        read.minorColor = looseColours[1];
        read.hashColor = looseColours[2];
        read.stepColor = looseColours[3];
        read.canvasColor = looseColours[4];
        FieldRecordApplyColours(field.canvasColors, read, "canvas");
    }
    else
    {
        FieldRecordApplyColours(field.paperColors, paperColors, "paper");
        FieldRecordApplyColours(field.canvasColors, canvasColors, "canvas");
    }
    field.gridType = gridType;
    field.SetFieldType(type, false);

    field.isUsingTexture = isUsingTexture;
    // Both extents are taken or neither, so the image never gets one new and one old side.
    if (std::isfinite(textureExtent[0]) && std::isfinite(textureExtent[1]))
        field.textureExtent = VECTOR2(textureExtent[0], textureExtent[1]);
    field.SetMarbleVariant(marbleVariant);
    // The path is kept even when the texture is off; only the loading depends on the flag.
    field.texturePath = texturePath;
    // A Windows path or a bare name is looked up by its name in the Canvases folder.
    if (isUsingTexture)
        GetWindowServices().LoadFloorTexture(
            zeq::misc::ResolveStoredPath(texturePath, wxString(), zeq::misc::GetCanvasesDir(false), false));

    if (version <= 10)
    {
        // The order is that of the texts in the archive, since both are walked with one index.
        // Before version 5 the loop stops at three, and the field-number print colour stays as it
        // was.
        VECTOR4* const targets[4] = {&field.printColors.majorColor, &field.printColors.minorColor,
                                     &field.printColors.stepColor, &field.printColors.fieldNumbersColor};
        for (int i = 0; i < (version >= 5 ? 4 : 3); ++i)
            targets[i]->FromColourString(wxString::FromUTF8(printColourTexts[i]));
    }
    else
        FieldRecordApplyColours(field.printColors, printColors, "print");

    // Older records hold no pen of their own, so the field keeps the one it has.
    if (version >= 2)
        field.SetBullPen(bullPen);

    if (version <= 3)
    {
        field.alignment[FieldGeometry::kWidth] = 0.0f;
        field.gridAlignWidthType = FieldGeometry::kAlignWidthCentre;
    }
    else if (version <= 9)
    {
        // The flag gives the kind of alignment but no distance, which must be worked out from the
        // size and grid already applied. With the flag false, a field already at kAlignLeftEnd is
        // only recalculated, while a centred one goes through the setter.
        const int centred = centredWidth ? FieldGeometry::kAlignWidthCentre : FieldGeometry::kAlignLeftEnd;
        if (centred == field.gridAlignWidthType)
            field.CalculateGridAlignX();
        else
            field.SetGridAlignWidthType(centred, false);
    }
    else if (std::isfinite(widthAlignment))
    {
        // Distance and type belong together, so a distance that is not finite leaves both as the
        // field had them.
        field.alignment[FieldGeometry::kWidth] = widthAlignment;
        field.gridAlignWidthType = widthAlignType;
    }
    if (version <= 6)
    {
        // Up to version 6 no depth alignment is stored, and the front sideline is taken for it.
        if (field.gridAlignDepthType != FieldGeometry::kAlignFrontSideline)
            field.SetGridAlignDepthType(FieldGeometry::kAlignFrontSideline, false);
        else
            field.CalculateGridAlignY();
    }
    else if (std::isfinite(depthAlignment))
    {
        field.alignment[FieldGeometry::kDepth] = depthAlignment;
        field.gridAlignDepthType = depthAlignType;
    }
    if (version >= 8)
        field.numbering = numbering;
    if (version >= 9)
        field.outlineWidth = outlineWidth;
    // The rows stand behind the field the record describes.
    field.bullPen->LayoutRows(field.size.v[0], field.size.v[1]);
    // Raised last, when the values and the bull pen's rows are all in place.
    FieldGeometry::BumpCanvasRevision();
}
