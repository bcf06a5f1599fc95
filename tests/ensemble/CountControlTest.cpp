/*
 * Checks a control that files event lists under whole-number counts: editing, lookups, copying,
 * JSON and archives. The tests share one method: build a control, turn it into a short text with
 * Describe, and compare that with the expected text; values the text leaves out, such as angles,
 * are read back separately. Table rows start from newly made controls, so a row does not depend on
 * the one before it. A new control already holds an empty object at count 0, which is why "0:[]"
 * turns up in so many expected texts.
 */
#include "ensemble/CountEventTestSupport.h"

#include <functional>

#include <gtest/gtest.h>

namespace count_control_test
{
// "count:[types]" for every count object, e.g. "0:[] 4:[1701,1706]".
std::string Describe(const CountControl& control)
{
    std::string text;
    // An object filed below -100 or above 100 would not show in the text, so expected counts must
    // stay within this range.
    for (int count = -100; count <= 100; ++count)
    {
        const CountObject* object = control.GetCountObject(count);
        if (object == nullptr)
            continue;
        // The object's own count must agree with the count it is filed under; copying and archive
        // reading have to keep the two in step.
        EXPECT_EQ(object->GetCount(), count);
        if (!text.empty())
            text += ' ';
        text += std::to_string(count) + ":[";
        bool first = true;
        for (const CountEvent* event : object->GetEvents())
        {
            text += (first ? "" : ",") + std::to_string(event->GetType());
            first = false;
        }
        text += ']';
    }
    return text;
}

// The control must hold an object at the count, as the pointer is used unchecked. An object
// without a 1701 event gives -1, because dynamic_cast of a null pointer is null.
float LowerAngleAt(const CountControl& control, int count)
{
    const auto* event = dynamic_cast<const CEAngleLowerBody*>(control.GetCountObject(count)->GetEvent(1701));
    return event ? event->GetAngle() : -1.0f;
}

// The values are built with the document's own allocator, so the text is taken while the document
// still exists.
std::string ControlJson(const CountControl& control)
{
    zeq::json::Document doc;
    control.EmitJson(doc, doc.GetAllocator());
    return zeq::test::JsonText(doc);
}
} // namespace count_control_test

using count_control_test::Describe;

