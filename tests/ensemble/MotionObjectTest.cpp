/*
 * Checks single motion objects: their defaults, their JSON form and their typed archive records.
 * The JSON tests load small texts into a MOBezier and read its end points back through Start and
 * End. The archive tests write objects one after another into a single text and read them back in
 * the same order, where the type code of each record decides which class is built. A record that
 * is read too short or too long would therefore spoil the one behind it.
 */
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/Archive.h"

#include "ensemble/MOBezier.h"
#include "ensemble/MOMulti.h"
#include "ensemble/MORotate.h"
#include "support/TestSupport.h"

namespace motion_object_test
{
zeq::json::Document Parse(const char* text)
{
    zeq::json::Document doc;
    doc.Parse(text);
    EXPECT_FALSE(doc.HasParseError()) << text;
    return doc;
}

// The percent here runs along the object's own path, from 0.0 to 1.0, and has nothing to do with
// its share of the set.
VECTOR3 Start(const MotionObject& mo)
{
    VECTOR3 p;
    mo.GetPointAt(p, 0.0f);
    return p;
}

VECTOR3 End(const MotionObject& mo)
{
    VECTOR3 p;
    mo.GetPointAt(p, 1.0f);
    return p;
}

TEST(MotionObject, NewObjectsHaveTheBaseDefaults)
{
    std::vector<std::shared_ptr<MotionObject>> objects{MotionObject::Create(0), MotionObject::Create(1),
                                                       std::make_shared<MOMulti>()};
    const int types[] = {0, 1, 2};
    for (std::size_t i = 0; i < objects.size(); ++i)
    {
        ASSERT_TRUE(objects[i]);
        EXPECT_EQ(objects[i]->GetType(), types[i]);
        EXPECT_EQ(objects[i]->GetSubset(), 0);
        EXPECT_EQ(objects[i]->GetCounts(), 8);
        EXPECT_EQ(objects[i]->GetPercentOfSet(), 0.0f);
        EXPECT_EQ(objects[i]->GetStepMultiplier(), 1.0f);
        EXPECT_FALSE(objects[i]->IsSubhold());
    }
    EXPECT_TRUE(std::dynamic_pointer_cast<MOBezier>(objects[0]));
    EXPECT_TRUE(std::dynamic_pointer_cast<MORotate>(objects[1]));
    // A MOMulti reports type 2, yet Create returns null for that code, which is why the list above
    // builds it directly.
    EXPECT_FALSE(MotionObject::Create(2));
    EXPECT_FALSE(MotionObject::Create(-1));
}

TEST(MotionObject, JsonBaseMembers)
{
    struct Case
    {
        const char* json;
        int subset;
        int counts;
        float stepMultiplier;
        bool isSubhold;
    };
    // A member of the wrong type counts as missing: the text "2" leaves the multiplier at 1.0, and
    // 2.5 leaves the counts at 8. A whole number is accepted for the multiplier.
    const Case cases[] = {
        {R"({})", 0, 8, 1.0f, false},
        {R"({"subset": 2, "counts": 6, "stepMultiplier": 2, "isSubhold": true})", 2, 6, 2.0f, true},
        {R"({"stepMultiplier": 0.5})", 0, 8, 0.5f, false},
        {R"({"stepMultiplier": "2", "isSubhold": 1})", 0, 8, 1.0f, false},
        {R"({"subset": "3", "counts": 2.5})", 0, 8, 1.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        MOBezier mo;
        // Set to values that are not the defaults, so that the rows without these members prove
        // that loading resets them instead of keeping the old ones.
        mo.SetStepMultiplier(3.0f);
        mo.SetSubhold(true);
        mo.LoadJson(Parse(c.json));
        EXPECT_EQ(mo.GetSubset(), c.subset);
        EXPECT_EQ(mo.GetCounts(), c.counts);
        EXPECT_FLOAT_EQ(mo.GetStepMultiplier(), c.stepMultiplier);
        EXPECT_EQ(mo.IsSubhold(), c.isSubhold);
    }
}

TEST(MotionObject, JsonPositionsInFeet)
{
    struct Case
    {
        const char* json;
        VECTOR3 start;
        VECTOR3 end;
    };
    // File values are divided by ten, so [10, 20] becomes (1, 2). For the start, "positionStart"
    // wins over "positionBegin", and one that is not an array is passed over. "position" alone
    // sets both ends, but "positionEnd" still wins for the end.
    const Case cases[] = {
        {R"({"positionBegin": [10, 20], "positionEnd": [30, 40]})", {1, 2, 0}, {3, 4, 0}},
        {R"({"position": [10, 20]})", {1, 2, 0}, {1, 2, 0}},
        {R"({"positionStart": [50, 0], "positionBegin": [10, 20], "positionEnd": [30, 40]})", {5, 0, 0}, {3, 4, 0}},
        // Path nodes lie on the ground: a height read from the file is dropped.
        {R"({"positionStart": "x", "positionBegin": [10, 20, 5], "positionEnd": [30, 40]})", {1, 2, 0}, {3, 4, 0}},
        {R"({"position": [10, 20], "positionEnd": [30, 40]})", {1, 2, 0}, {3, 4, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.json);
        MOBezier mo;
        mo.LoadJson(Parse(c.json));
        EXPECT_EQ(Start(mo), c.start);
        EXPECT_EQ(End(mo), c.end);
    }
}

TEST(MotionObject, JsonWrittenMembers)
{
    MOBezier mo;
    mo.SetStartPoint(VECTOR3(1.0f, 2.0f, 0.0f));
    mo.SetEndPoint(VECTOR3(3.0f, 4.0f, 0.0f));
    mo.SetSubset(1);
    mo.SetCounts(6);
    mo.SetStepMultiplier(2.0f);
    zeq::json::Document doc;
    zeq::json::Value move(rapidjson::kObjectType);
    mo.EmitJson(move, doc.GetAllocator());
    const char* order[] = {"subset", "counts", "stepMultiplier", "position", "positionBegin", "positionEnd", "path"};
    std::size_t i = 0;
    for (auto it = move.MemberBegin(); it != move.MemberEnd(); ++it, ++i)
    {
        // Stops before order[i] would read past the table when more members are written than
        // expected. The check after the loop catches too few.
        ASSERT_LT(i, std::size(order));
        EXPECT_STREQ(it->name.GetString(), order[i]);
    }
    EXPECT_EQ(i, std::size(order));
    EXPECT_EQ(move["position"].Size(), 2u);
    // Writing scales back up by ten: the start's y of 2.0 is written as 20.
    EXPECT_DOUBLE_EQ(move["positionBegin"][1].GetDouble(), 20.0);
    EXPECT_EQ(move["positionEnd"].Size(), 2u);
    EXPECT_DOUBLE_EQ(move["positionEnd"][0].GetDouble(), 30.0);
    // The member is written only for holds, so a reader has to take its absence as false. The
    // object read back starts as a hold to show that it does.
    EXPECT_FALSE(move.HasMember("isSubhold"));

    MOBezier back;
    back.SetSubhold(true);
    back.LoadJson(move);
    EXPECT_FALSE(back.IsSubhold());
    EXPECT_EQ(Start(back), VECTOR3(1.0f, 2.0f, 0.0f));

    mo.SetSubhold(true);
    zeq::json::Value hold(rapidjson::kObjectType);
    mo.EmitJson(hold, doc.GetAllocator());
    ASSERT_TRUE(hold.HasMember("isSubhold"));
    EXPECT_TRUE(hold["isSubhold"].GetBool());
}

// A file that cannot be opened gives an empty string here, not a failure.
std::string ReadMotionFixture(const std::string& name)
{
    std::ifstream in(zeq::test::FixturePath("ensemble/motion/" + name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// SaveTyped puts the type code into each record, which is what lets ReadObjects rebuild the right
// class without being told.
std::string WriteObjects(const std::vector<const MotionObject*>& objects)
{
    std::ostringstream out;
    {
        // The archive is closed at the end of this scope, before the text is taken from the
        // stream.
        auto ar = zeq::archive::OpenForWriting(out);
        for (const MotionObject* mo : objects)
            mo->SaveTyped(*ar);
    }
    return out.str();
}

// The caller has to know how many records there are, and they come back in the order they were
// written.
std::vector<std::shared_ptr<MotionObject>> ReadObjects(const std::string& text, int count)
{
    std::istringstream in(text);
    auto ar = zeq::archive::OpenForReading(in);
    std::vector<std::shared_ptr<MotionObject>> objects;
    for (int i = 0; i < count; ++i)
        objects.push_back(MotionObject::LoadThisMO(*ar));
    return objects;
}

TEST(MotionObject, UnknownTypeCodeReadsABezierRecord)
{
    zeq::test::LogCapture log;
    auto objects = ReadObjects(ReadMotionFixture("typed-code-5.txt"), 1);
    ASSERT_EQ(objects.size(), 1u);
    auto bezier = std::dynamic_pointer_cast<MOBezier>(objects[0]);
    ASSERT_TRUE(bezier);
    EXPECT_EQ(log.Count(wxLOG_Error), 1);
    EXPECT_TRUE(log.Contains("MotionObject::Load")) << log.Text();
    EXPECT_TRUE(log.Contains("Defaulted! type=5")) << log.Text();
    // Values from the file, not the default of 8 counts, show that the rest of the record was read
    // as a Bezier after the error was logged.
    EXPECT_EQ(bezier->GetCounts(), 6);
    EXPECT_EQ(End(*bezier), VECTOR3(2.0f, 0.0f, 0.0f));
}

TEST(MotionObject, MultiPathRecordReadsBackWhole)
{
    MOMulti multi;
    auto first = std::make_unique<MORotate>();
    first->SetAngle(90.0f);
    first->SetStartPoint(VECTOR3(1.0f, 0.0f, 0.0f));
    first->SetCenters(VECTOR3(0.0f, 0.0f, 0.0f), VECTOR3(0.0f, 0.0f, 0.0f));
    // The shares of the parts are running totals, as in a set: the first covers 0 to 0.5 and the
    // second 0.5 to 1.0.
    first->SetPercentOfSet(0.5f);
    auto second = std::make_unique<MOBezier>();
    // A quarter turn from (1, 0) about the origin ends at (0, 1), so the second part starts where
    // the first one stops.
    second->SetStartPoint(VECTOR3(0.0f, 1.0f, 0.0f));
    second->SetEndPoint(VECTOR3(0.0f, 3.0f, 0.0f));
    second->SetPercentOfSet(1.0f);
    // The multi path takes ownership of its parts, so they are set up completely before being
    // moved in.
    multi.AddPath(std::move(first));
    multi.AddPath(std::move(second));
    multi.SetCounts(12);
    multi.SetSubset(1);
    // Written directly behind the nested record, with counts that differ from the default, so that
    // a wrong read position would show in it.
    MORotate after;
    after.SetCounts(4);

    zeq::test::LogCapture log;
    auto objects = ReadObjects(WriteObjects({&multi, &after}), 2);
    EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
    auto back = std::dynamic_pointer_cast<MOMulti>(objects[0]);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetCounts(), 12);
    EXPECT_EQ(back->GetSubset(), 1);
    ASSERT_EQ(back->GetPathCount(), 2u);
    EXPECT_TRUE(dynamic_cast<const MORotate*>(back->GetPath(0)));
    EXPECT_TRUE(dynamic_cast<const MOBezier*>(back->GetPath(1)));
    // A quarter circle of radius 1 is pi / 2, about 1.5707, and the straight part from y = 1 to y
    // = 3 adds 2.
    EXPECT_NEAR(back->GetLength(), 1.5707f + 2.0f, 1e-3f);
    VECTOR3 p;
    back->GetPointAt(p, 1.0f);
    EXPECT_EQ(p, VECTOR3(0.0f, 3.0f, 0.0f));
    // The record that follows is still in step.
    ASSERT_TRUE(std::dynamic_pointer_cast<MORotate>(objects[1]));
    EXPECT_EQ(objects[1]->GetCounts(), 4);
}
} // namespace motion_object_test
