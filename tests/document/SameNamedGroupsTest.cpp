// Groups of one name in two lists of the drill: the roster's named groups and each subset's groups
// are lists of their own, and a name is refused only where the group is made (the roster's list and
// the current subset's), so a permanent group and a group of another set's subset, or groups of two
// subsets, may share a name. A performer carries the name of every group of the drill that holds
// it: deleting, renaming or emptying one of them, or the roster's passing copies of the current
// subset's groups, leaves the name with the members that another group of that name holds, in the
// drill and in the file a save writes. A group of the user is never replaced by such a copy.
#include "DocumentTestSupport.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "document/DrlxReader.h"
#include "drill/Group.h"
#include "drill/Groups.h"
#include "drill/Subset.h"

namespace samenamedgroups_test
{
using document_test::DocumentFixture;
using document_test::Fingerprint;

class SameNamedGroups : public ::testing::Test, public DocumentFixture
{
protected:
    zeq::test::LogCapture log;

    static Groups& Roster() { return PerformerListSingleton::Instance()->GetPerformerGroups(); }
    static Groups& OfSet(int set)
    {
        return DrillSetListSingleton::Instance()->GetSubset(set, 0)->GetPerformerGroups();
    }
    static std::shared_ptr<Performer> Nth(int i)
    {
        return PerformerListSingleton::GetPerformers()[static_cast<size_t>(i)];
    }

    // The rich drill with three groups named "A": the roster's holds performers 0 and 1, set 2's
    // holds 0 and 1, set 3's holds 0 and 2; performer 3 is in none.
    void BuildGroups()
    {
        BuildRichDrill();
        ASSERT_GE(PerformerListSingleton::Instance()->GetPerformerCount(), 4);
        for (int i : {0, 1})
            Roster().AddPerformerToGroup(Nth(i), "A");
        for (int i : {0, 1})
            OfSet(2).AddPerformerToGroup(Nth(i), "A");
        for (int i : {0, 2})
            OfSet(3).AddPerformerToGroup(Nth(i), "A");
        UndoSingleton::Instance()->SetSaved(true);
    }

    // The names of the groups of the drill (the roster's and every subset's) that hold the
    // performer and give it their name.
    static std::set<std::string> NamesGiven(const Performer& performer)
    {
        std::set<std::string> names;
        const auto collect = [&](const Groups& list)
        {
            for (const Group* group : list.GetGroupList())
                if (group->GetShouldPop() && group->HasMember(performer.GetName()))
                    names.insert(group->GetName());
        };
        collect(Roster());
        DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
        for (int s = 1; s <= sets->GetNumberOfSets(); ++s)
            for (int k = 0; k < sets->GetDrillSetAt(s)->GetNumberOfSubsets(); ++k)
                collect(sets->GetDrillSetAt(s)->GetSubset(k)->GetPerformerGroups());
        return names;
    }

    // Every performer carries exactly the names the drill's groups give it.
    static ::testing::AssertionResult NamesFollowTheGroups()
    {
        for (const auto& performer : PerformerListSingleton::GetPerformers())
        {
            const std::vector<std::string>& held = performer->GetGroupNames();
            const std::set<std::string> carried(held.begin(), held.end());
            const std::set<std::string> given = NamesGiven(*performer);
            if (carried != given)
            {
                std::string text;
                for (const std::string& name : carried)
                    text += " " + name;
                text += " /";
                for (const std::string& name : given)
                    text += " " + name;
                return ::testing::AssertionFailure()
                       << "performer " << performer->GetName() << " carries / is given:" << text;
            }
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(SameNamedGroups, AMemberKeepsTheNameWhileAnotherGroupOfItHoldsItThroughASaveAndReopen)
{
    struct Case
    {
        const char* what;
        std::function<void()> change;
        // Performers (by place in the roster) that carry "A" afterwards.
        std::vector<int> carryA;
        // The members of the roster's own group "A" afterwards; -1 when it has none.
        int rosterGroupSize = 2;
    };
    const auto dropCopiesOfSet2 = []
    {
        DrillSetListSingleton::Instance()->SetCurrentSetAndCount(2, 0);
        PerformerListSingleton::Instance()->AddSubsetGroups();
        PerformerListSingleton::Instance()->RemoveSubsetGroups();
    };
    const std::vector<Case> cases = {
        {"the roster's group deleted", [] { Roster().DeleteGroup("A", false); }, {0, 1, 2}, -1},
        {"set 2's group deleted", [] { OfSet(2).DeleteGroup("A", false); }, {0, 1, 2}},
        {"set 2's and set 3's deleted",
         []
         {
             OfSet(2).DeleteGroup("A", false);
             OfSet(3).DeleteGroup("A", false);
         },
         {0, 1}},
        {"set 2's group renamed", [] { OfSet(2).GetGroupByName("A")->Rename("B"); }, {0, 1, 2}},
        {"the roster's group renamed", [] { Roster().GetGroupByName("A")->Rename("B"); }, {0, 1, 2}, -1},
        {"performer 1 taken out of the roster's group",
         [] { Roster().RemoveFromGroup(Nth(1)->GetName(), "A", false); },
         {0, 1, 2},
         1},
        {"set 3's group emptied", [] { OfSet(3).GetGroupByName("A")->Clear(); }, {0, 1}},
        {"set 3's group made the copy of set 2's",
         [] { OfSet(3).CopyGroup(OfSet(2).GetGroupByName("A"), "A"); },
         {0, 1}},
        // The copies of the current subset's groups that the roster holds while the focus
        // markers are drawn or listed: the roster's own group of the name is not replaced by one,
        // and dropping one leaves the subset's members their name.
        {"the roster's copies of set 2's groups made and dropped", dropCopiesOfSet2, {0, 1, 2}},
        {"the roster's group deleted, then copies of set 2's made and dropped",
         [&]
         {
             Roster().DeleteGroup("A", false);
             dropCopiesOfSet2();
         },
         {0, 1, 2},
         -1},
    };
    for (const char* extension : {"drl", "drlx"})
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::string(c.what) + ", saved as ." + extension);
            BuildGroups();
            ASSERT_TRUE(NamesFollowTheGroups());
            c.change();
            EXPECT_TRUE(NamesFollowTheGroups());
            for (int i = 0; i < 4; ++i)
            {
                const bool carries = Nth(i)->HasGroupName("A", nullptr);
                const bool expected = std::count(c.carryA.begin(), c.carryA.end(), i) != 0;
                EXPECT_EQ(carries, expected) << "performer " << i;
            }
            const Group* own = Roster().GetGroupByName("A");
            EXPECT_EQ(own ? own->GetSize() : -1, c.rosterGroupSize) << "the roster's own group A";
            for (const Group* group : Roster().GetGroupList())
                EXPECT_FALSE(group->GetTransient()) << group->GetName();

            const std::string before = Fingerprint(document);
            const wxString path = folder.File(wxString("groups.") + extension);
            if (std::string(extension) == "drl")
            {
                AnswerShowFileQuestions(folder.File("groups show"));
                ASSERT_TRUE(document.Save(path));
                document.NewDrill();
                ASSERT_TRUE(document.Load(path, false));
            }
            else
            {
                ASSERT_TRUE(DrlxWriter(document).Save(path));
                document.NewDrill();
                DrlxReader(document).Load(path);
            }
            EXPECT_TRUE(document_test::SameDrill(before, Fingerprint(document)));
            EXPECT_TRUE(NamesFollowTheGroups()) << "reopened";
        }
}
} // namespace samenamedgroups_test
