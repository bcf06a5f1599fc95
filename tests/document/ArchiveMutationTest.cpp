// Damaged-input runs over the drill model's archive and JSON readers (see support/MutationRuns.h).
// Fonts read from records stay descriptions until something draws them, so every run, the roster's
// and the drill set's text boxes included, needs no display.
// Under AddressSanitizer, in process: scripts/asan-mutation-test
#include "platform/Archive.h"

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/FieldRecord.h"
#include "drill/Performer.h"
#include "drill/PerformerSetData.h"
#include "drill/PerformerTestSupport.h"
#include "drill/Subset.h"
#include "ensemble/CountControl.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "foundation/Bezier.h"
#include "foundation/GlobalSettings.h"
#include "support/ArchiveSamples.h"
#include "support/MutationRuns.h"
#include "support/TestSupport.h"

namespace archive_mutation_test
{
using namespace zeq::test;

// The digest of the variants of one short record and seed, as every machine makes them.
constexpr std::uint64_t kFixedFingerprint = 7909180652070737101ull;

// Each test fills an object with sample data, writes it as archive text or JSON, and hands that to
// a mutation run together with a reader callback, a number of variants, a seed and a label. Many
// callbacks also use the object they have read, so that a damaged value the reader accepts is met
// again in later work. The set list and the roster are singletons, which is why the fixture sets
// up the one before each test and clears both afterwards.
class ArchiveMutation : public ::testing::Test
{
protected:
    // Performers and set data are built against the set list singleton, so it has to be filled
    // before a test body makes any.
    void SetUp() override { zeq::test::ResetSetList({8, 12, 8}); }
    // The roster goes first, while the set list that its performers were built against is still
    // filled.
    void TearDown() override
    {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::Instance()->ClearSetList();
    }
    zeq::test::LogCapture log; // the readers' messages stay out of the test output
};

TEST_F(ArchiveMutation, CountControlRecord)
{
    CountControl control;
    FillCountControl(control);
    RunTextMutations(
        WriteObject(control),
        [](const std::string& text) {
            // A new object for each variant keeps the values of one damaged record from reaching
            // the next.
            CountControl read;
            ReadObject(text, read);
            UseCountControl(read);
        },
        3000, 101, "CountControl");
}

TEST_F(ArchiveMutation, MotionControlRecord)
{
    auto performer = MakeRichPerformer();
    MotionControl* control = performer->GetSetData(2)->GetMotionControl();
    // Cuts at counts 4 and 8 give the record more than one subset to damage. The percentages are
    // worked out last, over 12 counts, when both cuts are in place.
    control->AddSubsetAtCount(1, 4);
    control->AddSubsetAtCount(2, 8);
    control->CalculatePercentOfSet(12);
    RunTextMutations(
        WriteObject(*control),
        [](const std::string& text) {
            MotionControl read;
            ReadObject(text, read);
            UseMotionControl(read);
        },
        2000, 202, "MotionControl");
}

TEST_F(ArchiveMutation, PerformerAndSetDataRecords)
{
    auto performer = MakeRichPerformer();
    performer->GetSetData(2)->GetMotionControl()->AddSubsetAtCount(1, 4);
    RunTextMutations(
        WriteObject(*performer->GetSetData(2)),
        [](const std::string& text) {
            // Set data cannot be made on its own: it takes the query of the live set list, here
            // the one the fixture filled.
            PerformerSetData read(DrillSetListSingleton::Instance()->GetSetListQuery());
            ReadObject(text, read);
            UseMotionControl(*read.GetMotionControl());
        },
        1500, 303, "PerformerSetData");
    RunTextMutations(
        WriteObject(*performer),
        [](const std::string& text) {
            auto read = std::make_shared<Performer>();
            ReadObject(text, *read);
            UsePerformer(*read);
        },
        1500, 304, "Performer");
}

TEST_F(ArchiveMutation, DrillSetAndSubsetRecord)
{
    DrillSet set;
    FillDrillSet(set);
    // Written through a pointer, the record also covers the making of the object by the reader. A
    // damaged variant may give no object at all, so the callback tests the result before using it.
    const DrillSet* pointer = &set;
    RunTextMutations(
        WritePointer(pointer),
        [](const std::string& text) {
            if (const auto read = ReadPointer<DrillSet>(text))
                UseDrillSet(*read);
        },
        2000, 404, "DrillSet");
}

TEST_F(ArchiveMutation, RosterRecord)
{
    BuildRoster();
    // This refers to the same singleton that the callback reloads. The text is written out before
    // the run starts, so overwriting the roster does not change the source of the variants.
    const PerformerListSingleton& roster = *PerformerListSingleton::Instance();
    RunTextMutations(
        WriteObject(roster),
        [](const std::string& variant) {
            std::istringstream in(variant);
            auto ar = zeq::archive::OpenForReading(in);
            PerformerListSingleton::Instance()->ResetAndLoad(*ar);
            for (const auto& performer : PerformerListSingleton::GetPerformers())
                UsePerformer(*performer);
        },
        1200, 707, "roster");
}

// The same seeds give the same variants everywhere (a digest of them is fixed here) and so the
// same counts on every run.
TEST_F(ArchiveMutation, SameSeedsGiveSameVariantsAndCounts)
{
    CountControl control;
    FillCountControl(control);
    const std::string text = WriteObject(control);
    const auto read = [](const std::string& variant) {
        CountControl back;
        ReadObject(variant, back);
        UseCountControl(back);
    };
    const MutationCounts first = RunTextMutations(text, read, 400, 4242, "CountControl");
    const MutationCounts second = RunTextMutations(text, read, 400, 4242, "CountControl");
    EXPECT_EQ(first, second);
    // Every variant ends in exactly one of the four outcomes, so the counts must add up to the 400
    // asked for.
    EXPECT_EQ(first.read + first.rejected + first.crashed + first.largeAllocations, 400);
    // The digest is taken over a literal text and not over a written record. A change to the
    // CountControl format therefore leaves it alone, while a change to the way variants are made
    // moves it.
    EXPECT_EQ(VariantsFingerprint("22 serialization::archive 20 0 0 3 1 2 3 4 five 6.5 -7", 500, 99),
              kFixedFingerprint);
}

TEST_F(ArchiveMutation, FieldRecord)
{
    FieldGeometry field;
    FillField(field);
    std::ostringstream out;
    FieldRecord::Write(out, field);
    RunTextMutations(
        out.str(),
        [](const std::string& text) {
            FieldGeometry read;
            // Reading takes two steps: the record starts from a field's present values, Read fills
            // it from the text, and only ApplyTo brings the result into the field that is then
            // used.
            FieldRecord record(read);
            std::istringstream in(text);
            record.Read(in);
            record.ApplyTo(read);
            UseField(read);
        },
        3000, 707, "FieldRecord");
}

TEST_F(ArchiveMutation, FieldJson)
{
    FieldGeometry field;
    FillField(field);
    zeq::json::Document doc;
    field.WriteJson(doc, "/drills/a.drlx", doc.GetAllocator());
    RunJsonMutations(
        doc,
        [](const zeq::json::Document& canvas) {
            FieldGeometry read;
            // The reader gets the same document path as the writer, so the damage is the only
            // difference between the two sides.
            read.ReadJson(canvas, "/drills/a.drlx");
            UseField(read);
        },
        3000, 708, "FieldJson");
}

TEST_F(ArchiveMutation, BezierRecord)
{
    const std::unique_ptr<Bezier> path = MakeBezier();
    const Bezier* pointer = path.get();
    RunTextMutations(
        WritePointer(pointer),
        [](const std::string& text) {
            if (const auto read = ReadPointer<Bezier>(text))
                UseBezier(*read);
        },
        2000, 505, "Bezier pointer");
    // The second run reads into a Bezier that the caller has already made, where the first lets
    // the reader create it.
    RunTextMutations(
        WriteObject(*path),
        [](const std::string& text) {
            Bezier read(false);
            ReadObject(text, read);
            UseBezier(read);
        },
        1000, 506, "Bezier object");
}

TEST_F(ArchiveMutation, FormRecords)
{
    // The seed is raised before use, so the first form runs with 601 and the second with 602.
    // Adding a form in the middle of MakeForms shifts the seeds, and so the variants, of those
    // after it.
    unsigned seed = 600;
    for (const auto& form : MakeForms())
    {
        std::ostringstream out;
        {
            auto ar = zeq::archive::OpenForWriting(out);
            form->SaveThisForm(*ar);
        }
        SCOPED_TRACE(form->GetName());
        RunTextMutations(
            out.str(),
            [](const std::string& text) {
                std::istringstream in(text);
                auto ar = zeq::archive::OpenForReading(in);
                auto read = Form::LoadThisForm(*ar);
                if (read)
                    UseForm(*read);
            },
            700, ++seed, "form");
    }
    // The snap function is shared by all forms, so it is cleared here and does not carry over into
    // later tests.
    Form::SetSnapFunction(nullptr);
}

TEST_F(ArchiveMutation, GlobalSettingsRecord)
{
    // The scoped folders must come before the settings are made and saved, since the callback
    // below overwrites the settings file again and again.
    zeq::test::ScopedUserFolders folders;
    GlobalSettings::DestroyInstance();
    GlobalSettings::Instance()->Save();
    const std::string path = GlobalSettings::GetSettingsFilePath().utf8_string();
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        text = bytes.str();
    }
    // An empty text would leave nothing to damage, and the run would prove nothing.
    ASSERT_FALSE(text.empty());
    // The settings object reads its file when made, and reports a damaged one in the log.
    RunTextMutations(
        text,
        [&](const std::string& variant) {
            // While the old instance lives, Instance() would return it without reading the new
            // file.
            GlobalSettings::DestroyInstance();
            // The stream is a temporary that closes at the end of this statement, so the whole
            // variant is in the file before the settings are read. Truncating keeps the tail of a
            // longer earlier variant out of it.
            std::ofstream(path, std::ios::binary | std::ios::trunc) << variant;
            zeq::json::Document doc;
            zeq::json::Value value(rapidjson::kObjectType);
            GlobalSettings::Instance()->EmitGridNamesJsonRapid(value, doc.GetAllocator());
        },
        1000, 808, "GlobalSettings");
    GlobalSettings::DestroyInstance();
}

