/*
 * Checks the prop classes through their JSON form, their archive records, the height they offer to
 * stand on, their textures and what they draw. The JSON tests go from PropsJson through Parse and
 * Written back into a prop, while ReadRecord feeds hand-written records to the archive reader.
 * GlRecorder notes GL calls and live textures, and RecordingModels notes which models are
 * rendered. Where a test uses them, they are created before its props and so outlive them, which
 * lets textures released by a prop's destructor still be counted.
 */
#include "platform/Archive.h"

#include <sstream>

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "models/PropTestSupport.h"
#include "models/props/Prop.h"
#include "models/props/PropMulti.h"
#include "models/props/PropStadium.h"
#include "models/props/PropStands.h"
#include "models/props/PropUDArena.h"
#include "platform/CreatedByArchive.h"
#include "platform/GlRecorder.h"

namespace prop_test
{
using prop_support::ModelFolder;
using prop_support::RecordingModels;

// Both sides of a comparison go through this writer, so spacing can't make them differ; the order
// of members still can.
std::string Written(const zeq::json::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// The carrier object the prop writes its "props" array into.
std::string PropsJson(const PropBase& prop)
{
    // The prop adds its array to an object it is given, so the carrier must be made an object
    // first, and the new values live in the carrier's allocator.
    zeq::json::Document carrier;
    carrier.SetObject();
    prop.EmitJsonRapid(carrier, carrier.GetAllocator());
    return Written(carrier["props"]);
}

// A parse error is reported but doesn't end the test: the document is returned all the same.
zeq::json::Document Parse(const std::string& text)
{
    zeq::json::Document document;
    document.Parse(text.c_str());
    EXPECT_FALSE(document.HasParseError()) << text;
    return document;
}

// Expects the object of one prop, not the array that PropsJson returns, so callers take element 0
// first.
std::unique_ptr<Prop> ReadProp(const std::string& json)
{
    auto prop = std::make_unique<Prop>();
    prop->ImportJsonRapid(Parse(json));
    return prop;
}

void ExpectVector(const VECTOR3& actual, float x, float y, float z)
{
    EXPECT_FLOAT_EQ(actual.v[0], x);
    EXPECT_FLOAT_EQ(actual.v[1], y);
    EXPECT_FLOAT_EQ(actual.v[2], z);
}

// Parsing and rewriting the expected text removes its spaces, so it can be laid out for reading;
// member names, their order and the default values must match exactly.
TEST(PropJson, DefaultPropIsWrittenExactly)
{
    const std::string expected =
        R"([{"size": [7.5, 0.5, 10.0], "color": [1.0, 1.0, 0.0], "type": "rectangularPrism", "images": {"front": {},)"
        R"( "back": {}, "top": {}, "left": {}, "right": {}, "bottom": {}}, "isStandable": true, "angle": 0.0,)"
        R"( "position": [0.0, 0.0]}])";
    EXPECT_EQ(PropsJson(Prop()), Written(Parse(expected)));
}

// Sends a box with two pictures and then a model prop through JSON and back. Loading a picture
// leaves its face disabled, so the front returns with its path but switched off, while the top was
// switched on by SetFaceEnabled.
TEST(PropJson, EveryFieldRoundTrips)
{
    GlRecorder gl;
    RecordingModels models;
    ModelFolder pit({"Gong"});
    const wxString front = prop_support::WriteImage(pit.Folder(), "front.png", 4, 4);
    const wxString top = prop_support::WriteImage(pit.Folder(), "top.png", 3, 5);
    Prop box;
    box.SetSize(VECTOR3(0.5f, 0.25f, 0.75f));
    box.SetColour(VECTOR3(0.25f, 0.5f, 1.0f));
    box.SetStandable(false);
    box.SetAngle(30.0f);
    box.SetOffset(VECTOR3(1.5f, -2.0f, 0.5f));
    ASSERT_TRUE(box.LoadFaceImage(front, Prop::kFront, false));
    ASSERT_TRUE(box.LoadFaceImage(top, Prop::kTop, false));
    box.SetFaceEnabled(Prop::kTop, true);

    auto again = ReadProp(Written(Parse(PropsJson(box))[0]));
    ExpectVector(again->GetSize(), 0.5f, 0.25f, 0.75f);
    ExpectVector(again->GetColour(), 0.25f, 0.5f, 1.0f);
    EXPECT_EQ(again->GetType(), kPropBox);
    EXPECT_FALSE(again->IsStandable());
    EXPECT_FLOAT_EQ(again->GetAngle(), 30.0f);
    ExpectVector(again->GetOffset(), 1.5f, -2.0f, 0.5f);
    EXPECT_EQ(again->GetFacePath(Prop::kFront), front);
    EXPECT_FALSE(again->IsFaceEnabled(Prop::kFront));
    EXPECT_EQ(again->GetFacePath(Prop::kTop), top);
    EXPECT_TRUE(again->IsFaceEnabled(Prop::kTop));
    // The image is padded to power-of-two sides; the scale covers the picture.
    EXPECT_EQ(again->GetFace(Prop::kTop).GetImage().GetHeight(), 8);
    // Five rows of picture in an image padded to eight give 5 / 8 = 0.625.
    EXPECT_FLOAT_EQ(again->GetFace(Prop::kTop).GetScale().v[1], 5.0f / 8.0f);

    Prop gong;
    gong.SetModelName(wxS("Gong"));
    gong.SetType(kPropModel, false);
    ASSERT_TRUE(gong.HasModel());
    const std::string written = PropsJson(gong);
    EXPECT_EQ(written.find("images"), std::string::npos);
    auto model = ReadProp(Written(Parse(written)[0]));
    EXPECT_EQ(model->GetType(), kPropModel);
    EXPECT_EQ(model->GetModelName(), wxS("Gong"));
    EXPECT_TRUE(model->HasModel());
}

// A missing or unknown type gives a cut-out, and a missing or unusable size gives 0 rather than
// the size of a new prop. A wrong kind of value for size, angle or colour is passed over without
// failing the read.
TEST(PropJson, MissingMembersTakeTheReadersDefaults)
{
    struct Case
    {
        const char* json;
        int type;
        float sizeX;
    };
    // A size of 20 comes back as 1: the JSON holds ten times the full side, while the prop keeps
    // half a side.
    const Case cases[] = {
        {R"({"size": [20, 2, 4]})", kPropCutout, 1.0f},
        {R"({"type": "Model", "size": [20, 2, 4]})", kPropCutout, 1.0f},
        {R"({"type": "rectangularPrism"})", kPropBox, 0.0f},
        {R"({"type": "rectangularPrism", "size": "wide", "angle": "x", "color": 3})", kPropBox, 0.0f},
    };
    for (const Case& c : cases)
    {
        auto prop = ReadProp(c.json);
        EXPECT_EQ(prop->GetType(), c.type) << c.json;
        EXPECT_FLOAT_EQ(prop->GetSize().v[0], c.sizeX) << c.json;
        EXPECT_FLOAT_EQ(prop->GetAngle(), 0.0f) << c.json;
        ExpectVector(prop->GetColour(), 1.0f, 1.0f, 0.0f);
    }
    // An int angle is read too; a position without z stays on the ground.
    auto turned = ReadProp(R"({"angle": 45, "position": [10, 20]})");
    EXPECT_FLOAT_EQ(turned->GetAngle(), 45.0f);
    // Positions are written ten times larger than the stored offset, so 10 and 20 become 1 and 2.
    ExpectVector(turned->GetOffset(), 1.0f, 2.0f, 0.0f);
}

// A face stays enabled only with a picture that could be loaded, so the flag alone is dropped. The
// array given for the back is of the wrong kind and must not upset the read.
TEST(PropJson, AFaceEnabledWithoutAPathEndsDisabled)
{
    auto prop = ReadProp(R"({"type": "rectangularPrism", "images": {"front": {"enabled": true}, "back": []}})");
    EXPECT_FALSE(prop->IsFaceEnabled(Prop::kFront));
    EXPECT_TRUE(prop->GetFacePath(Prop::kFront).empty());
    // A face whose file is gone is reset as well, and the prop remains.
    auto gone = ReadProp(R"({"type": "cutout", "images": {"top": {"path": "/no/such/top.png", "enabled": true}}})");
    EXPECT_FALSE(gone->IsFaceEnabled(Prop::kTop));
    EXPECT_TRUE(gone->GetFacePath(Prop::kTop).empty());
}

// The multi takes over the parts passed as raw pointers. The angle and offset given to AddPart
// become the part's own, so both come back from the part's getters.
TEST(PropJson, CombinedPropKeepsItsPartsInOrder)
{
    PropMulti multi;
    for (int i = 0; i < 3; ++i)
    {
        auto* part = new Prop();
        part->SetColour(VECTOR3(0.25f * static_cast<float>(i), 0.0f, 0.0f));
        multi.AddPart(part, 10.0f * static_cast<float>(i), VECTOR3(static_cast<float>(i), 0.0f, 0.0f));
    }
    PropMulti read;
    // A combined prop reads the whole array, whereas a single prop reads one object of it.
    read.ImportJsonRapid(Parse(PropsJson(multi)));
    ASSERT_EQ(read.GetNumParts(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_FLOAT_EQ(read.GetPart(i)->GetColour().v[0], 0.25f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(read.GetPart(i)->GetAngle(), 10.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(read.GetPart(i)->GetOffset().v[0], static_cast<float>(i));
    }
    EXPECT_EQ(PropsJson(PropMulti()), "[]");
    EXPECT_FALSE(PropMulti().IsStandable());
    EXPECT_EQ(PropMulti().GetStandHeight(VECTOR3(), VECTOR3(), 0.0f), 0.0f);
}

// ---- archive records

std::unique_ptr<Prop> ReadRecord(const std::string& body)
{
    // The fixed header is put in front so that tests give the record alone. The second number of a
    // body is the class version, which decides the fields that follow. An exception from the
    // reader passes through to the caller.
    std::istringstream in("22 serialization::archive 20 " + body);
    auto archive = zeq::archive::OpenForReading(in);
    auto prop = std::make_unique<Prop>();
    *archive >> *prop;
    return prop;
}

// Feeds one record for each class version from 0 to 4, then one of version 5. The last differs
// from the version 4 record in that number alone, so the exception can't come from another field.
TEST(PropArchive, EachClassVersionReadsItsFields)
{
    RecordingModels models;
    ModelFolder pit({"Gong"});
    // Version 0: three face scales and flags, size, colour, three face paths; a box of half the height.
    auto v0 = ReadRecord("0 0 0 0 1 1 1 1 1 1 1 0 0 0 0 0.5 0.25 2 1 0 0 0 0 0");
    EXPECT_EQ(v0->GetType(), kPropBox);
    // The record holds 0.5 0.25 2; the last value is a full height, so it is halved to 1.
    ExpectVector(v0->GetSize(), 0.5f, 0.25f, 1.0f);
    ExpectVector(v0->GetColour(), 1.0f, 0.0f, 0.0f);
    EXPECT_FALSE(v0->IsStandable());
    // Version 1: a model by a stored path, kept as its bare name.
    auto v1 = ReadRecord("0 1 0 0 1 1 1 1 1 1 0 0 0 0 0 1 1 1 0 1 0 0 0 0 1 0 0 19 models\\Pit\\Gong.cfg");
    EXPECT_EQ(v1->GetType(), kPropModel);
    // Folders and extension are cut off although the path uses backslashes: models\Pit\Gong.cfg
    // becomes Gong.
    EXPECT_EQ(v1->GetModelName(), wxS("Gong"));
    EXPECT_TRUE(v1->HasModel());
    // Version 2: a bool for the model and five faces.
    const std::string fiveFaces = "0 0 0 0 0 1 1 0 0 0 1 1 0 0 0 1 1 0 0 0 1 1 0 0 0 1 1 0 0";
    auto v2 = ReadRecord("0 2 0 0 1 1 1 0 0 1 0 0 0 7 Marimba " + fiveFaces);
    EXPECT_EQ(v2->GetType(), kPropBox);
    EXPECT_FALSE(v2->IsFaceEnabled(Prop::kFront));
    // Version 3: the type as an int.
    auto v3 = ReadRecord("0 3 0 0 1 1 1 0 0 1 2 0 0 7 Marimba " + fiveFaces);
    EXPECT_EQ(v3->GetType(), kPropCutout);
    EXPECT_FALSE(v3->IsStandable());
    EXPECT_FLOAT_EQ(v3->GetAngle(), 0.0f);
    // Version 4: six faces, then standable, angle and offset, and the base record.
    auto v4 = ReadRecord("0 4 0 0 1 1 1 0 0 1 0 0 0 7 Marimba " + fiveFaces + " 0 1 1 0 0 1 30 1 2 0 0 4");
    EXPECT_TRUE(v4->IsStandable());
    EXPECT_FLOAT_EQ(v4->GetAngle(), 30.0f);
    ExpectVector(v4->GetOffset(), 1.0f, 2.0f, 0.0f);
    // A newer class version is refused.
    EXPECT_THROW(ReadRecord("0 5 0 0 1 1 1 0 0 1 0 0 0 7 Marimba " + fiveFaces + " 0 1 1 0 0 1 30 1 2 0 0 4"),
                 boost::archive::archive_exception);
}

// Writes through a base pointer, so the archive records the class name and the reader can build a
// PropMulti again. The parts differ in size, angle and offset, and one each in type and standable
// flag, so a mix-up would be noticed.
TEST(PropArchive, PointersRoundTripSinglesAndCombinedProps)
{
    PropMulti multi;
    for (int i = 0; i < 3; ++i)
    {
        auto* part = new Prop();
        part->SetSize(VECTOR3(0.1f * static_cast<float>(i + 1), 0.2f, 0.3f));
        part->SetType(i == 2 ? kPropCutout : kPropBox, false);
        part->SetStandable(i != 1);
        multi.AddPart(part, 15.0f * static_cast<float>(i), VECTOR3(0.0f, static_cast<float>(i), 0.0f));
    }
    std::ostringstream out;
    {
        // The block ends the archive's life before the stream's text is used.
        auto archive = zeq::archive::OpenForWriting(out);
        const PropBase* written = &multi;
        *archive << written;
    }
    EXPECT_NE(out.str().find("9 PropMulti 0 0"), std::string::npos) << out.str();
    std::istringstream in(out.str());
    auto archive = zeq::archive::OpenForReading(in);
    std::unique_ptr<PropBase> read = CreatedByArchive::ReadOwned<PropBase>(*archive);
    auto* again = dynamic_cast<PropMulti*>(read.get());
    ASSERT_NE(again, nullptr);
    ASSERT_EQ(again->GetNumParts(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
    {
        const Prop* part = again->GetPart(i);
        EXPECT_FLOAT_EQ(part->GetSize().v[0], 0.1f * static_cast<float>(i + 1));
        EXPECT_EQ(part->GetType(), i == 2 ? kPropCutout : kPropBox);
        EXPECT_EQ(part->IsStandable(), i != 1);
        EXPECT_FLOAT_EQ(part->GetAngle(), 15.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(part->GetOffset().v[1], static_cast<float>(i));
    }
}

// ---- standing

TEST(PropStanding, FullHeightStrictlyInsideTheTurnedFootprint)
{
    Prop box;
    box.SetSize(VECTOR3(1.0f, 0.5f, 0.75f));
    const VECTOR3 at(10.0f, 5.0f, 0.0f);
    // The box covers 9 to 11 along x and 4.5 to 5.5 along y, because sizes are half sides, and its
    // height is 2 * 0.75 = 1.5. The point's own z of 3 plays no part.
    EXPECT_FLOAT_EQ(box.GetStandHeight(VECTOR3(10.9f, 5.4f, 3.0f), at, 0.0f), 1.5f);
    EXPECT_FLOAT_EQ(box.GetStandHeight(VECTOR3(11.0f, 5.0f, 0.0f), at, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(box.GetStandHeight(VECTOR3(10.0f, 5.5f, 0.0f), at, 0.0f), 0.0f);
    // Turned a quarter: the footprint is 1 deep along x and 2 wide along y.
    EXPECT_FLOAT_EQ(box.GetStandHeight(VECTOR3(10.0f, 5.9f, 0.0f), at, 90.0f), 1.5f);
    EXPECT_FLOAT_EQ(box.GetStandHeight(VECTOR3(10.9f, 5.0f, 0.0f), at, 90.0f), 0.0f);
    // A part's offset turns with its carrier.
    box.SetOffset(VECTOR3(3.0f, 0.0f, 0.0f));
    // The offset (3, 0) turned by 90 degrees becomes (0, 3), which moves the centre from (10, 5)
    // to (10, 8).
    EXPECT_FLOAT_EQ(box.GetStandHeight(VECTOR3(10.0f, 8.0f, 0.0f), at, 90.0f), 1.5f);
    box.SetStandable(false);
    EXPECT_FLOAT_EQ(box.GetStandHeight(VECTOR3(10.0f, 8.0f, 0.0f), at, 90.0f), 0.0f);

    PropMulti multi;
    auto* low = new Prop();
    low->SetSize(VECTOR3(2.0f, 2.0f, 0.25f));
    auto* high = new Prop();
    high->SetSize(VECTOR3(0.5f, 0.5f, 1.0f));
    multi.AddPart(low, 0.0f, VECTOR3());
    multi.AddPart(high, 0.0f, VECTOR3(1.0f, 0.0f, 0.0f));
    // Both parts lie under x = 1.2 and the higher top counts: 2 * 1.0 against 2 * 0.25. At -1.2
    // there is just the low one.
    EXPECT_FLOAT_EQ(multi.GetStandHeight(VECTOR3(1.2f, 0.0f, 0.0f), VECTOR3(), 0.0f), 2.0f);
    EXPECT_FLOAT_EQ(multi.GetStandHeight(VECTOR3(-1.2f, 0.0f, 0.0f), VECTOR3(), 0.0f), 0.5f);
}

// ---- faces, textures and drawing

TEST(PropFaces, ChangingABoxToACutoutKeepsOnlyTheBottomAndCopiesKeepTheirTextures)
{
    GlRecorder gl;
    Prop box;
    wxImage picture(4, 4);
    for (int face = 0; face < Prop::kFaces; ++face)
        box.SetFaceImage(picture, face);
    ASSERT_EQ(gl.GetLiveTextures().size(), 6u);
    {
        // The copy shares the six textures instead of making its own; a texture is deleted when
        // the last prop naming it lets go.
        Prop copy(box);
        box.SetType(kPropCutout, false);
        for (int face = Prop::kFront; face <= Prop::kRight; ++face)
            EXPECT_EQ(box.GetFace(face).GetTextureId(), 0u) << face;
        EXPECT_NE(box.GetFace(Prop::kBottom).GetTextureId(), 0u);
        // The copy still draws every face: nothing was deleted yet.
        EXPECT_EQ(gl.Count("DeleteTexture"), 0);
        EXPECT_NE(copy.GetFace(Prop::kFront).GetTextureId(), 0u);
    }
    // The copy let go of the five textures only it still named.
    EXPECT_EQ(gl.Count("DeleteTexture"), 5);
    EXPECT_EQ(gl.GetLiveTextures().size(), 1u);
    // A face given a new image releases its old texture.
    box.SetFaceImage(picture, Prop::kBottom);
    EXPECT_EQ(gl.GetLiveTextures().size(), 1u);
}

// Four paths are refused: an image one pixel too wide, a folder, a path starting with a tilde and
// an empty one. None of them may get as far as making a texture.
TEST(PropFaces, ImagesAreTakenOnlyFromRegularFilesOfAllowedSize)
{
    GlRecorder gl;
    zeq::test::TempFolder folder;
    const wxString small = prop_support::WriteImage(folder, "small.png", 3, 3);
    const wxString huge = prop_support::WriteImage(folder, "huge.png", Prop::kMaxImageSide + 1, 1);
    Prop cutout;
    cutout.SetType(kPropCutout, false);
    EXPECT_FALSE(cutout.LoadFaceImage(huge, Prop::kFront, true));
    EXPECT_FALSE(cutout.LoadFaceImage(folder.Path(), Prop::kFront, true));
    EXPECT_FALSE(cutout.LoadFaceImage(wxS("~/small.png"), Prop::kFront, true));
    EXPECT_FALSE(cutout.LoadFaceImage(wxString(), Prop::kFront, true));
    EXPECT_EQ(gl.Count("NewTexture2D"), 0);
    // The front of a cut-out goes mirrored onto its back.
    ASSERT_TRUE(cutout.LoadFaceImage(small, Prop::kFront, true));
    EXPECT_EQ(cutout.GetFacePath(Prop::kFront), small);
    EXPECT_TRUE(cutout.GetFacePath(Prop::kBack).empty());
    EXPECT_NE(cutout.GetFace(Prop::kBack).GetTextureId(), 0u);
    EXPECT_FALSE(cutout.IsFaceEnabled(Prop::kFront));
}

TEST(PropDrawing, BoxesCutoutsAndMissingModelsDrawTheirFaces)
{
    RecordingModels models;
    GlRecorder gl;
    const VECTOR3 blue(0.3f, 0.3f, 1.0f);
    // Counts the quads drawn since the last Reset; capturing by reference makes each call see the
    // current list.
    auto quads = [&gl] {
        int n = 0;
        for (const auto& d : gl.GetDrawn())
            n += d.what == "quads" ? 1 : 0;
        return n;
    };
    Prop box;
    box.DrawGL(GlCalls::kRenderMode, false, &blue, 3.0f);
    EXPECT_EQ(quads(), 5);
    // Boxes always show black edges.
    EXPECT_EQ(gl.Count("Color3f(0, 0, 0)"), 1);

    gl.Reset();
    Prop missing;
    missing.SetModelName(wxS("NoSuchModel"));
    missing.SetType(kPropModel, false);
    // Without a model the prop falls back to being drawn from its faces, so the quad count equals
    // that of the box above.
    EXPECT_FALSE(missing.HasModel());
    missing.DrawGL(GlCalls::kRenderMode, true, &blue, 3.0f);
    EXPECT_EQ(quads(), 5);
    EXPECT_EQ(gl.Count("LineWidth(3)"), 1);

    gl.Reset();
    Prop cutout;
    cutout.SetType(kPropCutout, false);
    cutout.DrawGL(GlCalls::kRenderMode, false, &blue, 1.0f);
    // Bottom, left, right, front and top; the disabled back is left out; all behind the alpha test.
    EXPECT_EQ(quads(), 5);
    EXPECT_EQ(gl.Count("EnableAlphaTest(0.7)"), 1);
    EXPECT_EQ(gl.Count("Color4f(0, 0, 0, 0)"), 1);
    EXPECT_EQ(gl.Count("Color3f(0, 0, 0)"), 0);
}

TEST(PropScenery, StandsStadiumAndArenaDrawTheirModels)
{
    RecordingModels models;
    models.acceptMissing = true;
    GlRecorder gl;
    PropStands stands;
    stands.Draw(GlCalls::kSelectMode);
    // One model is drawn twice, moved to y = -16 and to y = 16.
    EXPECT_EQ(models.renders["data/Extras/Stands.cfg"], 2);
    EXPECT_EQ(gl.Count("Translatef(0, -16, 0)"), 1);
    EXPECT_EQ(gl.Count("Translatef(0, 16, 0)"), 1);

    // The tally is emptied so that the total holds the stadium's models alone: six lights and four
    // others.
    models.renders.clear();
    PropStadium stadium;
    stadium.Draw(GlCalls::kRenderMode);
    int total = 0;
    for (const auto& [path, count] : models.renders)
        total += count;
    EXPECT_EQ(total, 10);
    EXPECT_EQ(models.renders["data/Extras/Lights/StadiumLights.cfg"], 6);

    PropUDArena arena;
    const std::string shell = "data/Extras/BasketballArenaOutside.cfg";
    const std::string ceiling = "data/Extras/BasketballArenaCeiling.cfg";
    arena.SetView(0.04f, VECTOR3(0.0f, 0.0f, 5.0f), PropUDArena::kPerspectiveView);
    arena.Draw(GlCalls::kRenderMode);
    EXPECT_NEAR(models.alpha[shell], 0.0f, 1e-6f);
    EXPECT_EQ(models.renders[ceiling], 1);
    // Drawing again with the same view must not set the alpha a second time.
    arena.Draw(GlCalls::kRenderMode);
    EXPECT_EQ(models.alphaChanges[shell], 1);
    arena.SetView(0.3f, VECTOR3(0.0f, 0.0f, 8.0f), PropUDArena::kPerspectiveView);
    arena.Draw(GlCalls::kRenderMode);
    EXPECT_FLOAT_EQ(models.alpha[shell], 1.0f);
    // The two draws with a z of 5 each show the ceiling; the draw with a z of 8 leaves it out, so
    // the count stops at 2.
    EXPECT_EQ(models.renders[ceiling], 2);
}
} // namespace prop_test
