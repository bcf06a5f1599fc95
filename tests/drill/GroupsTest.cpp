/*
 * Exercises the Groups list through its public calls and checks the result from both sides: the
 * groups the list holds, and the group names each performer has been told. NamedPerformer
 * overrides the two name callbacks to store what it receives, so a test can see whether joining,
 * copying, removing or deleting reached the members. Performers are held by shared pointers in the
 * tests, so they can still be inspected after a group or the whole list is gone. GroupNames
 * flattens a list into one string, which lets a single comparison cover membership and order.
 * Several tests depend on the order of their steps, since later checks reuse the state left by
 * earlier ones.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drill/GroupableObject.h"
#include "drill/Groups.h"
#include "drill/ObjectGroup.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "support/TestSupport.h"

namespace groups_test
{
// A performer that keeps the group names it is told.
class NamedPerformer : public Performer
{
public:
    // The id becomes the performer's name, and it is the string by which RemoveFromGroup finds the
    // member, as in RemoveFromGroup("1", "A", false).
    explicit NamedPerformer(const std::string& id) { SetName(id); }
    void AddGroupName(std::string groupName) override
    {
        // A name is stored once even if it is told twice, so a count of a name in this vector is 0
        // or 1.
        if (std::find(names.begin(), names.end(), groupName) == names.end())
            names.push_back(groupName);
    }
    void RemoveGroupName(std::string groupName) override
    {
        // Removing a name that is not stored changes nothing, so a surplus call does no harm.
        names.erase(std::remove(names.begin(), names.end(), groupName), names.end());
    }
    std::vector<std::string> names;
};

std::shared_ptr<NamedPerformer> MakePerformer(const std::string& id)
{
    return std::make_shared<NamedPerformer>(id);
}

// Joins the names in list order with a semicolon after each, so groups A and B give "A;B;" and an
// empty list gives an empty string.
std::string GroupNames(const Groups& list)
{
    std::string out;
    for (Group* g : list.GetGroupList())
        out += g->GetName() + ";";
    return out;
}

TEST(Groups, AddToGroupCreatesAnObjectGroupOnFirstUse)
{
    Groups list(true);
    // A null member still creates the group and counts as a change. The second call finds the
    // group there and has nothing to add, so it returns false.
    EXPECT_TRUE(list.AddToGroup(nullptr, "empty"));
    ASSERT_EQ(list.GetNumberOfGroups(), 1);
    EXPECT_EQ(list.GetGroupAt(0)->GetType(), Group::kObjectGroup);
    EXPECT_TRUE(list.GetGroupAt(0)->IsEmpty());
    EXPECT_FALSE(list.AddToGroup(nullptr, "empty"));
    EXPECT_EQ(list.GetNumberOfGroups(), 1);
    // An index past the end gives null instead of failing.
    EXPECT_EQ(list.GetGroupAt(5), nullptr);
}

TEST(Groups, AddPerformerTwiceAndPopOfNewGroups)
{
    Groups list(false);
    auto p = MakePerformer("4");
    EXPECT_TRUE(list.AddPerformerToGroup(p, "Snares"));
    EXPECT_FALSE(list.AddPerformerToGroup(p, "Snares"));
    ASSERT_EQ(list.GetNumberOfGroups(), 1);
    Group* group = list.GetGroupByName("Snares");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetType(), Group::kPerformerGroup);
    EXPECT_EQ(list.GetGroupSize("Snares"), 1);
    // Asking the size of an unknown name gives 0 and needs no existence check first.
    EXPECT_EQ(list.GetGroupSize("nothing"), 0);
    EXPECT_TRUE(group->GetShouldPop()) << "a new group starts popping whatever the list says";
    EXPECT_EQ(p->names, std::vector<std::string>{"Snares"});

    // The second argument decides whether groups already in the list are changed; with false the
    // existing group keeps its own setting.
    list.SetShouldPop(false, false);
    EXPECT_TRUE(group->GetShouldPop());
    list.SetShouldPop(false, true);
    EXPECT_FALSE(group->GetShouldPop());
}

TEST(Groups, GroupNamesFollowDeletionOfGroupsAndList)
{
    auto p = MakePerformer("1");
    {
        // The inner scope destroys the list while p lives on. "A" is taken off by DeleteGroup, so
        // "B" is left for the list's destructor to take off.
        Groups list(true);
        list.AddPerformerToGroup(p, "A");
        list.AddPerformerToGroup(p, "B");
        EXPECT_EQ(p->names, (std::vector<std::string>{"A", "B"}));
        EXPECT_EQ(p->GetGroups().size(), 2u);
        list.DeleteGroup("A", true);
        EXPECT_EQ(p->names, std::vector<std::string>{"B"});
    }
    EXPECT_TRUE(p->names.empty());
    EXPECT_TRUE(p->GetGroups().empty());
}

TEST(Groups, CopyGroupMakesAPerformerGroupAtTheEnd)
{
    auto p = MakePerformer("1");
    auto q = MakePerformer("2");
    ObjectGroup source("src", false, true, false);
    source.SetShouldPop(false);
    source.SetLabel("Source");
    source.SetColour(VECTOR4(1, 1, 0, 1));
    source.AddMember(p);
    source.AddMember(q);

    Groups list(true);
    // Puts q in a group called "copy" beforehand, so that CopyGroup has an old group to replace.
    // Its place in front of "other" makes the move to the end visible.
    list.AddPerformerToGroup(q, "copy");
    list.AddPerformerToGroup(q, "other");
    ASSERT_EQ(GroupNames(list), "copy;other;");

    EXPECT_TRUE(list.CopyGroup(&source, "copy"));
    EXPECT_EQ(GroupNames(list), "other;copy;") << "same length, the copy appended";
    Group* copy = list.GetGroupByName("copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetType(), Group::kPerformerGroup);
    EXPECT_EQ(copy->GetSize(), 2);
    EXPECT_EQ(copy->GetLabel(), "Source");
    EXPECT_EQ(copy->GetColour(), VECTOR4(1, 1, 0, 1));
    EXPECT_FALSE(copy->GetShouldPop());
    // The members carry the group's name exactly when the group says so: a copy that does not pop
    // gives them none, so that deleting it leaves none behind.
    EXPECT_TRUE(p->names.empty());
    // q lost "copy" when the old group was replaced and did not get it back, while its membership
    // of "other" is untouched.
    EXPECT_EQ(q->names, std::vector<std::string>{"other"});

    // Copying the list's own group onto its name leaves it as it is.
    EXPECT_TRUE(list.CopyGroup(copy, "copy"));
    EXPECT_EQ(list.GetGroupSize("copy"), 2);

    EXPECT_FALSE(list.CopyGroup(nullptr, "other"));
    EXPECT_EQ(GroupNames(list), "copy;") << "the old group goes before the source is checked";
}

TEST(Groups, ACopiedGroupThatIsDeletedLeavesNoNameOnItsMembers)
{
    // Runs both settings because they differ after the copy: a popping copy gives p the name once,
    // a non-popping one not at all. After deletion both must end at 0.
    for (const bool pops : {true, false})
    {
        auto p = MakePerformer("1");
        PerformerGroup source("source");
        source.SetShouldPop(pops);
        source.AddMember(p);
        Groups list(true);
        ASSERT_TRUE(list.CopyGroup(&source, "copy"));
        EXPECT_EQ(std::count(p->names.begin(), p->names.end(), "copy"), pops ? 1 : 0) << pops;
        list.DeleteGroup("copy", false);
        EXPECT_EQ(std::count(p->names.begin(), p->names.end(), "copy"), 0) << pops;
    }
}

TEST(Groups, RemovingTheLastMemberDeletesTheGroup)
{
    auto p = MakePerformer("1");
    auto q = MakePerformer("2");
    Groups list(true);
    {
        zeq::test::LogCapture capture;
        list.RemoveFromGroup("1", "A", false);
        EXPECT_TRUE(capture.Contains("Groups::RemoveFromGroup: There are no groups in the groupList")) << capture.Text();
    }
    list.AddPerformerToGroup(p, "A");
    list.AddPerformerToGroup(q, "A");
    // One member remains, so the group stays and only records the full-delete flag.
    list.RemoveFromGroup("1", "A", true);
    ASSERT_NE(list.GetGroupByName("A"), nullptr);
    EXPECT_TRUE(list.GetGroupByName("A")->GetFullDelete());
    EXPECT_TRUE(p->names.empty());
    // Taking out the last member deletes the group, and q no longer lists it either.
    list.RemoveFromGroup("2", "A", false);
    EXPECT_EQ(list.GetGroupByName("A"), nullptr);
    EXPECT_EQ(list.GetNumberOfGroups(), 0);
    EXPECT_TRUE(q->GetGroups().empty());
}

TEST(Groups, RemoveGroupFromGroup)
{
    auto a = MakePerformer("1");
    auto b = MakePerformer("2");
    auto c = MakePerformer("3");
    Groups list(true);
    for (const auto& p : {a, b, c})
        list.AddPerformerToGroup(p, "target");
    list.AddPerformerToGroup(a, "source");
    list.AddPerformerToGroup(c, "source");
    // Members are matched across the two groups: target {1, 2, 3} less source {1, 3} leaves {2}.
    list.RemoveGroupFromGroup("target", "source", false);
    EXPECT_EQ(list.GetGroupSize("target"), 1);
    EXPECT_EQ(list.GetGroupByName("target")->GetMemberAt(0), b);

    // With b added, source covers the one member left in target, so the next call empties target
    // and deletes it. Source itself keeps its three members.
    list.AddPerformerToGroup(b, "source");
    list.RemoveGroupFromGroup("target", "source", false);
    EXPECT_EQ(list.GetGroupByName("target"), nullptr);
    EXPECT_EQ(list.GetGroupSize("source"), 3);

    // Here the group being read is also the one being shrunk and finally deleted, so the removal
    // must not depend on that group staying intact while it runs.
    list.RemoveGroupFromGroup("source", "source", false);
    EXPECT_EQ(list.GetNumberOfGroups(), 0) << "a group taken from itself empties and goes";

    zeq::test::LogCapture capture;
    // The list is empty by now, so neither name exists; the message names the second argument, the
    // group whose members were to be removed.
    list.RemoveGroupFromGroup("target", "ghost", false);
    EXPECT_TRUE(capture.Contains("Attempting to remove a group that does not exist:ghost")) << capture.Text();
}

TEST(Groups, DeleteGroupTakesTheFirstOfAName)
{
    Groups list(true);
    // The test does not delete these groups, so the list has to take ownership of them. AddGroup
    // also accepts a second group with a name already in use.
    list.AddGroup(new PerformerGroup("A"));
    list.AddGroup(new ObjectGroup("A", false, true, false));
    list.AddGroup(new PerformerGroup("B"));
    list.DeleteGroup("A", false);
    // The types tell the two groups named "A" apart: the performer group came first and is gone,
    // the object group remains.
    EXPECT_EQ(GroupNames(list), "A;B;");
    EXPECT_EQ(list.GetGroupAt(0)->GetType(), Group::kObjectGroup);
    // Deleting an unknown name is harmless, and so is the last call below, made on an empty list.
    list.DeleteGroup("zz", false);
    list.DeleteAllGroups(false);
    EXPECT_EQ(list.GetNumberOfGroups(), 0);
    list.DeleteGroup("A", false);
}

TEST(Groups, JsonImportSkipsUnknownTypesAndKeepsTheRest)
{
    Groups list(true);
    // Import replaces the contents of the list, so this group must be missing from the result.
    list.AddGroup(new PerformerGroup("stale"));
    zeq::json::Document doc;
    // Of the five entries, two become groups. The unknown type logs the single warning expected
    // below, while the number and the string are passed over without one.
    doc.Parse(R"([{"id":"P","type":"performer","label":"Perf","members":["1"]},
                  {"id":"U","type":"unicorn"},
                  {"id":"O","type":"object","transient":true},
                  5, "text"])");
    zeq::test::LogCapture capture;
    list.ImportJsonRapid(doc);
    EXPECT_EQ(capture.Count(wxLOG_Warning), 1) << capture.Text();
    EXPECT_TRUE(capture.Contains("Unknown group type 'unicorn'"));
    ASSERT_EQ(GroupNames(list), "P;O;");
    EXPECT_EQ(list.GetGroupAt(0)->GetType(), Group::kPerformerGroup);
    EXPECT_EQ(list.GetGroupAt(0)->GetLabel(), "Perf");
    // The import has read the member id "1", but no performer has been attached to the group yet,
    // so it counts as empty.
    EXPECT_TRUE(list.GetGroupAt(0)->IsEmpty());
    EXPECT_TRUE(list.GetGroupAt(1)->GetTransient());

    // The emitted values take their memory from the allocator of doc, so doc has to outlive out.
    zeq::json::Value out(rapidjson::kArrayType);
    list.EmitJsonRapid(out, doc.GetAllocator());
    Groups again(true);
    again.ImportJsonRapid(out);
    EXPECT_EQ(GroupNames(again), "P;O;");

    // The list holds P and O at this point, so a count of 0 shows that the old groups are cleared
    // even when the value is unusable.
    doc.Parse(R"({"id":"P","type":"performer"})");
    again.ImportJsonRapid(doc);
    EXPECT_EQ(again.GetNumberOfGroups(), 0) << "a value that is not an array leaves the list empty";
}

} // namespace groups_test
