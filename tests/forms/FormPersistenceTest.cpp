/*
 * Writes forms to archive text or JSON, reads them back and compares what survives. Forms built by
 * MakeBlock or as a FormClone pass through SaveToText and LoadFromText, or through EmitJson and
 * ImportJson, all in memory. Records of older class versions come from fixture files through
 * ReadFixture. Bad input ends, depending on the case, in a null form with a log line, in a default
 * value, in a skipped entry or in an exception.
 */
#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "forms/Dot.h"
#include "forms/FormBlock.h"
#include "forms/FormClone.h"
#include "forms/FormTestSupport.h"
#include "foundation/Bezier.h"
#include "support/TestSupport.h"

namespace form_persistence_test
{
using form_test::MakeBlock;

TEST(FormPersistence, ArchiveRoundTripKeepsTheBaseRecord)
{
    auto block = MakeBlock(0.0f, 0.0f, 2.0f, 1.0f, 4.0f);
    block->SetName("Form 3 Set 2 Subset 1");
    block->GetDot(0)->SetPerformerName("17");
    block->GetDot(2)->SetPerformerName("4");
    // The three flags get the opposite of what OlderClassVersions expects for a record that lacks
    // them, so a flag lost on the way would show up as its default.
    block->SetLabelSide(false);
    block->SetLabelAlternate(true);
    block->SetNotifyPerformerOnDelete(false);
    block->SetRotateAngle(33.5f);
    // The block is selected when it is saved, yet the form read back must be in kStateNormal with
    // no last selection: the archive does not carry the selection over.
    block->Select(false);

    const auto read = form_test::LoadFromText(form_test::SaveToText(*block));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetName(), "Form 3 Set 2 Subset 1");
    EXPECT_EQ(read->GetKind(), Form::kKindBlock);
    ASSERT_EQ(read->GetDotCount(), block->GetDotCount());
    for (int i = 0; i < read->GetDotCount(); ++i)
    {
        EXPECT_EQ(read->GetDot(i)->GetStoredPerformerName(), block->GetDot(i)->GetStoredPerformerName());
        EXPECT_EQ(read->GetDot(i)->GetPositionVector(), block->GetDot(i)->GetPositionVector());
        // The dots must point to the newly read form, not to the block that was saved.
        EXPECT_EQ(read->GetDot(i)->GetParentForm(), read);
    }
    EXPECT_FALSE(read->GetLabelSide());
    EXPECT_TRUE(read->GetLabelAlternate());
    EXPECT_FALSE(read->GetNotifyPerformerOnDelete());
    // 33.5 is exact in binary, so storing it as a float would lose nothing and the double
    // comparison holds.
    EXPECT_DOUBLE_EQ(read->GetRotateWidget().GetAngle(), 33.5);
    EXPECT_EQ(read->GetState(), Form::kStateNormal);
    EXPECT_FALSE(read->HasLastSelection());
    EXPECT_TRUE(read->GetLastSelection().empty());
}

