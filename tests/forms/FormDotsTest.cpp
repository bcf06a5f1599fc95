/*
 * Checks the two-way link between a form and its performers: a dot holds a performer's id while
 * the performer records the form's name for a set and subset. The fixture builds a small drill
 * through the roster and set list singletons, and its tests build curve forms against it. Changes
 * are made through dots or the form, then read back from both sides, with Ids giving the dots'
 * view and Recorded the performer's. The notify flag of a form decides whether losing a performer
 * also clears that performer's record, which is what separates a live form from its clones. The
 * later tests cover reordering, swapping, removal and group insertion, where dots may be filled,
 * overwritten or added.
 */
#include <gtest/gtest.h>

#include <limits>

#include "drill/DrillSetListSingleton.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Dot.h"
#include "forms/FormBezier.h"
#include "forms/FormTestSupport.h"
#include "support/TestSupport.h"
#include "support/DrillBuilder.h"

namespace form_dots_test
{
// The set and subset in this name decide where a performer stores it, so Recorded looks in set 1,
// subset 0 by default.
const char* const kForm = "Form 0 Set 1 Subset 0";

// Two sets of one subset, a roster of five performers and a curve form with n dots one unit apart
// along the x axis, named as the first form of set 1.
class FormDots : public ::testing::Test
{
protected:
    // Build has to run first, since the roster and performers are read from what it set up.
    void SetUp() override
    {
        zeq::test::DrillBuilder drill;
        drill.Sets(2).Performers(5).Build();
        roster = PerformerListSingleton::Instance();
        performers = drill.GetPerformers();
    }

    // Both lists are singletons that outlive the fixture, so what is left in them would leak into
    // the next test. Forms local to a test body are already destroyed by now, so their release of
    // performers has met a filled roster.
    void TearDown() override
    {
        PerformerListSingleton::Instance()->ClearAll();
        DrillSetListSingleton::Instance()->ClearSetList();
    }

    // The nodes span dots - 1 units, which leaves one unit per gap: MakeForm(3) puts its dots at x
    // = 0, 1 and 2, so a dot's index is also its x coordinate. Tests that compare positions rely
    // on this.
    std::shared_ptr<FormBezier> MakeForm(int dots, const char* name = kForm)
    {
        auto form = std::make_shared<FormBezier>(3.0f);
        form->AddNode(VECTOR3(0.0f, 0.0f, 0.0f));
        form->AddNode(VECTOR3(static_cast<float>(dots - 1), 0.0f, 0.0f));
        form->SetNumDots(dots);
        form->SetName(name);
        return form;
    }

    // The qualified call picks GroupableObject's own GetName; the string it gives is the id that
    // dots store and that the form's methods take.
    std::string Id(int i) const { return performers[static_cast<std::size_t>(i)]->GroupableObject::GetName(); }
    // Reads the performer's side of the link, which can differ from what the dots say. An empty
    // string means that no form is recorded for that set.
    std::string Recorded(int i, int set = 1) const { return performers[static_cast<std::size_t>(i)]->GetFormName(set, 0); }

    // The ids on the dots, "-" for an empty dot.
    static std::string Ids(Form& form)
    {
        std::string text;
        for (Dot* dot : form.GetDots())
        {
            const std::string id = dot->GetPerformerName();
            // The separator is added before every entry but the first, so the result has no stray
            // blanks and compares directly with Line.
            text += (text.empty() ? "" : " ") + (id.empty() ? std::string("-") : id);
        }
        return text;
    }

    // Builds the expected text in the format of Ids from performer indices, a negative index
    // standing for an empty dot: Line({0, -1, 1}) gives the id of performer 0, a dash and the id
    // of performer 1.
    std::string Line(std::initializer_list<int> indices) const
    {
        std::string text;
        for (int i : indices)
            text += (text.empty() ? "" : " ") + (i < 0 ? std::string("-") : Id(i));
        return text;
    }

