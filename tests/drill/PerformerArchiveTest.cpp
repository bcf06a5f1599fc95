/*
 * Reads stored performer records from several class versions and checks which fields each one
 * restores, then writes performers and reads them back. Fixture loads a stored record as text,
 * Read turns text into a performer and Write does the reverse, so a round trip is Write followed
 * by Read. The fixture class resets the shared set list before each test.
 */
#include "drill/PerformerTestSupport.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "models/props/Prop.h"

namespace performer_archive_test
{
// Opened as binary so that line endings reach the archive unchanged. A file that cannot be opened
// gives an empty string, not an error.
std::string Fixture(const std::string& name)
{
    std::ifstream in(zeq::test::FixturePath("drill/performer/" + name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Loads into an existing object, not through a pointer. An archive error passes through to the
// caller, and no performer is returned.
std::shared_ptr<Performer> Read(const std::string& text)
{
    std::istringstream in(text);
    auto ar = zeq::archive::OpenForReading(in);
    auto performer = std::make_shared<Performer>();
    *ar >> *performer;
    return performer;
}

std::string Write(const Performer& performer)
{
    std::ostringstream out;
    {
        // The archive must be destroyed before the text is taken, so it has its own block.
        auto ar = zeq::archive::OpenForWriting(out);
        *ar << performer;
    }
    return out.str();
}

class PerformerArchiveTest : public ::testing::Test
{
protected:
    void SetUp() override { zeq::test::ResetSetList({8, 8, 8}); }
};

TEST_F(PerformerArchiveTest, OldestRecordRestoresGroupsTagAndId)
{
    // Must exist before the read, since the message about the missing set is logged while loading.
    zeq::test::LogCapture log;
    auto performer = Read(Fixture("performer-v0.txt"));
    EXPECT_EQ(performer->GetName(), "12");
    EXPECT_EQ(performer->GetTag(), "T12");
    // Legacy form names leave the group names even when the performer has no set to hold them.
    EXPECT_EQ(performer->GetGroupNames(), (std::vector<std::string> {"Brass"}));
    EXPECT_TRUE(log.Contains("doesn't exist for performer '12'"));
    EXPECT_EQ(performer->GetInstrument(), wxS(""));
    EXPECT_EQ(performer->GetModelName(), wxS("James"));
    EXPECT_EQ(performer->GetChair(), wxS("1st"));
    EXPECT_EQ(performer->GetMarker(), wxS("X3.png"));
    EXPECT_EQ(performer->GetRelativeAbility(), 5);
    EXPECT_TRUE(performer->GetVisible());
    EXPECT_EQ(performer->GetNumberOfSets(), 0);
}

TEST_F(PerformerArchiveTest, EachClassVersionAddsItsFields)
{
    // Going up the versions, a new value shows at each step: Trumpet in 1, Sally in 2, Redcoat in
    // 3, a prop in 4, and visibility and colour in 5.
    auto v1 = Read(Fixture("performer-v1.txt"));
    EXPECT_EQ(v1->GetInstrument(), wxS("Trumpet"));
    EXPECT_EQ(v1->GetModelName(), wxS("James"));

    auto v2 = Read(Fixture("performer-v2.txt"));
    EXPECT_EQ(v2->GetModelName(), wxS("Sally"));
    EXPECT_EQ(v2->GetBaseUniform(), wxS("Tremolan"));

    auto v3 = Read(Fixture("performer-v3.txt"));
    EXPECT_EQ(v3->GetBaseUniform(), wxS("Redcoat"));
    // The name was stored in Windows-1252.
    EXPECT_EQ(v3->GetDisplayName(), wxString::FromUTF8("Jos\xc3\xa9"));
    EXPECT_EQ(v3->GetChair(), wxS("2nd"));
    EXPECT_EQ(v3->GetRelativeAbility(), 7);
    // A stored marker keeps only its file name.
    EXPECT_EQ(v3->GetMarker(), wxS("Mk.png"));
    EXPECT_FALSE(v3->IsProp());

    auto v4 = Read(Fixture("performer-v4.txt"));
    EXPECT_TRUE(v4->IsProp());
    // The cast checks the concrete class, not merely that some object is there.
    EXPECT_NE(dynamic_cast<Prop*>(v4->GetProp()), nullptr);
    EXPECT_TRUE(v4->GetVisible());

    auto v5 = Read(Fixture("performer-v5.txt"));
    EXPECT_FALSE(v5->IsProp());
    EXPECT_FALSE(v5->GetVisible());
    EXPECT_EQ(v5->GetColour(), wxColour(255, 0, 0, 255));
    // The colour is also available as floats, where 255 becomes 1.0.
    EXPECT_FLOAT_EQ(v5->GetRGBA().v[0], 1.0f);
}

TEST_F(PerformerArchiveTest, APropReadAsPlainObjectIsWrittenAsPointerRecord)
{
    auto v4 = Read(Fixture("performer-v4.txt"));
    const std::string written = Write(*v4);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    EXPECT_EQ(written.rfind("22 serialization::archive 20 1 6", 0), 0u);
    // The class name is stored with its length, and the reader needs it to create the right type
    // again.
    EXPECT_NE(written.find(" 4 Prop "), std::string::npos);
    auto again = Read(written);
    EXPECT_NE(dynamic_cast<Prop*>(again->GetProp()), nullptr);
    EXPECT_EQ(again->GetDisplayName(), wxString::FromUTF8("Jos\xc3\xa9"));
}

TEST_F(PerformerArchiveTest, CurrentRecordRoundTripsAndMigratesLegacyGroupNames)
{
    auto performer = zeq::test::MakePerformer({VECTOR3(0, 0, 0), VECTOR3(2, 0, 0), VECTOR3(2, 3, 0)}, "12");
    // Gives set 3 a subset 1, which the form name below needs as its place.
    performer->InsertSubset(3, 1, 4);
    // Each name ends up differently after the round trip: SELECTION is dropped, the form name
    // moves to set 3 subset 1, "BullPen 4" moves to set 1 subset 0 with that place added to its
    // text, and Brass stays a group name.
    for (const char* name : {"SELECTION", "Form 2 Set 3 Subset 1", "BullPen 4", "Brass"})
        performer->AddGroupName(name);
    performer->SetInstrument(wxS("Tuba"));
    performer->SetColour(wxColour(255, 0, 0, 128));
    performer->SetVisible(false);

    const std::string written = Write(*performer);
    // Alpha is written as a fraction: 128 / 255 is 0.502 to three places, and 0.502 * 255 comes
    // back as 128.
    EXPECT_NE(written.find("rgba(255, 0, 0, 0.502)"), std::string::npos);
    auto read = Read(written);
    EXPECT_EQ(read->GetGroupNames(), (std::vector<std::string> {"Brass"}));
    EXPECT_EQ(read->GetSetData(3)->GetFormName(1), "Form 2 Set 3 Subset 1");
    EXPECT_EQ(read->GetSetData(1)->GetFormName(0), "BullPen 4 Set 1 Subset 0");
    EXPECT_EQ(read->GetNumberOfSets(), 3);
    EXPECT_TRUE(zeq::test::SamePoint(read->GetPositionAtSubset(3, 0), VECTOR3(2, 3, 0)));
    EXPECT_EQ(read->GetInstrument(), wxS("Tuba"));
    EXPECT_EQ(read->GetColour().Alpha(), 128);
    EXPECT_FALSE(read->GetVisible());

    // Without an alpha argument the colour is opaque, and the shorter form is written.
    performer->SetColour(wxColour(255, 0, 0));
    EXPECT_NE(Write(*performer).find("rgb(255, 0, 0)"), std::string::npos);
}

// Damage has to surface as an archive exception; any other type, such as a failed allocation for a
// huge count, would fail the test.
TEST_F(PerformerArchiveTest, DamagedRecordsRaiseArchiveErrors)
{
    EXPECT_THROW(Read(Fixture("performer-truncated.txt")), boost::archive::archive_exception);
    EXPECT_THROW(Read(Fixture("performer-absurd-set-count.txt")), boost::archive::archive_exception);
}
} // namespace performer_archive_test
