/*
 * Checks that props survive being written to and read from archive files, and that bad input is
 * turned away. Save and Load work on a path, LoadBytes on text in memory. Loaded props arrive as
 * their base type, so a dynamic_cast shows which class came back. A failure shows as a false or
 * null result with a message in the error string.
 */
#include <gtest/gtest.h>

#include "models/props/Prop.h"
#include "models/props/PropFile.h"
#include "models/props/PropMulti.h"
#include "platform/GlRecorder.h"
#include "support/TestSupport.h"

namespace propfile_test
{
// A box prop with values of its own.
std::unique_ptr<Prop> MarkedBox(float width)
{
    auto box = std::make_unique<Prop>();
    box->SetSize(VECTOR3(width, 0.5f, 0.25f));
    box->SetColour(VECTOR3(0.0f, 1.0f, 0.5f));
    box->SetStandable(false);
    box->SetAngle(45.0f);
    box->SetOffset(VECTOR3(1.0f, 2.0f, 0.0f));
    // No test creates this picture, so the round trip also covers a face whose image can't be
    // found.
    box->SetFacePath(Prop::kTop, wxS("/gone/top.png"));
    return box;
}

TEST(PropFile, SinglesAndCombinedPropsRoundTrip)
{
    GlRecorder gl;
    zeq::test::TempFolder folder;
    const wxString path = folder.File(wxS("box.prp"));
    wxString error;
    auto box = MarkedBox(2.0f);
    ASSERT_TRUE(PropFile::Save(path, box.get(), error)) << error;
    // The 22 is the length of the signature after it. Asking rfind for position 0 makes this a
    // starts-with test.
    EXPECT_EQ(zeq::test::ReadFileBytes(path).rfind("22 serialization::archive 20 ", 0), 0u);
    auto read = PropFile::Load(path, error);
    auto* single = dynamic_cast<Prop*>(read.get());
    ASSERT_NE(single, nullptr) << error;
    EXPECT_FLOAT_EQ(single->GetSize().v[0], 2.0f);
    EXPECT_FLOAT_EQ(single->GetColour().v[1], 1.0f);
    EXPECT_FALSE(single->IsStandable());
    EXPECT_FLOAT_EQ(single->GetAngle(), 45.0f);
    EXPECT_FLOAT_EQ(single->GetOffset().v[1], 2.0f);

    PropMulti multi;
    // release() hands each box over to the multi; the widths 1, 2 and 3 later show that the order
    // was kept.
    for (int i = 1; i <= 3; ++i)
        multi.AddPart(MarkedBox(static_cast<float>(i)).release(), 10.0f * static_cast<float>(i), VECTOR3());
    ASSERT_TRUE(PropFile::Save(path, &multi, error)) << error;
    read = PropFile::Load(path, error);
    auto* combined = dynamic_cast<PropMulti*>(read.get());
    ASSERT_NE(combined, nullptr) << error;
    ASSERT_EQ(combined->GetNumParts(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(combined->GetPart(i)->GetSize().v[0], static_cast<float>(i + 1));
}

TEST(PropFile, TheOlderFormWithAPropAsTheRootObjectLoads)
{
    GlRecorder gl;
    wxString error;
    // The record begins straight after the header, without the class name that the pointer form
    // stores. Its second number, 3, is the class version.
    auto read = PropFile::LoadBytes(
        "22 serialization::archive 20 0 3 0 0 1 2 3 0 0 1 0 0 0 7 Marimba "
        "0 0 0 0 0 1 1 0 0 0 1 1 0 0 0 1 1 0 0 0 1 1 0 0 0 1 1 0 0",
        error);
    auto* single = dynamic_cast<Prop*>(read.get());
    ASSERT_NE(single, nullptr) << error;
    EXPECT_FLOAT_EQ(single->GetSize().v[2], 3.0f);
    EXPECT_EQ(single->GetType(), kPropBox);
}

TEST(PropFile, DamagedFilesAreRefusedWithAMessage)
{
    GlRecorder gl;
    zeq::test::TempFolder folder;
    const wxString path = folder.File(wxS("good.prp"));
    wxString error;
    auto box = MarkedBox(2.0f);
    ASSERT_TRUE(PropFile::Save(path, box.get(), error));
    const std::string good = zeq::test::ReadFileBytes(path);
    struct Case
    {
        const char* what;
        std::string bytes;
    };
    // The later cases begin like proper archives and fail on their content: a class version above
    // 4, a part count far beyond the data, nested or self-referring parts, and -1, which the
    // archive format uses for a null pointer.
    const Case cases[] = {
        {"truncated", good.substr(0, good.size() / 2)},
        {"not an archive", "this is a text file\n"},
        {"empty", ""},
        {"version 5", "22 serialization::archive 20 0 0 4 Prop 0 5 0 0 1 1 1 0 0 1 0 0 0 7 Marimba"},
        {"a billion parts", "22 serialization::archive 20 0 0 9 PropMulti 0 0 0 0 1000000000 0 -1 -1 -1"},
        {"a combined prop inside a combined prop",
         "22 serialization::archive 20 0 0 9 PropMulti 0 0 0 0 1 0 0 0 0 1 0 0 0 0 0"},
        {"an empty pointer", "22 serialization::archive 20 -1\n"},
        {"a combined prop naming itself as its part",
         "22 serialization::archive 0 0 9 PropMulti 1 0 0 000 0  1 0 0 00"},
    };
    for (const Case& c : cases)
    {
        // Clearing keeps the previous case's message from passing for this one.
        error.clear();
        EXPECT_EQ(PropFile::LoadBytes(c.bytes, error), nullptr) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
    error.clear();
    PropFile::LoadBytes("this is a text file\n", error);
    EXPECT_TRUE(error.StartsWith(wxS("An Error occurred while trying to load this file\nError code "))) << error;
}

TEST(PropFile, AFailedSaveReportsItAndKeepsTheOldFile)
{
    GlRecorder gl;
    zeq::test::TempFolder folder;
    wxString error;
    // Save doesn't create folders, so a missing parent makes it fail.
    EXPECT_FALSE(PropFile::Save(folder.File(wxS("missing/folder/box.prp")), MarkedBox(1.0f).get(), error));
    EXPECT_FALSE(error.empty());

    const wxString path = folder.File(wxS("box.prp"));
    ASSERT_TRUE(PropFile::Save(path, MarkedBox(1.0f).get(), error));
    const std::string before = zeq::test::ReadFileBytes(path);
    // Forty bytes hold the header but not a whole box, so writing breaks off midway. Width 3
    // differs from the stored width 1, so a replaced file would show in the comparison.
    EXPECT_FALSE(zeq::test::WithFileSizeLimit(40, [&] { return PropFile::Save(path, MarkedBox(3.0f).get(), error); }));
    EXPECT_EQ(zeq::test::ReadFileBytes(path), before);
}
} // namespace propfile_test
