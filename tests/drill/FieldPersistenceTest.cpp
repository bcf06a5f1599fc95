// The field's persistent forms: the drill JSON's "canvas" object, the field record of every class
// version, and canvas files (.cnv) with their damaged, missing and unwritable cases.
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <sys/resource.h>

#include "drill/BullPen.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/FieldRecord.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerTestSupport.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/FormLine.h"
#include "foundation/MiscFiles.h"
#include "foundation/StoredPaths.h"
#include "platform/ScriptedPromptService.h"
#include "support/AllocationLimit.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"

namespace field_persistence_test
{
// Binary mode keeps the bytes as they are, so that file contents can be compared exactly.
std::string FieldFileText(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFieldFile(const wxString& path, const std::string& text)
{
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before the caller goes on.
    std::ofstream(path.utf8_string(), std::ios::binary) << text;
}

// Everything a field stores, as text: its record and its canvas file path.
std::string FieldSnapshot(const FieldGeometry& field)
{
    std::ostringstream out;
    FieldRecord::Write(out, field);
    // The path is added because the record alone would not show a change to it. Equal snapshots
    // before and after a failed load therefore cover both.
    return out.str() + "|" + field.GetFieldPath().utf8_string();
}

std::string FieldJsonText(const zeq::json::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

zeq::json::Document ParseCanvas(const std::string& text)
{
    zeq::json::Document doc;
    doc.Parse(text.c_str());
    // A typing error in a test's JSON shows up here, with the text, and not as a puzzling
    // difference later on.
    EXPECT_FALSE(doc.HasParseError()) << text;
    return doc;
}

// A custom canvas with every stored value away from its default.
void MakeRichField(FieldGeometry& field)
{
    // The type comes first because a preset would replace the size and hash offset set below,
    // whereas custom keeps them.
    field.SetFieldType(FieldGeometry::kCustom, false);
    // Stored as half extents in units of ten feet, this is 21 by 12.5.
    field.SetFieldSize(420.0f, 250.0f);
    field.SetHashOffset(3.5f);
    field.SetGridDistanceBetweenMajorLines(10.0f, FieldGeometry::kWidthAxisId);
    // Zero divisions is a valid setting, and one that a reader falling back to its default of 4
    // would lose.
    field.SerGridDivisionsBetweenMajorLines(0, FieldGeometry::kDepthAxisId);
    field.SetGridAlignX(25.0f, true);
    field.SetGridAlignDepthType(FieldGeometry::kAlignDepthCentre, true);
    field.SetSnapType(FieldGeometry::kSnapHalf);
    field.SetGridType(601);
    field.GetNumbering().depthNumbering = CanvasGridNumberingSide(CanvasGridNumberingSide::kNumbers, true, 50, 5, false);
    field.GetNumbering().widthNumbering.center = false;
    // This id writes the four line colours at once. The components differ from each other, so a
    // change in their order shows up in a round trip.
    field.SetCanvasColourValue(FieldGeometry::kColourAllLines, VECTOR4(0.25f, 0.5f, 0.75f, 1.0f));
    field.GetPaperColours().fieldNumbersColor = VECTOR4(0.1f, 0.2f, 0.3f, 0.4f);
    field.SetCanvasColour(FieldGeometry::kPrintColourFieldNumbers, wxColour(1, 2, 3, 4));
    field.SetMarbleVariant(2);
    field.SetOutlineWidth(7);
    field.SetTextureExtent(VECTOR2(0.5f, 0.25f));
    field.SetTexturePath("/canvases/floor image.png");
}

class FieldPersistence : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Members are built before SetUp runs, so the user folders are in place when the canvases
        // folder is asked for.
        std::filesystem::create_directories(zeq::misc::GetCanvasesDir(false).utf8_string());
    }

    // A fixture copied to a temporary file, so a load has a real path to name.
    wxString Fixture(const std::string& name)
    {
        const wxString path = folder.File(name);
        // The fixture goes through a helper pair that reads and writes bytes unchanged, so the
        // copy is exact and the original is never opened by a load.
        WriteFieldFile(path, FieldFileText(zeq::test::FixturePath("drill/field/" + name)));
        return path;
    }

    zeq::test::ScopedUserFolders userFolders;
    zeq::test::TempFolder folder;
    zeq::test::FakeWindowServices windows;
    // Answers message boxes and file choosers with replies queued by the test, and records what
    // was asked. GoogleTest builds a new fixture for each test, so queues, records and logs start
    // empty.
    ScriptedPromptService prompts;
    zeq::test::LogCapture log;
};

TEST_F(FieldPersistence, JsonRoundTripAndDefaults)
{
    const wxString drill = folder.File("drills/show.drlx");
    // The image lies below the drill's folder, so it can be written relative to the drill file.
    const wxString floor = folder.File("drills/images/floor image.png");
    FieldGeometry field;
    MakeRichField(field);
    field.SetTexturePath(floor);
    // The document only lends its allocator here. It is declared before the value and must outlive
    // it, because the value's strings and arrays live in the allocator's memory.
    zeq::json::Document doc;
    zeq::json::Value canvas;
    field.WriteJson(canvas, drill, doc.GetAllocator());
    EXPECT_EQ(canvas["texturePath"].GetString(), std::string("images/floor image.png"));
    EXPECT_TRUE(canvas["grid"]["depthDivision"]["numbering"]["numbering"].IsObject()) << FieldJsonText(canvas);

    FieldGeometry read;
    // The same drill path is needed again, since the relative image path is resolved against the
    // drill's folder.
    read.ReadJson(canvas, drill);
    EXPECT_EQ(read.GetFieldType(), FieldGeometry::kCustom);
    EXPECT_EQ(read.GetFieldSize(), field.GetFieldSize());
    // The alignments compare in stored units: the width offset of 25 feet is 2.5 here, and the
    // centred depth is 0.
    for (int axis : {FieldGeometry::kWidth, FieldGeometry::kDepth})
    {
        EXPECT_FLOAT_EQ(read.GetMajorGridDistance(axis), field.GetMajorGridDistance(axis));
        EXPECT_EQ(read.GetMinorGridDivisions(axis), field.GetMinorGridDivisions(axis));
        EXPECT_FLOAT_EQ(read.GetGridAlignment(axis), field.GetGridAlignment(axis));
    }
    EXPECT_EQ(read.GetNumbering(), field.GetNumbering());
    EXPECT_EQ(read.GetCanvasColours(), field.GetCanvasColours());
    EXPECT_EQ(read.GetPaperColours(), field.GetPaperColours());
    EXPECT_EQ(read.GetPrintColours(), field.GetPrintColours());
    // Reading the canvas asks the window side to load the floor image, once, by its full path.
    ASSERT_EQ(windows.floorTexturesLoaded.size(), 1u);
    EXPECT_EQ(windows.floorTexturesLoaded[0], zeq::misc::NormalisedPath(floor));

    // A floor image that climbs out of the drill's folder is taken by its name only.
    FieldGeometry climbing;
    climbing.ReadJson(ParseCanvas(R"({"texturePath": "../../../../etc/floor.png"})"), drill);
    ASSERT_EQ(windows.floorTexturesLoaded.size(), 2u);
    EXPECT_EQ(wxFileName(windows.floorTexturesLoaded[1]).GetFullName(), "floor.png");
    // The name alone is not enough: the path handed to the loader must also lie within the drill's
    // folder.
    EXPECT_TRUE(zeq::misc::StaysUnder(windows.floorTexturesLoaded[1], folder.File("drills")))
        << windows.floorTexturesLoaded[1];
    // The entry of the climbing path is removed so that the later checks can go on expecting
    // exactly one loaded image.
    windows.floorTexturesLoaded.pop_back();

    // 422 is written as "custom" and read as 419.
    FieldGeometry wide;
    wide.SetFieldType(FieldGeometry::kWideFootball, true);
    zeq::json::Value wideCanvas;
    wide.WriteJson(wideCanvas, "", doc.GetAllocator());
    EXPECT_EQ(wideCanvas["type"].GetString(), std::string("custom"));
    EXPECT_FALSE(wideCanvas.HasMember("texturePath")) << "no drill path, no floor image path";
    FieldGeometry wideRead;
    // The drill path differs from the one used for writing, which does no harm because this canvas
    // names no image.
    wideRead.ReadJson(wideCanvas, "/drills/a.drlx");
    EXPECT_EQ(wideRead.GetFieldType(), FieldGeometry::kCustom);
    // The type changes on the way, but the wide field's size of 390 by 195 feet survives because
    // custom applies no preset.
    EXPECT_EQ(wideRead.GetFieldSize(), VECTOR2(19.5f, 9.75f));

    // Keys absent, short or mistyped.
    const struct
    {
        const char* json;
        // A check looks only at the members its JSON concerns; the field it receives was new
        // before the read.
        std::function<void(const FieldGeometry&)> check;
    } cases[] = {
        {R"({"type": "collegeFootball"})",
         [](const FieldGeometry& f) {
             // With no grid object at all the distance becomes 5 feet, not the 7.5 of a new field.
             // A grid that lacks one of its two divisions is skipped instead, so the case further
             // down that gives only a width distance of 2 keeps 7.5.
             EXPECT_FLOAT_EQ(f.GetMajorGridDistance(FieldGeometry::kWidth), 5.0f);
             EXPECT_EQ(f.GetMinorGridDivisions(FieldGeometry::kDepth), 4);
             EXPECT_FLOAT_EQ(f.GetGridAlignment(FieldGeometry::kWidth), 0.0f);
         }},
        {R"({"size": [720]})", [](const FieldGeometry& f) { EXPECT_EQ(f.GetFieldSize(), VECTOR2(18.0f, 8.0f)); }},
        {R"({"size": [360, 160]})", [](const FieldGeometry& f) { EXPECT_EQ(f.GetFieldSize(), VECTOR2(18.0f, 8.0f)); }},
        {R"({"size": [500, "x"]})", [](const FieldGeometry& f) { EXPECT_EQ(f.GetFieldSize(), VECTOR2(25.0f, 8.0f)); }},
        {R"({"grid": {"widthDivision": {"majorDistance": 2}}})",
         [](const FieldGeometry& f) { EXPECT_FLOAT_EQ(f.GetMajorGridDistance(FieldGeometry::kWidth), 7.5f); }},
        {R"({"grid": {"widthDivision": {"alignment": "x", "minorDivisions": 2.5},
                      "depthDivision": {"majorDistance": "x", "alignment": 12}}})",
         [](const FieldGeometry& f) {
             // Bad members fall back one by one: a text alignment gives 0, a fractional division
             // count leaves 4 and a text distance leaves 7.5.
             EXPECT_FLOAT_EQ(f.GetGridAlignment(FieldGeometry::kWidth), 0.0f);
             EXPECT_EQ(f.GetMinorGridDivisions(FieldGeometry::kWidth), 4);
             EXPECT_FLOAT_EQ(f.GetMajorGridDistance(FieldGeometry::kDepth), 7.5f);
             // The JSON alignment is in feet and the stored one in units of ten feet, so 12
             // becomes 1.2.
             EXPECT_FLOAT_EQ(f.GetGridAlignment(FieldGeometry::kDepth), 1.2f);
         }},
        {R"({"canvasColors": {"stepColor": [1, 0]}, "isUsingTexture": true, "texturePath": "NONE"})",
         [](const FieldGeometry& f) {
             // An array that is too short gives a default-made colour, while a colour whose key is
             // absent keeps the field's own.
             EXPECT_EQ(f.GetCanvasColours().stepColor, VECTOR4());
             EXPECT_EQ(f.GetCanvasColours().canvasColor, VECTOR4(0.45f, 0.5f, 0.12f, 1.0f));
             // The flag is taken on its own, even though the path "NONE" names no image.
             EXPECT_TRUE(f.IsUsingTexture());
         }},
    };
    for (const auto& c : cases)
    {
        FieldGeometry target;
        target.ReadJson(ParseCanvas(c.json), "/drills/a.drlx");
        c.check(target);
    }
    ASSERT_EQ(windows.floorTexturesLoaded.size(), 1u) << "\"NONE\" loads no floor image";
    FieldGeometry noPath;
    // An image path can only be resolved against a drill file, so without one nothing is loaded
    // and the count stays at one.
    noPath.ReadJson(ParseCanvas(R"({"texturePath": "floor.png"})"), "");
    EXPECT_EQ(windows.floorTexturesLoaded.size(), 1u) << "without a drill path the floor image is ignored";
}