// ---- JSON readers ----
TEST_F(ArchiveMutation, PerformerJson)
{
    auto performer = MakeRichPerformer();
    performer->GetSetData(2)->GetMotionControl()->AddSubsetAtCount(1, 4);
    zeq::json::Document both(rapidjson::kObjectType);
    zeq::json::Value object(rapidjson::kObjectType);
    zeq::json::Value position(rapidjson::kObjectType);
    // Both halves are made with the allocator of the document they end up in. AddMember moves a
    // value and does not copy it, so object and position are empty once added.
    performer->EmitJsonRapid(object, both.GetAllocator());
    performer->EmitPositionDataJsonRapid(position, both.GetAllocator());
    both.AddMember("performer", object, both.GetAllocator());
    both.AddMember("positionData", position, both.GetAllocator());
    RunJsonMutations(
        both,
        [](const zeq::json::Document& doc) {
            auto read = std::make_shared<Performer>();
            static const zeq::json::Value kEmpty(rapidjson::kObjectType);
            const auto p = doc.IsObject() ? doc.FindMember("performer") : doc.MemberEnd();
            const auto q = doc.IsObject() ? doc.FindMember("positionData") : doc.MemberEnd();
            // A half that has gone missing is replaced by the empty object, so the reader still
            // runs on what is left: a variant without "positionData" still imports its
            // "performer".
            read->ImportJsonRapid(doc.IsObject() && p != doc.MemberEnd() ? p->value : kEmpty,
                                  doc.IsObject() && q != doc.MemberEnd() ? q->value : kEmpty);
            UsePerformer(*read);
        },
        2500, 909, "Performer JSON");

    // One set object on its own, as the motion and set-data readers get it.
    zeq::json::Document sets;
    // CopyFrom makes a deep copy with the target's own allocator, so the piece no longer depends
    // on the document it came from.
    sets.CopyFrom(both["positionData"], sets.GetAllocator());
    // The element at index 1 is taken below, so the array needs at least two entries; stopping
    // here also shows the JSON that failed.
    ASSERT_TRUE(sets.HasMember("sets") && sets["sets"].IsArray() && sets["sets"].Size() > 1) << JsonToText(sets);
    zeq::json::Document setObject;
    setObject.CopyFrom(sets["sets"][1], setObject.GetAllocator());
    RunJsonMutations(
        setObject,
        [](const zeq::json::Document& doc) {
            // The same damaged object goes through both readers, first the motion control alone
            // and then the set data that contains one.
            MotionControl control;
            control.ImportJsonRapid(doc);
            UseMotionControl(control);
            PerformerSetData data(DrillSetListSingleton::Instance()->GetSetListQuery());
            data.ImportJsonRapid(doc);
            UseMotionControl(*data.GetMotionControl());
        },
        1500, 910, "set object JSON");
}

