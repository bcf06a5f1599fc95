/*
 * Checks how a performer is read from and written to JSON, which is split into an object with its
 * own properties and a second one with its sets. Property values of the wrong type or missing ones
 * fall back to defaults, while a set object without its moves aborts the import with an exception.
 * The tests go from the empty object through a table of single members to a full round trip, and
 * end with broken set data.
 */
#include "drill/PerformerTestSupport.h"

#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "ensemble/CEAngleUpperBody.h"
#include "support/TestSupport.h"
#include "models/props/Prop.h"
#include "models/props/PropMulti.h"

namespace performer_json_test
{
// One set object that the set-data reader accepts.
const char* const kOneSet = R"({"sets": [{"setId": 0, "moves": []}]})";

// The parsed values end with this function while the performer lives on, so the import has to copy
// what it keeps. The default for the second argument supplies one set, since without \"sets\"
// there would be none.
std::shared_ptr<Performer> Import(const std::string& performerObject, const std::string& positionData = kOneSet)
{
    auto performer = std::make_shared<Performer>();
    const auto p = zeq::test::ParsePerformerJson(performerObject);
    const auto q = zeq::test::ParsePerformerJson(positionData);
    performer->ImportJsonRapid(p, q);
    return performer;
}

class PerformerJsonTest : public ::testing::Test
{
protected:
    // Resets the shared set list to three sets, as many as the largest performer here uses.
    void SetUp() override { zeq::test::ResetSetList({8, 8, 8}); }
};

TEST_F(PerformerJsonTest, EmptyObjectWithOneSetGivesTheDefaults)
{
    // The single set comes from the default position data; everything checked after it is what an
    // absent member falls back to.
    auto performer = Import("{}");
    EXPECT_EQ(performer->GetNumberOfSets(), 1);
    EXPECT_EQ(performer->GetName(), "");
    EXPECT_EQ(performer->GetDisplayName(), wxS(""));
    EXPECT_EQ(performer->GetTag(), "");
    EXPECT_EQ(performer->GetInstrument(), wxS(""));
    EXPECT_EQ(performer->GetChair(), wxS("1st"));
    EXPECT_EQ(performer->GetMarker(), wxS("X3.png"));
    EXPECT_TRUE(performer->GetVisible());
    EXPECT_EQ(performer->GetRelativeAbility(), 5);
    EXPECT_EQ(performer->GetBaseUniform(), wxS("Tremolan"));
    EXPECT_EQ(performer->GetModelName(), wxS("James"));
    EXPECT_FALSE(performer->IsProp());
    EXPECT_EQ(performer->GetColour(), wxColour(0, 0, 0, 255));
    EXPECT_TRUE(performer->GetGroupNames().empty());
    // The base uniform's default is in force from the start of the drill.
    EXPECT_EQ(performer->GetSetData(1)->GetStartState().GetUniformChange()->GetUniform(), "Tremolan");
}

TEST_F(PerformerJsonTest, MembersAreReadOrFallBack)
{
    // Each row pairs the text of a performer object with a check on the performer imported from
    // it.
    struct Case
    {
        const char* json;
        std::function<void(const Performer&)> check;
    };
    // A marker is reduced to the part after the last slash or backslash, so directories in the
    // text never reach the marker name; \"../../secret/Star\" becomes Star.png. A bare \"..\"
    // leaves no usable name and gives the default. An ability of 7.9 is cut to 7, but the string
    // \"9\" is not converted and gives the default 5. Group names that are not strings are
    // skipped, and repeated ones are kept.
    const std::vector<Case> cases {
        {R"({"color": [1, 0, 0]})", [](const Performer& p) { EXPECT_EQ(p.GetColour(), wxColour(0, 0, 0, 255)); }},
        {R"({"color": [1, 0, 0, 0.5]})",
         [](const Performer& p)
         {
             // Four components are needed; the row above, with three, stays black. Each is scaled
             // by 255 and cut off, so 0.5 gives 127.5 and then 127. The row after this one shows
             // the limits: 2 counts as 1, -1 as 0, and the string as 0.
             EXPECT_EQ(p.GetColour(), wxColour(255, 0, 0, 127));
             EXPECT_FLOAT_EQ(p.GetRGBA().v[0], 1.0f);
             // The transparency goes into the colour but not into the RGBA value, whose fourth
             // component stays 1.
             EXPECT_FLOAT_EQ(p.GetRGBA().v[3], 1.0f);
         }},
        {R"({"color": [2, -1, "x", 1]})", [](const Performer& p) { EXPECT_EQ(p.GetColour(), wxColour(255, 0, 0, 255)); }},
        {R"({"visible": false})", [](const Performer& p) { EXPECT_FALSE(p.GetVisible()); }},
        {R"({"visible": "no"})", [](const Performer& p) { EXPECT_TRUE(p.GetVisible()); }},
        {R"({"marker": "X3"})", [](const Performer& p) { EXPECT_EQ(p.GetMarker(), wxS("X3.png")); }},
        {R"({"marker": "../../secret/Star"})", [](const Performer& p) { EXPECT_EQ(p.GetMarker(), wxS("Star.png")); }},
        {R"({"marker": "C:\\markers\\..\\Dot"})", [](const Performer& p) { EXPECT_EQ(p.GetMarker(), wxS("Dot.png")); }},
        {R"({"marker": ".."})", [](const Performer& p) { EXPECT_EQ(p.GetMarker(), wxS("X3.png")); }},
        {R"({"groups": ["Brass", 4, "Brass"]})",
         [](const Performer& p) { EXPECT_EQ(p.GetGroupNames(), (std::vector<std::string> {"Brass", "Brass"})); }},
        {R"({"relativeAbility": 7.9})", [](const Performer& p) { EXPECT_EQ(p.GetRelativeAbility(), 7); }},
        {R"({"relativeAbility": "9"})", [](const Performer& p) { EXPECT_EQ(p.GetRelativeAbility(), 5); }},
        {R"({"tremolan": {"baseUniform": "Redcoat"}})",
         [](const Performer& p) { EXPECT_EQ(p.GetBaseUniform(), wxS("Redcoat")); }},
        {R"({"tremolan": {"baseUniform": 3}})", [](const Performer& p) { EXPECT_EQ(p.GetBaseUniform(), wxS("Tremolan")); }},
        {R"({"tremolan": "Redcoat"})", [](const Performer& p) { EXPECT_EQ(p.GetBaseUniform(), wxS("Tremolan")); }},
        {R"({"type": "guard"})", [](const Performer& p) { EXPECT_EQ(p.GetModelName(), wxS("Sally")); }},
        {R"({"type": "Prop", "props": [{}]})", [](const Performer& p) { EXPECT_FALSE(p.IsProp()); }},
        {R"({"type": "prop"})",
         [](const Performer& p)
         {
             // The type is matched with its case, so \"Prop\" above does not make a prop. Without
             // a \"props\" member the performer counts as a prop but has no prop object, so
             // GetProp has to be checked for null. An empty list or one entry gives a Prop, two
             // entries a PropMulti.
             EXPECT_TRUE(p.IsProp());
             EXPECT_EQ(p.GetProp(), nullptr);
         }},
        {R"({"type": "prop", "props": []})",
         [](const Performer& p) { EXPECT_NE(dynamic_cast<Prop*>(p.GetProp()), nullptr); }},
        {R"({"type": "prop", "props": [{}]})",
         [](const Performer& p) { EXPECT_NE(dynamic_cast<Prop*>(p.GetProp()), nullptr); }},
        {R"({"type": "prop", "props": [{}, {}]})",
         [](const Performer& p) { EXPECT_NE(dynamic_cast<PropMulti*>(p.GetProp()), nullptr); }},
        {R"({"id": "17", "name": "Ann", "tag": "T5", "chair": "2nd", "instrument": "Snare"})",
         [](const Performer& p)
         {
             // The JSON \"id\" becomes the performer's name, whereas the JSON \"name\" becomes the
             // display name.
             EXPECT_EQ(p.GetName(), "17");
             EXPECT_EQ(p.GetDisplayName(), wxS("Ann"));
             EXPECT_EQ(p.GetTag(), "T5");
             EXPECT_EQ(p.GetChair(), wxS("2nd"));
             EXPECT_EQ(p.GetInstrument(), wxS("Snare"));
         }},
    };
    for (const Case& c : cases)
    {
        // Adds the row's JSON to any failure message, since the checks share one loop and would
        // otherwise not say which row failed.
        SCOPED_TRACE(c.json);
        // The temporary pointer from Import lasts until the end of this statement, so the
        // reference stays valid throughout the check.
        c.check(*Import(c.json));
    }
}

TEST_F(PerformerJsonTest, EmitThenImportOfAThreeSetPerformerIsIdentical)
{
    auto performer = zeq::test::MakePerformer({VECTOR3(0, 0, 0), VECTOR3(2, 1, 0), VECTOR3(4, -1, 0)}, "42");
    // The two escaped bytes are one non-ASCII letter in UTF-8. FromUTF8 makes the conversion
    // independent of the current locale, and the letter has to survive both directions.
    performer->SetDisplayName(wxString::FromUTF8("Zo\xc3\xab"));
    performer->SetTag("B7");
    performer->SetChair(wxS("3rd"));
    performer->SetRelativeAbility(8);
    performer->SetColour(wxColour(0, 128, 255));
    performer->AddGroupName("Brass");
    performer->AddGroupName("Front");
    performer->SetBaseUniform(wxS("Redcoat"));
    // Gives set 2 an event and, with the label below, something beyond bare positions to carry
    // through the round trip.
    performer->AddCountEvent(2, 3, new CEAngleUpperBody(90.0f, 0, 0.0f));
    performer->SetLabel(VECTOR2(1.0f, 0.0f), 30.0f, 2, 0);

    // Its allocator serves all four values below, so the document has to outlive them.
    zeq::json::Document doc(rapidjson::kObjectType);
    zeq::json::Value p(rapidjson::kObjectType);
    zeq::json::Value q(rapidjson::kObjectType);
    performer->EmitJsonRapid(p, doc.GetAllocator());
    performer->EmitPositionDataJsonRapid(q, doc.GetAllocator());
    // The marker is written without its extension, and reading adds \".png\" again; writing X3.png
    // here would change the stored form.
    EXPECT_EQ(std::string(p["marker"].GetString()), "X3");
    EXPECT_EQ(std::string(p["type"].GetString()), "musician");
    // Set numbers start at 1 in the performer and at 0 in the JSON.
    EXPECT_EQ(q["sets"][0]["setId"].GetInt(), 0);
    ASSERT_EQ(q["sets"].Size(), 3u);

    // Starts from a new performer, so what the second output contains must have come through the
    // JSON.
    auto copy = std::make_shared<Performer>();
    copy->ImportJsonRapid(p, q);
    zeq::json::Value p2(rapidjson::kObjectType);
    zeq::json::Value q2(rapidjson::kObjectType);
    copy->EmitJsonRapid(p2, doc.GetAllocator());
    copy->EmitPositionDataJsonRapid(q2, doc.GetAllocator());
    // Comparing the two texts covers the written members in one step, including their order. The
    // position is then also read through the performer itself.
    EXPECT_EQ(zeq::test::PerformerJsonText(p2), zeq::test::PerformerJsonText(p));
    EXPECT_EQ(zeq::test::PerformerJsonText(q2), zeq::test::PerformerJsonText(q));
    EXPECT_TRUE(zeq::test::SamePoint(copy->GetPositionAtSubset(2, 0), VECTOR3(2, 1, 0)));
}

TEST_F(PerformerJsonTest, ASetWithoutMovesStopsTheImportWithItsMessage)
{
    auto performer = std::make_shared<Performer>();
    const auto p = zeq::test::ParsePerformerJson("{}");
    // The first set is complete and the second lacks its moves, so the import fails after it has
    // already taken one set.
    const auto q = zeq::test::ParsePerformerJson(R"({"sets": [{"setId": 0, "moves": []}, {"setId": 1}]})");
    // Caught by hand because both the message and the state left behind are checked; FAIL leaves
    // the test if nothing is thrown.
    try
    {
        performer->ImportJsonRapid(p, q);
        FAIL() << "no error";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Missing required 'moves' field in performer set data.");
    }
    // The import is not rolled back: the set read before the error stays, so a caller that catches
    // it holds a partly filled performer.
    EXPECT_EQ(performer->GetNumberOfSets(), 1);

    // Elements that are not objects are skipped; a missing "sets" leaves the performer without sets.
    EXPECT_EQ(Import("{}", R"({"sets": [3, {"moves": []}]})")->GetNumberOfSets(), 1);
    EXPECT_EQ(Import("{}", "{}")->GetNumberOfSets(), 0);
}
} // namespace performer_json_test
