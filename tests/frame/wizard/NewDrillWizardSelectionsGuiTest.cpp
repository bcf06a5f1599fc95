// The new drill wizard's choices applied to the real main window's drill: the document reset, the
// canvas, the performers in the bull pen with their tags, figures and uniforms, the roster, the
// first production's music and the show record, with an empty, saved undo history.
#include <memory>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "drill/BullPen.h"
#include "drill/FieldGeometry.h"
#include "drill/PerformerMetadataList.h"
#include "drill/ProductionSegment.h"
#include "foundation/Json.h"
#include "support/AudioFiles.h"
#include "timeline/DrillMediaCtrl.h"
#include "tools/ToolFixture.h"
#include "frame/wizard/WizardDriver.h"
#include "frame/wizard/NewDrillWizardSelections.h"
#include "frame/wizard/WizardPerformerSections.h"
#include "view/EquipmentTexture.h"
#include "view/Gui.h"

namespace wizardselections_test
{
using zeq::test::ToolFixture;

// Each test fills `selections` by hand, with no wizard window shown, and reads the outcome back
// from the drill singletons, the bull pen and the main window after Apply.
class WizardSelectionsTest : public ToolFixture
{
public:
    void SetUp() override
    {
        // The base set-up goes first because the two calls after it use the Gui and the main
        // window.
        ToolFixture::SetUp();
        zeq::test::InstallWizardUniforms();
        selections.SetFrame(Frame());
    }

    // A section of that equipment id and count, dressed in the figure's default uniform.
    PerformerSection* Add(int id, int count) { return AddTo(selections, id, count); }

    // Takes the target as a parameter so that the preset loop can fill a fresh object instead of
    // the fixture's own. The returned pointer lets a caller set further fields, as the roster test
    // does.
    static PerformerSection* AddTo(NewDrillWizardSelections& to, int id, int count)
    {
        PerformerSection* section = to.AddSection();
        section->equipment = Gui::GetInstance()->GetEquipmentTexture(id);
        section->count = count;
        // The id decides the figure, and through it the uniform folder below: 1801 gives James,
        // 2005 gives Sally.
        section->modelName = id < 2000 ? "James" : "Sally";
        section->uniformName = "Tremolan";
        section->uniformFile = "Tremolan.uni";
        // The figure's name is appended directly, so the folder has to come back with its trailing
        // separator.
        section->uniformDirectory = zeq::misc::GetUniformsDir(true) + section->modelName;
        return section;
    }

    static std::vector<std::shared_ptr<Performer>> Performers() { return PerformerListSingleton::GetPerformers(); }
    // Keeps the performers' order, so tests can compare labels by position.
    static std::vector<std::string> Tags()
    {
        std::vector<std::string> tags;
        for (const auto& performer : Performers())
            tags.push_back(performer->GetTag());
        return tags;
    }
    // A reference to the live geometry: the canvas test also changes the field through it.
    static FieldGeometry& Field() { return DrillSetListSingleton::Instance()->GetFieldGeometry(); }
    static size_t BullPenRows() { return Gui::GetInstance()->GetBullPen()->GetRows().size(); }

