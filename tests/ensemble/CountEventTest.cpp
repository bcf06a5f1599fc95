/*
 * Checks the count-event classes and the EventState that holds one event of each kind. A table of
 * the eight kinds drives one long test that passes a sample of each through JSON, an archive,
 * cloning and assignment, comparing the results with SameEvent. Further tables feed literal JSON
 * and archive text to the readers and state the event that must come out. The EventState tests
 * then cover emission order, partial reading, copying, and the comparison and hash over all the
 * events. Tables hold factories returning new objects, so each row starts from a fresh event that
 * the test owns through a unique_ptr.
 */
#include "ensemble/CountEventTestSupport.h"

#include <functional>

#include <gtest/gtest.h>

#include "support/TestSupport.h"

using zeq::test::EventJson;
using zeq::test::ParseJson;
using zeq::test::SameEvent;

namespace count_event_test
{
// One row per event class. Both factories return a raw pointer that the caller must take over; the
// tests wrap it in a unique_ptr at once.
struct Kind
{
    // Serves both as the argument of CreateCountEvent and as the member key in the JSON text, so a
    // rename has to reach sampleJson too.
    const char* name;
    int code;
    // Spells out the constructor arguments in full, so that a changed default in CreateCountEvent
    // shows up as a difference, for example a fade-in other than 0.5.
    std::function<CountEvent*()> makeDefault;
    std::function<CountEvent*()> makeSample; // values that JSON and archives must keep
    const char* sampleJson;                  // null: the text depends on the field view's tables
};

const std::vector<Kind>& Kinds()
{
    // Built once, on the first call, so references into it stay valid. Row order matters: the main
    // test takes the next row as its "other kind". The numbers are exact in binary, such as 0.25
    // and 1.5, so floats survive the text and compare with ==. A zero delay is not written, which
    // is why the lower body text has only an angle. The literals with \xB6 are split before the
    // "d" because a hex escape takes in every hex digit that follows it.
    static const std::vector<Kind> kinds = {
        {"angleUpperBody", 1700, [] { return new CEAngleUpperBody(0.0f, 0, 0.0f); },
         [] { return new CEAngleUpperBody(90.0f, CEAngleUpperBody::kFacingSide2, 1.5f); },
         R"({"angleUpperBody":{"delay":1.5,"facingType":"side2","angle":90.0}})"},
        {"angleLowerBody", 1701, [] { return new CEAngleLowerBody(0.0f, 0.0f); },
         [] { return new CEAngleLowerBody(-45.0f, 0.0f); }, R"({"angleLowerBody":{"angle":-45.0}})"},
        {"equipmentChange", 1702, [] { return new CEEquipmentChange(0, 0.0f); },
         [] { return new CEEquipmentChange(0, 2.0f); }, nullptr},
        {"animationEvent", 1704, [] { return new CEAnimation(0.0f, "", 0.5f, true); },
         [] { return new CEAnimation(0.5f, "wave", 0.25f, false); },
         R"({"animationEvent":{"propagate":false,"delay":0.5,"animationName":"wave","fadeInTime":0.25}})"},
        {"equipmentPose", 1705, [] { return new CEInstrumentPose(1710, 0.0f, "", true); },
         [] { return new CEInstrumentPose(CEInstrumentPose::kPosePlaying, 0.0f, "", false); },
         R"({"equipmentPose":{"propagate":false,"poseType":"playing","animationName":""}})"},
        {"marchingTechnique", 1706, [] { return new CEMarchingTechnique(1720); },
         [] { return new CEMarchingTechnique(CEMarchingTechnique::kCrab); },
         R"({"marchingTechnique":{"style":"crab"}})"},
        {"uniformChange", 1707, [] { return new CEUniformChange("", 0.0f); },
         [] { return new CEUniformChange("Gala R\xC3\xB6" "d", 3.0f); },
         "{\"uniformChange\":{\"delay\":3.0,\"uniform\":\"Gala R\xC3\xB6" "d\"}}"},
        {"equipmentTexture", 1708, [] { return new CEEquipmentTexture("", 0, 0.0f); },
         [] { return new CEEquipmentTexture(wxString::FromUTF8("Silk \xC3\xA9t\xC3\xA9"), 1, 0.75f); },
         "{\"equipmentTexture\":{\"delay\":0.75,\"eqType\":\"drumset\",\"name\":\"Silk \xC3\xA9t\xC3\xA9\"}}"},
    };
    return kinds;
}
} // namespace count_event_test

