#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerRef.h"
#include "support/PerformerGroupProbe.h"

namespace performer_group_test
{
// Overrides the two group-name calls so that a test can read what a group has written, without a
// real performer's handling of names.
class Member : public Performer
{
public:
    explicit Member(const std::string& id) { SetName(id); }
    void AddGroupName(std::string groupName) override
    {
        // A repeated name is dropped, so two groups of the same name leave one entry; GetGroups is
        // what tells them apart.
        if (std::find(names.begin(), names.end(), groupName) == names.end())
            names.push_back(groupName);
    }
    void RemoveGroupName(std::string groupName) override
    {
        names.erase(std::remove(names.begin(), names.end(), groupName), names.end());
    }
    std::vector<std::string> names;
};

std::vector<std::shared_ptr<Member>> MakeMembers(int count)
{
    std::vector<std::shared_ptr<Member>> out;
    // Ids count up from A, so three members are A, B and C.
    for (int i = 0; i < count; ++i)
        out.push_back(std::make_shared<Member>(std::string(1, static_cast<char>('A' + i))));
    return out;
}

// Members record the group by its address, so if the return is not elided, the copy has to
// register itself and the local group has to withdraw.
PerformerGroup Fill(const std::vector<std::shared_ptr<Member>>& members)
{
    PerformerGroup group("G");
    for (const auto& m : members)
        group.AddMember(m);
    return group;
}

std::string Order(const PerformerGroup& group)
{
    std::string out;
    // Reads the id stored in the reference, not the performer, so an entry whose performer cannot
    // be found still appears in the result.
    for (const PerformerRef& ref : group)
        out += ref.name.empty() ? std::string("-") : ref.name;
    return out;
}

TEST(PerformerGroup, AddingTwiceKeepsOneMemberAndOneName)
{
    auto members = MakeMembers(1);
    // The second argument is the transient flag and the third the pop flag, as the next two checks
    // show.
    PerformerGroup group("Flutes", false, true);
    EXPECT_TRUE(group.GetShouldPop());
    EXPECT_FALSE(group.GetTransient());
    EXPECT_EQ(group.GetType(), Group::kPerformerGroup);
    EXPECT_TRUE(group.AddMember(members[0]));
    EXPECT_FALSE(group.AddMember(members[0]));
    // Null and objects that are not performers are refused with false, and the size below stays 1.
    EXPECT_FALSE(group.AddMember(nullptr));
    EXPECT_FALSE(group.AddMember(std::make_shared<GroupableObject>("9"))) << "not a performer";
    EXPECT_EQ(group.GetSize(), 1);
    EXPECT_EQ(members[0]->names, std::vector<std::string>{"Flutes"});
    EXPECT_EQ(group.FindMemberPerformer("A"), members[0]);
    EXPECT_EQ(group.GetMemberByName("A"), members[0]);
    EXPECT_TRUE(group.HasMember("A"));
}

TEST(PerformerGroup, WithoutPopNamesStayButTheSetFollows)
{
    auto members = MakeMembers(2);
    PerformerGroup group("G");
    // The flag is turned off before members are added, because adding is when the name would be
    // written. The link in GetGroups is kept regardless of it.
    group.SetShouldPop(false);
    group.AddMember(members[0]);
    group.AddMember(members[1]);
    EXPECT_TRUE(members[0]->names.empty());
    EXPECT_EQ(members[0]->GetGroups().count(&group), 1u);
    EXPECT_TRUE(group.RemoveMemberAt(0));
    // After the first removal B has moved to index 0, so index 1 is past the end and gives false.
    EXPECT_FALSE(group.RemoveMemberAt(1));
    EXPECT_TRUE(members[0]->GetGroups().empty());
    EXPECT_TRUE(group.RemoveMemberByName("B"));
    EXPECT_FALSE(group.RemoveMemberByName("B"));
    EXPECT_TRUE(members[1]->GetGroups().empty());
}

TEST(PerformerGroup, CopyAndDestructionKeepTheBookkeeping)
{
    auto members = MakeMembers(2);
    {
        PerformerGroup group = Fill(members);
        PerformerGroup copy(group);
        EXPECT_EQ(Order(copy), "AB");
        EXPECT_EQ(copy.GetName(), "G");
        // Two groups named G are registered by address, so the copy must have added its own link.
        // When the block ends, both have to take their links back.
        EXPECT_EQ(members[0]->GetGroups().size(), 2u);
    }
    EXPECT_TRUE(members[0]->GetGroups().empty());
    EXPECT_TRUE(members[0]->names.empty());
}

TEST(PerformerGroup, RotateAndMove)
{
    auto members = MakeMembers(3);
    struct Case
    {
        int start;
        const char* expected;
    };
    // Positive values move the start forward and negative ones backward: 1 turns ABC into BCA, and
    // -1 brings the last member to the front. A full turn of 3 either way changes nothing.
    for (const Case& test : {Case{-1, "CAB"}, Case{1, "BCA"}, Case{0, "ABC"}, Case{-3, "ABC"}, Case{3, "ABC"}})
    {
        PerformerGroup group = Fill(members);
        group.RotateStart(test.start);
        EXPECT_EQ(Order(group), test.expected) << test.start;
    }
    PerformerGroup group = Fill(members);
    // Four calls without effect: the first member cannot go up, the last cannot go down, and 3 and
    // -1 are outside the group.
    group.MoveMemberUp(0);
    group.MoveMemberDown(2);
    group.MoveMemberUp(3);
    group.MoveMemberDown(-1);
    EXPECT_EQ(Order(group), "ABC");
    // Up means towards index 0. C trades places with B to give ACB, then A at index 0 trades with
    // C to give CAB.
    group.MoveMemberUp(2);
    EXPECT_EQ(Order(group), "ACB");
    group.MoveMemberDown(0);
    EXPECT_EQ(Order(group), "CAB");
    group.Reverse();
    EXPECT_EQ(Order(group), "BAC");
    EXPECT_FALSE(group.GetMemberAt(-1));
    EXPECT_FALSE(group.GetPerformerAt(3));
    EXPECT_EQ(group.GetLastPerformer()->GetName(), "C");
}

TEST(PerformerGroup, ABOrdering)
{
    struct Case
    {
        int count;
        bool loop;
        const char* expected;
    };
    // Straight order takes every second member from the first and then the ones left out: ACE,
    // BDF. The loop order reverses the second half, ACE then FDB, so that a closed ring ends with
    // B next to A. With two members both give AB.
    const Case cases[] = {
        {6, false, "ACEBDF"}, {6, true, "ACEFDB"}, {5, false, "ACEBD"},
        {5, true, "ACEDB"},   {2, true, "AB"},     {2, false, "AB"},
    };
    for (const Case& test : cases)
    {
        // The vector is gone after this line, so the group has to keep its members alive; a
        // destroyed performer would drop out of the order.
        PerformerGroup group = Fill(MakeMembers(test.count));
        if (test.loop)
            group.OrderABLoop();
        else
            group.OrderABStraight();
        EXPECT_EQ(Order(group), test.expected) << test.count << (test.loop ? " loop" : " straight");
    }
}

TEST(PerformerGroup, SortsByPositionAndKeepsTiesInOrder)
{
    auto members = MakeMembers(4);
    const float xs[] = {3, 1, 3, 0};
    const float ys[] = {0, 2, -1, 2};
    // GetPosition hands out a reference, so assigning to it places the member directly.
    for (int i = 0; i < 4; ++i)
        members[static_cast<size_t>(i)]->GetPosition() = VECTOR3(xs[i], ys[i], 0);
    PerformerGroup group = Fill(members);
    // The x values are A 3, B 1, C 3 and D 0. A and C tie and stay in that order.
    group.SortHorizontal();
    EXPECT_EQ(Order(group), "DBAC");
    // Sorts the result of the previous sort, not ABCD: D and B tie at y 2, and D stays ahead
    // because it already was.
    group.SortVertical();
    EXPECT_EQ(Order(group), "CADB");
}

TEST(PerformerGroup, SortsPutMembersWithoutAPerformerLast)
{
    auto members = MakeMembers(3);
    const float xs[] = {2, -1, 0};
    // With y set to -x the two sorts must give opposite orders, BCA and ACB.
    for (int i = 0; i < 3; ++i)
        members[static_cast<size_t>(i)]->GetPosition() = VECTOR3(xs[i], -xs[i], 0);
    PerformerGroup group;
    // One id-only entry goes in before the members and one after, so the sort has to move 41
    // behind them and still keep it ahead of 42.
    PerformerGroupProbe::AddIdOnly(group, "41");
    for (const auto& member : members)
        group.AddMember(member);
    PerformerGroupProbe::AddIdOnly(group, "42");
    group.SortHorizontal();
    EXPECT_EQ(Order(group), "BCA4142");
    group.SortVertical();
    EXPECT_EQ(Order(group), "ACB4142");
}

TEST(PerformerGroup, ResolveAndInvalidMembers)
{
    PerformerRef ref;
    ref.name = "42";
    EXPECT_FALSE(ref.Resolve()) << "no roster holds performer 42";
    EXPECT_FALSE(ref.IsValid());
    // Setting null fails and also clears the stored id.
    EXPECT_FALSE(ref.Set(nullptr));
    EXPECT_TRUE(ref.name.empty());

    auto members = MakeMembers(2);
    PerformerGroup group = Fill(members);
    PerformerGroupProbe::AddIdOnly(group, "42");
    // An id-only entry counts towards the size and is found by its id, but asking for the object
    // gives null, so callers have to check what GetMemberAt returns.
    EXPECT_EQ(group.GetSize(), 3);
    EXPECT_FALSE(group.GetMemberAt(2));
    EXPECT_TRUE(group.HasMember("42"));

    group.RemoveInvalidMembers(false);
    EXPECT_EQ(Order(group), "AB42") << "kept when unresolved members are not removed";

    // Written under its stored id although its performer is missing.
    zeq::json::Document doc;
    // The allocator passed below belongs to doc, so doc is declared first and outlives this value.
    zeq::json::Value object(rapidjson::kObjectType);
    group.EmitJsonRapid(object, doc.GetAllocator());
    EXPECT_EQ(Group::ImportMemberNamesRapid(object["members"]), (std::vector<std::string>{"A", "B", "42"}));

    group.RemoveInvalidMembers(true);
    EXPECT_EQ(Order(group), "AB");
}

TEST(PerformerGroup, DestroyingAMemberPerformerRemovesIt)
{
    auto members = MakeMembers(1);
    PerformerGroup group = Fill(members);
    {
        Member doomed("Z");
        // The deleter does nothing, so the group's pointer does not keep the object alive. Leaving
        // the block runs the destructor while the group still lists Z, and the destructor must
        // withdraw it or the group would be left with a dangling pointer.
        group.AddMember(std::shared_ptr<Performer>(&doomed, [](Performer*) {}));
        EXPECT_EQ(group.GetSize(), 2);
    }
    EXPECT_EQ(Order(group), "A");
    EXPECT_EQ(group.GetLastMember(), members[0]);
}

TEST(PerformerGroup, AssignmentFromAnotherGroup)
{
    auto members = MakeMembers(3);
    PerformerGroup source = Fill(members);
    source.SetName("S");
    // Wiped after filling, so that a name written by the assignment would show up.
    for (const auto& m : members)
        m->names.clear();
    PerformerGroup target("T");
    target.AddMember(std::make_shared<Member>("X"));
    // Members, name and pop flag are taken over and X is dropped. Unlike AddMember, the assignment
    // writes no group name to the members, even with the flag on.
    target = source;
    EXPECT_EQ(Order(target), "ABC");
    EXPECT_EQ(target.GetName(), "S");
    EXPECT_TRUE(target.GetShouldPop());
    for (const auto& m : members)
        EXPECT_TRUE(m->names.empty());
}

} // namespace performer_group_test
