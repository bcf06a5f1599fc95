/*
 * Checks one performer's data for one set: a sparse list of subset entries (label, form name,
 * groups) beside a motion control that is split into subsets of its own. The two lists are built
 * separately, so many tests compare EntrySubsets with MotionSubsets after an operation that must
 * keep them in step. The same data is then sent through JSON and through Boost archives, including
 * layouts of older class versions that a local record type writes. A set list of one 12-count set
 * is rebuilt before each test, and every set data is created with its query.
 */
#include "drill/PerformerTestSupport.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "drill/SetListQuery.h"
#include "ensemble/MotionObject.h"
#include "support/TestSupport.h"

namespace performer_set_data_test
{
// Writes a set data in the layout of an older class version, as older builds did.
template <int V>
struct LegacySetDataRecord
{
    // Not owned; the set data must outlive the record.
    PerformerSetData* data;

    // Used for writing only. The order of the fields is the file format, so moving a line here
    // would make the reader take one value for another.
    template <class Archive>
    void serialize(Archive& ar, const unsigned int)
    {
        EventState& state = data->GetStartState();
        // Copied into locals because the archive operator binds to a variable, and these older
        // layouts hold the four values as plain numbers in a row.
        int facing = state.GetAngleUpperBody()->GetFacingType();
        float upper = state.GetAngleUpperBody()->GetAngle();
        float lower = state.GetAngleLowerBody()->GetAngle();
        int equipment = state.GetEquipmentChange()->GetEquipment();
        ar & facing & upper & lower & equipment;
        ar & *state.GetInstrumentPose() & *state.GetMarchingTechnique() & *state.GetUniformChange();
        ar & data->GetDot();
        if (V == 0)
        {
            // Version 0 has a single label for the whole set data. These values differ from the
            // labels WithEntries makes, so the reader's result can only come from here.
            VECTOR2 direction(0.5f, 0.5f);
            float length = 20.0f;
            ar & direction & length;
        }
        if (V >= 2)
        {
            // Versions 0 and 1 have no entry list at all, which leaves the reader to make up an
            // entry.
            std::vector<PerformerSubsetData> entries = data->GetSubsets();
            ar & entries;
        }
        ar & *data->GetMotionControl();
    }
};
} // namespace performer_set_data_test

namespace boost::serialization
{
// Tells Boost which class version to store for each V. It stands ahead of WriteLegacy because the
// version must be known when the archive code is instantiated; without it Boost would store its
// default of 0 for every layout.
template <int V>
struct version<performer_set_data_test::LegacySetDataRecord<V>>
{
    typedef mpl::int_<V> type;
    typedef mpl::integral_c_tag tag;
    BOOST_STATIC_CONSTANT(int, value = V);
};
} // namespace boost::serialization

namespace performer_set_data_test
{
// Returns the archive text of the data in layout V. The archive lives in an inner block so that it
// is closed before the text is taken from the stream.
template <int V>
std::string WriteLegacy(PerformerSetData& data)
{
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        const LegacySetDataRecord<V> record {&data};
        *ar << record;
    }
    return out.str();
}

using zeq::test::EntrySubsets;
using zeq::test::MotionSubsets;

class PerformerSetDataTest : public ::testing::Test
{
protected:
    // The 12 counts match the length that SplitMotion passes to CalculatePercentOfSet; change both
    // together.
    void SetUp() override { setList = zeq::test::ResetSetList({12}); }

    // A set data whose entries have these subsets; entry i gets label length 10 * (i + 1).
    std::unique_ptr<PerformerSetData> WithEntries(const std::vector<int>& subsets)
    {
        auto data = std::make_unique<PerformerSetData>(setList->GetSetListQuery());
        // Drops whatever the constructor put in, so that the list holds exactly the subsets asked
        // for, or none.
        data->ClearSubsets();
        for (size_t i = 0; i < subsets.size(); ++i)
        {
            PerformerSubsetData* entry = data->InsertSubset(subsets[i]);
            // Needed because InsertSubset on an empty list gives entry 0 whatever number is asked
            // for. Setting the number afterwards allows lists such as {1} that do not start at 0.
            entry->SetSubset(subsets[i]);
            entry->SetLabel(VECTOR2(0.0f, 1.0f), 10.0f * static_cast<float>(i + 1));
            // The form number is the position in the list and the last number is the subset: for
            // {0, 2} the second entry is "Form 1 Set 1 Subset 2".
            entry->SetFormName("Form " + std::to_string(i) + " Set 1 Subset " + std::to_string(subsets[i]));
            entry->GetGroups().push_back("G" + std::to_string(i));
        }
        return data;
    }