// Each row starts from three events: one made by name, one from stated defaults and one sample.
// The sample is then sent through each way of copying, and each result must match it. Comparing
// against the sample rather than against literals keeps the loop the same for all kinds.
TEST(CountEvent, EveryKindKeepsItsValuesThroughJsonArchiveCloneAndAssignment)
{
    const auto& kinds = count_event_test::Kinds();
    // A new kind has to be added to the table and to this count. The wrap-around below also relies
    // on more than one row, or the other kind would be the row itself.
    ASSERT_EQ(kinds.size(), 8u);
    for (std::size_t i = 0; i < kinds.size(); ++i)
    {
        const auto& kind = kinds[i];
        SCOPED_TRACE(kind.name);
        std::unique_ptr<CountEvent> created(CountControl::CreateCountEvent(kind.name));
        std::unique_ptr<CountEvent> stated(kind.makeDefault());
        std::unique_ptr<CountEvent> sample(kind.makeSample());
        // An assertion that stops the test, since the lines after it dereference the pointer.
        ASSERT_TRUE(created);
        EXPECT_EQ(created->GetType(), kind.code);
        EXPECT_EQ(created->GetTypeName(), kind.name);
        EXPECT_EQ(CountEvent::GetCountEventType(kind.name), kind.code);
        EXPECT_TRUE(SameEvent(*created, *stated)) << "the default event differs from the stated one";

        // JSON: written, then read into a default event.
        const std::string json = EventJson(*sample);
        // A kind without fixed text skips only the literal comparison; its round trip below still
        // runs.
        if (kind.sampleJson)
            EXPECT_EQ(json, kind.sampleJson);
        // Reading starts from defaults, so a member left out of the text must equal its default.
        // The lower body sample writes no delay, and the result matches only because the default
        // delay is 0 as well.
        std::unique_ptr<CountEvent> fromJson(CountControl::CreateCountEvent(kind.name));
        fromJson->LoadJson(ParseJson(json));
        EXPECT_TRUE(SameEvent(*fromJson, *sample)) << EventJson(*fromJson);

        // Archive through a base pointer.
        const auto fromArchive = zeq::test::ArchiveRoundTrip(*sample);
        // Must stop here on null, because the comparison takes a reference.
        ASSERT_TRUE(fromArchive);
        EXPECT_TRUE(SameEvent(*fromArchive, *sample));

        // Clone keeps every value, the delay and the propagate flag included.
        std::unique_ptr<CountEvent> clone(sample->CloneEvent());
        EXPECT_TRUE(SameEvent(*clone, *sample));
        // Delay and propagate are read out directly as well, so a clone that loses one of them is
        // reported by that value.
        EXPECT_EQ(clone->GetDelay(), sample->GetDelay());
        EXPECT_EQ(clone->GetPropagate(), sample->GetPropagate());

        // Assigning an event of another kind changes nothing; the same kind copies everything.
        std::unique_ptr<CountEvent> other(kinds[(i + 1) % kinds.size()].makeSample());
        // No sample has a delay of 7, and the propagate flag is the opposite of the sample's. If
        // assignment copied the base fields before noticing the wrong kind, the clone would no
        // longer match.
        other->SetDelay(7.0f);
        other->SetPropagate(!sample->GetPropagate());
        *clone = *other;
        EXPECT_TRUE(SameEvent(*clone, *sample));
        EXPECT_EQ(clone->GetType(), kind.code);
        *created = *sample;
        // The target held the defaults until now, so a match means the sample's values were copied
        // over them.
        EXPECT_TRUE(SameEvent(*created, *sample));
        *created = *created;
        // Self-assignment has to leave the values as they are, which matters for kinds that hold
        // strings.
        EXPECT_TRUE(SameEvent(*created, *sample));
    }
}