TEST_F(ArchiveMutation, RosterJson)
{
    BuildRoster();
    zeq::json::Document valid(rapidjson::kObjectType);
    PerformerListSingleton::Instance()->EmitJsonRapid(valid, valid.GetAllocator());
    RunJsonMutations(
        valid,
        [](const zeq::json::Document& doc) {
            // Each import starts from a new roster, so the performers used afterwards come from
            // this variant alone.
            PerformerListSingleton::DestroyInstance();
            PerformerListSingleton::Instance()->ImportJsonRapid(doc);
            for (const auto& performer : PerformerListSingleton::GetPerformers())
                UsePerformer(*performer);
        },
        800, 1001, "roster JSON");
}

TEST_F(ArchiveMutation, SetBezierFormAndSettingsJson)
{
    DrillSet set;
    // The counts are set before the split, because a cut at 6 needs a set longer than that: 16
    // counts divide into 6 and 10. The subsets are filled last, when both exist.
    set.SetCounts(16);
    set.SplitSubsetAt(6);
    FillSubsets(set);
    // The set writes itself as an element of an array, so the object to damage is taken out of
    // element 0.
    zeq::json::Document setArray(rapidjson::kArrayType);
    set.EmitJsonRapid(setArray, 0, setArray.GetAllocator());
    zeq::json::Document setObject;
    setObject.CopyFrom(setArray[0], setObject.GetAllocator());
    RunJsonMutations(
        setObject,
        [](const zeq::json::Document& doc) {
            DrillSet read;
            read.ImportJsonRapid(doc);
            // Writing the set out again is the use step here: it makes the code walk through
            // whatever the reader accepted.
            zeq::json::Document out(rapidjson::kArrayType);
            read.EmitJsonRapid(out, 0, out.GetAllocator());
            Subset subset;
            // The order of the tests matters, as each makes the next one valid: the root must be
            // an object before a member is looked up, and the array must have an entry before
            // element 0 is read.
            if (doc.IsObject() && doc.HasMember("subsets") && doc["subsets"].IsArray() && !doc["subsets"].Empty())
                subset.ImportJsonRapid(doc["subsets"][0]);
        },
        1000, 1101, "DrillSet JSON");

    zeq::json::Document pathJson;
    MakeBezier()->EmitJsonRapid(pathJson, pathJson.GetAllocator(), false);
    RunJsonMutations(
        pathJson,
        [](const zeq::json::Document& doc) {
            Bezier read(false);
            read.ImportJsonRapid(doc);
            // Copying before writing takes the damaged path through the copy constructor as well.
            Bezier copy(read);
            zeq::json::Document out;
            copy.EmitJsonRapid(out, out.GetAllocator(), false);
        },
        1000, 1102, "Bezier JSON");

    unsigned seed = 1110;
    for (const auto& form : MakeForms())
    {
        zeq::json::Document formJson(rapidjson::kObjectType);
        form->EmitJsonRapid(formJson, formJson.GetAllocator());
        RunJsonMutations(
            formJson,
            [](const zeq::json::Document& doc) {
                auto read = Form::ImportThisFormRapid(doc);
                if (read)
                    UseForm(*read);
            },
            300, ++seed, "form");
    }
    Form::SetSnapFunction(nullptr);

    zeq::test::ScopedUserFolders folders;
    GlobalSettings::DestroyInstance();
    zeq::json::Document names(rapidjson::kObjectType);
    GlobalSettings::Instance()->EmitGridNamesJsonRapid(names, names.GetAllocator());
    // The callback does not remake the settings, so an import goes over whatever grid names the
    // instance already holds.
    RunJsonMutations(
        names, [](const zeq::json::Document& doc) { GlobalSettings::Instance()->ImportGridNamesJsonRapid(doc); }, 500,
        1201, "grid names JSON");
    // The instance is dropped while the scoped folders still exist, so no later test gets settings
    // that were made from them.
    GlobalSettings::DestroyInstance();
}
} // namespace archive_mutation_test