std::string ReadFixture(const char* name)
{
    // Binary mode keeps the line endings as they are stored. A file that cannot be opened gives an
    // empty string, since the iterators meet the end at once.
    std::ifstream in(zeq::test::FixturePath(std::string("forms/") + name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(FormPersistence, OlderClassVersions)
{
    // A form record of class version 1: no label flags, notify flag or rotate handle stored.
    const auto old = form_test::LoadFromText(ReadFixture("form-record-version-1.txt"));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->GetName(), "Form 0 Set 1 Subset 0");
    EXPECT_TRUE(old->GetLabelSide());
    EXPECT_FALSE(old->GetLabelAlternate());
    EXPECT_TRUE(old->GetNotifyPerformerOnDelete());
    EXPECT_EQ(old->GetRotateWidget().GetAngle(), 0.0);
    ASSERT_EQ(old->GetDotCount(), 4);
    EXPECT_EQ(old->GetDot(0)->GetStoredPerformerName(), "5");
    EXPECT_EQ(old->GetDot(2)->GetPositionVector(), VECTOR3(0.75f, 0.75f, 0.0f));

    // A block record of class version 2 has no flip flags.
    const auto block = std::dynamic_pointer_cast<FormBlock>(form_test::LoadFromText(ReadFixture("block-record-version-2.txt")));
    // The cast gives null for any other kind of form, so this checks the kind as well as the load.
    ASSERT_TRUE(block);
    EXPECT_FALSE(block->IsFlipped(0));
    EXPECT_FALSE(block->IsFlipped(1));
    // Four corners plus the first one repeated to close the outline, the same shape MakeBlock
    // draws.
    EXPECT_EQ(block->GetOutline()->GetNodeCount(), 5);
    EXPECT_EQ(block->GetNumDots(), 4);
    EXPECT_EQ(block->GetName(), "Form 0 Set 1 Subset 0");
}

TEST(FormPersistence, UnknownKindAndEmptyDotList)
{
    {
        std::ostringstream out;
        {
            // The inner scope ends the archive before out.str() is taken, so the text is complete
            // by then.
            auto ar = zeq::archive::OpenForWriting(out);
            const int kind = 506;
            *ar << kind;
        }
        zeq::test::LogCapture log;
        // A kind the loader does not know is reported by a null form and a log line, not by an
        // exception.
        EXPECT_FALSE(form_test::LoadFromText(out.str()));
        EXPECT_TRUE(log.Contains("Form::LoadThisForm: THIS SHOULD NOT HAPPEN"));
    }

    auto block = MakeBlock(1.0f, 2.0f, 3.0f, 3.0f, 4.0f);
    block->DeleteAllDots(false);
    const auto read = form_test::LoadFromText(form_test::SaveToText(*block));
    ASSERT_TRUE(read);
    // A record without dots does not load as a form without dots: one dot appears on the press
    // corner (1, 2), the first outline node.
    ASSERT_EQ(read->GetDotCount(), 1);
    EXPECT_EQ(read->GetDot(0)->GetPositionVector(), VECTOR3(1.0f, 2.0f, 0.0f));
}

TEST(FormPersistence, DamagedArchivesThrowInsteadOfCrashing)
{
    auto block = MakeBlock(0.0f, 0.0f, 2.0f, 1.0f, 4.0f);
    const std::string text = form_test::SaveToText(*block);
    // A quarter or half of the text must throw. The finer sweep below, which starts with an empty
    // text, also accepts a read that succeeds.
    for (std::size_t cut : {text.size() / 4, text.size() / 2})
        EXPECT_ANY_THROW(form_test::LoadFromText(text.substr(0, cut))) << cut;
    // Any cut at all reads or throws; none crashes.
    for (std::size_t cut = 0; cut < text.size(); cut += 7)
    {
        // An exception not derived from std::exception would escape this catch and fail the test.
        try
        {
            form_test::LoadFromText(text.substr(0, cut));
        }
        catch (const std::exception&)
        {
        }
    }
}

TEST(FormPersistence, JsonTypesAndLabels)
{
    zeq::test::LogCapture log;
    EXPECT_FALSE(form_test::ImportJson(R"({"id":"x","dots":[]})"));
    EXPECT_TRUE(log.Contains("Form::ImportThisFormRapid: Form without type field"));
    // The accepted names in these tests are lower case, "block" and "clone"; "Line" with a capital
    // is unknown.
    EXPECT_FALSE(form_test::ImportJson(R"({"type":"Line"})"));
    EXPECT_TRUE(log.Contains("Form::ImportThisFormRapid: Unknown form type 'Line'"));

    auto block = MakeBlock(0.0f, 0.0f, 2.0f, 1.0f, 4.0f);
    block->SetLabelSide(false);
    block->SetLabelAlternate(true);
    const std::string text = form_test::EmitJson(*block);
    // One JSON field stands for both label flags and "alternate" wins. The false label side is
    // therefore not written, and it comes back as true below.
    EXPECT_NE(text.find("\"labelPosition\":\"alternate\""), std::string::npos);
    auto read = form_test::ImportJson(text);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->GetLabelAlternate());
    EXPECT_TRUE(read->GetLabelSide());

    // RapidJSON holds 90 as an integer and 90.0 as a double, so the import has to take the angle
    // from either type.
    auto whole = form_test::ImportJson(R"({"type":"block","rotationAngle":90})");
    auto real = form_test::ImportJson(R"({"type":"block","rotationAngle":90.0})");
    ASSERT_TRUE(whole && real);
    EXPECT_EQ(whole->GetRotateWidget().GetAngle(), 90.0);
    EXPECT_EQ(real->GetRotateWidget().GetAngle(), 90.0);
}

TEST(FormPersistence, JsonDotsWithoutPositionStandAtTheOrigin)
{
    auto form = form_test::ImportJson(
        R"({"type":"clone","dots":[{"performerId":"3"},{"performerId":"","position":"bad"},7,{"position":[4,5,6]}]})");
    ASSERT_TRUE(form);
    // Four entries give three dots. The bare 7 is no object and is skipped, so index 2 is the
    // fourth entry, which counts although it has no performerId.
    ASSERT_EQ(form->GetDotCount(), 3);
    EXPECT_EQ(form->GetDot(0)->GetStoredPerformerName(), "3");
    // The dot counts as placed even though its entry had no position; the unusable "bad" below
    // ends at the origin too.
    EXPECT_TRUE(form->GetDot(0)->HasPosition());
    EXPECT_EQ(form->GetDot(0)->GetPositionVector(), VECTOR3());
    EXPECT_EQ(form->GetDot(1)->GetPositionVector(), VECTOR3());
    EXPECT_EQ(form->GetDot(2)->GetPositionVector(), VECTOR3(4.0f, 5.0f, 6.0f));
}

TEST(FormPersistence, CloneJsonCarriesItsType)
{
    auto clone = std::make_shared<FormClone>();
    clone->SetName("Form 2 Set 1 Subset 0");
    // The first dot stands on the clone path's first node.
    clone->AddSourcePoint(VECTOR3(1.0f, 1.0f, 0.0f));
    // The origin passed here does not decide where the dot stands: it is read back at (1, 1, 0),
    // the source point added just before.
    clone->AddFirstDot(VECTOR3());
    const std::string text = form_test::EmitJson(*clone);
    EXPECT_NE(text.find("\"type\":\"clone\""), std::string::npos) << text;
    auto read = form_test::ImportJson(text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->GetKind(), Form::kKindClone);
    EXPECT_EQ(read->GetName(), "Form 2 Set 1 Subset 0");
    ASSERT_EQ(read->GetDotCount(), 1);
    EXPECT_EQ(read->GetDot(0)->GetPositionVector(), VECTOR3(1.0f, 1.0f, 0.0f));
}
} // namespace form_persistence_test
