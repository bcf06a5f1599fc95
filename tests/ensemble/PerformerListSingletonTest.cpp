// The roster: ids and lookup, creating and deleting, queries, selection editing, subset and form
// membership, switching and pasting, and its JSON record.
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "drill/BullPen.h"
#include "drill/FieldGeometry.h"
#include "drill/Subset.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/Groups.h"
#include "drill/Group.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerTestSupport.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CountControl.h"
#include "ensemble/MotionControl.h"
#include "ensemble/EventState.h"
#include "ensemble/RosterTestSupport.h"
#include "forms/Dot.h"
#include "forms/FormLine.h"
#include "foundation/GlobalSettings.h"
#include "models/props/PropBase.h"
#include "support/BoxProp.h"
#include "platform/ScriptedPromptService.h"
#include "support/FakeServices.h"
#include "support/TestSupport.h"
#include "undo/UndoSingleton.h"

namespace roster_test
{
namespace
{
// A line from (0, 0) to (4, 0) with dots two units apart, the first form of that subset.
std::shared_ptr<FormLine> AddLine(DrillSetListSingleton& sets, int set, int subset)
{
    auto line = std::make_shared<FormLine>();
    // The name tells which set and subset the form belongs to, in the pattern that performers'
    // form records use. The index is fixed at 0, so a second line in the same subset would get the
    // same name.
    line->SetName("Form 0 Set " + std::to_string(set) + " Subset " + std::to_string(subset));
    line->SetPoint(VECTOR2(0.0f, 0.0f), 0);
    line->SetPoint(VECTOR2(4.0f, 0.0f), 1);
    line->SetEndPointPlaced(true);
    line->SetInterval(2.0f);
    // The subset has to exist already: the tests that ask for subset 1 split the set first.
    sets.GetSubset(set, subset)->GetForms().push_back(line);
    return line;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Ids and lookup

TEST_F(Roster, NewPerformersGetIdsDotsInEverySetAndTheDefaultEvents)
{
    // The steps of 0.375 are exact in binary, so the dots can be compared without a rounding error
    // adding up.
    for (int i = 0; i < 3; ++i)
        Add(i * 0.375f, 2.0f);
    ASSERT_EQ(RosterIds(), (Ids{"1", "2", "3"}));
    for (int i = 0; i < 3; ++i)
    {
        const auto& p = PerformerListSingleton::GetPerformers()[static_cast<size_t>(i)];
        EXPECT_EQ(p->GetTag(), p->GetName());
        ASSERT_EQ(p->GetNumberOfSets(), 4);
        for (int s = 1; s <= 4; ++s)
        {
            const VECTOR3 dot = Dot(p, s);
            EXPECT_FLOAT_EQ(dot.v[0], i * 0.375f);
            EXPECT_FLOAT_EQ(dot.v[1], 2.0f);
            EXPECT_FLOAT_EQ(dot.v[2], 0.0f);
        }
        // These event types must be present in the state from the moment a performer is made. 1703
        // is not in the list, so nothing is claimed about it.
        for (int type : {1700, 1701, 1702, 1704, 1705, 1706, 1707})
            EXPECT_NE(p->GetCurrentState().GetEvent(type), nullptr) << type;
    }
    EXPECT_EQ(pls->GetTotalPerformersCreated(), 3);
}

TEST_F(Roster, DeletedIdsAreNotReusedAndLookupsReportWhatIsWrong)
{
    for (int i = 0; i < 3; ++i)
        Add(0, 0);
    // The id index keeps an entry for a deleted id and marks it with -1, which is why the lookup
    // of 2 reports an invalid location, while an id beyond the index, such as 99, is reported as
    // out of range.
    pls->DeletePerformerByName(wxS("2"));
    {
        zeq::test::LogCapture log;
        EXPECT_EQ(pls->GetPerformerByName("2"), nullptr);
        EXPECT_TRUE(log.Contains("PLS::GetPerformerByName performer 2 location is invalid (-1)"));
    }
    // Ids and roster positions part ways after a deletion: performer 3 now stands at position 1,
    // and the index has to follow.
    EXPECT_EQ(pls->GetPerformerByName("3"), PerformerListSingleton::GetPerformers()[1]);
    EXPECT_EQ(Add(0, 0)->GetName(), "4");

    // The whole text must be a number, so 4x is refused although it starts with the id of a
    // performer that exists. -1 is a number and fails only at the range check.
    const struct
    {
        const char* id;
        const char* message;
    } cases[] = {
        {"x", "cannot convert performer name 'x' to long"},
        {"4x", "cannot convert performer name '4x' to long"},
        {"-1", "location out of range: -1"},
        {"99", "location out of range: 99"},
    };
    for (const auto& c : cases)
    {
        zeq::test::LogCapture log;
        EXPECT_EQ(pls->GetPerformerByName(c.id), nullptr) << c.id;
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
    }
    // A position outside the roster deletes nothing.
    pls->DeletePerformerAt(7);
    EXPECT_EQ(RosterIds(), (Ids{"1", "3", "4"}));
}

TEST_F(Roster, IdsOutOfOrderAreIndexedAndHugeIdsAreNot)
{
    auto a = Add(0, 0);
    auto b = Add(0, 0);
    auto c = Add(0, 0);
    a->SetName("5");
    b->SetName("2");
    c->SetName("3000000");
    zeq::test::LogCapture log;
    // The names were set on the performers themselves, so the index is built anew before the
    // lookups. It maps an id to a position, whatever the order: 5 comes before 2 here. An id of
    // three million gets no entry, which keeps one odd name from blowing up the index.
    pls->ResetPerformerHashMap();
    EXPECT_EQ(pls->GetPerformerByName("5"), a);
    EXPECT_EQ(pls->GetPerformerByName("2"), b);
    // The index ends at the largest id it holds.
    EXPECT_EQ(pls->GetPerformerByName("3000000"), nullptr);
    EXPECT_TRUE(log.Contains("location out of range: 3000000"));
}

// With 100 performers made, the next one is 101 although the roster is empty, so an id never comes
// to mean somebody else. One performer is selected and one is in a named group, to show that Reset
// drops both.
TEST_F(Roster, ResetEmptiesTheRosterButKeepsTheIdCounter)
{
    for (int i = 0; i < 100; ++i)
        Add(0, 0);
    pls->AddToSelection("7", false);
    pls->GetPerformerGroups().AddPerformerToGroup(pls->GetPerformerByName("8"), "Brass");
    pls->Reset();
    EXPECT_EQ(pls->GetPerformerCount(), 0);
    EXPECT_EQ(pls->GetSelection(false), nullptr);
    EXPECT_EQ(pls->GetPerformerGroups().GetNumberOfGroups(), 0);
    EXPECT_EQ(Add(0, 0)->GetName(), "101");
}

// The group passed in is emptied too, as its members leave it when they are deleted. Performer 4
// is also the whole selection, which therefore reads as null afterwards.
TEST_F(Roster, DeletingAGroupOfPerformersAndTheSelection)
{
    for (int i = 0; i < 5; ++i)
        Add(0, 0);
    PerformerGroup group("Doomed");
    group.AddMember(pls->GetPerformerByName("2"));
    group.AddMember(pls->GetPerformerByName("4"));
    pls->AddToSelection("4", false);
    pls->DeletePerformersOfGroup(&group);
    EXPECT_EQ(RosterIds(), (Ids{"1", "3", "5"}));
    EXPECT_TRUE(group.IsEmpty());
    EXPECT_EQ(pls->GetSelection(false), nullptr);

    // The performer the last press took hold of goes from the roster's memory with it.
    pls->AddToSelection("1", false);
    pls->AddToSelection("5", false);
    pls->SetPickedName("5");
    pls->DeleteSelectedPerformers();
    EXPECT_EQ(RosterIds(), (Ids{"3"}));
    EXPECT_EQ(pls->GetSelection(false), nullptr);
    EXPECT_EQ(pls->GetPickedName(), "");
    // The selection still names whom it holds among their groups, as before the deletion.
    pls->AddToSelection("3", false);
    const std::vector<std::string> names = pls->GetPerformerByName("3")->GetGroupNames();
    EXPECT_NE(std::find(names.begin(), names.end(), "SELECTION"), names.end());
}

// Performer 2 is in a group of a subset and in one of the roster. Deleting it has to go through
// both kinds of groups, otherwise one of them would go on holding a performer that the roster no
// longer has. Each group keeps its other member.
TEST_F(Roster, DeletedPerformersLeaveTheNamedAndTheSubsetsGroups)
{
    for (int i = 0; i < 3; ++i)
        Add(0, 0);
    Subset* subset = DrillSetListSingleton::Instance()->GetSubset(1, 0);
    ASSERT_NE(subset, nullptr);
    Groups& groups = subset->GetPerformerGroups();
    groups.AddPerformerToGroup(pls->GetPerformerByName("1"), "Front");
    groups.AddPerformerToGroup(pls->GetPerformerByName("2"), "Front");
    pls->GetPerformerGroups().AddPerformerToGroup(pls->GetPerformerByName("2"), "Named");
    pls->GetPerformerGroups().AddPerformerToGroup(pls->GetPerformerByName("3"), "Named");
    pls->AddToSelection("2", false);
    pls->DeleteSelectedPerformers();
    Group* front = groups.GetGroupByName("Front");
    ASSERT_NE(front, nullptr) << "the group stays";
    ASSERT_EQ(front->GetSize(), 1);
    EXPECT_EQ(front->GetMemberAt(0)->GetName(), "1");
    Group* named = pls->GetPerformerGroups().GetGroupByName("Named");
    ASSERT_NE(named, nullptr);
    ASSERT_EQ(named->GetSize(), 1);
    EXPECT_EQ(named->GetMemberAt(0)->GetName(), "3");
}

TEST_F(Roster, DeletedPerformersFreeTheDotsOfTheFormsTheyStoodOn)
{
    // On a form in set 2 and on one in the second subset of set 1.
    Build(2);
    // Set 1 is split at count 4; the value returned is the number of the new subset.
    ASSERT_EQ(dls->SplitSubsetAt(1, 4), 1);
    auto a = Add(0, 0);
    auto b = Add(10, 0);
    PerformerGroup both("both");
    both.AddMember(a);
    both.AddMember(b);
    // Performers have no entry for a split-off subset until they are added to it, so this precedes
    // placing them on a form there.
    pls->AddGroupToSubset(1, 1, 4, &both);
    auto early = AddLine(*dls, 1, 1);
    early->InsertGroup(&both);
    auto late = AddLine(*dls, 2, 0);
    late->InsertGroup(&both);
    // Makes sure that both forms hold the performer before the deletion; the checks after it would
    // otherwise pass without anything having been freed.
    ASSERT_NE(early->GetDotIndexOfPerformer(a->GetName()), -1);
    ASSERT_NE(late->GetDotIndexOfPerformer(a->GetName()), -1);

    pls->AddToSelection(a->GetName(), false);
    pls->DeleteSelectedPerformers();
    // What a save writes: the names the dots hold, not the look-up that forgets a name gone.
    const auto stored = [](FormLine& form)
    {
        std::vector<std::string> names;
        for (int i = 0; i < form.GetDotCount(); ++i)
            names.push_back(form.GetDot(i)->GetStoredPerformerName());
        return names;
    };
    for (FormLine* form : {early.get(), late.get()})
    {
        const std::vector<std::string> names = stored(*form);
        EXPECT_EQ(std::count(names.begin(), names.end(), a->GetName()), 0);
        EXPECT_EQ(std::count(names.begin(), names.end(), b->GetName()), 1);
    }

    // A dot that names a performer whose records name no form there is freed too.
    auto unrecorded = Add(5, 5);
    // Searches for a dot that nobody holds. The line has three dots and only b is left on it, so
    // there is one.
    int free = 0;
    while (free < late->GetDotCount() && !late->GetDot(free)->GetStoredPerformerName().empty())
        ++free;
    ASSERT_LT(free, late->GetDotCount());
    // Names the performer on the dot alone. The performer's own record stays without a form, so a
    // deletion that went by those records would miss this dot.
    late->GetDot(free)->SetPerformerName(unrecorded->GetName());
    pls->AddToSelection(unrecorded->GetName(), false);
    pls->DeleteSelectedPerformers();
    EXPECT_EQ(late->GetDot(free)->GetStoredPerformerName(), "");

    // A bull-pen row frees the seat; a row left empty goes. Tidying the bull pen after it looks up
    // no one deleted: no error is logged.
    auto seated = Add(0, 0);
    // Gets a row to itself, while the other row is shared with b. Deleting both performers must
    // empty one seat in the shared row and remove the row of this one, leaving one row of the two.
    auto alone = Add(0, 0);
    std::shared_ptr<BullPen> pen = dls->GetFieldGeometry().GetBullPen();
    PerformerGroup row("row");
    row.AddMember(seated);
    row.AddMember(b);
    pen->InsertGroup(&row);
    PerformerGroup other("other");
    other.AddMember(alone);
    pen->InsertGroup(&other);
    ASSERT_EQ(pen->GetRows().size(), 2u);
    pls->AddToSelection(seated->GetName(), false);
    pls->AddToSelection(alone->GetName(), false);
    {
        zeq::test::LogCapture log;
        pls->DeleteSelectedPerformers();
        EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
    }
    ASSERT_EQ(pen->GetRows().size(), 1u);
    const std::vector<std::string> names = stored(*pen->GetRows().front());
    EXPECT_EQ(std::count(names.begin(), names.end(), seated->GetName()), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), b->GetName()), 1);
}

// Instance numbers count the figures of one model. Of 0, 1 and 2 the middle one is released, so 2
// moves down to 1 and the numbers stay without a gap. The figure of the other model keeps its 5,
// since it is counted apart.
TEST_F(Roster, ReleasingAFigureKeepsTheInstanceNumbersDense)
{
    for (int i = 0; i < 3; ++i)
        Add(0, 0)->SetModelInstance(i);
    auto sally = Add(0, 0);
    sally->SetModelName(wxS("Sally"));
    sally->SetModelInstance(5);
    pls->DeleteCallyModel(wxS("2"));
    EXPECT_EQ(pls->GetPerformerByName("1")->GetModelInstance(), 0);
    EXPECT_EQ(pls->GetPerformerByName("3")->GetModelInstance(), 1);
    EXPECT_EQ(sally->GetModelInstance(), 5);

    zeq::test::LogCapture log;
    pls->DeleteCallyModel(wxS("42"));
    EXPECT_TRUE(log.Contains("PLS::DeleteCallyModel performer doesn't exist: '42'"));
}

TEST_F(Roster, SetListChangesReachEveryPerformer)
{
    auto a = Add(1, 1);
    auto b = Add(2, 2);
    pls->DeletePositionsOfSet(2);
    EXPECT_EQ(a->GetNumberOfSets(), 3);
    EXPECT_EQ(b->GetNumberOfSets(), 3);
    pls->InsertSetForAll(8, 2);
    EXPECT_EQ(a->GetNumberOfSets(), 4);

    // A drill of one set is the lower limit: asked to delete the positions of that set, the
    // performer keeps it, so nobody ends up without a set.
    Build(1);
    auto lone = Add(1, 1);
    pls->DeletePositionsOfSet(1);
    EXPECT_EQ(lone->GetNumberOfSets(), 1);
}

// A main window that closes destroys the set list; a roster that outlives it (made again while the
// window went) works on the set list made after, never on the one that has gone.
TEST_F(Roster, ARosterThatOutlivesItsSetListWorksOnTheNextOne)
{
    Add(0, 0);
    // The fixture's pointer to the set list is dead from here on and is replaced by the next line.
    // The builder is not asked for a fresh roster, so the old one stays, as the assertion after it
    // confirms.
    DrillSetListSingleton::DestroyInstance();
    dls = zeq::test::DrillBuilder().Sets(6).Build();
    ASSERT_EQ(pls, PerformerListSingleton::Instance());
    // Set 5 exists only in the new list of six sets; the one that was destroyed had four.
    dls->SetCurrentSetAndCount(5, 0);

    const auto later = Add(1, 1);
    EXPECT_EQ(later->GetNumberOfSets(), 6);
    pls->InsertSetForAll(8, 0);
    EXPECT_EQ(later->GetNumberOfSets(), 7);
}

// One performer has an entry for the second subset of set 2 and the other has none. Both are
// regular states, and the report must not log an error for either.
TEST_F(Roster, ConsistencyReportOfConsistentDataHasNoErrors)
{
    ASSERT_EQ(dls->SplitSubsetAt(2, 4), 1);
    Add(0, 0);
    auto b = Add(1, 1);
    PerformerGroup group;
    group.AddMember(b);
    pls->AddGroupToSubset(2, 1, 4, &group);
    zeq::test::LogCapture log;
    pls->ValidatePerformerSetData();
    EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
}

// ---------------------------------------------------------------------------------------------
// Labels and queries

TEST(RosterTables, LabelPrefixes)
{
    // The codes lie on and next to the edges of the ranges: 1810 and 1817 give D while 1809 and
    // 1818 give nothing, and 2016 gives G while 2017 does not. A code without a prefix yields an
    // empty text, as does 0.
    const std::pair<int, const char*> cases[] = {
        {1801, "S"}, {1802, "N"}, {1810, "D"}, {1812, "D"}, {1817, "D"}, {1820, "Y"}, {1821, "J"},
        {1901, "T"}, {1902, "M"}, {1903, "B"}, {1904, "R"}, {1905, "Q"}, {1906, "U"}, {1907, "U"},
        {1908, "E"}, {1910, "L"}, {1930, "C"}, {1931, "I"}, {1940, "F"}, {1960, "W"}, {1961, "A"},
        {1962, "X"}, {1963, "Z"}, {1980, "P"}, {2000, "G"}, {2016, "G"}, {2030, "G"}, {2040, "G"},
        {1809, ""},  {1818, ""},  {2017, ""},  {2029, ""},  {0, ""},
    };
    for (const auto& [code, prefix] : cases)
        EXPECT_EQ(PerformerListSingleton::GetLabelPrefix(code), wxString(prefix)) << code;
}

// The next label number of a prefix continues the highest label of that prefix in the roster,
// whichever instrument carries it; labels of other prefixes, or with more after the number, do not
// count.
TEST(RosterTables, NextLabelNumbers)
{
    // This test has no fixture, so it makes its own set list and starts from a new roster; labels
    // left by an earlier test would raise the numbers.
    zeq::test::ResetSetList({8});
    PerformerListSingleton::DestroyInstance();
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    for (const char* tag : {"D1", "D2", "G1", "G6", "G7b", "GX3", "D9x", "12", "Dd4"})
        roster->CreatePerformer(0.0f, 0.0f, wxS("James"))->SetTag(tag);
    // D is followed by 3: D1 and D2 count, D9x has a letter after its number, and in Dd4 no number
    // follows the D. G1 and G6 give 7, since G7b is left out. The empty prefix counts labels that
    // are a bare number, so 12 leads to 13.
    const std::pair<const char*, int> cases[] = {
        {"D", 3}, {"G", 7}, {"S", 1}, {"", 13}, {"GX", 4}, {"Dd", 5},
    };
    for (const auto& [prefix, next] : cases)
        EXPECT_EQ(roster->GetNextLabelNumber(wxString(prefix)), next) << prefix;
    PerformerListSingleton::DestroyInstance();
    EXPECT_EQ(PerformerListSingleton::Instance()->GetNextLabelNumber(wxS("D")), 1);
}

TEST(RosterTables, StepSizeTexts)
{
    GlobalSettings* settings = GlobalSettings::Instance();
    ASSERT_NE(settings, nullptr);
    // The setting is global to the process, so the value found is put back at the end. The checks
    // in between are EXPECTs, which do not leave the test early.
    const bool saved = settings->GetColloquialStepSize();
    // The texts in steps agree with 1.5 divided by the distance: 0.1875 gives 8 and 0.2 gives 7.5.
    // A distance as small as 0.01 reads Halt instead of 150 to 5. The blank in front of numbers
    // below ten is part of the text.
    const struct
    {
        float distance;
        bool colloquial;
        const char* text;
    } cases[] = {
        {0.01f, false, "Halt"},      {0.0f, true, "Halt"},         {0.1875f, false, " 8 to 5"},
        {0.125f, false, "12 to 5"},  {0.2f, false, " 7.5 to 5"},   {0.375f, false, " 4 to 5"},
        {0.1f, true, "Small"},       {0.2f, true, "Medium"},       {0.3f, true, "Large"},
    };
    for (const auto& c : cases)
    {
        settings->SetColloquialStepSize(c.colloquial);
        EXPECT_EQ(PerformerListSingleton::GetStepSizeText(c.distance), wxString(c.text)) << c.distance;
    }
    settings->SetColloquialStepSize(saved);
}

TEST(RosterTables, UniformEntriesAreUniqueAndOrderedByModelThenFile)
{
    // Five entries go in and three remain: two are exact repeats, while Red.uni stays for both
    // models because an entry is the same only if file and model agree.
    PerformerListSingleton::UniformSet entries;
    entries.insert({wxS("Red.uni"), wxS("Sally")});
    entries.insert({wxS("Blue.uni"), wxS("James")});
    entries.insert({wxS("Red.uni"), wxS("James")});
    entries.insert({wxS("Blue.uni"), wxS("James")});
    entries.insert({wxS("Red.uni"), wxS("Sally")});
    ASSERT_EQ(entries.size(), 3u);
    std::vector<wxString> order;
    for (const auto& e : entries)
        order.push_back(e.modelType + wxS("/") + e.fileName);
    EXPECT_EQ(order, (std::vector<wxString>{wxS("James/Blue.uni"), wxS("James/Red.uni"), wxS("Sally/Red.uni")}));
}

TEST_F(Roster, ExtentsOfVisiblePerformersAndOfTheSelection)
{
    // Start values that no result here has. A call that returns false must leave them alone, which
    // the check for 7 after the second failed selection query confirms.
    VECTOR3 min(7, 7, 7), max(8, 8, 8);
    EXPECT_FALSE(pls->GetSelectionExtents(min, max));
    EXPECT_FALSE(pls->GetPerformerExtents(min, max, false));
    auto a = Add(-2, 1);
    auto b = Add(3, -4);
    auto c = Add(10, 10);
    c->SetVisible(false);
    // Brings the performers to the current location before their extents are asked for. The hidden
    // one at (10, 10) does not count, so (-2, 1) and (3, -4) span from (-2, -4) to (3, 1).
    pls->UpdatePropsThenPerformers();
    EXPECT_FALSE(pls->GetSelectionExtents(min, max));
    ExpectPoint(min, 7, 7);
    ASSERT_TRUE(pls->GetPerformerExtents(min, max, false));
    ExpectPoint(min, -2, -4);
    ExpectPoint(max, 3, 1);
    pls->AddToSelection("2", true);
    ASSERT_TRUE(pls->GetSelectionExtents(min, max));
    ExpectPoint(min, 3, -4);
    ExpectPoint(max, 3, -4);
    a->SetVisible(false);
    b->SetVisible(false);
    EXPECT_FALSE(pls->GetPerformerExtents(min, max, false));
}

TEST_F(Roster, GroupsBuiltOnDemand)
{
    auto a = Add(0, 0);
    auto b = Add(0, 0);
    auto c = Add(0, 0);
    a->SetInstrument(wxS("Trumpet"));
    b->SetInstrument(wxS("Tuba"));
    c->SetInstrument(wxS("Trumpet"));
    c->SetIsProp(true);
    // The groups are made for this call and belong to the caller. A prop is counted under its
    // instrument as well, which is why Trumpet has two members.
    std::unique_ptr<Groups> instruments(pls->CreateInstrumentGroups());
    ASSERT_EQ(instruments->GetNumberOfGroups(), 2);
    EXPECT_EQ(instruments->GetGroupSize("Trumpet"), 2);
    EXPECT_EQ(instruments->GetGroupSize("Tuba"), 1);
    EXPECT_FALSE(instruments->GetGroupByName("Trumpet")->GetShouldPop());
    std::unique_ptr<PerformerGroup> props(pls->CreatePropsGroup());
    EXPECT_EQ(props->GetName(), "Props");
    ASSERT_EQ(props->GetSize(), 1);
    EXPECT_EQ(props->GetPerformerAt(0), c);
    // Temporary groups leave the performers' own group names alone.
    EXPECT_TRUE(a->GetGroupNames().empty());
}

TEST_F(Roster, SubsetGroupsAreCopiedTransientAndRemovedAgain)
{
    auto a = Add(0, 0);
    Subset* subset = dls->GetSubset(1, 0);
    subset->GetPerformerGroups().AddPerformerToGroup(a, "Left");
    subset->GetPerformerGroups().AddPerformerToGroup(a, "Right");
    pls->GetPerformerGroups().AddPerformerToGroup(a, "Brass");
    pls->AddSubsetGroups();
    // The second call must not copy the groups again: Left, Right and Brass make three. The copies
    // are marked transient and the originals in the subset are not, and the removal takes the
    // copies away and leaves Brass.
    pls->AddSubsetGroups();
    Groups& groups = pls->GetPerformerGroups();
    ASSERT_EQ(groups.GetNumberOfGroups(), 3);
    EXPECT_TRUE(groups.GetGroupByName("Left")->GetTransient());
    EXPECT_FALSE(subset->GetPerformerGroups().GetGroupByName("Left")->GetTransient());
    pls->RemoveSubsetGroups();
    ASSERT_EQ(groups.GetNumberOfGroups(), 1);
    EXPECT_EQ(groups.GetGroupAt(0)->GetName(), "Brass");
}

using zeq::test::BoxProp;

// The boxes stand at x = 0 and x = 1. The point at 0.5 is over both, and the higher one counts,
// 2.0; the point at -0.8 is over the first alone, 0.5. Where there is no prop the height is 0. The
// props have to be updated first, so that they are in place when asked.
TEST_F(Roster, StandingHeightIsTheHighestPropUnderThePointAndNeverNegative)
{
    auto low = Add(0, 0);
    low->SetProp(new BoxProp(0.5f));
    auto high = Add(1, 0);
    high->SetProp(new BoxProp(2.0f));
    pls->UpdatePropsThenPerformers();
    EXPECT_FLOAT_EQ(pls->GetStandingHeightAt(VECTOR3(0.5f, 0, 0)), 2.0f);
    EXPECT_FLOAT_EQ(pls->GetStandingHeightAt(VECTOR3(-0.8f, 0, 0)), 0.5f);
    EXPECT_FLOAT_EQ(pls->GetStandingHeightAt(VECTOR3(30, 30, 0)), 0.0f);
}

TEST_F(Roster, MovingTheSetListGivesEveryPerformerItsStateAndPlaceStandingOnPropsPlacedFirst)
{
    auto marcher = Add(0, 0);
    Place(marcher, 2, 8, 0);
    marcher->AddCountEvent(2, 4, new CEAngleUpperBody(90.0f, 0, 0.0f));
    const VECTOR3 there = marcher->GetPositionAtCount(2, 4);
    // Later in roster order than the marcher, and standing where the marcher passes in set 2.
    auto box = Add(there.v[0], there.v[1]);
    // If the roster were simply updated in order, the marcher would be placed before this box had
    // reached its spot and would stay on the ground.
    box->SetProp(new BoxProp(1.5f));
    const VECTOR3 boxThere = box->GetPositionAtCount(2, 4);

    // Moving the set list is enough to update the roster; the test makes no update call of its
    // own. The marcher gets its height from the box, and its angle from the event added at this
    // very count.
    dls->SetCurrentSetAndCount(2, 4);
    ExpectPoint(marcher->GetPosition(), there.v[0], there.v[1]);
    EXPECT_FLOAT_EQ(marcher->GetPosition().v[2], 1.5f);
    ExpectPoint(box->GetPosition(), boxThere.v[0], boxThere.v[1]);
    EXPECT_FLOAT_EQ(marcher->GetCurrentState().GetAngleUpperBody()->GetAngle(), 90.0f);
    EXPECT_EQ(marcher->GetCurrentSubset(), 0);

    // Away from the box the marcher stands on the ground again.
    dls->SetCurrentSetAndCount(1, 0);
    EXPECT_FLOAT_EQ(marcher->GetPosition().v[2], 0.0f);
}

// ---------------------------------------------------------------------------------------------
// Selection editing and membership

TEST_F(Roster, SelectionHideShowAndFollow)
{
    auto a = Add(0, 0);
    auto b = Add(1, 0);
    auto c = Add(2, 0);
    // Nobody is selected, and the first performer of the roster is the one followed. The value
    // returned is whether somebody is followed now, hence false when it is switched off.
    EXPECT_TRUE(pls->SetFollowPerformer(true));
    EXPECT_EQ(pls->GetFollowedPerformer(), a);
    EXPECT_FALSE(pls->SetFollowPerformer(false));

    // True is returned only if the selection gained somebody: an id that does not exist and a
    // performer already selected both give false.
    EXPECT_FALSE(pls->AddToSelection("9", false));
    EXPECT_TRUE(pls->AddToSelection("2", false));
    EXPECT_FALSE(pls->AddToSelection("2", false));
    // Hidden performers also leave the selection. It held only this one, so it is null afterwards,
    // and selecting all visible ones then finds the other two.
    pls->HideSelected();
    EXPECT_FALSE(b->IsVisible());
    EXPECT_TRUE(pls->HasHiddenPerformers());
    EXPECT_EQ(pls->GetSelection(false), nullptr);
    pls->SelectAllVisible();
    ASSERT_EQ(pls->GetSelection(false)->GetSize(), 2);
    EXPECT_TRUE(a->IsSelected());
    EXPECT_FALSE(b->IsSelected());
    // The list passed in is the selection's own members, so this empties it, and an empty
    // selection reads as null.
    pls->DeselectPerformers(pls->GetSelection(true)->GetMembers());
    EXPECT_EQ(pls->GetSelection(false), nullptr);
    pls->ShowAllHidden();
    EXPECT_TRUE(b->IsVisible());
    EXPECT_FALSE(pls->HasHiddenPerformers());
    (void)c;
}

TEST_F(Roster, TheSlantHandleIsFittedOnlyWhenAskedAndMovesWithTheSelection)
{
    auto a = Add(0, 0);
    auto b = Add(4, 2);
    dls->SetCurrentSetAndCount(1, 0);
    WidgetSlant& slant = pls->GetSlantWidget();
    // Copies of the corners before anything is selected. The widget is held by reference and
    // changes along the way, and Reset at the end has to bring these values back.
    const VECTOR2 initial[4] = {slant.GetCorner(0), slant.GetCorner(1), slant.GetCorner(2), slant.GetCorner(3)};
    // A change of the selection asks for it: p0 top right, p1 top left, p2 bottom right, p3 bottom
    // left of the selection's bounds.
    pls->AddToSelection(a->GetName(), true);
    pls->AddToSelection(b->GetName(), false);
    const VECTOR2 fitted[4] = {{4, 2}, {0, 2}, {4, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(slant.GetCorner(k), fitted[k]) << k;

    // A performer that moves on its own takes the slant handle along only when it is asked for.
    b->SetPositionFromVector(VECTOR3(6.0f, 2.0f, 0.0f), 1, 0);
    // Puts the performer on the dot just changed, so that the selection's bounds really reach to x
    // = 6 when the first update leaves the slant handle where it was.
    b->MoveToSubsetStart(1, 0);
    pls->UpdateSelectionWidgets(true, false);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(slant.GetCorner(k), fitted[k]) << k;
    pls->UpdateSelectionWidgets(false, true);
    const VECTOR2 refitted[4] = {{6, 2}, {0, 2}, {6, 0}, {0, 0}};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(slant.GetCorner(k), refitted[k]) << k;

    // Moving the selection shifts the corners by the same amount instead of fitting them anew: the
    // corner at (6, 2) goes to (7, 1).
    pls->MoveSelectionBy(VECTOR3(1.0f, -1.0f, 0.0f));
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(slant.GetCorner(k), refitted[k] + VECTOR2(1, -1)) << k;

    pls->Reset();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(pls->GetSlantWidget().GetCorner(k), initial[k]) << k;
}

// Whatever changes the selection (a click, a rubber band or lasso, a group, Select All, a
// deselection, the selected performers deleted) fits the handles to it, the pivot on its middle
// snapped to the grid, shows its count, and clears the rotate or stretch read-out of the selection
// before.
TEST_F(Roster, EveryChangeOfTheSelectionFitsTheHandlesToItAndClearsTheReadOut)
{
    auto a = Add(0, 0);
    auto b = Add(4, 2);
    auto c = Add(10, 10);
    auto d = Add(12, 14);
    dls->SetCurrentSetAndCount(1, 0);
    const auto groupOf = [](std::initializer_list<std::shared_ptr<Performer>> members)
    {
        auto group = std::make_shared<PerformerGroup>("picked");
        group->SetShouldPop(false);
        for (const auto& member : members)
            group->AddMember(member);
        return group;
    };
    // Keeps the group alive after a step has returned, since the selection is given only a plain
    // pointer to it.
    std::shared_ptr<PerformerGroup> held;
    // The steps run on one roster and build on each other: the one that removes d needs c and d
    // from the step before. The middle is that of the bounds, so (10, 10) and (12, 14) give (11,
    // 12), and all four give (6, 7). For the last step it is not compared, as nothing is selected
    // then.
    const struct
    {
        const char* change;
        std::function<void()> apply;
        VECTOR3 middle;
        int selected;
    } cases[] = {
        {"added one by one",
         [&]
         {
             pls->AddToSelection(a->GetName(), true);
             pls->AddToSelection(b->GetName(), false);
         },
         VECTOR3(2, 1, 0), 2},
        {"a group",
         [&] {
             pls->AddGroupToSelection((held = groupOf({c, d})).get(), true);
         },
         VECTOR3(11, 12, 0), 2},
        {"one removed", [&] { pls->RemoveFromSelection(d->GetName()); }, VECTOR3(10, 10, 0), 1},
        {"deselected",
         [&]
         {
             pls->AddGroupToSelection((held = groupOf({a, b, c})).get(), true);
             pls->DeselectPerformers(groupOf({c})->GetMembers());
         },
         VECTOR3(2, 1, 0), 2},
        {"all", [&] { pls->SelectAllVisible(); }, VECTOR3(6, 7, 0), 4},
        {"the selected deleted",
         [&]
         {
             pls->AddGroupToSelection((held = groupOf({c, d})).get(), true);
             pls->DeleteSelectedPerformers();
         },
         VECTOR3(6, 7, 0), 0},
    };
    for (const auto& step : cases)
    {
        // Plants a read-out before each step; otherwise the first step would clear it and the
        // later ones would pass without doing anything.
        dls->SetPerformerInfoText("x: 131.82%  y: 234.31%");
        step.apply();
        const VECTOR3 pivot = dls->GetFieldGeometry().SnapToGrid(step.middle);
        if (step.selected > 0)
            EXPECT_EQ(pls->GetRotateWidget().GetCentre(), VECTOR2(pivot.v[0], pivot.v[1])) << step.change;
        EXPECT_EQ(dls->GetStatusTexts().GetText(SetListStatusTexts::kSelection),
                  "# Selected: " + std::to_string(step.selected))
            << step.change;
        EXPECT_EQ(dls->GetStatusTexts().GetText(SetListStatusTexts::kPerformerInfo), "") << step.change;
    }
}

// The first performer walks from (0, 0) to (0, 8). Joining a subset that starts at count 4 gives
// it a dot where its path passes then, at (0, 4), so joining does not change its way. An empty
// group changes nothing.
TEST_F(Roster, GroupsGainAndLoseASubset)
{
    ASSERT_EQ(dls->SplitSubsetAt(1, 4), 1);
    auto a = Add(0, 0);
    auto b = Add(4, 0);
    Place(a, 2, 0, 8);
    Place(b, 2, 4, 8);
    PerformerGroup empty;
    pls->AddGroupToSubset(1, 1, 4, &empty);
    EXPECT_FALSE(a->HasSubset(1, 1));

    PerformerGroup group(std::string(), false);
    group.AddMember(a);
    pls->AddGroupToSubset(1, 1, 4, &group);
    EXPECT_TRUE(a->HasSubset(1, 1));
    EXPECT_FALSE(b->HasSubset(1, 1));
    ExpectPoint(a->GetPositionAtSubset(1, 1), 0, 4);

    // Removal from subset 0 leaves the entry for subset 1 as it was; the next call names subset 1
    // and takes it away.
    pls->RemoveGroupFromSubset(&group, 1, 0);
    EXPECT_TRUE(a->HasSubset(1, 1));
    pls->RemoveGroupFromSubset(&group, 1, 1);
    EXPECT_FALSE(a->HasSubset(1, 1));
    ExpectPoint(a->GetPosition(), 0, 4);

    // Cropping to a group that holds everybody removes nobody.
    pls->AddGroupToSubset(1, 1, 4, &group);
    PerformerGroup everybody(std::string(), false);
    everybody.AddMember(a);
    everybody.AddMember(b);
    pls->CropSubsetToGroup(&everybody, 1, 1);
    EXPECT_TRUE(a->HasSubset(1, 1));
    PerformerGroup onlyB(std::string(), false);
    onlyB.AddMember(b);
    // Cropping removes the performers of the subset who are not in the group. The first performer
    // is not in this one, so it loses the subset.
    pls->CropSubsetToGroup(&onlyB, 1, 1);
    EXPECT_FALSE(a->HasSubset(1, 1));
}

TEST_F(Roster, HaltsAreTheSubsetsInWhichNobodyMovesUpToTheLastSet)
{
    // Set 2 has two subsets: a walks in the first and stands in the second; b walks in set 3.
    ASSERT_EQ(dls->SplitSubsetAt(2, 4), 1);
    auto a = Add(0, 0);
    auto b = Add(8, 8);
    // With these dots and the one for subset 1 of set 2 below, a goes from (0, 0) to (4, 0) in the
    // first subset and then stays at (4, 0) through sets 3 and 4.
    Place(a, 3, 4, 0);
    Place(a, 4, 4, 0);
    PerformerGroup walker(std::string(), false);
    walker.AddMember(a);
    pls->AddGroupToSubset(2, 1, 4, &walker);
    a->SetPositionFromVector(VECTOR3(4.0f, 0.0f, 0.0f), 2, 1);
    Place(b, 4, 9, 8);
    // Flags that the update must clear, and one on the last set that it must leave.
    dls->GetSubset(2, 0)->SetIsHalt(true);
    dls->GetSubset(3, 0)->SetIsHalt(true);
    dls->GetSubset(4, 0)->SetIsHalt(false);

    EXPECT_EQ(dls->UpdateHalts(), 4);
    // Set 1 is a halt because both stand. One performer who moves is enough against it: a in the
    // first subset of set 2, b in set 3. Nobody moves in set 4 either, but the last set is not
    // judged and keeps the false it was given.
    const struct
    {
        int set, subset;
        bool halt;
    } expected[] = {{1, 0, true}, {2, 0, false}, {2, 1, true}, {3, 0, false}, {4, 0, false}};
    for (const auto& e : expected)
        EXPECT_EQ(dls->GetSubset(e.set, e.subset)->IsHalt(), e.halt) << e.set << ", " << e.subset;
}

TEST_F(Roster, DetachingFromFormsBullPenFormAndOtherSubset)
{
    auto inPen = Add(0, 0);
    auto onForm = Add(1, 0);
    auto stale = Add(2, 0);
    // SetForm is given nothing but the name; the checks below find it recorded under the set and
    // subset that the name speaks of.
    ASSERT_TRUE(inPen->SetForm("BullPen 0 Set 1 Subset 0"));
    ASSERT_TRUE(onForm->SetForm("Form 0 Set 2 Subset 0"));
    // Written straight into the record of set 2, so that it names a form of set 3. Detaching at
    // set 2 clears it like a name that fits.
    stale->GetSetData(2)->SetFormName("Form 1 Set 3 Subset 0", 0);

    std::vector<PerformerRef> refs{PerformerRef(inPen), PerformerRef(onForm), PerformerRef(stale)};
    pls->DetachFromForms(refs, 2, 0);
    // The bull-pen row lets its performer go; the performer's own record is the row's business.
    EXPECT_EQ(inPen->GetFormName(1, 0), "BullPen 0 Set 1 Subset 0");
    EXPECT_EQ(onForm->GetFormName(2, 0), "");
    EXPECT_EQ(stale->GetFormName(2, 0), "");
}

TEST_F(Roster, LeavingASubsetFreesTheFormDotOfAPerformerInTheBullPen)
{
    // a stands in the bull pen, and on a form of set 2's second subset, as a switch over part of
    // the drill can leave it.
    ASSERT_EQ(dls->SplitSubsetAt(2, 4), 1);
    auto a = Add(0, 0);
    PerformerGroup group("row");
    group.AddMember(a);
    pls->AddGroupToSubset(2, 1, 4, &group);
    auto line = AddLine(*dls, 2, 1);
    line->InsertGroup(&group);
    std::shared_ptr<BullPen> pen = dls->GetFieldGeometry().GetBullPen();
    pen->InsertGroup(&group);
    const std::string rowName = pen->GetRows()[0]->GetName();
    ASSERT_EQ(a->GetFormName(1, 0), rowName);
    // Taken from the record of set 2 itself. Asked for a form name, a performer in the bull pen
    // answers with its row for any subset, which would hide the place on the line.
    ASSERT_EQ(a->GetSetData(2)->GetFormName(1), line->GetName());
    ASSERT_EQ(line->GetDotIndexOfPerformer(a->GetName()), 0);

    // Taken out of that subset, a leaves the form's dot and keeps its place in the bull pen.
    pls->RemoveGroupFromSubset(&group, 2, 1);
    EXPECT_FALSE(a->HasSubset(2, 1));
    EXPECT_EQ(line->GetDotIndexOfPerformer(a->GetName()), -1);
    EXPECT_EQ(pen->GetRows()[0]->GetDotIndexOfPerformer(a->GetName()), 0);
    EXPECT_EQ(a->GetFormName(1, 0), rowName);
}

// Flip 0 mirrors x about the centre: with the centre at 1, x = 3 becomes 2 * 1 - 3 = -1, and the
// performer on x = 1 stays put. Performers outside the selection keep their dots, and without a
// selection nothing moves.
TEST_F(Roster, FlippingTheSelectionMirrorsAboutTheRotateCentre)
{
    auto a = Add(1, 2);
    auto b = Add(3, 5);
    auto c = Add(7, 7);
    pls->AddToSelection("1", false);
    pls->AddToSelection("2", false);
    pls->GetRotateWidget().SetCentre(VECTOR3(1, 0, 0));
    pls->FlipSelection(0);
    ExpectPoint(a->GetPositionAtSubset(1, 0), 1, 2);
    ExpectPoint(b->GetPositionAtSubset(1, 0), -1, 5);
    ExpectPoint(c->GetPositionAtSubset(1, 0), 7, 7);
    ExpectPoint(b->GetPosition(), -1, 5);
    // Mirroring again about the same centre gives the dots back.
    pls->GetRotateWidget().SetCentre(VECTOR3(1, 0, 0));
    pls->FlipSelection(0);
    ExpectPoint(b->GetPositionAtSubset(1, 0), 3, 5);
    // The centre is set before each flip, so the result does not hang on where the one before left
    // the handle. Flip 1 mirrors y: about 1, the values 2 and 5 become 0 and -3.
    pls->GetRotateWidget().SetCentre(VECTOR3(0, 1, 0));
    pls->FlipSelection(1);
    ExpectPoint(a->GetPositionAtSubset(1, 0), 1, 0);
    ExpectPoint(b->GetPositionAtSubset(1, 0), 3, -3);

    pls->ClearSelection();
    pls->FlipSelection(0);
    ExpectPoint(c->GetPositionAtSubset(1, 0), 7, 7);
}

// ---------------------------------------------------------------------------------------------
// Switching and pasting

struct Track
{
    // The dot of set 1, the position at its count 4 and the dot of set 2. The middle one shows
    // that the path was exchanged and not just its ends.
    VECTOR3 start, middle, end;
};

// Returned by value, so a track taken before a switch still holds the old drill afterwards. The
// performer needs at least two sets.
Track TrackOf(const std::shared_ptr<Performer>& p)
{
    return {p->GetSetData(1)->GetDot().GetVector(), p->GetPositionAtCount(1, 4), p->GetSetData(2)->GetDot().GetVector()};
}

// Compares x and y alone; the name given appears in the message of a failed check.
void ExpectTrack(const Track& actual, const Track& expected, const char* who)
{
    SCOPED_TRACE(who);
    ExpectPoint(actual.start, expected.start.v[0], expected.start.v[1]);
    ExpectPoint(actual.middle, expected.middle.v[0], expected.middle.v[1]);
    ExpectPoint(actual.end, expected.end.v[0], expected.end.v[1]);
}

TEST_F(Roster, SwitchingTwoPerformersSwapsPathsAndEndDots)
{
    Build(2);
    auto a = Add(0, 0);
    auto b = Add(10, 0);
    Place(a, 2, 0, 8);
    Place(b, 2, 20, 4);
    const Track ta = TrackOf(a), tb = TrackOf(b);
    PerformerGroup group(std::string(), false);
    group.AddMember(a);
    group.AddMember(b);

    // The switch covers the drill from the current location up to set 2, subset 0, and a shift of
    // 1 gives each member the drill of the next one. With two members that is a plain exchange, so
    // the same call undoes it.
    pls->SwitchPerformers(&group, 1, 2, 0);
    ExpectTrack(TrackOf(a), tb, "a after the switch");
    ExpectTrack(TrackOf(b), ta, "b after the switch");

    // The same switch again restores the drill.
    pls->SwitchPerformers(&group, 1, 2, 0);
    ExpectTrack(TrackOf(a), ta, "a restored");
    ExpectTrack(TrackOf(b), tb, "b restored");

    // With the target before the current location the result is the same.
    dls->SetCurrentSetAndCount(2, 0);
    pls->SwitchPerformers(&group, 1, 1, 0);
    ExpectTrack(TrackOf(a), tb, "a switched backward");
    ExpectTrack(TrackOf(b), ta, "b switched backward");
}

TEST_F(Roster, SwitchingThreeRotatesAndTheInverseShiftRestores)
{
    Build(2);
    auto a = Add(0, 0);
    auto b = Add(10, 0);
    auto c = Add(20, 0);
    Place(a, 2, 0, 8);
    Place(b, 2, 10, 4);
    Place(c, 2, 30, 0);
    const Track ta = TrackOf(a), tb = TrackOf(b), tc = TrackOf(c);
    PerformerGroup group(std::string(), false);
    group.AddMember(a);
    group.AddMember(b);
    group.AddMember(c);

    // Member i takes the drill of member i + shift, counted round the group: with shift 1, a takes
    // b's, b takes c's and c wraps round to a's. Shift 2 after it makes 3 in total, a full turn,
    // and shift 4 equals shift 1.
    pls->SwitchPerformers(&group, 1, 2, 0);
    ExpectTrack(TrackOf(a), tb, "a has b's drill");
    ExpectTrack(TrackOf(b), tc, "b has c's drill");
    ExpectTrack(TrackOf(c), ta, "c has a's drill");

    // Undoing a switch of n members by k uses the shift n - k.
    pls->SwitchPerformers(&group, 2, 2, 0);
    ExpectTrack(TrackOf(a), ta, "a restored");
    ExpectTrack(TrackOf(b), tb, "b restored");
    ExpectTrack(TrackOf(c), tc, "c restored");

    // A shift of n or more wraps.
    pls->SwitchPerformers(&group, 4, 2, 0);
    ExpectTrack(TrackOf(a), tb, "a with shift 4");
}

TEST_F(Roster, SwitchingAtTheCurrentLocationCopiesOnlyItsDots)
{
    Build(2);
    auto a = Add(0, 0);
    auto b = Add(10, 0);
    Place(a, 2, 0, 8);
    Place(b, 2, 10, 8);
    PerformerGroup group(std::string(), false);
    group.AddMember(a);
    group.AddMember(b);
    // The target is the current location itself, so the stretch to switch has no length: the dots
    // of set 1 are exchanged and those of set 2 stay as they were.
    pls->SwitchPerformers(&group, 1, 1, 0);
    ExpectPoint(Dot(a, 1), 10, 0);
    ExpectPoint(Dot(b, 1), 0, 0);
    ExpectPoint(Dot(a, 2), 0, 8);
    ExpectPoint(Dot(b, 2), 10, 8);
}

TEST_F(Roster, ABuiltDrillStartsWithAnEmptyBullPen)
{
    // The rows an earlier drill left in the field's bull pen name its performers: the next drill's
    // first row must be row 0 again, holding only its own performers.
    PerformerGroup old("row");
    old.AddMember(Add(0, 0));
    dls->GetFieldGeometry().GetBullPen()->InsertGroup(&old);
    ASSERT_EQ(dls->GetFieldGeometry().GetBullPen()->GetRows().size(), 1u);

    Build(2);
    std::shared_ptr<BullPen> pen = dls->GetFieldGeometry().GetBullPen();
    EXPECT_TRUE(pen->GetRows().empty());
    PerformerGroup row("row");
    row.AddMember(Add(0, 0));
    pen->InsertGroup(&row);
    ASSERT_EQ(pen->GetRows().size(), 1u);
    EXPECT_EQ(pen->GetRows()[0]->GetName(), "BullPen 0 Set 1 Subset 0");
}

TEST_F(Roster, SwitchingInSetOneExchangesBullPenPlacesAndFormsOnTheRowsToo)
{
    Build(2);
    auto a = Add(0, 0);
    auto b = Add(0, 0);
    auto c = Add(0, 0);
    std::shared_ptr<BullPen> pen = dls->GetFieldGeometry().GetBullPen();
    PerformerGroup row("row");
    row.AddMember(a);
    pen->InsertGroup(&row);
    auto line = AddLine(*dls, 1, 0);
    PerformerGroup onLine("line");
    onLine.AddMember(b);
    line->InsertGroup(&onLine);
    const std::string rowName = pen->GetRows()[0]->GetName();
    ASSERT_EQ(a->GetFormName(1, 0), rowName);
    ASSERT_EQ(b->GetFormName(1, 0), line->GetName());

    // a (in the bull pen) and b (on a form) switch at set 1: b takes a's place on the row and a
    // takes b's on the form, and each performer names the form it stands on.
    PerformerGroup group(std::string(), false);
    group.AddMember(a);
    group.AddMember(b);
    // A place is recorded twice, in the form's dot and in the performer's record, and both have to
    // change together. The checks therefore ask each side, and for the row also that the former
    // holder is gone.
    pls->SwitchPerformers(&group, 1, 1, 0);
    EXPECT_EQ(pen->GetRows()[0]->GetDotIndexOfPerformer(b->GetName()), 0);
    EXPECT_EQ(pen->GetRows()[0]->GetDotIndexOfPerformer(a->GetName()), -1);
    EXPECT_EQ(b->GetFormName(1, 0), rowName);
    EXPECT_EQ(line->GetDotIndexOfPerformer(a->GetName()), 0);
    EXPECT_EQ(a->GetFormName(1, 0), line->GetName());

    // Two bull-pen performers switching exchange their dots on the row.
    PerformerGroup second("second");
    second.AddMember(c);
    pen->InsertGroup(&second);
    PerformerGroup both(std::string(), false);
    both.AddMember(b);
    both.AddMember(c);
    // After the first switch b holds the first row, and c has just been given the second. This
    // exchange goes from row to row, with no form on the field involved.
    pls->SwitchPerformers(&both, 1, 1, 0);
    EXPECT_EQ(pen->GetRows()[0]->GetDotIndexOfPerformer(c->GetName()), 0);
    EXPECT_EQ(pen->GetRows()[1]->GetDotIndexOfPerformer(b->GetName()), 0);
    EXPECT_EQ(c->GetFormName(1, 0), rowName);
    EXPECT_EQ(b->GetFormName(1, 0), pen->GetRows()[1]->GetName());
}

TEST_F(Roster, SwitchingPassesAPlaceOnALaterSubsetsFormToTheMemberThatTakesItsDrill)
{
    // Set 1 has a second subset from count 4; only c has it, and stands on its form there.
    Build(2);
    ASSERT_EQ(dls->SplitSubsetAt(1, 4), 1);
    auto a = Add(0, 0);
    auto c = Add(10, 0);
    auto b = Add(20, 0);
    PerformerGroup onlyC("c");
    onlyC.AddMember(c);
    pls->AddGroupToSubset(1, 1, 4, &onlyC);
    auto line = AddLine(*dls, 1, 1);
    line->InsertGroup(&onlyC);
    ASSERT_EQ(c->GetSetData(1)->GetFormName(1), line->GetName());

    // Members a, c, b with shift 2: a takes b's drill, c takes a's and b takes c's, with c's place
    // on the form, although b had no entry for that subset before.
    PerformerGroup group(std::string(), false);
    group.AddMember(a);
    group.AddMember(c);
    group.AddMember(b);
    dls->SetCurrentSetAndCount(1, 0);
    // Shift 2 among three members wraps: the last one, b at index 2, takes from index 4 - 3 = 1,
    // which is c. So b needs an entry for the second subset before it can have the dot there, and
    // the two others must give up theirs.
    pls->SwitchPerformers(&group, 2, 2, 0);
    // (The records of set 1 itself: a performer in the bull pen reports its row for every subset.)
    EXPECT_EQ(line->GetDotIndexOfPerformer(b->GetName()), 0);
    EXPECT_EQ(b->GetSetData(1)->GetFormName(1), line->GetName());
    for (const auto& other : {a, c})
    {
        EXPECT_EQ(line->GetDotIndexOfPerformer(other->GetName()), -1);
        EXPECT_EQ(other->GetSetData(1)->GetFormName(1), "");
    }
}

TEST_F(Roster, PastingPutsCopiedDotsAndLabelsBackAndSkipsMissingNames)
{
    auto a = Add(1, 1);
    auto b = Add(2, 2);
    a->SetLabel(VECTOR2(1, 0), 12.0f, 2, 0);
    PerformerGroup group(std::string(), false);
    group.AddMember(a);
    group.AddMember(b);
    pls->CopyPerformerPositions(&group, 2, 0);
    ASSERT_EQ(pls->GetPositionMap().size(), 2u);

    // Moves the dot and the label away from what was copied, so the paste has something to put
    // back.
    Place(a, 2, 9, 9);
    a->SetLabel(VECTOR2(0, 1), 40.0f, 2, 0);
    pls->DeletePerformerByName(wxS("2"));
    zeq::test::LogCapture log;
    // The copied map still has performer 2, who is gone. The paste warns about that name and
    // carries on with the others, and the drill is left at the set it pasted into.
    pls->PastePerformerPositions(2, 0);
    EXPECT_TRUE(log.Contains("PLS::PastePerformerPositions - performer doesn't exist: 2"));
    EXPECT_GE(log.Count(wxLOG_Warning), 1);
    ExpectPoint(Dot(a, 2), 1, 1);
    EXPECT_FLOAT_EQ(a->GetLabelLength(2, 0), 12.0f);
    EXPECT_FLOAT_EQ(a->GetLabelDirection(2, 0).v[0], 1.0f);
    EXPECT_EQ(dls->GetCurrentSet(), 2);
}

TEST_F(Roster, CopyingResolvesTheCurrentLocation)
{
    ASSERT_EQ(dls->SplitSubsetAt(2, 4), 1);
    auto a = Add(1, 1);
    Place(a, 3, 5, 5);
    pls->AddToSelection("1", true);
    // Count 4 is where the second subset of set 2 begins, so the current subset number is 1 from
    // here on, which both copies below rely on.
    dls->SetCurrentSetAndCount(2, 4);
    pls->AddGroupToSubset(2, 1, 4, pls->GetSelection(true));
    const VECTOR3 atSubset = a->GetPositionAtSubset(2, 1);
    // Set -1 means the current set and subset, whatever subset is asked.
    pls->CopyPerformerPositions(pls->GetSelection(true), -1, 3);
    ExpectPoint(pls->GetPositionMap().at("1").position, atSubset.v[0], atSubset.v[1]);
    // Subset -1 with a set means that set at the current subset number.
    pls->CopyPerformerPositions(pls->GetSelection(true), 3, -1);
    // Set 3 was not split and has no subset 1, yet the copy works: it takes the dot of the set,
    // (5, 5).
    ExpectPoint(pls->GetPositionMap().at("1").position, 5, 5);
}

// ---------------------------------------------------------------------------------------------
// JSON

TEST_F(Roster, JsonRoundTripWithGroupsAndState)
{
    auto a = Add(1, 2);
    Add(3, 4);
    Add(5, 6);
    // Leaves a gap in the ids, so the round trip must keep 1 and 3 as they are instead of counting
    // afresh, and the stored counter of 3 is more than the number of performers.
    pls->DeletePerformerByName(wxS("2"));
    pls->GetPerformerGroups().AddPerformerToGroup(a, "Brass");
    pls->SetDrawEquipment(true);
    rapidjson::Document doc(rapidjson::kObjectType);
    pls->EmitJsonRapid(doc, doc.GetAllocator());
    ASSERT_TRUE(doc.HasMember("performers"));
    ASSERT_TRUE(doc.HasMember("positionData"));
    ASSERT_TRUE(doc["performerManagement"].HasMember("performerGroups"));
    const auto& state = doc["performerManagement"]["tremolan"]["performerListState"];
    EXPECT_EQ(state["totalPerformersCreated"].GetInt(), 3);
    ASSERT_TRUE(doc["performerManagement"]["tremolan"]["uniformManifest"]["uniforms"].IsArray());

    // A new roster makes sure that what is found after the import came from the document. The
    // fixture's pointer has to be fetched again, since the old roster is gone.
    PerformerListSingleton::DestroyInstance();
    pls = GetPLS();
    pls->ImportJsonRapid(doc);
    EXPECT_EQ(RosterIds(), (Ids{"1", "3"}));
    ExpectPoint(Dot(pls->GetPerformerByName("3"), 4), 5, 6);
    EXPECT_TRUE(pls->GetDrawEquipment());
    EXPECT_EQ(pls->GetTotalPerformersCreated(), 3);
    EXPECT_EQ(pls->GetPerformerGroups().GetGroupSize("Brass"), 1);
    // The restored counter of 3 leads to 4; the number of performers would have led to 3, which is
    // taken.
    EXPECT_EQ(Add(0, 0)->GetName(), "4");
}

TEST_F(Roster, JsonEmptyRosterAndStructuralFaults)
{
    rapidjson::Document doc(rapidjson::kObjectType);
    pls->EmitJsonRapid(doc, doc.GetAllocator());
    // An empty roster writes no members, not even empty arrays.
    EXPECT_EQ(doc.MemberCount(), 0u);

    Add(0, 0);
    Add(1, 1);
    pls->EmitJsonRapid(doc, doc.GetAllocator());
    EXPECT_FALSE(doc["performerManagement"].HasMember("performerGroups"));

    rapidjson::Document shorter;
    // A deep copy, because the complete document is needed again further down.
    shorter.CopyFrom(doc, shorter.GetAllocator());
    shorter["positionData"].PopBack();
    // Performers and position records belong together one by one, so lists of different length are
    // refused as a whole. The two performers of before are gone as well: a failed import leaves an
    // empty roster, not the old one.
    pls->ImportJsonRapid(shorter);
    EXPECT_EQ(pls->GetPerformerCount(), 0);

    rapidjson::Document wrongType;
    // Valid JSON of the wrong shape, an object where a list is expected. It has to be turned down
    // without a crash.
    wrongType.Parse(R"({"performers": {}, "positionData": []})");
    pls->ImportJsonRapid(wrongType);
    EXPECT_EQ(pls->GetPerformerCount(), 0);

    // Without "performerManagement" the switches are the defaults and the counter stays.
    doc.RemoveMember("performerManagement");
    pls->SetDrawEquipment(true);
    pls->ImportJsonRapid(doc);
    EXPECT_EQ(pls->GetPerformerCount(), 2);
    // Back to the default although it was switched on just before the import, so the switches do
    // not carry over from the roster that was replaced.
    EXPECT_FALSE(pls->GetDrawEquipment());
    EXPECT_TRUE(pls->GetDrawPerformers());
    EXPECT_EQ(pls->GetTotalPerformersCreated(), 2);
}

TEST_F(Roster, JsonDuplicateAndAbsurdIdsEndUniqueAndAboveTheCounter)
{
    Add(0, 0);
    Add(1, 0);
    Add(2, 0);
    Add(3, 0);
    rapidjson::Document doc(rapidjson::kObjectType);
    pls->EmitJsonRapid(doc, doc.GetAllocator());
    auto& performers = doc["performers"];
    auto& positions = doc["positionData"];
    // The first 7 is kept. The repeated 7, the text and the number too large for an id are
    // renumbered above it, as 8, 9 and 10, in roster order.
    const char* ids[] = {"7", "7", "x", "99999999999"};
    for (rapidjson::SizeType i = 0; i < 4; ++i)
    {
        performers[i]["id"].SetString(ids[i], doc.GetAllocator());
        // The position records name the same ids, so that they still match the performers and only
        // the ids themselves are at fault.
        positions[i]["performerId"].SetString(ids[i], doc.GetAllocator());
    }
    // A counter below the ids in use. Taken as it is, it would lead to new ids that exist already;
    // the import raises it to the largest id, 10.
    doc["performerManagement"]["tremolan"]["performerListState"]["totalPerformersCreated"].SetInt(2);

    PerformerListSingleton::DestroyInstance();
    pls = GetPLS();
    pls->ImportJsonRapid(doc);
    EXPECT_EQ(RosterIds(), (Ids{"7", "8", "9", "10"}));
    // The tag stays that of the second performer made: renumbering changes the id and nothing the
    // user sees as the label.
    EXPECT_EQ(pls->GetPerformerByName("8")->GetTag(), "2");
    EXPECT_EQ(pls->GetTotalPerformersCreated(), 10);
    EXPECT_EQ(Add(0, 0)->GetName(), "11");

    // A counter far above any sane id is not believed, so new ids stay small and indexable.
    doc["performerManagement"]["tremolan"]["performerListState"]["totalPerformersCreated"].SetInt(2000000000);
    PerformerListSingleton::DestroyInstance();
    pls = GetPLS();
    pls->ImportJsonRapid(doc);
    EXPECT_EQ(pls->GetTotalPerformersCreated(), 10);
    auto fresh = Add(0, 0);
    EXPECT_EQ(fresh->GetName(), "11");
    EXPECT_EQ(pls->GetPerformerByName("11"), fresh);
}

TEST_F(Roster, JsonGroupMembersThatNoPerformerHasAreSkipped)
{
    Add(0, 0);
    Add(1, 0);
    rapidjson::Document doc(rapidjson::kObjectType);
    pls->GetPerformerGroups().AddPerformerToGroup(pls->GetPerformerByName("1"), "Brass");
    pls->GetPerformerGroups().AddPerformerToGroup(pls->GetPerformerByName("2"), "Brass");
    pls->EmitJsonRapid(doc, doc.GetAllocator());
    auto& members = doc["performerManagement"]["performerGroups"][0]["members"];
    ASSERT_EQ(members.Size(), 2u);
    // Puts a name into the group that fits no performer. The group is kept with the member that
    // exists, and the lookup's message tells which one was left out.
    members[1].SetString("42", doc.GetAllocator());
    zeq::test::LogCapture log;
    pls->ImportJsonRapid(doc);
    EXPECT_EQ(pls->GetPerformerGroups().GetGroupSize("Brass"), 1);
    EXPECT_TRUE(log.Contains("location out of range: 42"));
}

TEST_F(Roster, JsonProgressReportsForOneHundredTwentyPerformers)
{
    Build(1);
    for (int i = 0; i < 120; ++i)
        Add(i, 0);
    std::vector<int> written;
    rapidjson::Document doc(rapidjson::kObjectType);
    // The export reports each performer once, in order. The callback's return value decides
    // whether it goes on, so it must be true here.
    pls->EmitJsonRapid(doc, doc.GetAllocator(), [&written](int done, int total, const wxString& message) {
        EXPECT_EQ(total, 120);
        EXPECT_EQ(message, wxString::Format("Performer %d of 120", done));
        written.push_back(done);
        return true;
    });
    ASSERT_EQ(written.size(), 120u);
    for (int i = 0; i < 120; ++i)
        EXPECT_EQ(written[static_cast<size_t>(i)], i + 1);

    std::vector<int> read;
    pls->ImportJsonRapid(doc, [&read](int done, int total, const wxString& message) {
        EXPECT_EQ(total, 120);
        EXPECT_EQ(message, wxString::Format("Performer %d of 120", done));
        read.push_back(done);
        return true;
    });
    EXPECT_EQ(pls->GetPerformerCount(), 120);
    // Every second performer, the last, and any report due after 50 ms.
    for (int due = 1; due < 120; due += 2)
        EXPECT_NE(std::find(read.begin(), read.end(), due), read.end()) << due;
    EXPECT_EQ(read.back(), 120);
    // Reports that came due by time may add even numbers, so the import's list is checked for
    // order and for the numbers it must have, not for its exact content.
    EXPECT_TRUE(std::is_sorted(read.begin(), read.end()));

    // A cancelled export adds nothing; a cancelled import keeps what it read, findable by id.
    rapidjson::Document cancelled(rapidjson::kObjectType);
    // The callback says stop at the third performer. The document then has no members at all, so a
    // caller never gets half a roster to save.
    pls->EmitJsonRapid(cancelled, cancelled.GetAllocator(), [](int done, int, const wxString&) { return done < 3; });
    EXPECT_EQ(cancelled.MemberCount(), 0u);
    // Odd numbers are sure to be reported, so 11 is the first one at which the callback says stop,
    // even if 10 was reported as well. The performer reported last counts as read, and the id
    // index is valid in spite of the cancel.
    pls->ImportJsonRapid(doc, [](int done, int, const wxString&) { return done < 11; });
    EXPECT_EQ(pls->GetPerformerCount(), 11);
    EXPECT_NE(pls->GetPerformerByName("11"), nullptr);
}

namespace
{
// Figures with an equipment table of one entry.
class EquipmentFigures : public zeq::test::FakeFigureServices
{
public:
    // The two lookups are each other's inverse for Snare and 1801, so that equipment survives
    // being written and read back. Other names give 0 and other ids None.
    int GetEquipmentTextureId(const wxString& name) override { return name == wxS("Snare") ? 1801 : 0; }
    wxString GetEquipmentTextureName(int id) override { return id == 1801 ? wxS("Snare") : wxS("None"); }
};
} // namespace

TEST_F(Roster, JsonImportOfADamagedRosterKeepsEveryGoodPerformerAndSaysWhatItDropped)
{
    constexpr int kPerformers = 200;
    EquipmentFigures figures;
    Build(6);
    for (int i = 0; i < kPerformers; ++i)
    {
        auto performer = Add(static_cast<float>(i % 20), static_cast<float>(i / 20));
        // The moduli spread the dots, counts and angles over the sets, so that neighbours in the
        // roster differ and a record read for the wrong performer would not match.
        Place(performer, 1 + i % 6, static_cast<float>(i % 7), static_cast<float>(i % 5));
        performer->AddCountEvent(1 + i % 6, i % 8, new CEAngleUpperBody(static_cast<float>(i % 360), 0, 0.0f));
        // Hits index 9 among others, which is the performer with id 10 whose equipment is checked
        // after the import.
        if (i % 9 == 0)
            performer->AddEquipmentChange(2, 3, 1801);
    }
    rapidjson::Document doc(rapidjson::kObjectType);
    pls->EmitJsonRapid(doc, doc.GetAllocator());
    auto& positions = doc["positionData"];
    // Damage deep in the roster: a set without moves (the performer is dropped with a warning), a
    // position record that is no object (dropped), negative counts (taken as 0 with a warning) and
    // an unusable id (renumbered).
    positions[150]["sets"][3].RemoveMember("moves");
    positions[90].SetInt(3);
    positions[170]["sets"][2]["moves"][0]["counts"].SetInt(-3);
    // Changed in the performer record alone; the position record at the same index keeps its old
    // id, and the performer is still read.
    doc["performers"][180]["id"].SetString("x");
    const std::string renumberedTag = doc["performers"][180]["tag"].GetString();

    zeq::test::LogCapture log;
    pls->ImportJsonRapid(doc);
    // Indices 90 and 150 are dropped. The ones with the negative counts and the unusable id, 170
    // and 180, stay, so 198 remain. The damage lies at different depths to show that one bad
    // record does not end the import.
    EXPECT_EQ(pls->GetPerformerCount(), kPerformers - 2);
    EXPECT_TRUE(log.Contains("Exception while importing performer 150"));
    EXPECT_TRUE(log.Contains("negative counts -3 in set 3 taken as 0"));
    // Ids up to 200 are in use, so the unusable one becomes 201 and does not take over the id of
    // somebody else.
    EXPECT_EQ(pls->GetPerformerByName("201")->GetTag(), renumberedTag);
    EXPECT_EQ(pls->GetPerformerByName("10")->GetSetData(2)->GetMotionControl()->GetCountControl().GetEquipmentAt(3), 1801);

    // A cancel keeps what was read.
    int cancelledAt = 0;
    pls->ImportJsonRapid(doc, [&cancelledAt](int done, int, const wxString&) {
        if (done < 70)
            return true;
        cancelledAt = done;
        return false;
    });
    // 70 is even and may go unreported, while 71 is sure to come, so the stop is at one of the
    // two. Both lie before the first dropped record at index 90, which is why the number read
    // equals the number reported.
    EXPECT_GE(cancelledAt, 70);
    EXPECT_EQ(pls->GetPerformerCount(), cancelledAt);
}

// ---------------------------------------------------------------------------------------------
// Label font

TEST_F(Roster, LabelFontIsChosenThroughThePromptAndUndone)
{
    // No reply is prepared for the first chooser, which counts as a cancel: the request is still
    // recorded, with the current font offered as the starting choice.
    ScriptedPromptService prompts;
    GetUndoSingleton()->ClearAll();
    const wxFont before = pls->GetLabelFont();
    pls->ChooseLabelFont();
    ASSERT_EQ(prompts.FontRequests().size(), 1u);
    EXPECT_EQ(prompts.FontRequests()[0].GetPointSize(), before.GetPointSize());
    EXPECT_EQ(pls->GetLabelFont().GetPointSize(), before.GetPointSize()) << "a cancelled chooser keeps it";

    wxFont larger = before;
    larger.SetPointSize(before.GetPointSize() + 5);
    prompts.ReplyToFontChooser(larger);
    pls->ChooseLabelFont();
    EXPECT_EQ(pls->GetLabelFont().GetPointSize(), before.GetPointSize() + 5);
    // Both choosers have run by now and there is one step, so the cancelled one recorded nothing.
    ASSERT_EQ(GetUndoSingleton()->GetUndoCount(), 1);
    GetUndoSingleton()->Undo();
    EXPECT_EQ(pls->GetLabelFont().GetPointSize(), before.GetPointSize());
    // The history is shared by the process; steps left in it would reach into the tests that
    // follow.
    GetUndoSingleton()->ClearAll();
}
} // namespace roster_test