TEST_F(FieldPersistence, RecordsOfEveryClassVersion)
{
    // The checks run on a field whose field-number colour and depth alignment were changed before
    // the load. A value that a record lacks can thus be told from one that the record sets.
    const struct
    {
        const char* fixture;
        std::function<void(const FieldGeometry&)> check;
    } cases[] = {
        {"field-record-version-0.cnv",
         [](const FieldGeometry& f) {
             EXPECT_EQ(f.GetFieldType(), FieldGeometry::kCustom);
             EXPECT_EQ(f.GetFieldSize(), VECTOR2(20.0f, 10.0f));
             EXPECT_FLOAT_EQ(f.GetHashOffset(), 1.5f);
             EXPECT_EQ(f.GetSnapType(), FieldGeometry::kSnapHalf);
             EXPECT_EQ(f.GetMinorGridDivisions(FieldGeometry::kDepth), 8);
             EXPECT_FLOAT_EQ(f.GetMajorGridDistance(FieldGeometry::kWidth), 10.0f);
             EXPECT_EQ(f.GetCanvasColours().majorColor, VECTOR4(1, 0, 0, 1));
             EXPECT_EQ(f.GetCanvasColours().canvasColor, VECTOR4(0.5f, 0.5f, 0.5f, 1));
             EXPECT_EQ(f.GetGridType(), 601);
             EXPECT_EQ(f.GetTextureExtent(), VECTOR2(0.5f, 0.25f));
             EXPECT_EQ(f.GetMarbleVariant(), 2);
             EXPECT_EQ(f.GetTexturePath(), "/tmp/old.png");
             EXPECT_EQ(f.GetCanvasColour(FieldGeometry::kPrintColourStep), wxColour(0, 0, 255, 255));
             EXPECT_EQ(f.GetGridAlignWidthType(), FieldGeometry::kAlignWidthCentre);
             // The half depth of this record is 10, so -10 is its front sideline; the back hash
             // set before the load is gone.
             EXPECT_FLOAT_EQ(f.GetGridAlignment(FieldGeometry::kDepth), -10.0f);
         }},
        {"field-record-version-2.cnv",
         [](const FieldGeometry& f) {
             // The type comes after the grid: the preset's size replaces the stored one.
             EXPECT_EQ(f.GetFieldType(), FieldGeometry::kHighSchoolFootball);
             EXPECT_EQ(f.GetFieldSize(), VECTOR2(18.0f, 8.0f));
             EXPECT_FLOAT_EQ(f.GetHashOffset(), 2.666f);
             EXPECT_EQ(f.GetCanvasColours().minorColor, VECTOR4(0, 1, 0, 1));
             EXPECT_EQ(f.GetCanvasColours().hashColor, VECTOR4(0, 0, 1, 1));
             EXPECT_EQ(f.GetCanvasColour(FieldGeometry::kPrintColourMajor), wxColour(255, 0, 0, 255));
             EXPECT_EQ(f.GetCanvasColour(FieldGeometry::kPrintColourFieldNumbers), wxColour(140, 140, 140, 255))
                 << "three print colours: the field numbers keep theirs";
             EXPECT_FLOAT_EQ(f.GetGridAlignment(FieldGeometry::kWidth), 0.0f);
             EXPECT_EQ(f.GetGridAlignWidthType(), FieldGeometry::kAlignWidthCentre);
             EXPECT_EQ(f.GetGridAlignDepthType(), FieldGeometry::kAlignFrontSideline);
             // The preset's half depth of 8 decides the sideline, in line with the size that
             // replaced the stored one.
             EXPECT_FLOAT_EQ(f.GetGridAlignment(FieldGeometry::kDepth), -8.0f);
         }},
        {"field-record-version-6.cnv",
         [](const FieldGeometry& f) {
             EXPECT_EQ(f.GetPaperColours().majorColor, VECTOR4(0.1f, 0.1f, 0.1f, 1));
             EXPECT_EQ(f.GetCanvasColours().canvasColor, VECTOR4(0, 0.5f, 0, 1));
             EXPECT_EQ(f.GetPaperColours().fieldNumbersColor, VECTOR4(0.9f, 0.9f, 0.9f, 0.9f))
                 << "a colour set of class version 0 keeps its field-number colour";
             EXPECT_EQ(f.GetCanvasColour(FieldGeometry::kPrintColourFieldNumbers), wxColour(255, 255, 255, 255));
             EXPECT_EQ(f.GetGridAlignWidthType(), FieldGeometry::kAlignLeftEnd);
             // The left end is minus the half width, so -18 for a field 360 feet wide.
             EXPECT_FLOAT_EQ(f.GetGridAlignment(FieldGeometry::kWidth), -18.0f);
             EXPECT_EQ(f.GetGridAlignDepthType(), FieldGeometry::kAlignFrontSideline);
         }},
        {"field-record-version-9.cnv",
         [](const FieldGeometry& f) {
             EXPECT_EQ(f.GetFieldSize(), VECTOR2(25.0f, 15.0f));
             // Zero depth divisions in a record are kept as they are and are not taken for a
             // missing value.
             EXPECT_EQ(f.GetMinorGridDivisions(FieldGeometry::kDepth), 0);
             EXPECT_EQ(f.GetPaperColours().fieldNumbersColor, VECTOR4(0.6f, 0.6f, 0.6f, 1));
             EXPECT_EQ(f.GetGridAlignWidthType(), FieldGeometry::kAlignWidthCentre);
             EXPECT_FLOAT_EQ(f.GetGridAlignment(FieldGeometry::kWidth), 0.0f);
             EXPECT_EQ(f.GetGridAlignDepthType(), FieldGeometry::kAlignDepthOffset);
             // An offset is stored in units of ten feet, so 0.5 is 5 feet from the middle.
             EXPECT_FLOAT_EQ(f.GetGridAlignment(FieldGeometry::kDepth), 0.5f);
             EXPECT_EQ(f.GetNumbering().depthNumbering,
                       CanvasGridNumberingSide(CanvasGridNumberingSide::kNumbers, true, 50, 5, false));
             EXPECT_EQ(f.GetNumbering().widthNumbering,
                       CanvasGridNumberingSide(CanvasGridNumberingSide::kLetters, true, 3, 2, true));
             EXPECT_EQ(f.GetOutlineWidth(), 8);
         }},
        {"field-record-version-11.cnv",
         [](const FieldGeometry& f) {
             EXPECT_EQ(f.GetFieldType(), FieldGeometry::kCustom);
             EXPECT_FLOAT_EQ(f.GetHashOffset(), 3.0f);
             EXPECT_EQ(f.GetSnapType(), FieldGeometry::kSnapQuarter);
             EXPECT_TRUE(f.IsUsingTexture());
             EXPECT_EQ(f.GetTextureExtent(), VECTOR2(0.75f, 0.5f));
             EXPECT_EQ(f.GetMarbleVariant(), 0);
             EXPECT_EQ(f.GetTexturePath(), "/canvases/floor.png");
             EXPECT_EQ(f.GetPrintColours().stepColor, VECTOR4(0.5f, 0.6f, 0.7f, 0.8f));
             EXPECT_EQ(f.GetGridAlignWidthType(), FieldGeometry::kAlignWidthOffset);
             // An explicit offset of 1.25 units, or 12.5 feet, which no end or centre alignment of
             // the width would produce.
             EXPECT_FLOAT_EQ(f.GetGridAlignment(FieldGeometry::kWidth), 1.25f);
             EXPECT_EQ(f.GetGridAlignDepthType(), FieldGeometry::kAlignDepthCentre);
             EXPECT_EQ(f.GetOutlineWidth(), 20);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.fixture);
        FieldGeometry field;
        // The value 0.9 marks this colour: the version 6 check finds it again because that record
        // has no such colour, and the version 9 check finds it replaced by 0.6.
        field.GetPaperColours().fieldNumbersColor = VECTOR4(0.9f, 0.9f, 0.9f, 0.9f);
        // No record in the table is expected to end on the back hash, so a load that fails to set
        // the depth alignment fails its check.
        field.SetGridAlignDepthType(FieldGeometry::kAlignBackHash, true);
        const auto pen = field.GetBullPen();
        const wxString path = Fixture(c.fixture);
        // The load must succeed before the checks make sense, because a refused file leaves the
        // field as it was.
        ASSERT_TRUE(field.LoadField(path));
        EXPECT_EQ(field.GetFieldPath(), path) << "a loaded field names its file";
        c.check(field);
        if (std::string(c.fixture) != "field-record-version-0.cnv")
            EXPECT_NE(field.GetBullPen(), pen) << "the record's bull pen replaces the old one";
    }
    EXPECT_TRUE(prompts.Messages().empty());
    // Just the version 11 field, which uses a texture, asks for its image. The version 0 record
    // also carries a path, but that one is stored without being loaded.
    EXPECT_EQ(windows.floorTexturesLoaded, std::vector<wxString>{"/canvases/floor.png"});

    // A newer class version is refused whole.
    FieldGeometry field;
    // The snapshot holds the path as well, so the refused load may not leave the new file's name
    // behind either.
    const std::string before = FieldSnapshot(field);
    EXPECT_FALSE(field.LoadField(Fixture("field-record-newer-version-12.cnv")));
    EXPECT_EQ(FieldSnapshot(field), before);
    ASSERT_EQ(prompts.Messages().size(), 1u);
}

TEST_F(FieldPersistence, CanvasFileRoundTripKeepsEverything)
{
    // Sets and performers live in singletons shared by the whole test program. They are put into a
    // known state here and cleared again at the end, so that this test neither depends on others
    // nor affects them.
    DrillSetListSingleton* sets = zeq::test::ResetSetList({8, 8});
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    roster->ClearAll();
    PerformerGroup group("section");
    // Three performers join the group, which is where the count of 3 in the reloaded row comes
    // from.
    for (int i = 0; i < 3; ++i)
        group.AddMember(roster->CreatePerformer(0.0f, 0.0f, "James"));
    FieldGeometry field;
    MakeRichField(field);
    field.GetBullPen()->InsertGroup(&group);
    // The rows are laid out around the field, so the half extents are read after MakeRichField has
    // set the size.
    field.GetBullPen()->LayoutRows(field.GetFieldSize().v[0], field.GetFieldSize().v[1]);

    const wxString path = folder.File("rich.cnv");
    ASSERT_TRUE(field.SaveField(path));
    EXPECT_EQ(field.GetFieldPath(), path);
    FieldGeometry read;
    ASSERT_TRUE(read.LoadField(path));
    // The snapshots include the path, and they match because saving and loading each leave the
    // field naming this file.
    EXPECT_EQ(FieldSnapshot(read), FieldSnapshot(field));
    ASSERT_EQ(read.GetBullPen()->GetRows().size(), 1u);
    EXPECT_EQ(read.GetBullPen()->GetRows()[0]->GetNumPerformers(), 3);
    // The row has a name of its own and does not carry the group's name, "section".
    EXPECT_EQ(read.GetBullPen()->GetRows()[0]->GetName(), "BullPen 0 Set 1 Subset 0");

    roster->ClearAll();
    sets->ClearSetList();
}

TEST_F(FieldPersistence, DamagedFilesChangeNothing)
{
    FieldGeometry source;
    // A rich record is used so that the cuts fall among many different kinds of fields.
    MakeRichField(source);
    std::ostringstream out;
    FieldRecord::Write(out, source);
    const std::string text = out.str();

    FieldGeometry field;
    // A path other than "NONE" is set, so that a failed load which clears or replaces it changes
    // the snapshot.
    field.SetFieldPath("/fields/current.cnv");
    const auto pen = field.GetBullPen();
    const std::string before = FieldSnapshot(field);
    // The inputs are an empty file, a header cut short, a record cut at a quarter, at half and
    // four characters before its end, JSON in place of an archive, and a header that names 21 and
    // then breaks off.
    const std::string cuts[] = {
        "", "22 serialization::archive", text.substr(0, text.size() / 4), text.substr(0, text.size() / 2),
        text.substr(0, text.size() - 4), "{\"canvas\": {}}", "22 serialization::archive 21 0 11",
    };
    for (const std::string& damaged : cuts)
    {
        const wxString path = folder.File("damaged.cnv");
        WriteFieldFile(path, damaged);
        EXPECT_FALSE(field.LoadField(path)) << damaged;
        EXPECT_EQ(FieldSnapshot(field), before) << damaged;
        // The snapshot compares contents; this compares identity, so a new bull pen with equal
        // contents would fail here.
        EXPECT_EQ(field.GetBullPen(), pen);
    }
    // Each refused file tells the user once, no more and no less.
    ASSERT_EQ(prompts.Messages().size(), std::size(cuts));
    const auto& message = prompts.Messages().front();
    EXPECT_EQ(message.caption, "Tremolan Error");
    // Only these style bits are tested, so the message box may have others as well.
    EXPECT_EQ(message.style & (wxOK | wxICON_ERROR), wxOK | wxICON_ERROR);
    EXPECT_TRUE(message.message.StartsWith("Could not load the canvas file. It is not the right type or it is "
                                           "corrupt. " +
                                           folder.File("damaged.cnv") + "\nError code "))
        << message.message;
    EXPECT_TRUE(log.Contains("Gui::LoadField EXCEPTION CAUGHT WHILE LOADING, errorcode="));
}

// Canvas files found by fuzzing: each is refused, changes nothing and frees everything the read made
// before it failed.
TEST_F(FieldPersistence, DamagedBullPensAreRefusedAndFreed)
{
    const char* const fixtures[] = {
        // A dot of a bull pen row whose class id names the position class: the position, read
        // whole, is not a dot and cannot be taken by the row.
        "bull-pen-dot-of-another-class.cnv",
    };
    for (const char* name : fixtures)
    {
        SCOPED_TRACE(name);
        const std::string text = FieldFileText(zeq::test::FixturePath(std::string("drill/field/") + name));
        // Field, record and stream are all local to the lambda, so they are gone when the
        // exception leaves it and whatever is still allocated comes from the read itself.
        const auto read = [&text] {
            FieldGeometry target;
            FieldRecord record(target);
            std::istringstream in(text);
            record.Read(in);
        };
        // The first run absorbs allocations that are made once and kept, such as those behind
        // first use of a library. Without it they would be counted as a leak in the second run.
        EXPECT_THROW(read(), boost::archive::archive_exception);
        const long live = zeq::test::LiveAllocationCount();
        EXPECT_THROW(read(), boost::archive::archive_exception);
        EXPECT_EQ(zeq::test::LiveAllocationCount(), live) << "objects made before the throw were not freed";

        FieldGeometry field;
        const auto pen = field.GetBullPen();
        const std::string before = FieldSnapshot(field);
        // The same bytes go through LoadField, which has to turn the exception into false and keep
        // the field as it was.
        EXPECT_FALSE(field.LoadField(Fixture(name)));
        EXPECT_EQ(FieldSnapshot(field), before);
        EXPECT_EQ(field.GetBullPen(), pen);
    }
}

TEST_F(FieldPersistence, MissingFilesAreLookedUpByNameInTheCanvasesFolder)
{
    FieldGeometry source;
    // A new field has the college type, so finding the NFL type later proves that this file was
    // really read.
    source.SetFieldType(FieldGeometry::kNflFootball, true);
    // With true the folder ends in a separator, so a file name can be appended directly.
    ASSERT_TRUE(source.SaveField(zeq::misc::GetCanvasesDir(true) + "Stadium.cnv"));

    // A stored Windows path, and one whose folders climb out: only the file name is looked up, and
    // its case need not match.
    for (const wxString stored : {wxString("C:\\Users\\band\\Fields\\stadium.CNV"),
                                  wxString("/nowhere/../../elsewhere/Stadium.cnv")})
    {
        FieldGeometry field;
        ASSERT_TRUE(field.LoadField(stored)) << stored;
        EXPECT_EQ(field.GetFieldType(), FieldGeometry::kNflFootball);
        // The field names the file that was found, with its case on disk, and not the stored path.
        EXPECT_EQ(field.GetFieldPath(), zeq::misc::GetCanvasesDir(true) + "Stadium.cnv");
    }

    // Not there, and the user declines to look for it: "NONE", nothing else changes.
    FieldGeometry field;
    // This type differs from both a new field and the saved stadium, so any load that slipped
    // through would show.
    field.SetFieldType(FieldGeometry::kCustom, false);
    field.SetFieldPath("/fields/old.cnv");
    const std::string before = FieldSnapshot(field);
    prompts.ReplyToMessage(wxNO);
    EXPECT_FALSE(field.LoadField("/fields/gone.cnv"));
    EXPECT_EQ(field.GetFieldPath(), "NONE");
    // The path is the one thing that was allowed to change. Putting it back lets the snapshots
    // show that everything else stayed.
    field.SetFieldPath("/fields/old.cnv");
    EXPECT_EQ(FieldSnapshot(field), before);

    // The user locates another file.
    prompts.ReplyToMessage(wxYES);
    // Replies are used in turn: yes to the question whether to look for the file, then this file
    // from the chooser.
    prompts.ReplyToFileChooser(zeq::misc::GetCanvasesDir(true) + "Stadium.cnv");
    EXPECT_TRUE(field.LoadField("/fields/gone.cnv"));
    EXPECT_EQ(field.GetFieldType(), FieldGeometry::kNflFootball);
}

TEST_F(FieldPersistence, SavesAreAtomicAndReportFailures)
{
    FieldGeometry field;
    // A save that succeeds puts its target here, so an unchanged path shows that a failed one did
    // not.
    field.SetFieldPath("/fields/current.cnv");
    const wxString target = folder.File("kept.cnv");
    WriteFieldFile(target, "the old canvas");

    // No folder to write into.
    WriteFieldFile(folder.File("plain"), "x");
    // The parent of this path is an ordinary file, so nothing can be created below it.
    EXPECT_FALSE(field.SaveField(folder.File("plain") + "/field.cnv"));
    EXPECT_EQ(field.GetFieldPath(), "/fields/current.cnv");

    // The disk fills up part-way: the old file stays byte for byte.
    EXPECT_FALSE(zeq::test::WithFileSizeLimit(64, [&] { return field.SaveField(target); }));
    // The record is longer than the limit of 64 bytes, so the write breaks off. If saving wrote to
    // the target directly, the old text would be lost by now.
    EXPECT_EQ(FieldFileText(target), "the old canvas");
    EXPECT_EQ(field.GetFieldPath(), "/fields/current.cnv");
    // The two entries are kept.cnv and plain, both written by this test.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path().utf8_string()),
                            std::filesystem::directory_iterator()),
              2) << "no temporary file is left";

    // Save as: ".cnv" is appended unless the name ends in exactly that; a cancel saves nothing.
    prompts.ReplyToFileChooser(folder.File("chosen"));
    EXPECT_TRUE(field.SaveFieldAs());
    EXPECT_EQ(field.GetFieldPath(), folder.File("chosen.cnv"));
    // The ending is compared with its case, so ".CNV" does not count and a second ending is added.
    prompts.ReplyToFileChooser(folder.File("UPPER.CNV"));
    EXPECT_TRUE(field.SaveFieldAs());
    EXPECT_EQ(field.GetFieldPath(), folder.File("UPPER.CNV.cnv"));
    // No reply is queued at this point, which the prompt service treats as a cancel.
    EXPECT_FALSE(field.SaveFieldAs());
    // The cancelled request is recorded too, so the third save brings the count to three and the
    // chooser for opening becomes entry 3.
    ASSERT_EQ(prompts.FileRequests().size(), 3u);
    EXPECT_EQ(prompts.FileRequests()[0].title, "Save Field As");
    EXPECT_EQ(prompts.FileRequests()[0].filter, "Tremolan Field (*.cnv)|*.cnv|All Files (*.*)|*.*");
    EXPECT_EQ(prompts.FileRequests()[0].folder, zeq::misc::GetCanvasesDir(false));
    // Choosing a canvas to open; a cancel loads nothing.
    EXPECT_FALSE(field.LoadField());
    EXPECT_EQ(prompts.FileRequests()[3].title, "Choose a Canvas to open");
}