    NewDrillWizardSelections selections;
};

TEST_F(WizardSelectionsTest, ApplyBuildsTheDrillFromEveryChoice)
{
    // The music of the first production is checked where the wizard runs whole (WizardGuiTest).
    Undo().MarkChanged();

    // Edits through this reference land in `selections` itself, where Apply finds them.
    ProductionInfo& show = selections.GetProductionInfo();
    show.SetName("Fall Show");
    show.SetEnsemble("Central HS");
    show.SetNotes("line one\nline two");
    // The count is set before the titles, since the second segment has to exist before it can be
    // named.
    show.SetNumberOfSegments(2);
    show.GetSegment(0)->SetTitle("Opener");
    // Just the first segment gets a writer; the checks below expect the name on the second one
    // too.
    show.GetSegment(0)->SetWriter("Kim");
    show.GetSegment(1)->SetTitle("Ballad");
    Add(1801, 2);
    Add(1802, 1);
    Add(2005, 3);
    // With the custom type the size, line distance and divisions below take effect; the next test
    // shows a preset type overriding them.
    selections.SetFieldType(NewDrillWizardSelections::kCustom);
    selections.SetFieldSize(VECTOR2(120.0f, 80.0f));
    selections.SetMajorLineDistance(VECTOR2(10.0f, 10.0f));
    selections.SetGridDivisions(2, 2);
    selections.SetCanvasColour(wxColour(10, 20, 30));

    selections.Apply();

    DrillSetListSingleton* sets = DrillSetListSingleton::Instance();
    EXPECT_EQ(sets->GetNumberOfSets(), 1);
    EXPECT_EQ(sets->GetDrillSetAt(1)->GetCounts(), 8);
    EXPECT_EQ(sets->GetCurrentSet(), 1);
    EXPECT_EQ(sets->GetCurrentCount(), 0);
    // Sections of 2, 1 and 3 make six performers in the order added: 0 and 1 snares, 2 the tenor,
    // 3 to 5 the flags. The size check is fatal because the indexes below rely on it.
    ASSERT_EQ(Performers().size(), 6u);
    // The prefixes are looked up rather than spelled out, so the test holds whatever text the
    // labels use.
    const wxString snare = PerformerListSingleton::GetLabelPrefix(1801);
    const wxString flag = PerformerListSingleton::GetLabelPrefix(2005);
    EXPECT_EQ(Tags()[0], (snare + "1").ToStdString());
    EXPECT_EQ(Tags()[1], (snare + "2").ToStdString());
    // Numbering starts at 1 again for a new prefix, although this is the fourth performer.
    EXPECT_EQ(Tags()[3], (flag + "1").ToStdString());
    EXPECT_EQ(Tags()[5], (flag + "3").ToStdString());
    for (int i = 0; i < 6; ++i)
    {
        const std::shared_ptr<Performer> performer = Performers()[static_cast<size_t>(i)];
        EXPECT_EQ(performer->GetModelName(), i < 3 ? "James" : "Sally") << i;
        EXPECT_EQ(performer->GetBaseUniform(), "Tremolan") << i;
        EXPECT_EQ(performer->GetInstrument(), i < 2 ? "snare" : i == 2 ? "tenorDrums" : "Flag") << i;
    }
    // Three rows for six performers: a row stands for a section.
    EXPECT_EQ(BullPenRows(), 3u);

    // The custom choice arrives in the geometry as type 419.
    EXPECT_EQ(Field().GetFieldType(), 419);
    EXPECT_FLOAT_EQ(Field().GetCanvasWidthFeet(), 120.0f);
    EXPECT_FLOAT_EQ(Field().GetCanvasDepthFeet(), 80.0f);
    EXPECT_FLOAT_EQ(Field().GetMajorGridDistance(0), 10.0f);
    EXPECT_FLOAT_EQ(Field().GetMajorGridDistance(1), 10.0f);
    EXPECT_EQ(Field().GetMinorWidthDivisions(), 2);
    EXPECT_EQ(Field().GetMinorDepthDivisions(), 2);
    // GetRGB packs red, green and blue, so alpha takes no part in the comparison.
    EXPECT_EQ(Field().GetCanvasColour(FieldGeometry::kColourCanvas).GetRGB(), wxColour(10, 20, 30).GetRGB());


    // Read from the main window, not from `selections`, to show that the texts were carried over.
    ProductionInfo* record = Frame()->GetProductionInfo();
    EXPECT_EQ(record->GetName(), "Fall Show");
    EXPECT_EQ(record->GetEnsemble(), "Central HS");
    EXPECT_EQ(record->GetNotes(), "line one\nline two");
    ASSERT_EQ(record->GetNumberOfSegments(), 2);
    EXPECT_EQ(record->GetSegment(0)->GetTitle(), "Opener");
    EXPECT_EQ(record->GetSegment(1)->GetTitle(), "Ballad");
    EXPECT_EQ(record->GetSegment(1)->GetWriter(), "Kim");
    EXPECT_EQ(record->GetCurrentSegment(), 0);
    // The history was marked changed at the start, so a saved, empty one here is the work of
    // Apply.
    EXPECT_FALSE(Undo().CanUndo());
    EXPECT_TRUE(Undo().IsSaved());
}

TEST_F(WizardSelectionsTest, SectionsOfOneInstrumentNumberOnAndEmptySectionsLeaveNoRow)
{
    Add(1901, 4);
    // An empty section between two filled ones must neither add a performer nor disturb the
    // numbering.
    Add(1901, 0);
    Add(1901, 4);
    selections.SetFieldType(418);
    // Chosen to differ from the preset's own 360 feet and 7.5, so that a wrongly applied value
    // would show.
    selections.SetFieldSize(VECTOR2(50.0f, 50.0f));
    selections.SetMajorLineDistance(VECTOR2(3.0f, 3.0f));
    selections.Apply();

    const wxString prefix = PerformerListSingleton::GetLabelPrefix(1901);
    ASSERT_EQ(Performers().size(), 8u);
    // Index 4 is the first performer of the last section; it follows the four before it and so
    // gets number 5, and index 7 gets 8.
    EXPECT_EQ(Tags()[4], (prefix + "5").ToStdString());
    EXPECT_EQ(Tags()[7], (prefix + "8").ToStdString());
    EXPECT_EQ(BullPenRows(), 2u);
    // A preset type keeps its own size and grid.
    EXPECT_EQ(Field().GetFieldType(), 418);
    EXPECT_FLOAT_EQ(Field().GetCanvasWidthFeet(), 360.0f);
    EXPECT_FLOAT_EQ(Field().GetMajorGridDistance(0), 7.5f);
}

// Sections of different instruments sharing a prefix (the bass drums, the guard's flags and
// rifles) number on from each other, as do sections added again later: every preset labels each
// performer once.
TEST_F(WizardSelectionsTest, SectionsSharingAPrefixGiveEveryPerformerItsOwnLabel)
{
    // The pairs hold the count first and the id second, as preset entries do, while Add takes the
    // id first.
    for (const auto& [count, id] : std::vector<std::pair<int, int>> {{1, 1812}, {1, 1813}, {2, 2005}, {2, 2030},
                                                                     {1, 1812}, {1, 2005}})
        Add(id, count);
    selections.SetFieldType(418);
    selections.Apply();
    const wxString bass = PerformerListSingleton::GetLabelPrefix(1812);
    const wxString guard = PerformerListSingleton::GetLabelPrefix(2005);
    const auto label = [](const wxString& prefix, int number)
    { return (prefix + wxString::Format("%d", number)).ToStdString(); };
    // Traced: 1812 and 1813 take bass 1 and 2, two flags take guard 1 and 2, two of 2030 take
    // guard 3 and 4, then the later 1812 and 2005 go on with bass 3 and guard 5.
    EXPECT_EQ(Tags(), (std::vector<std::string> {label(bass, 1), label(bass, 2), label(guard, 1), label(guard, 2),
                                                  label(guard, 3), label(guard, 4), label(bass, 3), label(guard, 5)}));

    for (const EnsemblePreset& preset : WizardPerformerSections::MakeEnsemblePresets())
    {
        // A preset without entries makes no performers and would fail the size check below.
        if (preset.entries.empty())
            continue;
        // A new object per preset keeps the sections of one from piling up on the next.
        NewDrillWizardSelections fresh;
        fresh.SetFrame(Frame());
        for (const auto& [count, id] : preset.entries)
            AddTo(fresh, id, count);
        fresh.Apply();
        const std::vector<std::string> tags = Tags();
        // The set drops repeats, so equal sizes mean that no label occurs twice.
        const std::set<std::string> distinct(tags.begin(), tags.end());
        EXPECT_EQ(distinct.size(), tags.size()) << preset.name;
        // Keeps the comparison above from passing on an empty or tiny drill.
        EXPECT_GT(tags.size(), 5u) << preset.name;
    }
}

TEST_F(WizardSelectionsTest, ACanvasFileTakesThePlaceOfEveryOtherCanvasChoice)
{
    zeq::test::TempFolder folder;
    const wxString canvas = folder.File("hall.cnv");
    // The canvas file is written from the live field: custom, 200 by 100 feet.
    Field().SetFieldType(419, true);
    ASSERT_TRUE(Field().SetFieldSize(200.0f, 100.0f));
    ASSERT_TRUE(Gui::GetInstance()->SaveField(canvas));
    // Moves the field away from what was saved, so the values checked at the end have to come from
    // the file.
    Field().SetFieldType(417, true);

    selections.SetUseCanvasFile(true);
    selections.SetCanvasFilePath(canvas);
    // A rival choice of 30 by 30 feet, which must lose to the file's size.
    selections.SetFieldType(NewDrillWizardSelections::kCustom);
    selections.SetFieldSize(VECTOR2(30.0f, 30.0f));
    selections.Apply();

    EXPECT_EQ(Field().GetFieldType(), 419);
    EXPECT_FLOAT_EQ(Field().GetCanvasWidthFeet(), 200.0f);
    EXPECT_FLOAT_EQ(Field().GetCanvasDepthFeet(), 100.0f);
}

// A roster whose "Flag" entries are split between the musicians and the guard.
std::shared_ptr<PerformerMetadataList> SplitRoster()
{
    // Two trumpets and one flag among the musicians, two flags in the guard.
    const char* text = R"({"performers": [
        {"type": "musician", "name": "Ann", "tag": "T1", "instrument": "trumpet"},
        {"type": "musician", "name": "Bo", "tag": "T2", "instrument": "trumpet"},
        {"type": "musician", "name": "Cy", "tag": "M1", "instrument": "Flag"},
        {"type": "guard", "name": "Di", "tag": "G1", "instrument": "Flag"},
        {"type": "guard", "name": "Ed", "tag": "G2", "instrument": "Flag"}]})";
    zeq::json::Document doc;
    doc.Parse(text);
    auto roster = std::make_shared<PerformerMetadataList>();
    roster->ParseRapid(doc);
    return roster;
}