// Lookup is exact, case included: "AngleLowerBody" is refused though "angleLowerBody" is a kind. A
// refused name gives the code 0, or a null event from CreateCountEvent, and is logged.
TEST(CountEvent, TypeNamesOutsideTheEightGiveZero)
{
    zeq::test::LogCapture log;
    EXPECT_EQ(CountEvent::GetCountEventType("AngleLowerBody"), 0);
    EXPECT_EQ(CountEvent::GetCountEventType(""), 0);
    // Counted before CreateCountEvent runs, so the two errors belong to the two lookups above, one
    // each.
    EXPECT_EQ(log.Count(wxLOG_Error), 2);
    EXPECT_TRUE(log.Contains("type Defaulted in GetCountEventType(wxString type=AngleLowerBody)"));
    // The start of a name is not enough, even though two kinds begin with "angle". The caller gets
    // null and has to test for it.
    EXPECT_EQ(CountControl::CreateCountEvent("angle"), nullptr);
    EXPECT_TRUE(log.Contains("type Defaulted in CreateCountEvent(wxString type=angle)"));
}

// LoadJson overwrites an existing event, so what was there before decides the result when a member
// is absent or refused. In general the old value stays; the pose type is the exception and becomes
// 1713.
TEST(CountEvent, JsonReadingFollowsTheVocabularies)
{
    struct Case
    {
        const char* what;
        // Builds the event that is read into. Rows about kept values start away from the defaults,
        // such as angle 10 or style 1722, so that keeping differs visibly from resetting.
        std::function<CountEvent*()> start;
        const char* json;
        const char* expectedJson; // the event written after reading
    };
    // An integer delay is taken, so 2 is written back as 2.0, while 3000000000 is past the 32-bit
    // limit of 2147483647 and leaves the delay at 1.0. Numbers given as text are ignored. The
    // misspelled "sraightLeg" is accepted on reading but written back in the right spelling, and
    // the row starts from 1721 so that the change to straight leg is visible. If the kind's member
    // is missing or is not an object, the event keeps all its values.
    const Case cases[] = {
        {"pose without poseType is 1713", [] { return new CEInstrumentPose(1711); }, R"({"equipmentPose":{}})",
         R"({"equipmentPose":{"propagate":true,"poseType":"other3","animationName":""}})"},
        {"other3 reads as 1713", [] { return new CEInstrumentPose(1712); },
         R"({"equipmentPose":{"poseType":"other3","animationName":"spin"}})",
         R"({"equipmentPose":{"propagate":true,"poseType":"other3","animationName":"spin"}})"},
        {"pose text outside the three", [] { return new CEInstrumentPose(1711); },
         R"({"equipmentPose":{"poseType":"Playing"}})",
         R"({"equipmentPose":{"propagate":true,"poseType":"other3","animationName":""}})"},
        {"misspelled straight leg", [] { return new CEMarchingTechnique(1721); },
         R"({"marchingTechnique":{"style":"sraightLeg"}})", R"({"marchingTechnique":{"style":"straightLeg"}})"},
        {"unknown style keeps it", [] { return new CEMarchingTechnique(1722); },
         R"({"marchingTechnique":{"style":"goose"}})", R"({"marchingTechnique":{"style":"bicycle"}})"},
        {"integer delay", [] { return new CEAngleLowerBody(10.0f); }, R"({"angleLowerBody":{"delay":2}})",
         R"({"angleLowerBody":{"delay":2.0,"angle":10.0}})"},
        {"delay beyond 32 bits ignored", [] { return new CEAngleLowerBody(10.0f, 1.0f); },
         R"({"angleLowerBody":{"delay":3000000000,"angle":"5"}})",
         R"({"angleLowerBody":{"delay":1.0,"angle":10.0}})"},
        {"delay as text ignored", [] { return new CEAngleLowerBody(10.0f, 1.0f); },
         R"({"angleLowerBody":{"delay":"2","propagate":"no"}})", R"({"angleLowerBody":{"delay":1.0,"angle":10.0}})"},
        {"facing outside the five keeps it", [] { return new CEAngleUpperBody(0.0f, 20); },
         R"({"angleUpperBody":{"facingType":"left"}})", R"({"angleUpperBody":{"facingType":"side1","angle":0.0}})"},
        {"face dot reverse", [] { return new CEAngleUpperBody(0.0f, 0); },
         R"({"angleUpperBody":{"facingType":"faceDotReverse","angle":12.5}})",
         R"({"angleUpperBody":{"facingType":"faceDotReverse","angle":12.5}})"},
        {"eqType outside the two keeps it", [] { return new CEEquipmentTexture("a", 1); },
         R"({"equipmentTexture":{"eqType":"drum","name":"b"}})",
         R"({"equipmentTexture":{"eqType":"drumset","name":"b"}})"},
        {"member not an object", [] { return new CEAnimation(0.0f, "run"); }, R"({"animationEvent":[1]})",
         R"({"animationEvent":{"propagate":true,"animationName":"run","fadeInTime":0.5}})"},
        {"member missing", [] { return new CEUniformChange("Blue"); }, R"({"uniform":{"uniform":"Red"}})",
         R"({"uniformChange":{"uniform":"Blue"}})"},
        {"propagate read for every kind", [] { return new CEUniformChange("Blue"); },
         R"({"uniformChange":{"propagate":false}})", R"({"uniformChange":{"uniform":"Blue"}})"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CountEvent> event(c.start());
        event->LoadJson(ParseJson(c.json));
        // Compares the written text, so a value that reads well but is written wrongly fails too.
        // A delay missing from the expected text means it is 0.
        EXPECT_EQ(EventJson(*event), c.expectedJson);
    }
    // The uniform's text never shows the propagate flag, so the last row cannot prove that it was
    // read; the getter does.
    CEUniformChange uniform("Blue");
    uniform.LoadJson(ParseJson(R"({"uniformChange":{"propagate":false}})"));
    EXPECT_FALSE(uniform.GetPropagate());
}

// Through a CountEvent reference, == sees only what the base holds, so Red equals Blue. Between
// two objects of the same derived type, the class's own comparison also looks at its fields. Code
// holding base pointers must therefore not use == to find out whether two events are the same;
// SameEvent goes on to compare the fields of each class for this reason.
TEST(CountEvent, VirtualEqualityComparesTheBaseFieldsOnly)
{
    const CEUniformChange red("Red"), blue("Blue");
    EXPECT_TRUE(static_cast<const CountEvent&>(red) == blue);
    EXPECT_FALSE(red == blue);
    EXPECT_TRUE(red != blue);
    const CEInstrumentPose playing(1711), pop(1712);
    EXPECT_TRUE(static_cast<const CountEvent&>(playing) == pop);
    EXPECT_TRUE(playing != pop);
    const CEAnimation fast(0.0f, "walk", 0.1f), slow(0.0f, "walk", 0.9f);
    EXPECT_TRUE(static_cast<const CountEvent&>(fast) == slow);
    EXPECT_TRUE(fast != slow);
    // Same uniform, but the delays 0 and 1 differ, and the base compares the delay.
    EXPECT_FALSE(static_cast<const CountEvent&>(red) == CEUniformChange("Red", 1.0f));
    EXPECT_FALSE(static_cast<const CountEvent&>(red) == CEAngleLowerBody());

    CEAngleUpperBody target(5.0f, 0, 0.0f);
    // 1703 is a facing value here. It lies among the event type codes but is not one of them,
    // which is why EventState has no event for it.
    CEAngleUpperBody source(30.0f, 1703, 2.0f);
    source.SetPropagate(false);
    target = source;
    // Each value is read by its getter, since equality through the base would still hold if the
    // angle and facing had not been copied.
    EXPECT_EQ(target.GetAngle(), 30.0f);
    EXPECT_EQ(target.GetFacingType(), 1703);
    EXPECT_EQ(target.GetDelay(), 2.0f);
    EXPECT_FALSE(target.GetPropagate());
}

// Feeds records of older and current layouts to the reader. Each class has its own version and the
// base part has another, so the two vary independently. A field that an old layout lacks has to
// keep the value the constructor gave it.
TEST(CountEvent, ArchiveRecordsOfEveryClassVersionRead)
{
    struct Case
    {
        const char* what;
        std::string body;
        std::function<CountEvent*()> expected;
    };
    // The last number on a body's first line is the class version; the number just before the 17xx
    // type is the base version. Base version 0 holds only the type, 1 adds the delay and 2 the
    // propagate flag. Pose version 0 has a delay of its own ahead of the base: with base version 0
    // the 2.5 stays, with base version 1 the later 0.75 replaces it. String lengths count stored
    // bytes, so "Ro\xE9" is 3 although it becomes four bytes in UTF-8.
    const Case cases[] = {
        {"upper body", "0 16 CEAngleUpperBody 1 0\n0 21 9.000000000e+01 0 2 1700 1.5 1",
         [] { return new CEAngleUpperBody(90.0f, 21, 1.5f); }},
        {"lower body", "0 16 CEAngleLowerBody 1 0\n0 45 0 2 1701 0 1", [] { return new CEAngleLowerBody(45.0f); }},
        {"equipment", "0 17 CEEquipmentChange 1 0\n0 7 0 2 1702 0.5 1", [] { return new CEEquipmentChange(7, 0.5f); }},
        {"animation v1", "0 11 CEAnimation 1 1\n0 0 0 4 walk 0.25 0 2 1704 0.5 0",
         [] { return new CEAnimation(0.5f, "walk", 0.25f, false); }},
        {"animation v0 keeps the default fade-in", "0 11 CEAnimation 1 0\n0 0 0 4 walk 0 2 1704 0.5 0",
         [] { return new CEAnimation(0.5f, "walk", 0.5f, false); }},
        {"pose v2", "0 16 CEInstrumentPose 1 2\n0 1713 4 spin 0 2 1705 0 0",
         [] { return new CEInstrumentPose(1713, 0.0f, "spin", false); }},
        {"pose v1 has no name", "0 16 CEInstrumentPose 1 1\n0 1712 0 2 1705 1 0",
         [] { return new CEInstrumentPose(1712, 1.0f, "", false); }},
        {"pose v0 delay before the base", "0 16 CEInstrumentPose 1 0\n0 1711 2.5 0 0 1705",
         [] { return new CEInstrumentPose(1711, 2.5f); }},
        {"pose v0 delay set again by the base", "0 16 CEInstrumentPose 1 0\n0 1711 2.5 0 1 1705 0.75",
         [] { return new CEInstrumentPose(1711, 0.75f); }},
        {"technique", "0 19 CEMarchingTechnique 1 0\n0 1722 0 2 1706 0 1", [] { return new CEMarchingTechnique(1722); }},
        {"uniform", "0 15 CEUniformChange 1 0\n0 3 Red 0 2 1707 2 1", [] { return new CEUniformChange("Red", 2.0f); }},
        {"uniform in Windows-1252", "0 15 CEUniformChange 1 0\n0 3 Ro\xE9 0 2 1707 0 1",
         [] { return new CEUniformChange("Ro\xC3\xA9"); }},
        {"texture", "0 18 CEEquipmentTexture 1 0\n0 0 0 5 Flag1 1 0 2 1708 0 1",
         [] { return new CEEquipmentTexture("Flag1", 1); }},
        {"base v0 has only the type", "0 16 CEAngleLowerBody 1 0\n0 45 0 0 1701",
         [] { return new CEAngleLowerBody(45.0f); }},
        {"base v1 has no propagate flag", "0 16 CEAngleLowerBody 1 0\n0 45 0 1 1701 2.5",
         [] { return new CEAngleLowerBody(45.0f, 2.5f); }},
        {"a stored type cannot change the kind's", "0 16 CEAngleLowerBody 1 0\n0 45 0 2 1700 0 1",
         [] { return new CEAngleLowerBody(45.0f); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<CountEvent> expected(c.expected());
        std::unique_ptr<CountEvent> read;
        // The pointer is declared outside because the macro wraps the assignment in a block of its
        // own.
        ASSERT_NO_THROW(read = zeq::test::ReadEventRecord(c.body));
        ASSERT_TRUE(read);
        EXPECT_TRUE(SameEvent(*read, *expected)) << EventJson(*read);
    }
}

// The first record ends after the type, where base version 2 still needs a delay and a flag. The
// second has a correct name length of 9 but names no known class. The third claims a string of
// 999999 characters and supplies four. Each has to end in a std::exception rather than in a
// half-read event.
TEST(CountEvent, DamagedArchiveRecordsThrow)
{
    for (const char* body : {"0 16 CEAngleLowerBody 1 0\n0 45 0 2 1701", "0 9 CENoSuchK 1 0\n0 45",
                             "0 16 CEInstrumentPose 1 2\n0 1713 999999 spin"})
    {
        SCOPED_TRACE(body);
        EXPECT_THROW(zeq::test::ReadEventRecord(body), std::exception);
    }
}

// The whole text is compared, so the order of the members is fixed along with their default
// values. It follows the ascending type codes.
TEST(EventState, StartsWithTheDefaultEventsInTheFixedOrder)
{
    EventState state;
    zeq::json::Document doc(rapidjson::kObjectType);
    state.EmitJson(doc, doc.GetAllocator());
    EXPECT_EQ(zeq::test::JsonText(doc),
              R"({"eventState":{"angleUpperBody":{"facingType":"none","angle":0.0},"angleLowerBody":{"angle":0.0},)"
              R"("equipmentChange":{"equipment":"None"},"animationEvent":{"propagate":true,"animationName":"","fadeInTime":0.5},)"
              R"("equipmentPose":{"propagate":true,"poseType":"attention","animationName":""},)"
              R"("marchingTechnique":{"style":"straightLeg"},"uniformChange":{"uniform":""},)"
              R"("equipmentTexture":{"eqType":"flag","name":""}}})");
    const int codes[] = {1700, 1701, 1702, 1704, 1705, 1706, 1707, 1708};
    for (int code : codes)
    {
        ASSERT_NE(state.GetEvent(code), nullptr) << code;
        EXPECT_EQ(state.GetEvent(code)->GetType(), code);
    }
    // 1703 is the gap in the codes and 1709 lies just past the last one. 0 is what
    // GetCountEventType gives for an unknown name, so a failed lookup passed on to GetEvent ends
    // in null.
    EXPECT_EQ(state.GetEvent(1703), nullptr);
    EXPECT_EQ(state.GetEvent(0), nullptr);
    EXPECT_EQ(state.GetEvent(1709), nullptr);
}

TEST(EventState, ReadingChangesOnlyTheEventsPresent)
{
    EventState state;
    state.GetAngleLowerBody()->SetAngle(33.0f);
    // The kinds sit at the top level here, without the "eventState" member that EmitJson wraps
    // around them. The angle set beforehand shows that absent kinds are not reset.
    state.LoadJson(ParseJson(R"({"marchingTechnique":{"style":"crab"}})"));
    EXPECT_EQ(state.GetMarchingTechnique()->GetStyle(), 1721);
    EXPECT_EQ(state.GetAngleLowerBody()->GetAngle(), 33.0f);
    EXPECT_EQ(state.GetInstrumentPose()->GetPoseType(), 1710);
    // A root that is not an object is ignored and leaves the state as it was.
    state.LoadJson(ParseJson("[1,2]"));
    EXPECT_EQ(state.GetMarchingTechnique()->GetStyle(), 1721);
}

TEST(EventState, AssignmentCopiesValuesAndKeepsEachStatesEvents)
{
    EventState a, b;
    // The arguments are temporaries that are gone after each statement, so the state must hold the
    // values itself.
    a.ApplyEvent(CEAngleUpperBody(45.0f, 21, 0.0f));
    a.ApplyEvent(CEUniformChange("Gala", 1.0f));
    a.ApplyEvent(CEInstrumentPose(1713, 0.0f, "spin", false));
    // Taken before the assignment. Pointers to a state's events have to stay valid across it, so
    // values are copied into the existing events instead of the events being replaced.
    const CountEvent* ownPose = b.GetEvent(1705);
    b = a;
    EXPECT_EQ(b.GetEvent(1705), ownPose);
    for (int code : {1700, 1701, 1702, 1704, 1705, 1706, 1707, 1708})
    {
        // Equal values in separate objects: if the two states shared an event, a later change to
        // one would alter the other.
        EXPECT_NE(a.GetEvent(code), b.GetEvent(code));
        EXPECT_TRUE(SameEvent(*a.GetEvent(code), *b.GetEvent(code))) << code;
    }
    const EventState c(a);
    EXPECT_TRUE(SameEvent(*c.GetUniformChange(), *a.GetUniformChange()));
    b = b;
    EXPECT_EQ(b.GetUniformChange()->GetUniform(), "Gala");
    // A state made by copying must also hand out a token that is live while the state exists.
    EXPECT_FALSE(c.GetLivenessToken().expired());
}

// The playback table keeps one copy of states that compare the same: a change to any value of any
// event, the delay and the propagate flag included, makes two states differ, and equal states hash
// alike.
TEST(EventState, SameEventsTellEveryValueApart)
{
    // Each row changes one value away from the base state. The -0 row is the subtle one: -0.0f ==
    // 0.0f is true for floats, so the comparison has to tell the two apart by more than ==. The
    // propagate and texture kind rows work from the current value, so they make a difference
    // whatever the default is.
    const std::vector<std::pair<const char*, std::function<void(EventState&)>>> changes = {
        {"upper angle", [](EventState& s) { s.GetAngleUpperBody()->SetAngle(10.0f); }},
        {"upper angle -0", [](EventState& s) { s.GetAngleUpperBody()->SetAngle(-0.0f); }},
        {"facing", [](EventState& s) { s.GetAngleUpperBody()->SetFacingType(CEAngleUpperBody::kFacingSide2); }},
        {"upper delay", [](EventState& s) { s.GetAngleUpperBody()->SetDelay(0.5f); }},
        {"lower angle", [](EventState& s) { s.GetAngleLowerBody()->SetAngle(-45.0f); }},
        {"lower propagate", [](EventState& s) { s.GetAngleLowerBody()->SetPropagate(!s.GetAngleLowerBody()->GetPropagate()); }},
        {"equipment", [](EventState& s) { s.GetEquipmentChange()->SetEquipment(3); }},
        {"animation", [](EventState& s) { s.GetAnimation()->SetAnimationName("wave"); }},
        {"fade in", [](EventState& s) { s.GetAnimation()->SetFadeInTime(0.75f); }},
        {"pose", [](EventState& s) { s.GetInstrumentPose()->SetPoseType(CEInstrumentPose::kPosePlaying); }},
        {"pose animation", [](EventState& s) { s.GetInstrumentPose()->SetAnimationName("spin"); }},
        {"technique", [](EventState& s) { s.GetMarchingTechnique()->SetStyle(CEMarchingTechnique::kCrab); }},
        {"uniform", [](EventState& s) { s.GetUniformChange()->SetUniform("Gala"); }},
        {"uniform delay", [](EventState& s) { s.GetUniformChange()->SetDelay(2.0f); }},
        {"texture", [](EventState& s) { s.GetEquipmentTexture()->SetName("flag 2"); }},
        {"texture kind", [](EventState& s) { s.GetEquipmentTexture()->SetEqType(s.GetEquipmentTexture()->GetEqType() + 1); }},
    };
    EventState base;
    // Gives the base one value that is not a default, so a copy that merely reset its events would
    // fail the first comparison.
    base.ApplyEvent(CEAngleLowerBody(30.0f, 0.0f));
    for (const auto& [name, change] : changes)
    {
        SCOPED_TRACE(name);
        EventState changed = base;
        EXPECT_TRUE(changed.HasSameEvents(base));
        EXPECT_EQ(changed.HashEvents(), base.HashEvents());
        change(changed);
        EXPECT_FALSE(changed.HasSameEvents(base));
        // Asked both ways round, because the comparison has to be symmetric.
        EXPECT_FALSE(base.HasSameEvents(changed));
        const EventState copy(changed);
        EXPECT_TRUE(copy.HasSameEvents(changed));
        // Only equal states are required to hash alike. Nothing is asserted about the hashes of
        // different states, since collisions are allowed.
        EXPECT_EQ(copy.HashEvents(), changed.HashEvents());
    }
}