    // Borrowed from the singleton, not owned, and null until SetUp has run.
    PerformerListSingleton* roster = nullptr;
    // The position in this vector is the index that Id, Recorded and Line take.
    std::vector<std::shared_ptr<Performer>> performers;
};

TEST_F(FormDots, BindingWithAndWithoutNotify)
{
    auto form = MakeForm(3);
    Dot* dot = form->GetDot(0);
    // One call on the dot updates both sides: the dot takes the id and the performer records the
    // form's name.
    dot->SetPerformer(Id(0));
    EXPECT_EQ(Recorded(0), kForm);

    // A live form releases the previous performer.
    dot->SetPerformer(Id(1));
    EXPECT_EQ(dot->GetPerformerName(), Id(1));
    EXPECT_EQ(Recorded(0), "");
    EXPECT_EQ(Recorded(1), kForm);

    // A form that is not the live holder leaves the previous performer's record alone.
    form->SetNotifyPerformerOnDelete(false);
    // The flag affects the release alone. Performer 2 still records the form, so for now two
    // performers name it although one dot holds just the second of them.
    dot->SetPerformer(Id(2));
    EXPECT_EQ(Recorded(1), kForm);
    EXPECT_EQ(Recorded(2), kForm);

    // Capture starts here so that the count covers the next two calls and nothing before them.
    zeq::test::LogCapture log;
    dot->SetPerformer(Id(2));
    // Dot 1 has held nobody, so giving it an empty name is also a repeated assignment and brings
    // the second warning.
    form->GetDot(1)->SetPerformer("");
    EXPECT_EQ(log.Count(wxLOG_Warning), 2);
    EXPECT_TRUE(log.Contains("Dot::SetPerformer: performer is already on this dot"));
}

TEST_F(FormDots, RenamingRecordsTheNewName)
{
    auto form = MakeForm(3);
    form->GetDot(1)->SetPerformer(Id(0));
    // Switched off by hand so that the two renames below can show which of them switches it on
    // again.
    form->SetNotifyPerformerOnDelete(false);
    // Setting the name the form already has counts as no change, so the flag stays off.
    form->SetName(kForm);
    EXPECT_FALSE(form->GetNotifyPerformerOnDelete());

    // A different name makes the form the live holder again and is passed on to the performers on
    // its dots. It names set 2, so the record is looked up there.
    form->SetName("Form 4 Set 2 Subset 0");
    EXPECT_TRUE(form->GetNotifyPerformerOnDelete());
    EXPECT_EQ(Recorded(0, 2), "Form 4 Set 2 Subset 0");
}

TEST_F(FormDots, DeletingACopyKeepsTheRecordsAndTheOriginalClearsThem)
{
    auto form = MakeForm(3);
    form->GetDot(0)->SetPerformer(Id(0));
    form->GetDot(2)->SetPerformer(Id(1));
    std::shared_ptr<Form> copy = form->Clone();
    // A clone starts with the flag off. Its dots carry the same ids, and with the flag on its
    // destruction would wipe records that belong to the original.
    EXPECT_FALSE(copy->GetNotifyPerformerOnDelete());
    EXPECT_EQ(Ids(*copy), Line({0, -1, 1}));
    // This pointer is the sole owner, so the copy is destroyed here, before the records are
    // checked.
    copy.reset();
    EXPECT_EQ(Recorded(0), kForm);
    EXPECT_EQ(Recorded(1), kForm);
    // The original still has its flag on, so its destructor clears the record of both performers.
    form.reset();
    EXPECT_EQ(Recorded(0), "");
    EXPECT_EQ(Recorded(1), "");
}

// Trimming removes empty dots but leaves at least two, so the expected count is the larger of 2
// and the number of occupied dots.
TEST_F(FormDots, TrimmingEmptyDots)
{
    struct Case
    {
        int dots;
        // Each value is used both as the dot and as the performer placed on it.
        std::vector<int> occupied;
        int left;
    };
    // With five dots and three occupied, 3 remain; with three empty dots, 2 remain. In the last
    // case the one performer sits on dot 4, beyond the final count of 2, and must still be on the
    // form afterwards.
    for (const Case& c : {Case{5, {0, 1, 2}, 3}, Case{3, {}, 2}, Case{2, {}, 2}, Case{5, {4}, 2}})
    {
        auto form = MakeForm(c.dots);
        for (int i : c.occupied)
            form->GetDot(i)->SetPerformer(Id(i));
        // Set beforehand so that the check below proves that trimming drops the selection, whose
        // indices may no longer fit the remaining dots.
        form->SetHasLastSelection(true);
        form->TrimEmptyDots();
        EXPECT_EQ(form->GetDotCount(), c.left) << c.dots;
        EXPECT_EQ(form->GetNumPerformers(), static_cast<int>(c.occupied.size()));
        EXPECT_FALSE(form->HasLastSelection());
    }
}

TEST_F(FormDots, NearestDot)
{
    auto form = MakeForm(3);
    int index = -1;
    VECTOR3 out;
    // x = 0.5 lies exactly between dots 0 and 1, and on such a tie the lower index wins.
    form->FindNearestDot(out, VECTOR3(0.5f, 0.0f, 0.0f), &index);
    EXPECT_EQ(index, 0);
    // Dot 2 is about 0.32 away and dot 1 about 0.95. The result is the position of the dot itself,
    // not the point asked about.
    form->FindNearestDot(out, VECTOR3(1.9f, 0.3f, 0.0f), &index);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(out, VECTOR3(2.0f, 0.0f, 0.0f));
    // Too far for any dot: the origin and index 0.
    form->FindNearestDot(out, VECTOR3(1000.0f, 0.0f, 0.0f), &index);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(out, VECTOR3());

    auto empty = std::make_shared<FormBezier>(3.0f);
    // Starts at -1 so that the 0 found afterwards must have been written by the call. An index of
    // 0 therefore does not prove that a dot was found.
    index = -1;
    EXPECT_EQ(empty->FindNearestDot(out, VECTOR3(1.0f, 1.0f, 0.0f), &index), VECTOR3());
    EXPECT_EQ(index, 0);

    // With dot 0 taken, the search skips it although it is 0.1 away and settles on dot 1 at a
    // distance of 0.9.
    form->GetDot(0)->SetPerformer(Id(0));
    form->FindNearestEmptyDot(out, VECTOR3(0.1f, 0.0f, 0.0f));
    EXPECT_EQ(out, VECTOR3(1.0f, 0.0f, 0.0f));
}

TEST(FormNames, Parsing)
{
    struct Case
    {
        const char* name;
        bool ok;
        int number, set, subset;
    };
    // Some cases rest on where a number stops. "0x9" is read in decimal as 0 and leaves "x9" over,
    // which is allowed at the end, whereas "2x" leaves an "x" where the word "Set" must come.
    // 2147483648 is one more than a 32-bit int holds, so it fails, while both int limits pass.
    const Case cases[] = {
        {"Form 2 Set 3 Subset 1", true, 2, 3, 1},
        {"BullPen 0 Set 1 Subset 0", true, 0, 1, 0},
        {"New Form", false, -1, -1, -1},
        {"Formation 2 Set 3 Subset 1", false, -1, -1, -1},
        {"", false, -1, -1, -1},
        // Read word by word as a stream reads them: any blanks between, signs, text after the
        // last number left over; a number that is missing, cut short or beyond an int fails.
        {"Form  2\tSet\n3  Subset 1", true, 2, 3, 1},
        {"Form -2 Set +3 Subset 007", true, -2, 3, 7},
        {"BullPenRow 1 Set 2 Subset 0x9", true, 1, 2, 0},
        {"Form 2 Set 3 Subset 1 more", true, 2, 3, 1},
        {"Form 2 Set -2147483648 Subset 2147483647", true, 2, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()},
        {"Form 2 Set 2147483648 Subset 1", false, -1, -1, -1},
        {"Form 2x Set 3 Subset 1", false, -1, -1, -1},
        {"Form 2 Set 3 Subset -", false, -1, -1, -1},
        {"Form 2 Set 3 Subset", false, -1, -1, -1},
    };
    for (const Case& c : cases)
    {
        // All three start at -1 and must still be -1 after a failure, so a number read before the
        // parse broke off must not show up in the results.
        int number = -1, set = -1, subset = -1;
        // The outputs are passed as set, subset, number, which is not the order in which they
        // stand in the name.
        EXPECT_EQ(Form::ParseFormName(c.name, &set, &subset, &number), c.ok) << c.name;
        EXPECT_EQ(number, c.number) << c.name;
        EXPECT_EQ(set, c.set) << c.name;
        EXPECT_EQ(subset, c.subset) << c.name;
        if (c.ok)
            EXPECT_EQ(Form::NumberOfName(c.name), c.number) << c.name;
    }
    // A name that does not parse yields 0 here, not -1, so 0 alone cannot tell it from a form
    // really numbered 0.
    EXPECT_EQ(Form::NumberOfName("New Form"), 0);
}

TEST_F(FormDots, MoveAllPerformersDropsStrangers)
{
    auto form = MakeForm(3);
    form->GetDot(0)->SetPerformer(Id(0));
    form->GetDot(1)->SetPerformer(Id(1));
    form->GetDot(2)->SetPerformer(Id(2));
    // Performer 1 records another form; performer 2 leaves the roster.
    performers[1]->SetForm("Form 7 Set 1 Subset 0");
    roster->DeletePerformerByName(Id(2));
    zeq::test::LogCapture log;
    // The deleted performer no longer counts, while performer 1 still does: its id is on a dot
    // even though its record names another form.
    EXPECT_EQ(form->GetNumPerformers(), 2);
    // Moving also checks both sides of the link and empties the dots where they disagree, which
    // leaves performer 0 alone on the form.
    form->MoveAllPerformers();
    EXPECT_EQ(Ids(*form), Line({0, -1, -1}));
    EXPECT_TRUE(log.Contains("Form::MoveAllPerformers: performer " + Id(1) + " doesn't have this form=" + kForm));
    // Dropping performer 1 must not clear its record, since that record now belongs to the other
    // form.
    EXPECT_EQ(Recorded(1), "Form 7 Set 1 Subset 0");
}

// ---------------------------------------------------------------- arranging

TEST_F(FormDots, ReverseAllAndTheLastSelection)
{
    auto form = MakeForm(5);
    PerformerGroup group("G");
    group.AddMember(performers[0]);
    group.AddMember(performers[1]);
    VECTOR3 out;
    // Stores the range that the following InsertGroup uses. Near dot 0 with two members it covers
    // dots 0 and 1, which then become the last selection.
    form->FindInsertRange(out, VECTOR3(0.0f, 0.0f, 0.0f), 2);
    form->InsertGroup(&group);
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(form->PlacePerformerOnDot(Id(i), i));
    // Placing single performers on dots 2 to 4 has left the selection of the inserted group as it
    // was.
    EXPECT_EQ(form->GetLastSelection(), (std::vector<int>{0, 1}));

    // The performer on dot i goes to dot 4 - i, and the selection is mapped the same way. 0 and 1
    // become 4 and 3, in that order, because the list follows the members and is not sorted.
    form->ReverseAll();
    EXPECT_EQ(Ids(*form), Line({4, 3, 2, 1, 0}));
    EXPECT_EQ(form->GetLastSelection(), (std::vector<int>{4, 3}));
    // Performers are moved along with their dots, not just reassigned.
    EXPECT_EQ(performers[0]->GetPosition(), form->GetDot(4)->GetPositionVector());
    EXPECT_EQ(Recorded(0), kForm);
}

TEST_F(FormDots, ReverseLastSelection)
{
    auto form = MakeForm(5);
    PerformerGroup group("G");
    for (int i : {1, 2, 3})
        group.AddMember(performers[static_cast<std::size_t>(i)]);
    form->SetInsertRange(1, 3);
    form->InsertGroup(&group);
    EXPECT_EQ(Ids(*form), Line({-1, 1, 2, 3, -1}));
    // Mirrors within the selected dots 1 to 3, so performers 1 and 3 change places, performer 2
    // stays and the empty dots at both ends are untouched.
    form->ReverseLastSelection();
    EXPECT_EQ(Ids(*form), Line({-1, 3, 2, 1, -1}));
    // Without a last selection the reversal does nothing, which the unchanged order below shows.
    form->SetHasLastSelection(false);
    form->ReverseLastSelection();
    EXPECT_EQ(Ids(*form), Line({-1, 3, 2, 1, -1}));
}

TEST_F(FormDots, SlideOrder)
{
    auto form = MakeForm(4);
    PerformerGroup group("G");
    group.AddMember(performers[3]);
    // A range of a single dot, so the inserted performer 3 lands on dot 3.
    form->SetInsertRange(3, 3);
    form->InsertGroup(&group);
    for (int i = 0; i < 3; ++i)
        form->PlacePerformerOnDot(Id(i), i);
    EXPECT_EQ(form->GetLastSelection(), (std::vector<int>{3}));

    // A positive step moves performers one dot down and wraps the first to the end: performer 0
    // goes from dot 0 to dot 3.
    form->SlideOrder(1);
    EXPECT_EQ(Ids(*form), Line({1, 2, 3, 0}));
    EXPECT_EQ(form->GetLastSelection(), (std::vector<int>{0}));
    form->SlideOrder(-1);
    EXPECT_EQ(Ids(*form), Line({0, 1, 2, 3}));
    EXPECT_EQ(form->GetLastSelection(), (std::vector<int>{3}));
    // Steps wrap at the dot count. 4 is one full turn of four dots and changes nothing; -9 is two
    // full turns and one step back, so performer 3 comes round to dot 0.
    form->SlideOrder(4);
    EXPECT_EQ(Ids(*form), Line({0, 1, 2, 3}));
    form->SlideOrder(-9);
    EXPECT_EQ(Ids(*form), Line({3, 0, 1, 2}));
}

TEST_F(FormDots, SwapAndPlace)
{
    auto form = MakeForm(4);
    form->PlacePerformerOnDot(Id(0), 0);
    form->PlacePerformerOnDot(Id(1), 2);
    // With both on the form they exchange dots 0 and 2, and the result is true.
    EXPECT_TRUE(form->SwapPerformerOnDot(performers[0], performers[1]));
    EXPECT_EQ(Ids(*form), Line({1, -1, 0, -1}));

    // b elsewhere: b takes a's dot and a forgets the form.
    EXPECT_FALSE(form->SwapPerformerOnDot(performers[0], performers[2]));
    // The call returned false and yet changed the form, so false must not be read as "nothing
    // happened".
    EXPECT_EQ(Ids(*form), Line({1, -1, 2, -1}));
    EXPECT_EQ(Recorded(0), "");
    EXPECT_EQ(Recorded(2), kForm);

    zeq::test::LogCapture log;
    // Here the first performer is not on the form, so there is no dot to give away: the call logs
    // this and leaves the dots alone.
    EXPECT_FALSE(form->SwapPerformerOnDot(performers[4], performers[1]));
    EXPECT_TRUE(log.Contains("Form::SwapPerformerOnDot: Could not find performer " + Id(4) + " on form " + kForm));
    EXPECT_EQ(Ids(*form), Line({1, -1, 2, -1}));

    // Dot 0 is occupied, and -1 and 4 lie just outside the valid range 0 to 3. Placing refuses all
    // three and does not replace anybody.
    for (int dot : {0, -1, 4})
        EXPECT_FALSE(form->PlacePerformerOnDot(Id(3), dot)) << dot;
    EXPECT_TRUE(form->PlacePerformerOnDot(Id(3), 1));
    EXPECT_EQ(form->GetDotIndexOfPerformer(Id(3)), 1);
    EXPECT_EQ(form->GetDotIndexOfPerformer(Id(4)), -1);
}

// Every way of taking performers off a form clears each dot once: a dot already empty is left
// alone, so nothing is assigned twice.
TEST_F(FormDots, RemovingPerformers)
{
    // Opened before the first change so that the final check covers the whole test.
    zeq::test::LogCapture log;
    auto form = MakeForm(3);
    for (int i = 0; i < 3; ++i)
        form->PlacePerformerOnDot(Id(i), i);
    PerformerGroup keep("K");
    keep.AddMember(performers[1]);
    // With false the call removes nobody; the same call with true then takes off the performers
    // outside the group.
    form->RemoveAllPerformersExceptGroup(&keep, false);
    EXPECT_EQ(form->GetNumPerformers(), 3);
    form->RemoveAllPerformersExceptGroup(&keep, true);
    EXPECT_EQ(Ids(*form), Line({-1, 1, -1}));
    EXPECT_EQ(Recorded(0), "");
    // Performer 4 is not on the form, so this must pass without touching a dot.
    form->RemovePerformerByName(Id(4));
    form->RemovePerformerByName(Id(1));
    EXPECT_EQ(Recorded(1), "");

    for (int i = 0; i < 3; ++i)
        form->PlacePerformerOnDot(Id(i), i);
    // The group comes back as a raw pointer that the caller owns, hence the unique_ptr.
    std::unique_ptr<PerformerGroup> members(form->CreatePerformerGroup());
    EXPECT_EQ(members->GetName(), kForm);
    EXPECT_EQ(members->GetSize(), 3);
    form->RemoveAllPerformers(false);
    EXPECT_EQ(form->GetNumPerformers(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Recorded(i), "") << i;

    // A copy of a form with an empty dot emptied, as a copied subset's forms are.
    form->PlacePerformerOnDot(Id(0), 0);
    form->PlacePerformerOnDot(Id(2), 2);
    std::shared_ptr<Form> copy = form->Clone();
    // The clone does not notify, so emptying it leaves the records and the original's dots alone.
    // Its dot 1 is empty already and has to be skipped, or the warning checked at the end would
    // appear.
    copy->RemoveAllPerformers(false);
    EXPECT_EQ(Ids(*copy), Line({-1, -1, -1}));
    EXPECT_EQ(Ids(*form), Line({0, -1, 2}));
    EXPECT_EQ(Recorded(0), kForm);
    form->RemoveAllPerformers(true);
    EXPECT_EQ(Ids(*form), Line({-1, -1, -1}));
    EXPECT_EQ(Recorded(2), "");
    EXPECT_FALSE(log.Contains("already on this dot")) << log.Text();
}

TEST_F(FormDots, MovingTheFormMovesItsPerformers)
{
    auto form = MakeForm(3);
    // Dot 2 lies at x = 2, and placing the performer there moves it to that spot.
    form->PlacePerformerOnDot(Id(0), 2);
    form->UpdateWidgets(true);
    form->MoveBy(VECTOR3());
    EXPECT_EQ(performers[0]->GetPosition(), VECTOR3(2.0f, 0.0f, 0.0f));
    // The offset is added to dot and performer alike: (2, 0, 0) becomes (3, 2, 0). A zero offset,
    // as above, changes nothing.
    form->MoveBy(VECTOR3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(form->GetDot(2)->GetPositionVector(), VECTOR3(3.0f, 2.0f, 0.0f));
    EXPECT_EQ(performers[0]->GetPosition(), VECTOR3(3.0f, 2.0f, 0.0f));
}

// ---------------------------------------------------------------- group insertion

TEST_F(FormDots, InsertionScenarios)
{
    // The caller must keep the returned group alive during InsertGroup, which is given a plain
    // pointer.
    auto groupOf = [this](std::initializer_list<int> members) {
        auto group = std::make_unique<PerformerGroup>("G");
        for (int i : members)
            group->AddMember(performers[static_cast<std::size_t>(i)]);
        return group;
    };
    VECTOR3 out;
    {
        // No dots: (0, 0, 100), then one new dot per member.
        auto form = std::make_shared<FormBezier>(3.0f);
        form->SetName(kForm);
        // With no dots there is no place to return, and (0, 0, 100) marks that case.
        EXPECT_EQ(form->FindInsertRange(out, VECTOR3(), 2), VECTOR3(0.0f, 0.0f, 100.0f));
        auto group = groupOf({0, 1});
        form->InsertGroup(group.get());
        EXPECT_EQ(Ids(*form), Line({0, 1}));
        EXPECT_EQ(Recorded(1), kForm);
        // Insertion fixes the number of dots and frees the interval, so the spacing gives way and
        // the inserted dots are not recounted away.
        EXPECT_TRUE(form->IsNumDotsLocked());
        EXPECT_FALSE(form->IsIntervalLocked());
    }
    {
        // Nearest the first dot, which is occupied: the range runs two steps on, insertion at dot 1.
        auto form = MakeForm(5);
        form->PlacePerformerOnDot(Id(0), 0);
        form->FindInsertRange(out, VECTOR3(-0.2f, 0.0f, 0.0f), 2);
        // Two members need two free dots. Dot 0 is taken, so the range covers 0 to 2 and its free
        // part, dots 1 and 2, just fits them.
        EXPECT_EQ(form->GetInsertFirst(), 0);
        EXPECT_EQ(form->GetInsertLast(), 2);
        auto group = groupOf({1, 2});
        form->InsertGroup(group.get());
        EXPECT_EQ(Ids(*form), Line({0, 1, 2, -1, -1}));
        EXPECT_EQ(form->GetLastSelection(), (std::vector<int>{1, 2}));
    }
    {
        // Between two dots at equal distance: the pair (i, i + 1).
        auto form = MakeForm(5);
        form->FindInsertRange(out, VECTOR3(1.0f, 0.0f, 0.0f), 2);
        // The point is on dot 1, with dots 0 and 2 equally far away. The range grows forward to
        // (1, 2), not back to (0, 1).
        EXPECT_EQ(form->GetInsertFirst(), 1);
        EXPECT_EQ(form->GetInsertLast(), 2);
    }
    {
        // Every dot occupied: new dots after the first dot of the pair.
        auto form = MakeForm(3);
        for (int i = 0; i < 3; ++i)
            form->PlacePerformerOnDot(Id(i), i);
        form->FindInsertRange(out, VECTOR3(1.0f, 0.0f, 0.0f), 2);
        auto group = groupOf({3, 4});
        form->InsertGroup(group.get());
        // The pair is (1, 2), so the two new dots go in after dot 1 and performer 2 is pushed from
        // dot 2 to dot 4. Nobody is replaced, and three dots become five.
        EXPECT_EQ(Ids(*form), Line({0, 1, 3, 4, 2}));
        EXPECT_EQ(form->GetLastSelection(), (std::vector<int>{2, 3}));
        EXPECT_EQ(form->GetNumDots(), 5);
    }
    {
        // At the last dot, the scan back stops on an occupied dot: fill after it, then append.
        auto form = MakeForm(4);
        form->PlacePerformerOnDot(Id(0), 1);
        form->FindInsertRange(out, VECTOR3(3.0f, 0.0f, 0.0f), 4);
        // Four dots are asked for, but going back from dot 3 the scan passes the empty dot 2 and
        // ends at the occupied dot 1. Dots 2 and 3 take two of the three members, and the third
        // gets a new dot 4.
        EXPECT_EQ(form->GetInsertFirst(), 1);
        EXPECT_EQ(form->GetInsertLast(), 3);
        auto group = groupOf({1, 2, 3});
        form->InsertGroup(group.get());
        EXPECT_EQ(Ids(*form), Line({-1, 0, 1, 2, 3}));
    }
    {
        // A group larger than the empty run: fill mode takes the following dots whatever they
        // hold; insert mode inserts new dots instead.
        auto fill = MakeForm(3);
        fill->PlacePerformerOnDot(Id(4), 2);
        // Both dots of this range are empty. The third member goes on to dot 2 and displaces
        // performer 4, whose record is cleared.
        fill->SetInsertRange(0, 1);
        auto group = groupOf({0, 1, 2});
        fill->InsertGroup(group.get());
        EXPECT_EQ(Ids(*fill), Line({0, 1, 2}));
        EXPECT_EQ(Recorded(4), "");

        auto insert = MakeForm(3);
        insert->PlacePerformerOnDot(Id(3), 0);
        insert->PlacePerformerOnDot(Id(4), 2);
        // The same range, but now dot 0 is occupied. Dot 1 takes one member and two new dots take
        // the others, so performers 3 and 4 keep their places at the ends of five dots.
        insert->SetInsertRange(0, 1);
        insert->InsertGroup(group.get());
        EXPECT_EQ(Ids(*insert), Line({3, 0, 1, 2, 4}));
    }
}
} // namespace form_dots_test