TEST(CountControl, EditingAndQueries)
{
    // One row: act edits a new control, after is what Describe must then give, and check holds
    // further tests or is null when the text says enough.
    struct Case
    {
        const char* what;
        std::function<void(CountControl&, CountControl& source)> act;
        const char* after;
        std::function<void(const CountControl&)> check;
    };
    const Case cases[] = {
        {"a new control holds an empty count-0 object", [](CountControl&, CountControl&) {}, "0:[]",
         [](const CountControl& c) {
             EXPECT_EQ(c.GetLastCount(), 0);
             // The empty count-0 object is left out of the JSON, although Describe shows it.
             EXPECT_EQ(count_control_test::ControlJson(c), "[]");
         }},
        {"after Clear nothing is left", [](CountControl& c, CountControl&) { c.Clear(); }, "",
         [](const CountControl& c) { EXPECT_EQ(c.GetLastCount(), -1); }},
        {"a replaced event keeps its place",
         [](CountControl& c, CountControl&) {
             c.AddEvent(4, new CEAngleLowerBody(1.0f));
             c.AddEvent(4, new CEMarchingTechnique(1721));
             // The third call replaces the 1.0 event of type 1701 rather than adding a second one,
             // and 1701 stays ahead of 1706. The 1721 above is the event's value, while its type
             // is 1706.
             c.AddEvent(4, new CEAngleLowerBody(2.0f));
         },
         "0:[] 4:[1701,1706]", [](const CountControl& c) { EXPECT_EQ(count_control_test::LowerAngleAt(c, 4), 2.0f); }},
        {"removing from the empty count-0 object drops it",
         [](CountControl& c, CountControl&) { c.RemoveEvent(1701, 0); }, "", nullptr},
        {"removing a type the object lacks keeps an object with events",
         [](CountControl& c, CountControl&) {
             c.AddEvent(4, new CEAngleLowerBody(1.0f));
             // Neither removal finds anything: the object at 4 has no 1700, and there is no object
             // at 9.
             c.RemoveEvent(1700, 4);
             c.RemoveEvent(1701, 9);
         },
         "0:[] 4:[1701]", nullptr},
        {"removing every event of a type drops only the objects it empties",
         [](CountControl& c, CountControl&) {
             c.AddEvent(2, new CEAngleLowerBody(1.0f));
             c.AddEvent(5, new CEAngleLowerBody(1.0f));
             c.AddEvent(5, new CEUniformChange("Red"));
             // Count 2 loses its sole event and goes; count 5 still has 1707 and stays. The
             // count-0 object was empty beforehand and is kept, unlike in a direct RemoveEvent at
             // 0.
             c.RemoveAllEventsOfType(1701);
         },
         "0:[] 5:[1707]", nullptr},
        {"queries look at the nearest count object only",
         [](CountControl& c, CountControl&) {
             c.AddEvent(0, new CEMarchingTechnique(1722));
             c.AddEvent(3, new CEAngleUpperBody(90.0f));
             c.AddEvent(3, new CEAngleLowerBody(30.0f));
         },
         "0:[1706] 3:[1700,1701]",
         [](const CountControl& c) {
             EXPECT_EQ(c.GetEventAt(5, 1700), c.GetCountObject(3)->GetEvent(1700));
             // The nearest object at or before 2 is the one at 0, which has no 1700. The search
             // does not go on to other objects, so the answer is null, as it is for 1706 at 5.
             EXPECT_EQ(c.GetEventAt(2, 1700), nullptr);
             EXPECT_EQ(c.GetEventAt(5, 1706), nullptr) << "count 3 lacks a technique";
             EXPECT_EQ(c.GetEventAt(-1, 1706), nullptr);
             EXPECT_EQ(c.GetLowerBodyAngleAt(7), 30.0f);
             EXPECT_EQ(c.GetUpperBodyAngleAt(3), 90.0f);
             // With no lower body event in the nearest object, the angle falls back to 0.
             EXPECT_EQ(c.GetLowerBodyAngleAt(2), 0.0f);
             // The starting value matches no count in use, so a result that was never written
             // would be noticed.
             std::int16_t count = -5;
             // A count of -1 searches back from the end and finds 3. From 3 the search looks
             // strictly earlier, so 1700 is not found, while 1706 is found at 0.
             EXPECT_TRUE(c.GetPreviousEventCount(1700, -1, count));
             EXPECT_EQ(count, 3);
             EXPECT_FALSE(c.GetPreviousEventCount(1700, 3, count));
             EXPECT_TRUE(c.GetPreviousEventCount(1706, 3, count));
             EXPECT_EQ(count, 0);
             EXPECT_FALSE(c.HasEventAfter(1701, 3));
             EXPECT_TRUE(c.HasEventAfter(1701, 2));
             EXPECT_TRUE(c.HasEvent(1700, 3));
             EXPECT_FALSE(c.HasEvent(1700, 4));
             EXPECT_EQ(c.GetLastCount(), 3);
         }},
        {"equipment is set on the object at the count, created when missing",
         [](CountControl& c, CountControl&) {
             c.SetEquipmentAt(6, 4);
             c.SetEquipmentAt(6, 5);
         },
         "0:[] 6:[1702]",
         [](const CountControl& c) {
             EXPECT_EQ(c.GetEquipmentAt(9), 5);
             EXPECT_EQ(c.GetEquipmentAt(5), 0);
         }},
        {"copying a range replaces every count in it",
         [](CountControl& c, CountControl& source) {
             c.AddEvent(2, new CEAngleLowerBody(1.0f));
             c.AddEvent(3, new CEUniformChange("Red"));
             c.AddEvent(4, new CEAngleLowerBody(1.0f));
             c.AddEvent(5, new CEAngleLowerBody(5.0f));
             source.Clear();
             source.AddEvent(3, new CEAngleLowerBody(33.0f));
             source.AddEvent(5, new CEAngleLowerBody(55.0f));
             // Both ends belong to the range. Counts 2 and 4 go because the source has nothing
             // there, 3 is taken from the source, and 5 lies outside and keeps its 5.0.
             c.CopyRange(2, 4, source);
         },
         "0:[] 3:[1701] 5:[1701]",
         [](const CountControl& c) {
             EXPECT_EQ(count_control_test::LowerAngleAt(c, 3), 33.0f);
             EXPECT_EQ(count_control_test::LowerAngleAt(c, 5), 5.0f);
         }},
        {"copying a range onto itself keeps it",
         [](CountControl& c, CountControl&) {
             c.AddEvent(3, new CEUniformChange("Red"));
             // Here source and target are one control, so clearing the range before reading it
             // would lose the event at 3.
             c.CopyRange(0, 5, c);
         },
         "0:[] 3:[1707]", nullptr},
        {"copying shifted stores copies at count + offset",
         [](CountControl& c, CountControl& source) {
             c.AddEvent(16, new CEUniformChange("Red"));
             c.AddEvent(20, new CEUniformChange("Blue"));
             source.AddEvent(0, new CEAngleLowerBody(10.0f));
             source.AddEvent(8, new CEAngleLowerBody(80.0f));
             // Source counts 0 and 8 land on 16 and 24. The object at 16 is replaced whole, and 20
             // is untouched because nothing lands there.
             c.CopyShifted(source, 16);
             // Shifting a control onto itself must change nothing: no objects appear at 1, 17, 21
             // or 25.
             c.CopyShifted(c, 1);
         },
         "0:[] 16:[1701] 20:[1707] 24:[1701]",
         [](const CountControl& c) {
             EXPECT_EQ(count_control_test::LowerAngleAt(c, 16), 10.0f);
             EXPECT_EQ(count_control_test::LowerAngleAt(c, 24), 80.0f);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CountControl control, source;
        c.act(control, source);
        EXPECT_EQ(Describe(control), c.after);
        if (c.check)
            c.check(control);
        // A copy is deep and equal.
        CountControl copy;
        // The target starts with its own count-0 object, so the row that ends in Clear also shows
        // that assignment removes what was held before.
        copy = control;
        EXPECT_EQ(Describe(copy), c.after);
        if (control.GetCountObject(3) && copy.GetCountObject(3))
            EXPECT_NE(control.GetCountObject(3), copy.GetCountObject(3));
    }
}

TEST(CountControl, JsonRoundTripAndSkippedElements)
{
    CountControl control;
    control.AddEvent(0, new CEMarchingTechnique(1721));
    control.AddEvent(4, new CEAngleUpperBody(90.0f, 20, 0.5f));
    control.AddEvent(4, new CEInstrumentPose(1711, 0.0f, "", false));
    control.AddEvent(7, new CEAngleLowerBody(1.0f));
    // This takes the sole event at 7 away again, so the JSON below has no element for that count.
    control.RemoveEvent(1701, 7);
    const std::string json = count_control_test::ControlJson(control);
    // The whole text is compared, so the order of members and the form of numbers, such as 90.0,
    // matter too.
    EXPECT_EQ(json, R"([{"count":0,"events":[{"marchingTechnique":{"style":"crab"}}]},)"
                    R"({"count":4,"events":[{"angleUpperBody":{"delay":0.5,"facingType":"side1","angle":90.0}},)"
                    R"({"equipmentPose":{"propagate":false,"poseType":"playing","animationName":""}}]}])");
    CountControl back;
    back.LoadJson(zeq::test::ParseJson(json));
    EXPECT_EQ(Describe(back), "0:[1706] 4:[1700,1705]");
    EXPECT_EQ(count_control_test::ControlJson(back), json);

    CountControl skipping;
    skipping.LoadJson(zeq::test::ParseJson(
        R"([{"count":4.5,"events":[{"angleLowerBody":{}}]}, {"count":"4","events":[{"angleLowerBody":{}}]},)"
        R"( {"events":[{"angleLowerBody":{}}]}, {"count":3000000000,"events":[{"angleLowerBody":{}}]}, 7,)"
        R"( {"count":2,"events":{"angleLowerBody":{}}}, {"count":3,"events":[5, "x", {"nothing":{}}]},)"
        R"( {"count":6,"events":[{"angleUpperBody":{"angle":1},"marchingTechnique":{"style":"crab"},"uniformChange":3}]},)"
        R"( {"count":-2,"events":[{"angleLowerBody":{"angle":-2}}]}])"));
    // Counts that are fractional, text, absent or too large for 32 bits are skipped, as are events
    // that are not an array. Count 3 has no usable event and leaves no object. At 6 one element
    // yields two events, 1706 before 1700 despite the order in the text, and the malformed
    // uniformChange is passed over. Negative counts are accepted.
    EXPECT_EQ(Describe(skipping), "-2:[1701] 0:[] 6:[1706,1700]");
    // A root that is not an array leaves the control as it was.
    skipping.LoadJson(zeq::test::ParseJson(R"({"count":1})"));
    EXPECT_EQ(Describe(skipping), "-2:[1701] 0:[] 6:[1706,1700]");
}

TEST(CountControl, ArchiveRecordsOfBothVersions)
{
    CountControl control;
    control.AddEvent(3, new CEAngleLowerBody(45.0f, 1.0f));
    control.AddEvent(3, new CEMarchingTechnique(1721));
    control.AddEvent(8, new CEAnimation(0.0f, "wave", 0.25f));
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        *ar << control;
    }
    CountControl back;
    // Without its initial count-0 object, the "0:[]" expected below can come from the archive
    // alone, which unlike JSON stores empty objects.
    back.Clear();
    {
        std::istringstream in(out.str());
        auto ar = zeq::archive::OpenForReading(in);
        *ar >> back;
    }
    EXPECT_EQ(Describe(back), "0:[] 3:[1701,1706] 8:[1704]");
    EXPECT_EQ(count_control_test::ControlJson(back), count_control_test::ControlJson(control));

    struct Case
    {
        const char* what;
        const char* body;
        const char* after;
    };
    const Case cases[] = {
        {"version 0: a list filed by count, a later one replacing an earlier",
         "0 0 0 0 3 0 2 1 0\n0 5 0 0 1 0 4 16 CEAngleLowerBody 1 0\n1 10 0 2 1701 0 1\n"
         "2\n2 2 0 0\n2\n3 5 1 0 6 19 CEMarchingTechnique 1 0\n4 1722 1706 0 1",
         "0:[1707] 2:[] 5:[1706]"},
        {"version 1: one object named twice is copied, not shared",
         "0 1 0 0 2 0 0 0 3 3 1 0\n0 3 0 0 1 0 5 16 CEAngleLowerBody 1 0\n1 45 0 2 1701 0 1\n8 3\n0",
         "0:[1707] 3:[1701] 8:[1701]"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Reading adds to what is held.
        CountControl read;
        read.AddEvent(0, new CEUniformChange("kept"));
        // The header is the same for each row, so the table holds just what follows it.
        std::istringstream in(std::string("22 serialization::archive 20 ") + c.body);
        auto ar = zeq::archive::OpenForReading(in);
        ASSERT_NO_THROW(*ar >> read);
        EXPECT_EQ(Describe(read), c.after);
    }
    // The second row is read again for pointer checks that a text cannot express; the index 1 ties
    // this block to the order of the table.
    CountControl shared;
    {
        std::istringstream in(std::string("22 serialization::archive 20 ") + cases[1].body);
        auto ar = zeq::archive::OpenForReading(in);
        *ar >> shared;
    }
    ASSERT_NE(shared.GetCountObject(3), shared.GetCountObject(8));
    EXPECT_NE(shared.GetCountObject(3)->GetEvent(1701), shared.GetCountObject(8)->GetEvent(1701));
    // The stored object says count 3, so the copy filed under 8 must have its count changed.
    EXPECT_EQ(shared.GetCountObject(8)->GetCount(), 8);
}

TEST(CountControl, DamagedArchivesThrowAndKeepTheControlUsable)
{
    const std::string good = "0 1 0 0 2 0 0 0 3 3 1 0\n0 3 0 0 1 0 5 16 CEAngleLowerBody 1 0\n1 45 0 2 1701 0 1\n"
                             "8 3\n2 8 0 0";
    // The cuts fall inside the second object, just before its entry, between the class name's
    // length and the name, and in the first line before any object.
    for (std::size_t cut : {good.size() - 3, good.size() - 12, std::size_t(40), std::size_t(12)})
    {
        SCOPED_TRACE(cut);
        CountControl read;
        std::istringstream in("22 serialization::archive 20 " + good.substr(0, cut));
        auto ar = zeq::archive::OpenForReading(in);
        EXPECT_THROW(*ar >> read, std::exception);
        // After the failed read the control must still take an event, and its destructor runs at
        // the end of each pass, so half-read objects must not break it.
        read.AddEvent(1, new CEAngleLowerBody(1.0f));
        EXPECT_TRUE(read.HasEvent(1701, 1));
    }
}