    // Splits the motion so that each listed subset (above 0) starts at the given count.
    static void SplitMotion(PerformerSetData& data, const std::vector<std::pair<int, int>>& subsetAtCount)
    {
        for (const auto& [subset, count] : subsetAtCount)
            data.GetMotionControl()->AddSubsetAtCount(subset, count);
        // Done once after all the splits, since each split changes the counts that the percentages
        // are worked out from.
        data.GetMotionControl()->CalculatePercentOfSet(12);
    }

    // Reads into a new set data that the caller owns. An error in the archive leaves as an
    // exception, and the unique_ptr frees the half-read data.
    static std::unique_ptr<PerformerSetData> ReadRecord(const std::string& text)
    {
        std::istringstream in(text);
        auto ar = zeq::archive::OpenForReading(in);
        auto data = std::make_unique<PerformerSetData>(DrillSetListSingleton::Instance()->GetSetListQuery());
        *ar >> *data;
        return data;
    }

    static std::string ReadFixture(const std::string& name)
    {
        // Binary mode keeps the line endings as stored. A file that cannot be opened gives an
        // empty text here, so the failure only shows when the record is read.
        std::ifstream in(zeq::test::FixturePath("drill/performer/" + name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    DrillSetListSingleton* setList = nullptr;
};

TEST_F(PerformerSetDataTest, LookupAndInsertFollowTheSparseList)
{
    auto data = WithEntries({0, 2});
    // With true the lookup falls back to the nearest lower entry: 1 gives 0 and 3 gives 2. With
    // false only an exact match counts.
    EXPECT_EQ(data->GetSubsetData(1, true)->GetSubset(), 0);
    EXPECT_EQ(data->GetSubsetData(1, false), nullptr);
    EXPECT_EQ(data->GetSubsetData(3, true)->GetSubset(), 2);
    EXPECT_EQ(data->GetSubsetData(2, false)->GetSubset(), 2);
    EXPECT_EQ(data->GetFormName(1), "");
    EXPECT_EQ(data->SetFormName("x", 1), nullptr);

    PerformerSubsetData* inserted = data->InsertSubset(1);
    EXPECT_EQ(EntrySubsets(*data), (std::vector<int> {0, 1, 2}));
    EXPECT_EQ(inserted->GetSubset(), 1);
    // The new entry takes its label from the entry before it, subset 0 with length 10, but not its
    // form name or groups. The empty name also shows that the "x" above was not kept for later.
    EXPECT_FLOAT_EQ(inserted->GetLabelLength(), 10.0f);
    EXPECT_EQ(inserted->GetFormName(), "");
    EXPECT_TRUE(inserted->GetGroups().empty());
    // Inserting a subset that is already there returns the existing entry with its name and adds
    // no duplicate.
    EXPECT_EQ(data->InsertSubset(2)->GetFormName(), "Form 1 Set 1 Subset 2");
    EXPECT_EQ(EntrySubsets(*data), (std::vector<int> {0, 1, 2}));

    auto empty = WithEntries({});
    EXPECT_EQ(empty->InsertSubset(5)->GetSubset(), 0);

    zeq::test::LogCapture log;
    auto repaired = WithEntries({});
    // A lookup that may fall back never comes home empty: on an empty list it logs the fault and
    // adds entry 0.
    EXPECT_EQ(repaired->GetSubsetData(3, true)->GetSubset(), 0);
    EXPECT_TRUE(log.Contains("PerformerSetData::GetSubsetData(set=3) set data is empty"));
    EXPECT_EQ(repaired->GetNumSubsets(), 1);
}

TEST_F(PerformerSetDataTest, MovingSubsetsAndJoiningTheNextSetRenumber)
{
    auto data = WithEntries({0, 1, 2, 4});
    auto target = WithEntries({0, 7});
    // Entries from subset 2 on leave set 1 and are renumbered by subtracting 2, so 2 becomes 0 and
    // 4 becomes 2. The target's earlier entries, 7 among them, are replaced.
    data->MoveSubsetsTo(1, 2, *target);
    EXPECT_EQ(EntrySubsets(*data), (std::vector<int> {0, 1}));
    EXPECT_EQ(EntrySubsets(*target), (std::vector<int> {0, 2}));

    auto first = WithEntries({0, 1});
    SplitMotion(*first, {{1, 6}});
    auto next = WithEntries({0, 2});
    SplitMotion(*next, {{2, 4}});
    // The joined set's subsets continue after the last one here: with 1 as the last, 0 becomes 2
    // and 2 becomes 4. Entries and motion must shift alike, and the counts add up to 12 + 12 = 24.
    first->ConvertSetToSubset(*next, 1);
    EXPECT_EQ(EntrySubsets(*first), (std::vector<int> {0, 1, 2, 4}));
    EXPECT_EQ(MotionSubsets(*first), (std::vector<int> {0, 1, 2, 4}));
    EXPECT_EQ(first->GetMotionControl()->GetTotalCounts(), 24);
}

TEST_F(PerformerSetDataTest, OrphanedEntriesAndMotionAreReconciledWithTheSet)
{
    // The set has subsets 0, 1 and 2 starting at counts 0, 4 and 8.
    setList->SplitSubsetAt(1, 4);
    setList->SplitSubsetAt(1, 8);
    ASSERT_TRUE(setList->IsValidSubset(1, 2));
    ASSERT_FALSE(setList->IsValidSubset(1, 3));

    // An entry and motion for a subset the set does not have go.
    auto stale = WithEntries({0, 1, 3});
    SplitMotion(*stale, {{1, 4}, {3, 10}});
    stale->DeleteOrphanedSubsets(1);
    EXPECT_EQ(EntrySubsets(*stale), (std::vector<int> {0, 1}));
    EXPECT_EQ(MotionSubsets(*stale), (std::vector<int> {0, 1}));

    // Motion without an entry goes.
    auto unlisted = WithEntries({0, 2});
    SplitMotion(*unlisted, {{1, 4}, {2, 8}});
    // The set does have subset 1, so here the missing entry alone decides that its motion goes.
    unlisted->DeleteOrphanedSubsets(1);
    EXPECT_EQ(EntrySubsets(*unlisted), (std::vector<int> {0, 2}));
    EXPECT_EQ(MotionSubsets(*unlisted), (std::vector<int> {0, 2}));

    // An entry without motion gets motion from the count where its subset starts.
    auto missing = WithEntries({0, 2});
    missing->DeleteOrphanedSubsets(1);
    EXPECT_EQ(MotionSubsets(*missing), (std::vector<int> {0, 2}));
    // Subset 2 starts at count 8 in the set list, so the motion of subset 0 is cut from 12 counts
    // to 8.
    EXPECT_EQ(missing->GetMotionControl()->GetMotionObjects()[0]->GetCounts(), 8);

    // A first entry with another number becomes subset 0.
    auto shifted = WithEntries({1});
    shifted->DeleteOrphanedSubsets(1);
    EXPECT_EQ(EntrySubsets(*shifted), (std::vector<int> {0}));
}

TEST_F(PerformerSetDataTest, JsonCarriesSubsetFieldsOnTheFirstMoveOfEachSubset)
{
    auto data = WithEntries({0, 1});
    data->GetSubsetData(0, false)->SetLabel(VECTOR2(1.0f, 0.0f), 40.0f);
    SplitMotion(*data, {{1, 8}});
    // The hold splits the motion of subset 0 in two, which gives three moves for two subsets: the
    // case where a subset's fields could be written twice.
    data->GetMotionControl()->AddEndSubhold(0, 2);
    data->GetMotionControl()->CalculatePercentOfSet(12);
    ASSERT_EQ(MotionSubsets(*data), (std::vector<int> {0, 0, 1}));

    zeq::json::Document doc(rapidjson::kArrayType);
    // Appends one object to the array. The set number is the caller's argument, 4 here, although
    // the set list has only one set.
    data->EmitJsonRapid(doc, 4, doc.GetAllocator());
    ASSERT_EQ(doc.Size(), 1u);
    const auto& set = doc[0];
    EXPECT_EQ(set["setId"].GetInt(), 4);
    const std::vector<std::string> keys {"setId", "eventState", "countEvents", "dots", "moves"};
    std::vector<std::string> written;
    for (const auto& member : set.GetObject())
        written.emplace_back(member.name.GetString());
    // RapidJSON keeps members in the order they were added, so this fixes the written order as
    // well as the names.
    EXPECT_EQ(written, keys);
    const auto& dots = set["dots"];
    ASSERT_EQ(dots.Size(), 3u);
    EXPECT_TRUE(dots[0].HasMember("formName"));
    EXPECT_FALSE(dots[1].HasMember("formName"));
    EXPECT_TRUE(dots[2].HasMember("formName"));
    EXPECT_EQ(std::string(dots[2]["formName"].GetString()), "Form 1 Set 1 Subset 1");
    EXPECT_EQ(dots[0]["count"].GetInt(), 0);
    EXPECT_EQ(dots[2]["count"].GetInt(), 8);
    // JSON holds a tenth of the label length: 40 is written as 4.0, and reading multiplies by ten
    // again.
    EXPECT_DOUBLE_EQ(dots[0]["labelLength"].GetDouble(), 4.0);
    EXPECT_EQ(zeq::test::PerformerJsonText(set["moves"]), zeq::test::PerformerJsonText(dots));

    PerformerSetData read(setList->GetSetListQuery());
    read.ImportJsonRapid(set);
    EXPECT_EQ(EntrySubsets(read), (std::vector<int> {0, 1}));
    EXPECT_FLOAT_EQ(read.GetLabelLength(0), 40.0f);
    EXPECT_EQ(read.GetFormName(1), "Form 1 Set 1 Subset 1");
    EXPECT_EQ(read.GetSubsetData(0, false)->GetGroups(), (std::vector<std::string> {"G0"}));
}

TEST_F(PerformerSetDataTest, JsonReaderEdgeCases)
{
    PerformerSubsetData entry;
    // A label other than zero beforehand shows that a direction array that is too short resets the
    // direction to (0, 0) instead of leaving (3, 4).
    entry.SetLabel(VECTOR2(3.0f, 4.0f), 1.0f);
    auto doc = zeq::test::ParsePerformerJson(R"({"labelDirection": [1], "labelLength": 2, "groups": ["a", 3, "b"]})");
    entry.ImportJsonRapid(doc);
    EXPECT_EQ(entry.GetLabelDirection(), VECTOR2(0.0f, 0.0f));
    EXPECT_FLOAT_EQ(entry.GetLabelLength(), 20.0f);
    // The number among the groups is skipped and the strings around it keep their order.
    EXPECT_EQ(entry.GetGroups(), (std::vector<std::string> {"a", "b"}));

    // An empty array and a value that is not an array are both treated as a missing field.
    for (const char* text : {R"({"setId": 0, "dots": []})", R"({"setId": 0, "moves": {}})"})
    {
        PerformerSetData data(setList->GetSetListQuery());
        try
        {
            data.ImportJsonRapid(zeq::test::ParsePerformerJson(text));
            ADD_FAILURE() << "no error for " << text;
        }
        catch (const std::runtime_error& error)
        {
            EXPECT_STREQ(error.what(), "Missing required 'moves' field in performer set data.");
        }
    }
}

TEST_F(PerformerSetDataTest, ArchiveRecordRoundTripsAndReadsEveryVersion)
{
    auto data = WithEntries({0, 1});
    SplitMotion(*data, {{1, 4}});
    data->GetStartState().GetAngleUpperBody()->SetFacingType(21);
    data->GetStartState().GetAngleUpperBody()->SetAngle(45.0f);
    data->GetStartState().GetMarchingTechnique()->SetStyle(1721);
    data->GetStartState().GetEquipmentTexture()->SetName(wxS("Snares"));
    VECTOR3 dot(1.0f, 2.0f, 0.0f);
    data->GetDot().SetVector(dot);
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        // Saved through a const reference because Boost objects at compile time to saving a
        // non-const object of a class it tracks.
        const PerformerSetData& record = *data;
        *ar << record;
    }
    auto read = ReadRecord(out.str());
    EXPECT_EQ(EntrySubsets(*read), (std::vector<int> {0, 1}));
    EXPECT_EQ(read->GetFormName(1), "Form 1 Set 1 Subset 1");
    EXPECT_EQ(MotionSubsets(*read), (std::vector<int> {0, 1}));
    EXPECT_EQ(read->GetStartState().GetAngleUpperBody()->GetFacingType(), 21);
    EXPECT_FLOAT_EQ(read->GetStartState().GetAngleUpperBody()->GetAngle(), 45.0f);
    EXPECT_EQ(read->GetStartState().GetMarchingTechnique()->GetStyle(), 1721);
    EXPECT_EQ(read->GetStartState().GetEquipmentTexture()->GetName(), wxS("Snares"));
    EXPECT_TRUE(zeq::test::SamePoint(read->GetDot().GetVector(), dot));
    // The load target is static, so it is shared by all reads and must be null again when one
    // ends.
    EXPECT_EQ(MotionObject::GetLoadTarget(), nullptr);

    auto stored = ReadRecord(ReadFixture("psd-v3.txt"));
    EXPECT_EQ(EntrySubsets(*stored), (std::vector<int> {0, 1}));
    // WithEntries would name this entry "Form 1", so the name "Form 0" can only come from the
    // stored text.
    EXPECT_EQ(stored->GetFormName(1), "Form 0 Set 1 Subset 1");
    EXPECT_FLOAT_EQ(stored->GetLabelLength(0), 40.0f);

    auto v2 = ReadRecord(WriteLegacy<2>(*data));
    EXPECT_EQ(EntrySubsets(*v2), (std::vector<int> {0, 1}));
    EXPECT_EQ(MotionSubsets(*v2), (std::vector<int> {0, 1}));
    // The version 2 layout has no field for the texture name, so "Snares" is lost and the name
    // reads as empty.
    EXPECT_EQ(v2->GetStartState().GetEquipmentTexture()->GetName(), wxS(""));
    auto v1 = ReadRecord(WriteLegacy<1>(*data));
    // Without stored entries the reader supplies entry 0 alone, while the motion keeps both of its
    // subsets.
    EXPECT_EQ(EntrySubsets(*v1), (std::vector<int> {0}));
    EXPECT_EQ(MotionSubsets(*v1), (std::vector<int> {0, 1}));
    EXPECT_EQ(v1->GetStartState().GetMarchingTechnique()->GetStyle(), 1721);
    auto v0 = ReadRecord(WriteLegacy<0>(*data));
    EXPECT_EQ(EntrySubsets(*v0), (std::vector<int> {0}));
    EXPECT_EQ(v0->GetLabelDirection(0), VECTOR2(0.5f, 0.5f));
    // The archive holds the label length as it is, without the factor of ten used in JSON.
    EXPECT_FLOAT_EQ(v0->GetLabelLength(0), 20.0f);

    const std::string whole = ReadFixture("psd-v3.txt");
    // Half a record must throw, and the check below makes sure that the load target is cleared on
    // that path too.
    EXPECT_ANY_THROW(ReadRecord(whole.substr(0, whole.size() / 2)));
    EXPECT_EQ(MotionObject::GetLoadTarget(), nullptr);
}

TEST_F(PerformerSetDataTest, SubholdsAreCreatedResizedAndRemoved)
{
    auto data = WithEntries({0, 1});
    SplitMotion(*data, {{1, 4}});
    data->SetStartSubholdCounts(1, 2);
    EXPECT_EQ(data->GetStartSubholdCounts(1), 2);
    data->SetStartSubholdCounts(1, 3);
    EXPECT_EQ(data->GetStartSubholdCounts(1), 3);
    data->SetStartSubholdCounts(1, 0);
    EXPECT_EQ(data->GetStartSubholdCounts(1), 0);
    // Zero counts where there is no hold must not create an empty one.
    data->SetEndSubholdCounts(0, 0);
    EXPECT_FALSE(data->HasSubhold(0));
    data->SetEndSubholdCounts(0, 1);
    EXPECT_EQ(data->GetEndSubholdCounts(0), 1);
    EXPECT_EQ(data->RemoveSubholds(0), 1);
    EXPECT_FALSE(data->HasSubhold(0));
}
} // namespace performer_set_data_test