TEST_F(FieldPersistence, BadValuesAreRefusedOnEveryPath)
{
    using Getter = float (*)(const FieldGeometry&);
    // The getters capture nothing, so they convert to plain function pointers and one table column
    // can hold them all. They return float, which is why the division count is cast.
    const Getter major = [](const FieldGeometry& f) { return f.GetMajorGridDistance(FieldGeometry::kWidth); };
    const Getter divisions = [](const FieldGeometry& f) {
        return static_cast<float>(f.GetMinorGridDivisions(FieldGeometry::kWidth));
    };
    const Getter width = [](const FieldGeometry& f) { return f.GetFieldSize().v[0]; };
    const Getter origin = [](const FieldGeometry& f) { return f.GetGridAlignment(FieldGeometry::kWidth); };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Not-a-number and infinity are separate cases because a test such as "less than or equal to
    // zero" lets both through.
    const float inf = std::numeric_limits<float>::infinity();
    // Each bad value through a setter, the drill JSON and the field record (token 6 is the stored
    // half width, 11 the width divisions, 14 the width major distance).
    const struct
    {
        const char* what;
        Getter get;
        // Some setters capture nan or inf, which rules out a plain function pointer here.
        std::function<void(FieldGeometry&)> set;
        // Null where JSON cannot spell the value, as for not-a-number. The value 1e300 takes the
        // place of infinity: it fits a double but not a float.
        const char* json;
        int token;
        // Null, with token -1, where the record is not tried. Sizes are given in stored form, so
        // -40 feet appears as -2.
        const char* stored;
    } cases[] = {
        {"major 0", major, [](FieldGeometry& f) { f.SetGridDistanceBetweenMajorLines(0.0f, 16); },
         R"({"grid": {"widthDivision": {"majorDistance": 0}, "depthDivision": {}}})", 14, "0"},
        {"major -7.5", major, [](FieldGeometry& f) { f.SetGridDistanceBetweenMajorLines(-7.5f, 16); },
         R"({"grid": {"widthDivision": {"majorDistance": -7.5}, "depthDivision": {}}})", 14, "-7.5"},
        {"major NaN", major, [nan](FieldGeometry& f) { f.SetGridDistanceBetweenMajorLines(nan, 16); }, nullptr, 14,
         "nan"},
        {"major infinite", major, [inf](FieldGeometry& f) { f.SetGridDistanceBetweenMajorLines(inf, 16); },
         R"({"grid": {"widthDivision": {"majorDistance": 1e300}, "depthDivision": {}}})", 14, "3e38"},
        {"major too fine", major, [](FieldGeometry& f) { f.SetGridDistanceBetweenMajorLines(0.001f, 16); },
         R"({"grid": {"widthDivision": {"majorDistance": 0.001}, "depthDivision": {}}})", 14, "0.001"},
        {"divisions -1", divisions, [](FieldGeometry& f) { f.SerGridDivisionsBetweenMajorLines(-1, 16); },
         R"({"grid": {"widthDivision": {"majorDistance": 7.5, "minorDivisions": -1}, "depthDivision": {}}})", 11,
         "-1"},
        {"divisions huge", divisions,
         [](FieldGeometry& f) { f.SerGridDivisionsBetweenMajorLines(2147483647, 16); },
         R"({"grid": {"widthDivision": {"majorDistance": 7.5, "minorDivisions": 2147483647}, "depthDivision": {}}})",
         11, "2147483647"},
        {"size 0", width, [](FieldGeometry& f) { f.SetFieldSize(0.0f, -1.0f); }, R"({"size": [0, 160]})", 6, "0"},
        {"size -40", width, [](FieldGeometry& f) { f.SetFieldSize(-40.0f, -1.0f); }, R"({"size": [-40, 160]})", 6,
         "-2"},
        {"size NaN", width, [nan](FieldGeometry& f) { f.SetFieldSize(nan, -1.0f); }, nullptr, 6, "nan"},
        {"size huge", width, [](FieldGeometry& f) { f.SetFieldSize(1.0e30f, -1.0f); }, R"({"size": [1e300, 160]})", 6,
         "1e30"},
        {"alignment NaN", origin, [nan](FieldGeometry& f) { f.SetGridAlignX(nan, true); },
         R"({"grid": {"widthDivision": {"majorDistance": 7.5, "alignment": 1e300}, "depthDivision": {}}})", -1,
         nullptr},
    };
    // This untouched custom field supplies both the good record that is edited below and the
    // values expected after each refusal.
    FieldGeometry base;
    base.SetFieldType(FieldGeometry::kCustom, false);
    std::ostringstream out;
    FieldRecord::Write(out, base);
    const std::string record = out.str();
    std::istringstream tokens(record);
    std::vector<std::string> words{std::istream_iterator<std::string>(tokens), std::istream_iterator<std::string>()};
    // These three assertions tie the token numbers to their meaning: 360 feet as a half width of
    // 18, 4 divisions and 7.5 feet. If the record's layout shifts, the test stops here and does
    // not go on to damage the wrong field.
    ASSERT_EQ(words[6], "1.800000000e+01");
    ASSERT_EQ(words[11], "4");
    ASSERT_EQ(words[14], "7.500000000e+00");

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A refused value must leave the default in place, so the same getter on the untouched
        // field gives the answer for all three paths.
        const float expected = c.get(base);
        FieldGeometry bySetter;
        bySetter.SetFieldType(FieldGeometry::kCustom, false);
        // The log runs through all the cases, so the count is taken anew for each one. The check
        // asks for more errors than before, without fixing how many.
        const int errors = log.Count(wxLOG_Error);
        c.set(bySetter);
        EXPECT_EQ(c.get(bySetter), expected);
        EXPECT_GT(log.Count(wxLOG_Error), errors);
        if (c.json)
        {
            FieldGeometry byJson;
            // The type matches the base field, so that the expected value is comparable.
            byJson.SetFieldType(FieldGeometry::kCustom, false);
            byJson.ReadJson(ParseCanvas(c.json), "");
            EXPECT_EQ(c.get(byJson), expected);
        }
        if (c.stored)
        {
            // Each case edits a fresh copy, so exactly one token differs from a good record.
            std::vector<std::string> edited = words;
            edited[static_cast<std::size_t>(c.token)] = c.stored;
            std::string text;
            for (const std::string& word : edited)
                text += word + " ";
            const wxString path = folder.File("bad.cnv");
            WriteFieldFile(path, text);
            FieldGeometry byRecord;
            byRecord.SetFieldType(FieldGeometry::kCustom, false);
            // The result is not checked, since either refusing the file or replacing the value is
            // acceptable here; what counts is that the bad value never reaches the field.
            byRecord.LoadField(path);
            EXPECT_EQ(c.get(byRecord), expected);
        }
    }
}

} // namespace field_persistence_test