TEST_F(WizardSelectionsTest, ARosterGivesNamesAndEachTypeItsOwnList)
{
    selections.SetEnsemble(SplitRoster());
    // The sections ask for 9 each, but the roster decides: 2 trumpets, 1 musician's flag and 2
    // guard flags make five performers.
    Add(1901, 9)->roster = PerformerSection::Roster::Musicians;
    Add(2005, 9)->roster = PerformerSection::Roster::Musicians;
    // Same equipment id as the section before; the roster kind alone separates G1 and G2 from M1.
    Add(2005, 9)->roster = PerformerSection::Roster::Guards;
    selections.Apply();

    ASSERT_EQ(Performers().size(), 5u);
    // The tags come from the roster instead of being built from prefix and number, and they follow
    // the order of the sections.
    EXPECT_EQ(Tags(), (std::vector<std::string>{"T1", "T2", "M1", "G1", "G2"}));
    EXPECT_EQ(BullPenRows(), 3u);
}

TEST_F(WizardSelectionsTest, SectionIndexesOutOfRangeAreIgnored)
{
    Add(1801, 1);
    // With one section the valid index is 0, so -1 and 1 lie just outside on either side.
    selections.RemoveSection(-1);
    selections.RemoveSection(1);
    EXPECT_EQ(selections.GetSectionCount(), 1);
    // An index out of range gives null, which callers can test for.
    EXPECT_EQ(selections.GetSection(1), nullptr);
    EXPECT_EQ(selections.GetSection(-1), nullptr);
    selections.RemoveSection(0);
    EXPECT_EQ(selections.GetSectionCount(), 0);
}

TEST_F(WizardSelectionsTest, AFailedEnsembleLoadKeepsTheRosterHeldBefore)
{
    // Has to be alive while LoadEnsemble runs, as it answers the file chooser.
    ScriptedPromptService prompts;
    selections.SetEnsemble(SplitRoster());
    const PerformerMetadataList* before = selections.GetEnsemble();
    prompts.ReplyToFileChooser(wxString());
    EXPECT_EQ(selections.LoadEnsemble(), nullptr);
    // Comparing addresses shows that the very same roster object is still held, not a copy or a
    // reloaded one.
    EXPECT_EQ(selections.GetEnsemble(), before);
}
} // namespace wizardselections_test
