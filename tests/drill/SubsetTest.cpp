/*
 * Checks how a subset's content survives its three ways of travelling: JSON, the text archive and
 * CopyFrom. JSON is emitted into an array and imported from one of its objects, while archive
 * tests save or load a whole DrillSet and then look at its subset 0. Import and copy work on a
 * subset that already has content, so the tests fix which old values are kept, cleared or
 * replaced. Handwritten records cover older class versions and damaged input. The last test covers
 * the focus names and the chooser's span without a subset.
 */
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "drill/DrillSet.h"
#include "drill/Group.h"
#include "drill/Performer.h"
#include "drill/PerformerFocus.h"
#include "drill/Subset.h"
#include "foundation/Bezier.h"
#include "platform/Archive.h"
#include "support/TestSupport.h"
#include "platform/CreatedByArchive.h"

namespace subset_test
{
// Keys come back in the order they stand in the object, so comparing the vectors checks the order
// as well as the presence of keys.
std::vector<std::string> KeysOf(const zeq::json::Value& object)
{
    std::vector<std::string> keys;
    for (const auto& m : object.GetObject())
        keys.emplace_back(m.name.GetString());
    return keys;
}

// Parse errors are not reported here: a mistyped literal would show up later as a failed
// expectation on the imported subset.
zeq::json::Document ParseSubsetJson(const char* text)
{
    zeq::json::Document doc;
    doc.Parse(text);
    return doc;
}

// Subsets travel inside their set's record.
std::string SaveWithinSet(DrillSet& set)
{
    std::ostringstream out;
    {
        // The inner block destroys the archive before the stream's text is taken, so whatever the
        // archive writes on closing is in the result.
        auto ar = zeq::archive::OpenForWriting(out);
        // The set is written through a pointer, which matches the read in LoadWithinSet, where the
        // archive creates the object itself.
        const DrillSet* p = &set;
        *ar << p;
    }
    return out.str();
}

// The caller owns the returned set. References to its subsets are valid for as long as that
// pointer is held, which is why the tests keep it in a local variable. A damaged record leaves
// here as an exception.
std::unique_ptr<DrillSet> LoadWithinSet(const std::string& text)
{
    std::istringstream in(text);
    auto ar = zeq::archive::OpenForReading(in);
    return CreatedByArchive::ReadOwned<DrillSet>(*ar);
}

TEST(Subset, NewSubsetDefaults)
{
    Subset subset;
    EXPECT_EQ(subset.GetCounts(), 8);
    EXPECT_EQ(subset.GetPrintUserScale(), wxRealPoint(0.1, 0.1));
    EXPECT_EQ(subset.GetPrintOrigin(), VECTOR2(0, 0));
    EXPECT_EQ(subset.GetPerformerFocus().GetFocus1(), "None");
    EXPECT_EQ(subset.GetPerformerFocus().GetFocus2(), "None");
    // The focus points back to the subset that holds it, so this link must be right for each new,
    // loaded or copied subset.
    EXPECT_EQ(subset.GetPerformerFocus().GetOwner(), &subset);
    EXPECT_FALSE(subset.GetRehearsalMarkOverride().has_value());
    EXPECT_FALSE(subset.IsHalt());
    EXPECT_FALSE(subset.HasRehearsalMark());
    EXPECT_TRUE(subset.GetForms().empty());
    EXPECT_TRUE(subset.GetPrintArrows().empty());
    EXPECT_EQ(subset.GetPerformerGroups().GetNumberOfGroups(), 0);
}

TEST(Subset, JsonOfANewSubsetHasExactlyItsKeysInOrder)
{
    Subset subset;
    zeq::json::Document doc;
    doc.SetArray();
    // The id is an argument of the call and not something the subset stores: 2 is passed here and
    // comes out as subsetId.
    subset.EmitJsonRapid(doc, 2, doc.GetAllocator());
    ASSERT_EQ(doc.Size(), 1u);
    EXPECT_EQ(KeysOf(doc[0]), (std::vector<std::string>{"subsetId", "counts", "rehearsalMark", "musicalMeasures", "notes",
                                                         "isHalt", "printUserScale", "printOrigin", "performerFocus"}));
    EXPECT_EQ(doc[0]["subsetId"].GetInt(), 2);
    EXPECT_EQ(doc[0]["counts"].GetInt(), 8);
    EXPECT_EQ(KeysOf(doc[0]["performerFocus"]), (std::vector<std::string>{"focus1", "focus2"}));
}

// The override, the arrows and the groups are left out of a new subset's JSON. Once filled, the
// override's key follows rehearsalMark, while printArrows and performerGroups come last, in that
// order.
TEST(Subset, JsonWritesOptionalKeysOnlyWhenThereIsSomethingInThem)
{
    Subset subset;
    subset.SetRehearsalMarkOverride(wxString("Intro"));
    subset.GetPrintArrows().push_back(std::make_shared<Bezier>());
    subset.GetPerformerGroups().AddPerformerToGroup(std::make_shared<Performer>(), "Flutes");
    zeq::json::Document doc;
    doc.SetArray();
    subset.EmitJsonRapid(doc, 0, doc.GetAllocator());
    EXPECT_EQ(KeysOf(doc[0]),
              (std::vector<std::string>{"subsetId", "counts", "rehearsalMark", "rehearsalMarkOverride", "musicalMeasures",
                                        "notes", "isHalt", "printUserScale", "printOrigin", "performerFocus",
                                        "printArrows", "performerGroups"}));
    EXPECT_STREQ(doc[0]["rehearsalMarkOverride"].GetString(), "Intro");
    EXPECT_EQ(doc[0]["printArrows"].Size(), 1u);
}

// Absent or mistyped keys are treated in two ways. Notes and musical measures become empty, while
// scale, origin, halt and focus keep their old values. A pair needs at least two entries: [2]
// changes nothing, and in [3, 4.5, 9] the third is ignored. A scale of [2, "x"] does count as a
// pair, and its text entry is read as 0. The two focus names are taken separately, so a bad focus1
// does not stop focus2.
TEST(Subset, JsonImportTable)
{
    struct Case
    {
        const char* json;
        wxRealPoint scale;
        VECTOR2 origin;
        const char* notes;
        bool halt;
        const char* focus1;
        const char* focus2;
    };
    // Every case starts from scale (0.5, 0.5), origin (1, 1), notes "old", halt true,
    // focus "A" / "B".
    const Case cases[] = {
        {R"({"printUserScale": [2]})", {0.5, 0.5}, {1, 1}, "", true, "A", "B"},
        {R"({"printUserScale": [2, "x"]})", {2.0, 0.0}, {1, 1}, "", true, "A", "B"},
        {R"({"printUserScale": [3, 4.5, 9]})", {3.0, 4.5}, {1, 1}, "", true, "A", "B"},
        {R"({"printUserScale": "big"})", {0.5, 0.5}, {1, 1}, "", true, "A", "B"},
        {R"({"printOrigin": [7]})", {0.5, 0.5}, {1, 1}, "", true, "A", "B"},
        {R"({"printOrigin": [7, -2]})", {0.5, 0.5}, {7, -2}, "", true, "A", "B"},
        {R"({"notes": "new", "isHalt": false})", {0.5, 0.5}, {1, 1}, "new", false, "A", "B"},
        {R"({"notes": 5, "isHalt": "no"})", {0.5, 0.5}, {1, 1}, "", true, "A", "B"},
        {R"({"performerFocus": {"focus2": "Drums"}})", {0.5, 0.5}, {1, 1}, "", true, "A", "Drums"},
        {R"({"performerFocus": {"focus1": 3, "focus2": "Horns"}})", {0.5, 0.5}, {1, 1}, "", true, "A", "Horns"},
    };
    for (const Case& c : cases)
    {
        // A new subset for each case keeps one import from colouring the next. The values set
        // below differ from the defaults, so a kept value can be told from one that was reset.
        Subset subset;
        subset.SetPrintUserScale(wxRealPoint(0.5, 0.5));
        subset.SetPrintOrigin(VECTOR2(1, 1));
        subset.SetNotes("old");
        subset.SetIsHalt(true);
        subset.GetPerformerFocus().SetFocus(PerformerFocus::kPrimaryFocusId, "A");
        subset.GetPerformerFocus().SetFocus(PerformerFocus::kSecondaryFocusId, "B");
        // No case supplies musicalMeasures, so this text has to be gone after each import.
        subset.SetMusicalMeasures("1-4");
        subset.ImportJsonRapid(ParseSubsetJson(c.json));
        // The JSON text is added to each failure, since the line number alone would not tell which
        // row of the table failed.
        EXPECT_EQ(subset.GetPrintUserScale(), c.scale) << c.json;
        EXPECT_EQ(subset.GetPrintOrigin(), c.origin) << c.json;
        EXPECT_EQ(subset.GetNotes(), c.notes) << c.json;
        EXPECT_EQ(subset.IsHalt(), c.halt) << c.json;
        EXPECT_EQ(subset.GetPerformerFocus().GetFocus1(), c.focus1) << c.json;
        EXPECT_EQ(subset.GetPerformerFocus().GetFocus2(), c.focus2) << c.json;
        EXPECT_EQ(subset.GetMusicalMeasures(), "") << c.json;
    }
}

TEST(Subset, JsonImportOfMarksArrowsAndGroups)
{
    Subset subset;
    subset.SetRehearsalMark(true);
    subset.SetRehearsalMarkOverride(wxString("Old"));
    subset.GetPrintArrows().push_back(std::make_shared<Bezier>());
    // The import returns false, yet it is not all or nothing: the measures are taken from the same
    // object. The arrows are emptied although their value is a number and not an array, while the
    // mark and its override, both absent, stay.
    EXPECT_FALSE(subset.ImportJsonRapid(ParseSubsetJson(R"({"musicalMeasures": "m. 5-9", "printArrows": 3})")));
    EXPECT_TRUE(subset.HasRehearsalMark());
    EXPECT_EQ(*subset.GetRehearsalMarkOverride(), "Old");
    EXPECT_EQ(subset.GetMusicalMeasures(), "m. 5-9");
    EXPECT_TRUE(subset.GetPrintArrows().empty());

    Subset source;
    source.SetRehearsalMark(true);
    // The text goes beyond ASCII to show that the override passes through JSON as UTF-8 without
    // loss.
    source.SetRehearsalMarkOverride(wxString::FromUTF8("Coda \xE2\x99\xAA"));
    source.GetPrintArrows().push_back(std::make_shared<Bezier>());
    source.GetPrintArrows().push_back(std::make_shared<Bezier>());
    source.GetPerformerGroups().AddPerformerToGroup(std::make_shared<Performer>(), "Guard");
    zeq::json::Document doc;
    doc.SetArray();
    source.EmitJsonRapid(doc, 0, doc.GetAllocator());

    Subset copy;
    // A complete object as written by EmitJsonRapid returns true, in contrast to the partial one
    // above.
    EXPECT_TRUE(copy.ImportJsonRapid(doc[0]));
    EXPECT_TRUE(copy.HasRehearsalMark());
    EXPECT_EQ(*copy.GetRehearsalMarkOverride(), *source.GetRehearsalMarkOverride());
    ASSERT_EQ(copy.GetPrintArrows().size(), 2u);
    // Arrows are compared by node count, because the import creates new Bezier objects and the
    // pointers can't match.
    EXPECT_EQ(copy.GetPrintArrows()[0]->GetNodeCount(), source.GetPrintArrows()[0]->GetNodeCount());
    ASSERT_EQ(copy.GetPerformerGroups().GetNumberOfGroups(), 1);
    EXPECT_EQ(copy.GetPerformerGroups().GetGroupAt(0)->GetName(), "Guard");
}

TEST(Subset, ArchiveOfTheCurrentVersionKeepsEverything)
{
    DrillSet set;
    Subset& subset = *set.GetSubset(0);
    subset.SetCounts(12);
    // The line feed is there on purpose: the archive has to replace it when writing and restore it
    // when reading.
    subset.SetNotes("a\nb");
    subset.SetRehearsalMark(true);
    subset.SetRehearsalMarkOverride(wxString("Intro"));
    subset.SetMusicalMeasures("m. 12-16");
    subset.SetPrintUserScale(wxRealPoint(0.25, 0.5));
    subset.SetPrintOrigin(VECTOR2(1.5f, -2.0f));
    subset.GetPerformerFocus().SetFocus(PerformerFocus::kPrimaryFocusId, "Trumpets");
    subset.GetPrintArrows().push_back(std::make_shared<Bezier>());
    auto first = std::make_shared<Performer>();
    first->SetName("T1");
    auto second = std::make_shared<Performer>();
    second->SetName("T2");
    subset.GetPerformerGroups().AddPerformerToGroup(first, "Trumpets");
    subset.GetPerformerGroups().AddPerformerToGroup(second, "Trumpets");

    const std::string text = SaveWithinSet(set);
    // Line feeds of the notes are written as 0x0F; the member names follow their group.
    EXPECT_NE(text.find("3 a\x0F" "b"), std::string::npos) << text;
    // The first 2 is the number of members. Each name then follows its own length, so "2 T1" is a
    // name of two characters.
    EXPECT_NE(text.find(" 2 2 T1 2 T2 "), std::string::npos) << text;

    // The capture has to exist before the load, because the messages counted below are logged
    // while the groups are read.
    zeq::test::LogCapture log;
    auto back = LoadWithinSet(text);
    const Subset& loaded = *back->GetSubset(0);
    EXPECT_EQ(loaded.GetCounts(), 12);
    EXPECT_EQ(loaded.GetNotes(), "a\nb");
    EXPECT_TRUE(loaded.HasRehearsalMark());
    EXPECT_EQ(loaded.GetRehearsalMarkOverride(), std::optional<wxString>("Intro"));
    EXPECT_EQ(loaded.GetMusicalMeasures(), "m. 12-16");
    EXPECT_EQ(loaded.GetPrintUserScale(), wxRealPoint(0.25, 0.5));
    EXPECT_EQ(loaded.GetPrintOrigin(), VECTOR2(1.5f, -2.0f));
    EXPECT_EQ(loaded.GetPerformerFocus().GetFocus1(), "Trumpets");
    // The owner must be the loaded subset, not the one that was saved, or the focus would point
    // into another set.
    EXPECT_EQ(loaded.GetPerformerFocus().GetOwner(), &loaded);
    ASSERT_EQ(loaded.GetPrintArrows().size(), 1u);
    EXPECT_EQ(loaded.GetPrintArrows()[0]->GetNodeCount(), subset.GetPrintArrows()[0]->GetNodeCount());
    ASSERT_EQ(loaded.GetPerformerGroups().GetNumberOfGroups(), 1);
    EXPECT_EQ(loaded.GetPerformerGroups().GetGroupAt(0)->GetName(), "Trumpets");
    // Both member names were read; the roster has neither, and its lookup reports each as well.
    EXPECT_EQ(log.Count(wxLOG_Error), 4);
    EXPECT_TRUE(log.Contains("PLS::GetPerformerByName cannot convert performer name 'T1' to long"));
    EXPECT_TRUE(log.Contains("Subset::ReinstateGroups performer doesn't exist!"));
}

// Each record ends with the tempo, which belongs to the set and follows the subset. Reading one
// field too many or too few for a version would shift what comes after, so a tempo of 120 shows
// that the reader stopped at the right place.
TEST(Subset, OlderClassVersionsRead)
{
    const std::string header = "22 serialization::archive 20 ";
    // A set (class version 1) whose subset collection holds one subset record of the given class
    // version, then the tempo.
    auto load = [&](int subsetVersion, const std::string& subsetFields) {
        // Strings in these fields are preceded by their length, so a handwritten record must be
        // counted exactly: "3 a\x0Fb" has three characters and "5 Drums" five.
        return LoadWithinSet(header + "0 0 1  0 0 1 0  2 0 " + std::to_string(subsetVersion) + " " + subsetFields +
                             " 120");
    };

    // Version 0 stops after the origin, stored as two ints.
    auto v0 = load(0, "6 0 0.5 0.5 3 -4");
    // The fields run counts, halt, the two scales and the origin: 6, 0, 0.5, 0.5, then 3 and -4.
    EXPECT_EQ(v0->GetSubset(0)->GetCounts(), 6);
    EXPECT_EQ(v0->GetSubset(0)->GetPrintOrigin(), VECTOR2(3, -4));
    EXPECT_FLOAT_EQ(v0->GetTempo(), 120.0f);

    // Version 1 stops after the rehearsal mark.
    auto v1 = load(1, "8 1 0.2 0.3 2 3 3 a\x0F" "b 1");
    const Subset& s1 = *v1->GetSubset(1 - 1);
    EXPECT_EQ(s1.GetCounts(), 8);
    EXPECT_EQ(s1.GetPrintUserScale(), wxRealPoint(0.2, 0.3));
    EXPECT_EQ(s1.GetPrintOrigin(), VECTOR2(2, 3));
    EXPECT_EQ(s1.GetNotes(), "a\nb");
    EXPECT_TRUE(s1.HasRehearsalMark());
    EXPECT_FALSE(s1.IsHalt()); // the first subset of a set never keeps it
    // Fields that a version does not hold keep the defaults of a new subset: focus "None", no
    // groups and no arrows.
    EXPECT_EQ(s1.GetPerformerFocus().GetFocus1(), "None");
    EXPECT_EQ(s1.GetPerformerGroups().GetNumberOfGroups(), 0);
    EXPECT_TRUE(s1.GetPrintArrows().empty());
    EXPECT_FLOAT_EQ(v1->GetTempo(), 120.0f);

    // Version 5: origin as a value record, groups, forms, text boxes, arrows and the focus; no
    // override and no measures yet.
    auto v5 = load(5, "4 0 0.1 0.1  0 0 1.5 2.5  0  0  0  0  0 0 0 3  0 0 0 1  0 1 5 Drums 4 None");
    const Subset& s5 = *v5->GetSubset(0);
    EXPECT_EQ(s5.GetPrintOrigin(), VECTOR2(1.5f, 2.5f));
    // "Drums" is near the end of the record, so finding it in place shows that the empty
    // collections before it were read with the right number of fields.
    EXPECT_EQ(s5.GetPerformerFocus().GetFocus1(), "Drums");
    EXPECT_FALSE(s5.GetRehearsalMarkOverride().has_value());
    EXPECT_EQ(s5.GetMusicalMeasures(), "");
}

// The 7 that ends the header stands where the previous test puts its subset version. Each row
// keeps the leading fields plausible, so the failure comes from the collections or from the early
// end of the text.
TEST(Subset, DamagedRecordsFailWithAnArchiveError)
{
    const std::string header = "22 serialization::archive 20 0 0 1 0 0 1 0 2 0 7 ";
    for (const char* fields : {
             "8 0 0.1 0.1 0 0 0 0 0 -1",          // negative group count
             "8 0 0.1 0.1 0 0 0 0 0 0 999999999", // absurd form count
             "8 0 0.1 0.1 0 0 0 0 0 0 0 0 0",     // truncated
         })
    {
        // The load has to throw and not return a half-read set. Accepting std::exception leaves
        // the concrete type open.
        EXPECT_THROW(LoadWithinSet(header + fields), std::exception) << fields;
    }
}

TEST(Subset, CopyFromCopiesContentButKeepsTheOverride)
{
    Subset source;
    source.SetCounts(5);
    source.SetIsHalt(true);
    source.SetRehearsalMark(true);
    source.SetRehearsalMarkOverride(wxString("Theirs"));
    source.SetNotes("n");
    source.SetMusicalMeasures("m");
    source.SetPrintUserScale(wxRealPoint(2, 3));
    source.SetPrintOrigin(VECTOR2(4, 5));
    source.GetPerformerFocus().SetFocus(PerformerFocus::kSecondaryFocusId, "Guard");
    source.GetPrintArrows().push_back(std::make_shared<Bezier>());
    source.GetPerformerGroups().AddPerformerToGroup(std::make_shared<Performer>(), "Guard");

    Subset target;
    // The target gets an override of its own first, so that keeping it can be told from copying
    // the source's or dropping both.
    target.SetRehearsalMarkOverride(wxString("Mine"));
    target.CopyFrom(source);
    EXPECT_EQ(target.GetCounts(), 5);
    EXPECT_TRUE(target.IsHalt());
    EXPECT_TRUE(target.HasRehearsalMark());
    EXPECT_EQ(*target.GetRehearsalMarkOverride(), "Mine");
    EXPECT_EQ(target.GetNotes(), "n");
    EXPECT_EQ(target.GetMusicalMeasures(), "m");
    EXPECT_EQ(target.GetPrintUserScale(), wxRealPoint(2, 3));
    EXPECT_EQ(target.GetPrintOrigin(), VECTOR2(4, 5));
    EXPECT_EQ(target.GetPerformerFocus().GetFocus2(), "Guard");
    ASSERT_EQ(target.GetPrintArrows().size(), 1u);
    // Arrows are copied as new objects. With shared pointers to the same Bezier, editing an arrow
    // in one subset would change the other as well.
    EXPECT_NE(target.GetPrintArrows()[0], source.GetPrintArrows()[0]);
    ASSERT_EQ(target.GetPerformerGroups().GetNumberOfGroups(), 1);
    EXPECT_EQ(target.GetPerformerGroups().GetGroupAt(0)->GetName(), "Guard");
    // The group's member has to come along too, not just the group's name.
    EXPECT_EQ(target.GetPerformerGroups().GetGroupAt(0)->GetSize(), 1);
}

TEST(PerformerFocus, FocusIdsAndChooserSpan)
{
    PerformerFocus focus;
    // An id that is neither of the two focus ids is ignored without touching either name. 1208
    // sets the first focus and 1209 the second.
    focus.SetFocus(1210, "Ignored");
    EXPECT_EQ(focus.GetFocus1(), "None");
    EXPECT_EQ(focus.GetFocus2(), "None");
    focus.SetFocus(1208, "Flutes");
    focus.SetFocus(1209, "Drums");
    EXPECT_EQ(focus.GetFocus1(), "Flutes");
    EXPECT_EQ(focus.GetFocus2(), "Drums");

    // The list box starts 4 after the span's left edge and ends 14 before its right edge: 100 + 4
    // = 104 and 110 - 14 = 96. That would give a width of -8, so the width is held at 5.
    focus.SetListBoxSpan(100, 110);
    EXPECT_EQ(focus.GetListBoxX(), 104);
    EXPECT_EQ(focus.GetListBoxRight(), 96);
    EXPECT_EQ(focus.GetListBoxWidth(), 5);
    focus.SetListBoxSpan(0, 100);
    // A wide span needs no lower limit: 100 - 14 = 86 is the right edge, and 86 - 4 = 82.
    EXPECT_EQ(focus.GetListBoxWidth(), 82);

    PerformerFocus other;
    other.SetListBoxSpan(1, 50);
    // Assignment takes the focus names but leaves the span alone. X stays at 1 + 4 = 5 from the
    // target's own span, where the source's would give 0 + 4 = 4.
    other = focus;
    EXPECT_EQ(other.GetFocus1(), "Flutes");
    EXPECT_EQ(other.GetListBoxX(), 5);
}
} // namespace subset_test
