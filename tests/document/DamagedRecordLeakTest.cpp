// Records that throw part-way through, deep inside the objects read for pointers (subsets of a
// set, dots and their positions in a form, the nodes of a path, the count objects of a count
// control): everything made before the throw is freed. Counted here through the tests' operator
// new; scripts/sanitize-test runs the same cases under LeakSanitizer.
#include "platform/Archive.h"

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerTestSupport.h"
#include "ensemble/CountControl.h"
#include "ensemble/MotionControl.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "forms/FormPod.h"
#include "foundation/Bezier.h"
#include "support/AllocationLimit.h"
#include "support/ArchiveSamples.h"
#include "support/TestSupport.h"

namespace damaged_record_leak_test
{
using namespace zeq::test;

class DamagedRecordLeaks : public ::testing::Test
{
protected:
    void SetUp() override { ResetSetList({8, 12, 8}); }
    void TearDown() override
    {
        Form::SetSnapFunction(nullptr);
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::Instance()->ClearSetList();
    }
    LogCapture log; // the readers' messages stay out of the test output
};

struct DamagedRecord
{
    const char* what;
    std::string text;
    std::function<void(const std::string&)> read;
};

TEST_F(DamagedRecordLeaks, RecordsCutShortFreeWhatWasMadeBeforeTheThrow)
{
    DrillSet set;
    FillDrillSet(set);
    const DrillSet* setPointer = &set;
    const std::unique_ptr<Bezier> path = MakeBezier();
    const Bezier* pathPointer = path.get();
    CountControl control;
    FillCountControl(control);
    std::vector<DamagedRecord> records = {
        {"drill set with subsets", WritePointer(setPointer),
         [](const std::string& text) { ReadPointer<DrillSet>(text); }},
        {"path", WritePointer(pathPointer), [](const std::string& text) { ReadPointer<Bezier>(text); }},
        {"count control", WriteObject(control),
         [](const std::string& text) {
             CountControl read;
             ReadObject(text, read);
         }},
    };
    // Forms of every kind, with their dots and the dots' positions.
    for (const auto& form : MakeForms())
    {
        std::ostringstream out;
        {
            auto ar = zeq::archive::OpenForWriting(out);
            form->SaveThisForm(*ar);
        }
        records.push_back({"form", out.str(), [](const std::string& text) {
                               std::istringstream in(text);
                               auto ar = zeq::archive::OpenForReading(in);
                               Form::LoadThisForm(*ar);
                           }});
    }
    for (const DamagedRecord& record : records)
    {
        ASSERT_NO_THROW(record.read(record.text)) << record.what;
        for (int eighth = 1; eighth < 8; ++eighth)
        {
            SCOPED_TRACE(std::string(record.what) + " cut at " + std::to_string(eighth) + "/8");
            const std::string cut = record.text.substr(0, record.text.size() * static_cast<std::size_t>(eighth) / 8);
            // The first read makes what the program keeps for good (class tables, log buffers).
            EXPECT_ANY_THROW(record.read(cut));
            const long before = LiveAllocationCount();
            EXPECT_ANY_THROW(record.read(cut));
            // A leak leaves more objects alive; a read may also free what an earlier one kept.
            EXPECT_LE(LiveAllocationCount(), before) << "objects made before the throw were not freed";
        }
    }
}
std::string DamagedFixture(const std::string& name)
{
    std::ifstream in(FixturePath("document/damaged/" + name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    EXPECT_FALSE(text.str().empty()) << name;
    return text.str();
}

void ReadForm(const std::string& text)
{
    std::istringstream in(text);
    auto ar = zeq::archive::OpenForReading(in);
    Form::LoadThisForm(*ar);
}

void ReadRoster(const std::string& text)
{
    std::istringstream in(text);
    auto ar = zeq::archive::OpenForReading(in);
    PerformerListSingleton::Instance()->ResetAndLoad(*ar);
}

// Records found by fuzzing, each read as its file is: whatever the read made is freed, and the
// read gives an error or a record, never a crash.
TEST_F(DamagedRecordLeaks, FuzzedRecordsFreeWhatTheyMade)
{
    const std::vector<DamagedRecord> records = {
        {"path-point-of-another-class.txt", DamagedFixture("path-point-of-another-class.txt"),
         [](const std::string& text) { ReadPointer<Bezier>(text); }},
        {"subset-arrow-of-another-class-cut-short.txt", DamagedFixture("subset-arrow-of-another-class-cut-short.txt"),
         [](const std::string& text) { ReadPointer<DrillSet>(text); }},
        {"form-dot-of-another-class.txt", DamagedFixture("form-dot-of-another-class.txt"), ReadForm},
        {"forms-file-dot-of-another-class.txt", DamagedFixture("forms-file-dot-of-another-class.txt"),
         [](const std::string& text) {
             FormPod pod;
             ReadObject(text, pod);
         }},
        {"count-control-repeated-count.txt", DamagedFixture("count-control-repeated-count.txt"),
         [](const std::string& text) {
             CountControl control;
             ReadObject(text, control);
         }},
        {"motion-control-repeated-count.txt", DamagedFixture("motion-control-repeated-count.txt"),
         [](const std::string& text) {
             MotionControl control;
             ReadObject(text, control);
         }},
        {"performer-count-of-another-class-cut-short.txt", DamagedFixture("performer-count-of-another-class-cut-short.txt"),
         [](const std::string& text) {
             auto performer = std::make_shared<Performer>();
             ReadObject(text, *performer);
         }},
        {"performer-prop-naming-a-performer.txt", DamagedFixture("performer-prop-naming-a-performer.txt"),
         [](const std::string& text) {
             auto performer = std::make_shared<Performer>();
             ReadObject(text, *performer);
         }},
        {"roster-count-of-another-class-cut-short.txt", DamagedFixture("roster-count-of-another-class-cut-short.txt"), ReadRoster},
    };
    Form::SetSnapFunction([](const VECTOR3& p) { return p; });
    for (const DamagedRecord& record : records)
    {
        SCOPED_TRACE(record.what);
        const auto read = [&record] {
            try
            {
                record.read(record.text);
            }
            catch (const std::exception&)
            {
                // An archive error or a reader's refusal: what a damaged file should give.
            }
        };
        // The first read makes what the program keeps for good (class tables, log buffers).
        read();
        const long before = LiveAllocationCount();
        read();
        EXPECT_EQ(LiveAllocationCount(), before) << "objects made before the error were not freed";
    }
    PerformerListSingleton::Instance()->ClearAll();
}
} // namespace damaged_record_leak_test
