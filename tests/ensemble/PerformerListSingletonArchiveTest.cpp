// The roster's archive record. Its label font is written as the toolkit's native font description,
// which is written and read without a display.
#include <gtest/gtest.h>

#include "drill/GroupData.h"

#include "ensemble/RosterTestSupport.h"
#include "support/TestSupport.h"

namespace roster_test
{
class RosterArchive : public Roster
{
};

// ---------------------------------------------------------------------------------------------
// Archive record

TEST_F(RosterArchive, ArchiveRecordRoundTrip)
{
    for (int i = 0; i < 5; ++i)
        Add(i, 0);
    pls->DeletePerformerByName(wxS("3"));
    pls->GetPerformerGroups().AddPerformerToGroup(pls->GetPerformerByName("2"), "Brass");
    pls->GetPerformerGroups().AddPerformerToGroup(pls->GetPerformerByName("5"), "Brass");
    pls->GetPerformerGroups().GetGroupByName("Brass")->SetLabel("B");
    pls->GetPerformerGroups().AddPerformerToGroup(pls->GetPerformerByName("1"), "Solo");
    pls->AddToSelection("4", false);
    pls->SetDrawEquipment(true);
    pls->SetDrawProps(false);
    wxFont font = pls->GetLabelFont();
    font.SetPointSize(31);
    pls->SetLabelFont(font);
    // A member deleted from the roster is not written.
    PerformerGroup* solo = dynamic_cast<PerformerGroup*>(pls->GetPerformerGroups().GetGroupByName("Solo"));
    solo->AddMember(Add(0, 0));
    pls->DeletePerformerByName(wxS("6"));

    const std::string text = SaveRoster();
    LoadRoster(text);
    EXPECT_EQ(RosterIds(), (Ids{"1", "2", "4", "5"}));
    EXPECT_EQ(pls->GetPerformerByName("4")->GetSetData(1)->GetDot().GetVector().v[0], 3.0f);
    // The counter is recomputed from the largest id.
    EXPECT_EQ(pls->GetTotalPerformersCreated(), 5);
    Groups& groups = pls->GetPerformerGroups();
    ASSERT_EQ(groups.GetNumberOfGroups(), 2);
    EXPECT_EQ(groups.GetGroupByName("Brass")->GetLabel(), "B");
    EXPECT_EQ(groups.GetGroupSize("Brass"), 2);
    EXPECT_TRUE(groups.GetGroupByName("Brass")->HasMember("5"));
    EXPECT_EQ(groups.GetGroupSize("Solo"), 1);
    EXPECT_EQ(pls->GetSelection(false), nullptr);
    EXPECT_TRUE(pls->GetDrawEquipment());
    EXPECT_FALSE(pls->GetDrawProps());
    EXPECT_TRUE(pls->GetDrawPerformers());
    EXPECT_EQ(pls->GetLabelFont().GetPointSize(), 31);
    EXPECT_EQ(Add(0, 0)->GetName(), "6");
}

TEST_F(RosterArchive, ArchiveRenumbersDuplicateNonNumericAndHugeIds)
{
    for (int i = 0; i < 5; ++i)
        Add(i, 0);
    auto& list = PerformerListSingleton::GetPerformers();
    list[2]->SetName("2");
    list[3]->SetName("x");
    list[4]->SetName("5000000");
    const std::string text = SaveRoster();

    zeq::test::LogCapture log;
    LoadRoster(text);
    EXPECT_EQ(RosterIds(), (Ids{"1", "2", "3", "4", "5"}));
    // The renumbered performers keep their tags.
    EXPECT_EQ(pls->GetPerformerByName("3")->GetTag(), "3");
    EXPECT_EQ(pls->GetPerformerByName("4")->GetTag(), "4");
    EXPECT_EQ(pls->GetTotalPerformersCreated(), 5);
    EXPECT_TRUE(log.Contains("PLS::Load unable to convert performer name \"x\" to int"));
    EXPECT_TRUE(log.Contains("PLS::Load unable to convert performer name \"5000000\" to int"));

    // No performer keeps its id: all are renumbered from 1.
    list[0]->SetName("a");
    list[1]->SetName("0");
    list.resize(2);
    LoadRoster(SaveRoster());
    EXPECT_EQ(RosterIds(), (Ids{"1", "2"}));
    EXPECT_EQ(pls->GetTotalPerformersCreated(), 2);
}

// A roster record of an older class version: the header, the record's class information and
// the body, written field by field the way the archive library writes them.
template <class Body>
std::string OldRecord(unsigned version, Body body)
{
    std::ostringstream out;
    out << "22 serialization::archive 20 0 " << version << " ";
    {
        boost::archive::text_oarchive ar(out, boost::archive::no_header);
        body(ar);
    }
    return out.str();
}

GroupData LegacyGroup(const std::string& name, const std::string& label)
{
    GroupData group;
    group.name = name;
    group.label = label;
    return group;
}

TEST_F(RosterArchive, OlderRecordsRead)
{
    Add(0, 0);
    // Class version 2: no performers and no groups; uniform entries are file names only, for the
    // "James" model; the stored counter is read and not used. A Windows path keeps its base name.
    const std::string v2 = OldRecord(2, [](boost::archive::text_oarchive& ar) {
        const int uniforms = 2;
        const wxString first = wxS("C:\\Uniforms\\Blue.uni");
        const wxString second = wxS("../../Gold.uni");
        ar << uniforms << first << second;
        const bool on = true, off = false;
        const int total = 77;
        ar << on << off << on << total;
    });
    {
        zeq::test::LogCapture log;
        LoadRoster(v2);
        EXPECT_EQ(pls->GetPerformerCount(), 0);
        EXPECT_FALSE(pls->GetDrawProps());
        EXPECT_TRUE(pls->GetDrawEquipment());
        EXPECT_EQ(pls->GetTotalPerformersCreated(), 1);
        EXPECT_TRUE(log.Contains("PLS::LoadUniforms ModelType=James, uniformFilename=Blue.uni")) << log.Text();
        EXPECT_TRUE(log.Contains("PLS::LoadUniforms ModelType=James, uniformFilename=Gold.uni"));
    }

    // Class version 0 also holds five obsolete flags before the display switches, and no counter.
    LoadRoster(OldRecord(0, [](boost::archive::text_oarchive& ar) {
        const int uniforms = 0;
        const bool on = true, off = false;
        ar << uniforms << on << on << on << on << on << off << off << on;
    }));
    EXPECT_FALSE(pls->GetDrawPerformers());
    EXPECT_TRUE(pls->GetDrawEquipment());

    // Class version 5: legacy group records; a stored selection group is dropped; members that no
    // performer has are skipped.
    LoadRoster(OldRecord(5, [](boost::archive::text_oarchive& ar) {
        const int performers = 0, groups = 2, oneMember = 1, uniforms = 0;
        const std::string member = "7";
        const GroupData selection = LegacyGroup("SELECTION", "");
        const GroupData brass = LegacyGroup("Brass", "B");
        ar << performers << groups << selection << oneMember << member << brass << oneMember << member;
        const bool on = true;
        const int total = 3;
        ar << uniforms << on << on << on << total;
    }));
    ASSERT_EQ(pls->GetPerformerGroups().GetNumberOfGroups(), 1);
    EXPECT_EQ(pls->GetPerformerGroups().GetGroupAt(0)->GetName(), "Brass");
    EXPECT_EQ(pls->GetPerformerGroups().GetGroupAt(0)->GetLabel(), "B");
    EXPECT_EQ(pls->GetPerformerGroups().GetGroupSize("Brass"), 0);
}

TEST_F(RosterArchive, DamagedRecordsThrowAndNeverCrash)
{
    Add(0, 0);
    const std::string good = SaveRoster();
    for (size_t cut : {good.size() / 4, good.size() / 2, good.size() * 3 / 4})
    {
        EXPECT_ANY_THROW(LoadRoster(good.substr(0, cut))) << cut;
    }
    const std::string header = "22 serialization::archive 20 ";
    // A negative performer count, an absurd group count and an absurd uniform count.
    EXPECT_ANY_THROW(LoadRoster(header + "0 7 -4 "));
    EXPECT_ANY_THROW(LoadRoster(header + "0 7 0 2000000000 "));
    EXPECT_ANY_THROW(LoadRoster(header + "0 2 999999999 "));
}

} // namespace roster_test
