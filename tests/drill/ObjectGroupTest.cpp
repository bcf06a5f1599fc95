/*
 * Checks that a group's member list and each member's own record of its groups stay in step, and
 * that a group survives JSON and archive storage. Membership is recorded twice on the member: in
 * the set returned by GetGroups, which follows every add and removal, and in the list of names,
 * which the group feeds only while shouldPop is on. The early tests change a group and then read
 * both records back through Thing. The later ones build a group, store or parse it, and compare
 * the fields. JSON import restores a group's own fields, while the member names are read by a
 * separate call.
 */
#include <algorithm>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "drill/GroupData.h"
#include "drill/GroupableObject.h"
#include "drill/ObjectGroup.h"
#include "drill/PerformerGroup.h"
#include "platform/Archive.h"
#include "support/TestSupport.h"

namespace object_group_test
{
// A groupable object that keeps the group names it is told, as a performer does.
class Thing : public GroupableObject
{
public:
    explicit Thing(std::string name) : GroupableObject(std::move(name)) {}
    // A name already held is ignored, so the list has no duplicates and can be compared as a whole
    // vector.
    void AddGroupName(std::string groupName) override
    {
        if (std::find(names.begin(), names.end(), groupName) == names.end())
            names.push_back(groupName);
    }
    void RemoveGroupName(std::string groupName) override
    {
        names.erase(std::remove(names.begin(), names.end(), groupName), names.end());
    }
    // Holds just what the group passed in. The set of groups lives in the base class, so a test
    // can see one change without the other.
    std::vector<std::string> names;
};

std::shared_ptr<Thing> Make(const std::string& name)
{
    return std::make_shared<Thing>(name);
}

// Joins the member names without a separator, so members a, b, c read as "abc". An empty slot
// shows as "-" instead of being dereferenced.
std::string Order(const Group& group)
{
    std::string out;
    for (int i = 0; i < group.GetSize(); ++i)
        out += group.GetMemberAt(i) ? group.GetMemberAt(i)->GetName() : std::string("-");
    return out;
}

// Writes compact JSON without spaces, which lets a test compare the text exactly. The result is
// copied into a string before the buffer goes out of scope.
std::string JsonText(const zeq::json::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

TEST(ObjectGroup, GroupNamesFollowAddClearAndDestroyWhenPopIsOn)
{
    auto a = Make("a");
    auto b = Make("b");
    {
        ObjectGroup group("A", true, false, true);
        EXPECT_TRUE(group.GetShouldPop()) << "constructor flags are not applied";
        EXPECT_FALSE(group.GetFullDelete());
        EXPECT_FALSE(group.GetTransient());
        EXPECT_EQ(group.GetColour(), VECTOR4(0, 0, 1, 1));
        EXPECT_EQ(group.GetType(), Group::kObjectGroup);

        EXPECT_TRUE(group.AddMember(a));
        EXPECT_TRUE(group.AddMember(b));
        EXPECT_EQ(a->names, std::vector<std::string>{"A"});
        EXPECT_EQ(a->GetGroups().count(&group), 1u);

        // The test still holds a and b through its own pointers, so both records can be inspected
        // after the group lets go of them.
        group.Clear();
        EXPECT_TRUE(a->names.empty());
        EXPECT_TRUE(a->GetGroups().empty());
        EXPECT_TRUE(group.IsEmpty());

        // Puts a member back so that the destructor at the end of the block has something to
        // clear.
        EXPECT_TRUE(group.AddMember(a));
        EXPECT_EQ(a->names.size(), 1u);
    }
    EXPECT_TRUE(a->names.empty()) << "destroying the group clears it first";
    EXPECT_TRUE(a->GetGroups().empty());

    ObjectGroup quiet("Q", false, true, false);
    // Has to be switched off by hand: groups built with these same flags elsewhere in this file do
    // pass on their names.
    quiet.SetShouldPop(false);
    EXPECT_TRUE(quiet.AddMember(b));
    EXPECT_TRUE(b->names.empty());
    EXPECT_EQ(b->GetGroups().count(&quiet), 1u) << "the set of groups follows membership regardless";
    EXPECT_TRUE(quiet.RemoveMemberByName("b"));
    EXPECT_TRUE(b->GetGroups().empty());
}

TEST(ObjectGroup, RemovalsTakeTheNameAndTheSetEntry)
{
    auto a = Make("a");
    auto b = Make("b");
    ObjectGroup group("G", false, true, false);
    group.AddMember(a);
    group.AddMember(b);
    // With two members the valid indexes are 0 and 1, so 2 is the first one past the end. A
    // refused removal returns false.
    EXPECT_FALSE(group.RemoveMemberAt(2));
    EXPECT_FALSE(group.RemoveMemberAt(-1));
    EXPECT_FALSE(group.RemoveMemberByName("zz"));
    EXPECT_TRUE(group.RemoveMemberAt(0));
    EXPECT_TRUE(a->names.empty());
    EXPECT_TRUE(a->GetGroups().empty());
    // Removing index 0 moved b down to the front; looking it up by name does not depend on that
    // shift.
    EXPECT_TRUE(group.RemoveMemberByName("b"));
    EXPECT_TRUE(b->names.empty());
    EXPECT_TRUE(group.IsEmpty());
}

TEST(ObjectGroup, RefusesEmptyPointersAndDuplicateNames)
{
    ObjectGroup group("G", false, true, false);
    auto first = Make("x");
    // A different object with the same name: duplicates are judged by name, not by pointer.
    auto twin = Make("x");
    EXPECT_FALSE(group.AddMember(nullptr));
    EXPECT_TRUE(group.AddMember(first));
    EXPECT_FALSE(group.AddMember(twin));
    EXPECT_EQ(group.GetSize(), 1);
    EXPECT_EQ(group.GetMemberByName("x"), first);
    // A refused object must not be told about the group, or it would carry a membership the group
    // does not have.
    EXPECT_TRUE(twin->names.empty());
    EXPECT_TRUE(twin->GetGroups().empty());

    ObjectGroup other("H", false, true, false);
    // The test keeps no pointer to these two, so they live on only through the group's shared
    // ownership.
    other.AddMember(Make("y"));
    other.AddMember(Make("x"));
    // False does not mean that nothing changed: y was added behind the existing x, and only the
    // second x was refused.
    EXPECT_FALSE(group.AddMembersOf(other)) << "one of the two was already there";
    EXPECT_EQ(Order(group), "xy");
}

TEST(ObjectGroup, DestroyingAMemberRemovesItFromEveryGroup)
{
    ObjectGroup one("one", false, true, false);
    ObjectGroup two("two", false, true, false);
    auto keep = Make("keep");
    one.AddMember(keep);
    {
        // Owned outside the groups, which see it through non-owning pointers.
        Thing doomed("doomed");
        // The deleter does nothing because doomed lives on the stack. When the block ends, view
        // goes first while both groups still hold copies, and then doomed's destructor has to take
        // it out of them.
        std::shared_ptr<GroupableObject> view(&doomed, [](GroupableObject*) {});
        one.AddMember(view);
        two.AddMember(view);
        EXPECT_EQ(doomed.GetGroups().size(), 2u);
    }
    EXPECT_EQ(Order(one), "keep");
    EXPECT_TRUE(two.IsEmpty());
    EXPECT_EQ(keep->GetGroups().size(), 1u);
}

TEST(ObjectGroup, RotateStartAndReverse)
{
    struct Case
    {
        int start;
        const char* expected;
    };
    // -1 brings the last member to the front and 1 sends the first to the back. A start as large
    // as the size or larger, in either direction, changes nothing: if -4 wrapped round it would
    // act as -1 and give "cab".
    const Case cases[] = {{-1, "cab"}, {1, "bca"}, {0, "abc"}, {3, "abc"}, {-3, "abc"}, {6, "abc"}, {-4, "abc"}};
    auto a = Make("a");
    auto b = Make("b");
    auto c = Make("c");
    for (const Case& test : cases)
    {
        ObjectGroup group("G", false, true, false);
        group.AddMember(a);
        group.AddMember(b);
        group.AddMember(c);
        group.RotateStart(test.start);
        EXPECT_EQ(Order(group), test.expected) << "start " << test.start;
    }
    ObjectGroup group("G", false, true, false);
    // Rotating with no members must be harmless, since there is no size to rotate within.
    group.RotateStart(-1);
    for (const auto& m : {a, b, c})
        group.AddMember(m);
    group.AddMember(Make("d"));
    group.Reverse();
    EXPECT_EQ(Order(group), "dcba");
}

TEST(ObjectGroup, IndexAccessOutOfRange)
{
    ObjectGroup group("G", false, true, false);
    // An index outside the group gives an empty pointer here, while GetPerformerAt below throws
    // for the same mistake.
    EXPECT_FALSE(group.GetMemberAt(0));
    EXPECT_FALSE(group.GetLastMember());
    EXPECT_FALSE(group.GetLastPerformer());
    group.AddMember(Make("a"));
    EXPECT_FALSE(group.GetMemberAt(1));
    EXPECT_FALSE(group.GetMemberAt(-1));
    EXPECT_FALSE(group.GetPerformerAt(0)) << "a member that is not a performer";

    // Opened before the failing call because the error is both logged and thrown, and the log text
    // is checked too.
    zeq::test::LogCapture capture;
    EXPECT_THROW(group.GetPerformerAt(1), std::runtime_error);
    EXPECT_TRUE(capture.Contains("ObjectGroup::GetPerformerAt: loc is out of range")) << capture.Text();
    EXPECT_EQ(group.GetSize(), 1);
}

TEST(ObjectGroup, AssignmentCopiesMembersAndFlagsButRecordsNoNames)
{
    auto a = Make("a");
    auto b = Make("b");
    auto c = Make("c");
    auto old = Make("old");
    ObjectGroup source("Src", false, true, false);
    // Turned off before any member is added, so a, b and c never receive the name "Src".
    source.SetShouldPop(false);
    source.SetLabel("label");
    source.SetFullDelete(true);
    source.SetTransient(true);
    source.SetColour(VECTOR4(1, 0, 0, 0.5f));
    for (const auto& m : {a, b, c})
        source.AddMember(m);

    ObjectGroup target("T", false, true, false);
    target.AddMember(old);
    // Later checks on old mean something only if it really received the name first, hence the
    // assertion.
    ASSERT_EQ(old->names, std::vector<std::string>{"T"});

    // Assigns through the base type, so members, flags and name must all be carried over when the
    // caller has only a Group reference.
    Group& base = target;
    base = source;
    EXPECT_EQ(Order(target), "abc");
    EXPECT_EQ(target.GetName(), "Src");
    EXPECT_EQ(target.GetLabel(), "label");
    EXPECT_TRUE(target.GetFullDelete());
    EXPECT_TRUE(target.GetTransient());
    EXPECT_FALSE(target.GetShouldPop());
    EXPECT_EQ(target.GetColour(), VECTOR4(1, 0, 0, 0.5f));
    EXPECT_TRUE(old->names.empty()) << "the old members were cleared under the old shouldPop";
    EXPECT_TRUE(old->GetGroups().empty());
    for (const auto& m : {a, b, c})
    {
        EXPECT_TRUE(m->names.empty());
        // One entry for the source and one for the target: the copy joins the members' sets even
        // though it records no names.
        EXPECT_EQ(m->GetGroups().size(), 2u);
    }

    // With a popping source the members carry only the source's name, never one from the copy.
    ObjectGroup popping("P", false, true, false);
    popping.AddMember(a);
    ObjectGroup copy("C", false, true, false);
    copy = popping;
    EXPECT_EQ(a->names, std::vector<std::string>{"P"});
    EXPECT_TRUE(copy.GetShouldPop());

    // Assignment replaces the old members, so assigning a group to itself must not empty it before
    // copying.
    copy = copy;
    EXPECT_EQ(Order(copy), "a");
}

TEST(GroupJson, WritesTheGroupObjectInOrder)
{
    ObjectGroup group("front", false, true, false);
    group.SetLabel("Front line");
    group.SetFullDelete(true);
    group.SetColour(VECTOR4(1, 0.5f, 0, 1));
    group.AddMember(Make("7"));
    group.AddMember(Make("3"));
    // Used only for its allocator. It is declared before object so that the memory behind the
    // values outlives them.
    zeq::json::Document doc;
    zeq::json::Value object(rapidjson::kObjectType);
    group.EmitJsonRapid(object, doc.GetAllocator());
    // The comparison fixes the order of the keys as well as their values. The members appear as 7
    // then 3, in the order added and not sorted.
    EXPECT_EQ(JsonText(object),
              "{\"id\":\"front\",\"label\":\"Front line\",\"tremolan\":{\"fullDelete\":true,\"shouldPop\":true},"
              "\"transient\":false,\"color\":[1.0,0.5,0.0,1.0],\"type\":\"object\",\"members\":[\"7\",\"3\"]}");

    // The import returns a raw pointer that the caller owns, so it goes straight into a
    // unique_ptr.
    std::unique_ptr<Group> back(Group::ImportThisGroupRapid(object));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetType(), Group::kObjectGroup);
    EXPECT_EQ(back->GetName(), "front");
    EXPECT_EQ(back->GetLabel(), "Front line");
    EXPECT_TRUE(back->GetFullDelete());
    EXPECT_EQ(back->GetColour(), VECTOR4(1, 0.5f, 0, 1));
    EXPECT_TRUE(back->IsEmpty()) << "members are added by the owner";
    EXPECT_EQ(Group::ImportMemberNamesRapid(object["members"]), (std::vector<std::string>{"7", "3"}));
}

TEST(GroupJson, ReadsLeniently)
{
    struct Case
    {
        const char* json;
        bool made;
        const char* warning;
    };
    // A null warning means none is expected. A missing type and one that is not a string are both
    // reported as '', and a document that is not an object yields no group and no warning.
    const Case cases[] = {
        {R"({"id":"p","type":"performer"})", true, nullptr},
        {R"({"id":"f","type":"form"})", false, "Group::ImportThisGroupRapid: Form groups not supported in subsets"},
        {R"({"id":"x"})", false, "Group::ImportThisGroupRapid: Unknown group type ''"},
        {R"({"id":"x","type":"band"})", false, "Group::ImportThisGroupRapid: Unknown group type 'band'"},
        {R"({"id":"x","type":7})", false, "Unknown group type ''"},
        {R"([1,2])", false, nullptr},
    };
    for (const Case& test : cases)
    {
        zeq::json::Document doc;
        doc.Parse(test.json);
        zeq::test::LogCapture capture;
        std::unique_ptr<Group> group(Group::ImportThisGroupRapid(doc));
        EXPECT_EQ(static_cast<bool>(group), test.made) << test.json;
        // Counts warnings exactly, so an additional one fails the case as well.
        EXPECT_EQ(capture.Count(wxLOG_Warning), test.warning ? 1 : 0) << test.json;
        if (test.warning)
            EXPECT_TRUE(capture.Contains(test.warning)) << capture.Text();
    }

    zeq::json::Document doc;
    // Here id, fullDelete, transient and color have the wrong JSON kind, and each leaves its field
    // as it was. The label and shouldPop are still taken, so a false result does not mean an
    // untouched group.
    doc.Parse(R"({"id":5,"label":"L","tremolan":{"fullDelete":"yes","shouldPop":false},"transient":1,"color":"red"})");
    PerformerGroup group("keep");
    EXPECT_FALSE(group.ImportJsonRapid(doc));
    EXPECT_EQ(group.GetName(), "keep");
    EXPECT_EQ(group.GetLabel(), "L");
    EXPECT_FALSE(group.GetFullDelete());
    EXPECT_FALSE(group.GetShouldPop());
    EXPECT_FALSE(group.GetTransient());
    EXPECT_EQ(group.GetColour(), VECTOR4(0, 0, 1, 1));
    // An object without an id is accepted, and the integer 1 counts as a colour component.
    doc.Parse(R"({"color":[0.25,0.5,0.75,1]})");
    EXPECT_TRUE(group.ImportJsonRapid(doc));
    EXPECT_EQ(group.GetColour(), VECTOR4(0.25f, 0.5f, 0.75f, 1));

    // Entries that are not strings are skipped and the rest keep their order; a value that is not
    // an array gives an empty list.
    doc.Parse(R"(["a", 3, "b", null, {"c":1}])");
    EXPECT_EQ(Group::ImportMemberNamesRapid(doc), (std::vector<std::string>{"a", "b"}));
    doc.Parse(R"({"a":"b"})");
    EXPECT_TRUE(Group::ImportMemberNamesRapid(doc).empty());
}

TEST(GroupArchive, PerformerGroupRecordRoundTripsTheGroupFields)
{
    PerformerGroup group("Trumpets");
    group.SetLabel("Tpt");
    group.SetShouldPop(false);
    group.SetTransient(true);
    group.SetFullDelete(true);
    group.SetColour(VECTOR4(0.5f, 0.25f, 0, 1));
    std::ostringstream out;
    {
        // The inner block destroys the archive before the text is taken from the stream, so the
        // record is complete.
        auto ar = zeq::archive::OpenForWriting(out);
        const PerformerGroup& record = group;
        *ar << record;
    }
    std::istringstream in(out.str());
    auto ar = zeq::archive::OpenForReading(in);
    PerformerGroup back("");
    // Started before the load because loading itself writes the numbered log lines checked below.
    zeq::test::LogCapture capture;
    *ar >> back;
    EXPECT_EQ(back.GetName(), "Trumpets");
    EXPECT_EQ(back.GetLabel(), "Tpt");
    EXPECT_FALSE(back.GetShouldPop());
    EXPECT_TRUE(back.GetTransient());
    EXPECT_TRUE(back.GetFullDelete());
    EXPECT_EQ(back.GetColour(), VECTOR4(0.5f, 0.25f, 0, 1));
    EXPECT_TRUE(capture.Contains("1 PerformerGroup::Load")) << capture.Text();
    EXPECT_TRUE(capture.Contains("        9 PerformerGroup::Load")) << capture.Text();
}

TEST(GroupArchive, LegacyGroupRecordConvertsIntoAPerformerGroup)
{
    // An old record: name, label, fullDelete, shouldPop, transient, colour.
    std::istringstream in("22 serialization::archive 20 0 0 5 Drums 4 Perc 1 0 1 0 0 0 1 0.5 0.25");
    // Strings are stored as a length and then the text, as in "5 Drums". The flags 1 0 1 become
    // fullDelete on, shouldPop off and transient on, and the last four numbers are the colour.
    auto ar = zeq::archive::OpenForReading(in);
    GroupData data;
    *ar >> data;
    PerformerGroup group("");
    group.CopyFromGroupData(data);
    EXPECT_EQ(group.GetType(), Group::kPerformerGroup);
    EXPECT_EQ(group.GetName(), "Drums");
    EXPECT_EQ(group.GetLabel(), "Perc");
    EXPECT_TRUE(group.GetFullDelete());
    EXPECT_FALSE(group.GetShouldPop());
    EXPECT_TRUE(group.GetTransient());
    EXPECT_EQ(group.GetColour(), VECTOR4(0, 1, 0.5f, 0.25f));
}

} // namespace object_group_test
