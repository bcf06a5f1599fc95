// The show manager driven through the main window: a show of real .drl files and a show file
// written in a temporary folder, the panel opened by the window's command, its controls pressed,
// and the questions and file choosers answered by the scripted prompt service.
#include <wx/filename.h>
#include <wx/listbox.h>

#include "document/DrillDocument.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "drill/Subset.h"
#include "ensemble/CEAngleUpperBody.h"
#include "ensemble/CountControl.h"
#include "ensemble/MotionControl.h"
#include "forms/FormLine.h"
#include "widgets/ZeqTextCtrl.h"
#include "tools/ToolFixture.h"
#include "widgets/myStaticText.h"
#include "tools/show/ToolSMPanel.h"
#include "tools/show/ToolShowManager.h"

namespace showmanager_guitest
{
using zeq::test::ReadFileBytes;
using zeq::test::WriteFileBytes;

// One production of a test show: its title, its number of sets, where its performers stand
// (performer id k at (base + k, set) in every set) and which performer ids it has.
struct Production
{
    // WriteLooseDrill and MakeShow put the title into the show record. BuildDrill never reads it,
    // so a production handed straight to BuildDrill may leave it empty.
    wxString title;
    // Sets are numbered from 1, so the default gives sets 1 and 2. Each is added by BuildDrill
    // with 8 counts.
    int sets = 2;
    // Giving each production of a show its own base lets one x value tell which drill is open.
    // Performer 1 stands at x = 1 with base 0 and at x = 21 with base 20.
    float base = 0.0f;
    // An id serves as the performer's name and tag and also goes through std::stof to give the x
    // offset. It must therefore start with a number, since std::stof throws otherwise.
    std::vector<std::string> ids = {"1", "2", "3"};
    // A line form in subset 0 of this set at x = formX; 0 for none.
    int formSet = 0;
    float formX = 0.0f;
    // When set, this set is split at count 4; performer id k stands at (base + k, set + 0.5) in
    // its subset 1, which holds a line form at x = splitFormX.
    int splitSet = 0;
    // Read only when splitSet is above 0. Keep it different from formX when a test has to tell the
    // forms of the two subsets apart.
    float splitFormX = 0.0f;
};

// The static helpers look up the live document, set list and roster on each call, so after a load
// they report on whichever production is open at that moment. A Performer pointer kept across a
// load still refers to the drill before it; look performers up again by id.
class ShowManagerTool : public zeq::test::ToolFixture
{
protected:
    // GoogleTest builds a new fixture object for each test, so the files of one test are not seen
    // through this member by the next.
    zeq::test::TempFolder temp;

    static DrillDocument& Doc() { return Frame()->GetDocument(); }
    static ProductionInfo& Show() { return Doc().GetProductionInfo(); }
    static ToolSMPanel* Panel() { return PanelAs<ToolSMPanel>(); }
    static DrillSetListSingleton* Sets() { return DrillSetListSingleton::Instance(); }
    static std::shared_ptr<Performer> PerformerById(const std::string& id)
    {
        return PerformerListSingleton::Instance()->GetPerformerByName(id);
    }
    static VECTOR3 PositionOf(const std::string& id, int set)
    {
        // An unknown id gives a position far off the field instead of a null dereference, so a
        // lost performer shows up as a failed comparison. Only subset 0 is read; checks on a split
        // set ask the performer directly.
        const std::shared_ptr<Performer> performer = PerformerById(id);
        return performer ? performer->GetPositionAtSubset(set, 0) : VECTOR3(-999.0f, -999.0f, 0.0f);
    }
    // The number is the production's index in the list given to MakeShow, not its present place in
    // the show. After productions are added, moved or deleted, DrillPath(1) still names prod1.drl.
    wxString DrillPath(int i) const { return temp.File(wxString::Format("prod%d.drl", i)); }
    wxString ShowPath() const { return temp.File("show.Zeq"); }

    // Replaces the open drill by the production's sets, performers and form.
    static void BuildDrill(const Production& production)
    {
        // The old roster and sets go first, then the new sets are added, and only then the
        // performers, whose positions are written per set below. The show record is left alone;
        // callers fill it in afterwards.
        PerformerListSingleton* roster = PerformerListSingleton::Instance();
        roster->Reset();
        Sets()->ClearSetList();
        for (int s = 0; s < production.sets; ++s)
            Sets()->AddNewSet(8, -1, false, true);
        for (const std::string& id : production.ids)
        {
            std::shared_ptr<Performer> performer = roster->CreatePerformer(0.0f, 0.0f, "James");
            performer->SetName(id);
            performer->SetTag(id);
        }
        // The performers got their names after they were created, so the name map is reset before
        // the loops below look them up by name. Those loops use the result without a null check.
        roster->ResetPerformerHashMap();
        // The y coordinate is the set number, so a position tells which set it was copied from.
        // With base 20, performer 3 stands at (23, 1) in set 1 and at (23, 2) in set 2.
        for (const std::string& id : production.ids)
            for (int s = 1; s <= production.sets; ++s)
                PerformerById(id)->SetPositionFromVector(
                    VECTOR3(production.base + std::stof(id), static_cast<float>(s), 0.0f), s, 0);
        if (production.splitSet > 0)
        {
            // A failed ASSERT_ returns from the enclosing function, which is why helpers that use
            // these macros return void. The split has to succeed before anything can be stored in
            // subset 1.
            ASSERT_TRUE(DrillFrame::InsertSubset(production.splitSet, 0, 4));
            PerformerGroup everyone(std::string(), false, true);
            for (const std::string& id : production.ids)
                everyone.AddMember(PerformerById(id));
            // The whole roster joins the new subset before its positions there are written. With
            // base 0 and a split of set 2, performer 3 ends at (3, 2) in subset 0 and at (3, 2.5)
            // in subset 1.
            roster->AddGroupToSubset(production.splitSet, 1, 4, &everyone);
            for (const std::string& id : production.ids)
                PerformerById(id)->SetPositionFromVector(
                    VECTOR3(production.base + std::stof(id), static_cast<float>(production.splitSet) + 0.5f, 0.0f),
                    production.splitSet, 1);
            AddLineForm(production.splitSet, production.splitFormX, 1);
        }
        if (production.formSet > 0)
            AddLineForm(production.formSet, production.formX);
        // AddLineForm leaves its own set and subset current, so the drill is put back to set 1,
        // count 0 before anyone saves or edits it.
        Sets()->SetStartingSet(1);
        Sets()->SetCurrentSetAndCount(1, 0);
    }
    static void PlaceOnForm(Form& form, const std::vector<std::string>& ids)
    {
        // The place in the list is the dot number: the first id goes on dot 0, the second on dot
        // 1. AddLineForm makes lines of two dots, so pass no more than two ids for those. The
        // performers are moved once, after all are placed.
        for (std::size_t dot = 0; dot < ids.size(); ++dot)
            form.PlacePerformerOnDot(ids[dot], static_cast<int>(dot));
        form.MoveAllPerformers();
    }
    static std::shared_ptr<FormLine> AddLineForm(int set, float x, int subset = 0)
    {
        // AddForm takes no subset argument, so the target subset is made current beforehand, both
        // in the set list and in the set itself. Without this a form meant for subset 1 could land
        // in subset 0.
        Sets()->SetCurrentSetAndSubset(set, subset, 0);
        Sets()->GetDrillSetAt(set)->SetCurrentSubset(subset);
        auto line = std::make_shared<FormLine>();
        // The two points lie one unit apart on y = 0, so x = 33 gives a line from (33, 0) to (34,
        // 0). FormXs identifies the form by this first point.
        line->SetPoint(VECTOR2(x, 0.0f), 0);
        line->SetPoint(VECTOR2(x + 1.0f, 0.0f), 1);
        line->SetEndPointPlaced(true);
        line->SetNumDotsAndInterval(2, 2.0f);
        Sets()->GetDrillSetAt(set)->AddForm(line, false);
        return line;
    }
    // The x of the first point of each line form in the subset of the set.
    static std::vector<float> FormXs(int set, int subset = 0)
    {
        std::vector<float> out;
        // A set or subset that yields no pointer gives an empty list, and forms that are not lines
        // are skipped. The tests compare the floats exactly, which works because they use whole
        // numbers.
        Subset* part = Sets()->GetSubset(set, subset);
        for (int i = 0; part && i < static_cast<int>(part->GetForms().size()); ++i)
            if (auto line = std::dynamic_pointer_cast<FormLine>(part->GetForms()[static_cast<std::size_t>(i)]))
                out.push_back(line->GetPoint(0).GetX());
        return out;
    }
    // Writes a drill file on its own, its production record titled production.title.
    static void WriteLooseDrill(const wxString& path, const Production& production)
    {
        // This replaces the open drill and the show record and leaves the new ones open. Call it
        // before MakeShow if the test goes on with a show, as the external drill test does.
        BuildDrill(production);
        ProductionInfo& show = Show();
        show.Clear();
        show.SetNumberOfSegments(1);
        show.GetSegment(0)->SetTitle(production.title);
        show.GetSegment(0)->SetDrillPath(path);
        ASSERT_TRUE(Doc().SaveDrl(path));
    }
    // Writes each production's .drl file and the show file, opens production `loaded` as a user
    // opens a drill, and opens the show manager by its command.
    void MakeShow(const std::vector<Production>& productions, int loaded = 0)
    {
        // The open tool is closed before the drill and the show record are rebuilt under it;
        // OpenPanel brings the panel up again at the end, on the loaded production.
        Harness().Close();
        const int count = static_cast<int>(productions.size());
        for (int i = 0; i < count; ++i)
        {
            // Each drill file gets the complete list of productions, with its own index as the
            // current one. For i = 1 of three, prod1.drl holds all three titles and paths and
            // names segment 1 as current. That is how loading a single drill file restores the
            // whole show and its place in it.
            BuildDrill(productions[static_cast<size_t>(i)]);
            ProductionInfo& show = Show();
            show.Clear();
            show.SetNumberOfSegments(count);
            for (int j = 0; j < count; ++j)
            {
                show.GetSegment(j)->SetTitle(productions[static_cast<size_t>(j)].title);
                show.GetSegment(j)->SetDrillPath(DrillPath(j));
            }
            show.SetCurrentSegment(i);
            show.SetProductionPath(ShowPath());
            ASSERT_TRUE(Doc().SaveDrl(DrillPath(i)));
        }
        // After the loop the last production is still open. Its record holds the full list, so the
        // show file can be written from it before the wanted drill is loaded.
        ASSERT_TRUE(Doc().SaveProductionInfo(ShowPath()));
        ASSERT_TRUE(Doc().Load(DrillPath(loaded), false));
        // Checked here so that a fault in saving or loading is reported as such and not as a
        // failure of the panel.
        ASSERT_EQ(Show().GetCurrentSegment(), loaded);
        ASSERT_EQ(Show().GetNumberOfSegments(), count);
        OpenPanel();
    }
    static void OpenPanel()
    {
        FrameCommand(ToolShowManager::kToolId);
        ASSERT_EQ(Harness().CurrentId(), ToolShowManager::kToolId);
        ASSERT_NE(Panel(), nullptr);
    }
    static std::vector<wxString> Titles()
    {
        std::vector<wxString> out;
        for (int i = 0; i < Show().GetNumberOfSegments(); ++i)
            out.push_back(Show().GetSegment(i)->GetTitle());
        return out;
    }
    static std::vector<wxString> ListEntries()
    {
        std::vector<wxString> out;
        for (unsigned i = 0; i < Panel()->GetProductionList()->GetCount(); ++i)
            out.push_back(Panel()->GetProductionList()->GetString(i));
        return out;
    }
    static void Select(int index) { Choose(Panel()->GetProductionList(), index, wxEVT_LISTBOX); }
    static void Push(int id) { ClickOn(Control<wxSkinWindow>(id)); }
    static bool Enabled(int id)
    {
        // A control that cannot be found counts as disabled, so EXPECT_FALSE(Enabled(id)) does not
        // prove that the control exists.
        wxWindow* window = Control<wxSkinWindow>(id);
        return window != nullptr && window->IsEnabled();
    }
    static ZeqTextCtrl* Field(int id) { return Control<ZeqTextCtrl>(id); }
    static void Type(int id, const wxString& text)
    {
        Field(id)->SetValue(text);
        // Pending events are run before returning, so the caller can check the show record
        // straight after typing.
        zeq::test::RunPending();
    }
};

TEST_F(ShowManagerTool, OpensFromTheWindowCommandAndShowsTheSelection)
{
    ScriptedPromptService prompts;
    Show().Clear();
    Show().SetNumberOfSegments(1);
    Show().SetCurrentSegment(0);
    // Only the music path is set. The title is left as a new segment has it, which is where "Best
    // Drill Ever" below comes from.
    Show().GetSegment(0)->SetMusicPath("a/b/x.mp3");
    OpenPanel();
    ToolSMPanel* panel = Panel();

    // The list puts a number counted from 1 before the title, while segment indices count from 0.
    EXPECT_EQ(ListEntries(), std::vector<wxString>({"1: Best Drill Ever"}));
    EXPECT_FALSE(panel->GetUpButton()->IsEnabled());
    EXPECT_FALSE(panel->GetDownButton()->IsEnabled());
    // With a single production there is nothing to delete down to and no neighbour to copy a
    // boundary set from, and the selected entry is already the loaded one, so all four are off.
    for (const int id : {ToolSMPanel::kDeleteProduction, ToolSMPanel::kUpdateFirstSet, ToolSMPanel::kUpdateLastSet,
                         ToolSMPanel::kLoadProduction})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(panel->GetSaveDateLabel()->GetLabel(), "Never");
    // The field shows just the file name; the record keeps the whole path a/b/x.mp3.
    EXPECT_EQ(Field(ToolSMPanel::kMusicFile)->GetValue(), "x.mp3");
    EXPECT_EQ(Field(ToolSMPanel::kProductionName)->GetValue(), "Best Drill Ever");

    // The record is changed behind the panel's back here, so the panel has to be told to refresh
    // before its buttons are checked.
    Show().SetNumberOfSegments(3);
    panel->UpdateToolDisplay();
    EXPECT_TRUE(Enabled(ToolSMPanel::kDeleteProduction));
    EXPECT_TRUE(panel->GetDownButton()->IsEnabled());

    // Another entry: the loaded production's fields go grey and Load comes on; back again.
    Select(2);
    EXPECT_EQ(panel->GetSelectedProduction(), 2);
    for (const int id : {ToolSMPanel::kProductionName, ToolSMPanel::kWriter})
        EXPECT_FALSE(Field(id)->IsEnabled()) << id;
    EXPECT_FALSE(Control<mySpinCtrl>(ToolSMPanel::kStartingSet)->IsEnabled());
    for (const int id : {ToolSMPanel::kLoadMusic, ToolSMPanel::kClearMusic})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_TRUE(Enabled(ToolSMPanel::kLoadProduction));
    EXPECT_TRUE(panel->GetUpButton()->IsEnabled());
    // Index 2 is the last of three entries, so it can move up but not down, the reverse of index
    // 0.
    EXPECT_FALSE(panel->GetDownButton()->IsEnabled());
    Select(0);
    EXPECT_TRUE(Field(ToolSMPanel::kProductionName)->IsEnabled());
    EXPECT_TRUE(Enabled(ToolSMPanel::kLoadMusic));
    EXPECT_FALSE(Enabled(ToolSMPanel::kLoadProduction));
}

TEST_F(ShowManagerTool, FieldsNamesAndOrderEditTheShowRecord)
{
    ScriptedPromptService prompts;
    MakeShow({{"Opener"}, {"Ballad"}, {"Closer"}}, 0);
    // A clean starting point, so that the unsaved state checked after the typing can only come
    // from the typing.
    EXPECT_TRUE(Undo().IsSaved());

    Type(ToolSMPanel::kShowTitle, "Autumn Show");
    Type(ToolSMPanel::kPerformingUnit, "Marching Band");
    Type(ToolSMPanel::kWriter, "Pat");
    EXPECT_EQ(Show().GetName(), "Autumn Show");
    EXPECT_EQ(Show().GetEnsemble(), "Marching Band");
    EXPECT_EQ(Show().GetSegment(0)->GetWriter(), "Pat");
    EXPECT_FALSE(Undo().IsSaved());

    // An empty name and a name another production has are refused with a warning.
    for (const wxString refused : {wxString(), wxString("Closer")})
    {
        // A new capture for each name, so the warning for the second cannot be satisfied by the
        // one logged for the first. The message is matched letter for letter as it is spelled.
        zeq::test::LogCapture log;
        Type(ToolSMPanel::kProductionName, refused);
        EXPECT_TRUE(log.Contains("ToolSMPanel::OnSegmentName - Setting segment title faild.")) << refused;
        EXPECT_EQ(Show().GetSegment(0)->GetTitle(), "Opener");
    }
    Type(ToolSMPanel::kProductionName, "Fanfare");
    EXPECT_EQ(ListEntries(), std::vector<wxString>({"1: Fanfare", "2: Ballad", "3: Closer"}));

    TypeInt(ToolSMPanel::kStartingSet, 4);
    // The starting set is kept in two places, the open drill's set list and the segment of the
    // show record, and one edit must reach both.
    EXPECT_EQ(Sets()->GetStartingSet(), 4);
    EXPECT_EQ(Show().GetSegment(0)->GetStartingSet(), 4);

    // Deleting the edited, loaded production asks first; the script's Cancel removes nothing.
    const size_t asked = prompts.Messages().size();
    Push(ToolSMPanel::kDeleteProduction);
    // Exactly one more message: the question must come up, and only once.
    ASSERT_EQ(prompts.Messages().size(), asked + 1);
    ASSERT_EQ(Show().GetNumberOfSegments(), 3);

    // Down and Up move the selected entry; the loaded production keeps its index with it.
    ClickOn(Panel()->GetDownButton());
    EXPECT_EQ(ListEntries(), std::vector<wxString>({"1: Ballad", "2: Fanfare", "3: Closer"}));
    EXPECT_EQ(Show().GetCurrentSegment(), 1);
    EXPECT_EQ(Panel()->GetSelectedProduction(), 1);
    EXPECT_EQ(Panel()->GetLoadedNumberLabel()->GetLabel(), "2");
    // Closer is selected but Fanfare is loaded. Moving Closer up from 2 to 1 pushes Fanfare from 1
    // to 2, so the loaded index becomes 2 while the selection follows Closer to 1. The two indices
    // must be tracked separately.
    Select(2);
    ClickOn(Panel()->GetUpButton());
    EXPECT_EQ(ListEntries(), std::vector<wxString>({"1: Ballad", "2: Closer", "3: Fanfare"}));
    EXPECT_EQ(Show().GetCurrentSegment(), 2);
    EXPECT_EQ(Panel()->GetSelectedProduction(), 1);
}

// The upper-body angle event stored at count 0 of the set for the performer; -1 when none.
float AngleEventAt(const std::string& id, int set)
{
    // Each lookup is made only if the one before it found something, so an unknown performer, a
    // set without data or a count without events all end in -1. An event of another type fails the
    // cast and gives -1 too.
    const std::shared_ptr<Performer> performer = PerformerListSingleton::Instance()->GetPerformerByName(id);
    const PerformerSetData* data = performer ? performer->GetSetData(set) : nullptr;
    const CountObject* object = data ? data->GetMotionControl()->GetCountControl().GetCountObject(0) : nullptr;
    const auto* event = object ? dynamic_cast<const CEAngleUpperBody*>(object->GetEvent(CountEvent::kAngleUpperBody))
                               : nullptr;
    return event ? event->GetAngle() : -1.0f;
}

TEST_F(ShowManagerTool, AddCutsTheLoadedDrillToItsLastSet)
{
    ScriptedPromptService prompts;
    MakeShow({{"Opener", 5, 0.0f}, {"Closer", 2, 50.0f}}, 0);
    // Performer 1 turns at set 3; set 5 carries that state.
    auto* turn = new CEAngleUpperBody();
    turn->SetAngle(90.0f);
    // The event goes to the performer as a raw pointer and is not deleted by the test. It is
    // stored at set 3 only, so finding 90 in the cut drill's single set shows that the angle was
    // carried on from an earlier set.
    PerformerById("1")->AddCountEvent(3, 0, turn);
    // Add asks about unsaved changes, and this test scripts no answer to that question, so the
    // history is cleared first. The turn exists only in memory: prod0.drl was written before it,
    // and the byte comparison further down shows that Add did not write it there.
    Undo().ClearAll();
    const std::string openerBytes = ReadFileBytes(DrillPath(0));

    // The loaded drill's last set is current: the cut drill's one set takes its place without a
    // read past the end of the shorter drill.
    Sets()->SetCurrentSetAndCount(5, 0);
    // Replies are queued before the button is pressed, because the chooser opens and is answered
    // while the click is being handled.
    prompts.ReplyToFileChooser(temp.File("untitled1.drl"));
    {
        zeq::test::LogCapture log;
        Push(ToolSMPanel::kAddProduction);
        EXPECT_EQ(log.Count(wxLOG_Error), 0) << log.Text();
    }

    EXPECT_EQ(Titles(), std::vector<wxString>({"Opener", "Untitled1", "Closer"}));
    EXPECT_EQ(Show().GetCurrentSegment(), 1);
    EXPECT_EQ(Panel()->GetSelectedProduction(), 1);
    ASSERT_EQ(Sets()->GetNumberOfSets(), 1);
    EXPECT_EQ(Sets()->GetCountsForSet(1), 8);
    // The new production carries on the numbering of the one it follows. Opener starts at 1 and
    // has 5 sets, so its last set shows as 5, and the only set of the new drill shows as 5 as
    // well.
    EXPECT_EQ(Sets()->GetStartingSet(), 5);
    EXPECT_EQ(Sets()->GetDisplaySetNumber(1), 5);
    EXPECT_EQ(Show().GetSegment(0)->GetStartingSet(), 1);
    // BuildDrill gives y the set number, so 5 proves that the position comes from Opener's last
    // set and not its first.
    EXPECT_FLOAT_EQ(PositionOf("2", 1).GetY(), 5.0f);
    EXPECT_FLOAT_EQ(AngleEventAt("1", 1), 90.0f);
    // Saved through Save As into its own file; the production it came from is untouched.
    EXPECT_FALSE(Undo().CanUndo());
    EXPECT_TRUE(wxFileName::FileExists(temp.File("untitled1.drl")));
    EXPECT_EQ(Show().GetSegment(1)->GetDrillPath(), temp.File("untitled1.drl"));
    EXPECT_EQ(ReadFileBytes(DrillPath(0)), openerBytes);

    // The second Add starts from Untitled1, now loaded at index 1, so the next one goes to index 2
    // and takes the next free number.
    prompts.ReplyToFileChooser(temp.File("untitled2.drl"));
    Push(ToolSMPanel::kAddProduction);
    EXPECT_EQ(Titles(), std::vector<wxString>({"Opener", "Untitled1", "Untitled2", "Closer"}));
    EXPECT_EQ(Show().GetCurrentSegment(), 2);
}

TEST_F(ShowManagerTool, AddAndPrefixBeforeTheLoadedProductionKeepTheFirstSet)
{
    ScriptedPromptService prompts;
    // C is loaded at index 2. The bases 0, 20 and 40 tell the three drills apart by x.
    MakeShow({{"A", 4, 0.0f}, {"B", 3, 20.0f}, {"C", 3, 40.0f}}, 2);
    // The selection two places before the loaded production: cut to the first set, placed after
    // the selection.
    Select(0);
    prompts.ReplyToFileChooser(temp.File("u1.drl"));
    Push(ToolSMPanel::kAddProduction);
    EXPECT_EQ(Titles(), std::vector<wxString>({"A", "Untitled1", "B", "C"}));
    EXPECT_EQ(Show().GetCurrentSegment(), 1);
    ASSERT_EQ(Sets()->GetNumberOfSets(), 1);
    EXPECT_EQ(Sets()->GetStartingSet(), 1);
    // The open drill C is the source, not the selected A: performer 1 of C stands at 40 + 1 = 41,
    // and y = 1 is its first set. Taken from A, x would have been 1.
    EXPECT_FLOAT_EQ(PositionOf("1", 1).GetX(), 41.0f);
    EXPECT_FLOAT_EQ(PositionOf("1", 1).GetY(), 1.0f);

    // Prefix before B, loaded from its file: the new production leads into B's first set.
    Select(2);
    Push(ToolSMPanel::kLoadProduction);
    ASSERT_EQ(Show().GetCurrentSegment(), 2);
    // B moved to index 2 when Untitled1 was inserted. Three sets show that its file was read,
    // since the drill open before had been cut to one.
    ASSERT_EQ(Sets()->GetNumberOfSets(), 3);
    prompts.ReplyToFileChooser(temp.File("u2.drl"));
    Push(ToolSMPanel::kPrefixProduction);
    EXPECT_EQ(Titles(), std::vector<wxString>({"A", "Untitled1", "Untitled2", "B", "C"}));
    EXPECT_EQ(Show().GetCurrentSegment(), 2);
    ASSERT_EQ(Sets()->GetNumberOfSets(), 1);
    EXPECT_EQ(Sets()->GetStartingSet(), 1);
    EXPECT_EQ(Sets()->GetCountsForSet(1), 8);
    // Performer 3 of B stands at 20 + 3 = 23, and y = 1 marks B's first set. The new production
    // takes index 2 and pushes B to 3.
    EXPECT_FLOAT_EQ(PositionOf("3", 1).GetX(), 23.0f);
    EXPECT_FLOAT_EQ(PositionOf("3", 1).GetY(), 1.0f);
    EXPECT_FALSE(Undo().CanUndo());
}

TEST_F(ShowManagerTool, AddAsksAboutUnsavedChangesFirst)
{
    ScriptedPromptService prompts;
    MakeShow({{"A", 3, 0.0f}}, 0);
    // Marks the drill as changed without a real edit, which is enough to bring up the question.
    Undo().MarkChanged();
    prompts.ReplyToMessage(wxCANCEL);
    Push(ToolSMPanel::kAddProduction);
    Push(ToolSMPanel::kPrefixProduction);
    EXPECT_EQ(Titles(), std::vector<wxString>({"A"}));
    EXPECT_EQ(Sets()->GetNumberOfSets(), 3);
    // No file was asked for, so the question about unsaved changes comes before the choice of a
    // new file, and cancelling it stops the command there.
    EXPECT_TRUE(prompts.FileRequests().empty());
}

TEST_F(ShowManagerTool, DeletingTheEditedLoadedProductionSavesItToItsOwnFile)
{
    ScriptedPromptService prompts;
    MakeShow({{"A", 2, 0.0f}, {"B", 2, 20.0f}, {"C", 2, 40.0f}}, 1);
    const std::string aBytes = ReadFileBytes(DrillPath(0));
    const std::string bBytes = ReadFileBytes(DrillPath(1));
    const std::string cBytes = ReadFileBytes(DrillPath(2));
    // Performer 1 of B moves from (21, 1) to (-30, 7). The new x occurs in none of the three
    // files, so it shows whether the edit is still in memory.
    PerformerById("1")->SetPositionFromVector(VECTOR3(-30.0f, 7.0f, 0.0f), 1, 0);
    Undo().MarkChanged();

    prompts.ReplyToMessage(wxCANCEL);
    Push(ToolSMPanel::kDeleteProduction);
    EXPECT_EQ(Titles(), std::vector<wxString>({"A", "B", "C"}));
    EXPECT_EQ(Show().GetCurrentSegment(), 1);
    // Cancel must keep the unsaved edit as well as the production.
    EXPECT_FLOAT_EQ(PositionOf("1", 1).GetX(), -30.0f);

    prompts.ReplyToMessage(wxYES);
    Push(ToolSMPanel::kDeleteProduction);
    EXPECT_EQ(Titles(), std::vector<wxString>({"A", "C"}));
    EXPECT_EQ(Show().GetCurrentSegment(), 0);
    EXPECT_EQ(Panel()->GetSelectedProduction(), 0);
    // Deleting B at index 1 loads A at index 0, whose performer 1 stands at 0 + 1 = 1. The edited
    // drill would still give -30.
    EXPECT_FLOAT_EQ(PositionOf("1", 1).GetX(), 1.0f) << "production A is loaded";
    EXPECT_EQ(ReadFileBytes(DrillPath(0)), aBytes);
    EXPECT_EQ(ReadFileBytes(DrillPath(2)), cBytes);
    // The edit belongs in B's own file. The unchanged bytes of A and C show that it was not
    // written over a neighbour while the loaded production was switched.
    EXPECT_NE(ReadFileBytes(DrillPath(1)), bBytes);
    // Reads just the production record from the file, without opening the drill. The title "B"
    // shows that the file was written with B's record and not with that of the production loaded
    // next.
    ProductionSegment written;
    ASSERT_TRUE(DrillDocument::LoadProduction(DrillPath(1), written));
    EXPECT_EQ(written.GetTitle(), "B");

    // Deleting another production keeps the loaded drill.
    Select(1);
    // Index 1 is C now that B is gone. It is not the loaded production, so A stays open, and the
    // selection falls back to the entry that is left.
    Push(ToolSMPanel::kDeleteProduction);
    EXPECT_EQ(Titles(), std::vector<wxString>({"A"}));
    EXPECT_EQ(Panel()->GetSelectedProduction(), 0);
    EXPECT_FLOAT_EQ(PositionOf("1", 1).GetX(), 1.0f);
}

TEST_F(ShowManagerTool, ExternalDrillsJoinTheShowByTitle)
{
    ScriptedPromptService prompts;
    const wxString external = temp.File("external.drl");
    const wxString sameTitle = temp.File("other-a.drl");
    const wxString truncated = temp.File("truncated.drl");
    // The loose drills are written before MakeShow because WriteLooseDrill replaces the open drill
    // and clears the show record.
    WriteLooseDrill(external, {"Ext", 2, 70.0f});
    WriteLooseDrill(sameTitle, {"A", 3, 80.0f});
    const std::string full = ReadFileBytes(sameTitle);
    // The first two thirds of a real drill file: it begins as a proper one and breaks off partway,
    // so reading can fail after it has begun.
    WriteFileBytes(truncated, full.substr(0, full.size() * 2 / 3));
    MakeShow({{"A", 2, 0.0f}, {"B", 2, 20.0f}}, 0);

    // A new title is appended and becomes the loaded production.
    prompts.ReplyToFileChooser(external);
    Push(ToolSMPanel::kAddExternal);
    EXPECT_EQ(Titles(), std::vector<wxString>({"A", "B", "Ext"}));
    EXPECT_EQ(Show().GetCurrentSegment(), 2);
    EXPECT_EQ(Panel()->GetSelectedProduction(), 2);
    EXPECT_EQ(Show().GetSegment(2)->GetDrillPath(), external);
    // The newcomer knew nothing of this show, so joining has to link it to the show file too.
    EXPECT_EQ(Show().GetSegment(2)->GetProductionPath(), ShowPath());
    EXPECT_FLOAT_EQ(PositionOf("1", 1).GetX(), 71.0f);
    EXPECT_EQ(Frame()->GetTitle(), "Tremolan ~ external.drl");

    // A title the show has: No keeps both, numbering the newcomer.
    for (const wxString expected : {wxString("A(1)"), wxString("A(2)")})
    {
        // The same file is added twice. The first time "A" is taken and it becomes "A(1)"; the
        // second time both are taken and it becomes "A(2)". After each round the newcomer is both
        // the last entry and the loaded one.
        prompts.ReplyToFileChooser(sameTitle);
        prompts.ReplyToMessage(wxNO);
        Push(ToolSMPanel::kAddExternal);
        EXPECT_EQ(Show().GetSegment(0)->GetTitle(), "A");
        EXPECT_EQ(Show().GetSegment(-1)->GetTitle(), expected);
        EXPECT_EQ(Show().GetSegment(-1)->GetDrillPath(), sameTitle);
    }
    EXPECT_EQ(Show().GetNumberOfSegments(), 5);

    // Cancel loads nothing.
    {
        zeq::test::LogCapture log;
        prompts.ReplyToFileChooser(sameTitle);
        prompts.ReplyToMessage(wxCANCEL);
        Push(ToolSMPanel::kAddExternal);
        EXPECT_TRUE(log.Contains("user cancelled loading production because it had same name"));
        // Index 4 is "A(2)", loaded by the last round of the loop above.
        EXPECT_EQ(Show().GetCurrentSegment(), 4);
    }

    // Yes: the file takes over the production of that title.
    prompts.ReplyToFileChooser(sameTitle);
    prompts.ReplyToMessage(wxYES);
    Push(ToolSMPanel::kAddExternal);
    // Taking over changes the entry in place: the count stays at 5 and index 0 now points to
    // other-a.drl instead of prod0.drl.
    EXPECT_EQ(Show().GetNumberOfSegments(), 5);
    EXPECT_EQ(Show().GetCurrentSegment(), 0);
    EXPECT_EQ(Show().GetSegment(0)->GetDrillPath(), sameTitle);

    // A damaged file leaves the show as it was and the production loaded before back in place.
    const std::vector<wxString> before = Titles();
    prompts.ReplyToFileChooser(truncated);
    prompts.ReplyToMessage(wxNO);
    Push(ToolSMPanel::kAddExternal);
    EXPECT_EQ(Titles(), before);
    EXPECT_EQ(Show().GetCurrentSegment(), 0);
    EXPECT_EQ(Show().GetPath(), ShowPath());
    // The production loaded before is A, which by now comes from other-a.drl: 3 sets and base 80,
    // so performer 1 is at 81. The original A had 2 sets and x = 1.
    EXPECT_EQ(Sets()->GetNumberOfSets(), 3);
    EXPECT_FLOAT_EQ(PositionOf("1", 1).GetX(), 81.0f);
    bool reported = false;
    // Messages pile up over the whole test, so they are searched for this one text without relying
    // on its place among them.
    for (const auto& message : prompts.Messages())
        reported = reported || message.message == "Loading new Drill file failed.";
    EXPECT_TRUE(reported);
}

TEST_F(ShowManagerTool, MissingProductionFileIsFoundAgain)
{
    ScriptedPromptService prompts;
    MakeShow({{"A", 2, 0.0f}, {"B", 3, 20.0f}}, 0);
    const wxString moved = temp.File("moved-b.drl");
    // Renamed after MakeShow, so the show record still names the old path when Load is pressed.
    ASSERT_TRUE(wxRenameFile(DrillPath(1), moved));
    Select(1);
    prompts.ReplyToMessage(wxYES);
    prompts.ReplyToFileChooser(moved);
    prompts.ReplyToMessage(wxYES);
    Push(ToolSMPanel::kLoadProduction);
    EXPECT_EQ(Titles(), std::vector<wxString>({"A", "B"}));
    EXPECT_EQ(Show().GetCurrentSegment(), 1);
    EXPECT_EQ(Show().GetSegment(1)->GetDrillPath(), moved);
    // B has 3 sets and A has 2, so the count shows that the drill was really replaced and not just
    // its path corrected.
    EXPECT_EQ(Sets()->GetNumberOfSets(), 3);
}

TEST_F(ShowManagerTool, BoundarySetsCopyFromTheNeighbours)
{
    ScriptedPromptService prompts;
    Production first {"A", 3, 0.0f};
    first.formSet = 3;
    first.formX = 33.0f;
    // The rosters overlap only in 1 and 2. Performer 3 exists only in A and performer 4 only in B,
    // which covers performers without a counterpart in both directions.
    Production second {"B", 2, 10.0f, {"1", "2", "4"}};
    second.formSet = 1;
    second.formX = -20.0f;
    MakeShow({first, second}, 1);
    // B is the last of two productions: it has one before it to copy from and none after it.
    EXPECT_TRUE(Enabled(ToolSMPanel::kUpdateFirstSet));
    EXPECT_FALSE(Enabled(ToolSMPanel::kUpdateLastSet));

    Push(ToolSMPanel::kUpdateFirstSet);
    EXPECT_EQ(Show().GetCurrentSegment(), 1);
    EXPECT_EQ(Sets()->GetNumberOfSets(), 2);
    // Performer 1 goes from (11, 1) in B to (1, 3), its place in A's last set. Performer 4 is not
    // in A and keeps 10 + 4 = 14. The form at -20 is replaced by A's form at 33, not joined by it.
    EXPECT_FLOAT_EQ(PositionOf("1", 1).GetX(), 1.0f);
    EXPECT_FLOAT_EQ(PositionOf("1", 1).GetY(), 3.0f);
    EXPECT_FLOAT_EQ(PositionOf("2", 1).GetX(), 2.0f);
    EXPECT_FLOAT_EQ(PositionOf("4", 1).GetX(), 14.0f) << "a performer production A lacks stays";
    EXPECT_EQ(FormXs(1), std::vector<float>({33.0f}));
    EXPECT_FALSE(Undo().IsSaved());

    // Production A (the edit of B dropped): its last set takes B's first set as B's file has it.
    Select(0);
    // No drops the edit, so B's file still has performer 1 at (11, 1) in set 1. The copy in the
    // other direction below relies on that.
    prompts.ReplyToMessage(wxNO);
    Push(ToolSMPanel::kLoadProduction);
    ASSERT_EQ(Show().GetCurrentSegment(), 0);
    EXPECT_TRUE(Enabled(ToolSMPanel::kUpdateLastSet));
    Push(ToolSMPanel::kUpdateLastSet);
    EXPECT_EQ(Show().GetCurrentSegment(), 0);
    EXPECT_FLOAT_EQ(PositionOf("1", 3).GetX(), 11.0f);
    EXPECT_FLOAT_EQ(PositionOf("1", 3).GetY(), 1.0f);
    // Performer 3 is not in B and keeps its own x of 0 + 3 = 3.
    EXPECT_FLOAT_EQ(PositionOf("3", 3).GetX(), 3.0f);
    EXPECT_EQ(FormXs(3), std::vector<float>({-20.0f}));
}

TEST_F(ShowManagerTool, UpdateLastSetReplacesOnlyTheFirstSubsetOfTheLastSet)
{
    ScriptedPromptService prompts;
    // Both boundary sets have two subsets, each with a form of its own.
    Production first {"A", 2, 0.0f};
    first.formSet = 2;
    first.formX = 33.0f;
    first.splitSet = 2;
    first.splitFormX = 44.0f;
    Production second {"B", 2, 10.0f};
    second.formSet = 1;
    second.formX = -20.0f;
    second.splitSet = 1;
    second.splitFormX = -30.0f;
    MakeShow({first, second}, 0);
    // Shows that both subsets and their forms came through saving and loading, so a later mismatch
    // is due to the button.
    ASSERT_EQ(Sets()->GetDrillSetAt(2)->GetNumberOfSubsets(), 2);
    ASSERT_EQ(FormXs(2, 0), std::vector<float>({33.0f}));
    ASSERT_EQ(FormXs(2, 1), std::vector<float>({44.0f}));
    ASSERT_TRUE(Enabled(ToolSMPanel::kUpdateLastSet));

    Push(ToolSMPanel::kUpdateLastSet);
    EXPECT_EQ(Show().GetCurrentSegment(), 0);
    ASSERT_EQ(Sets()->GetNumberOfSets(), 2);
    EXPECT_EQ(Sets()->GetDrillSetAt(2)->GetNumberOfSubsets(), 2);
    // Subset 0 takes B's first subset: its forms and its positions, not those of B's subset 1.
    EXPECT_EQ(FormXs(2, 0), std::vector<float>({-20.0f}));
    for (const std::string id : {"1", "2", "3"})
    {
        // Adds the id to each failure message, since the checks are the same for every performer
        // in the loop.
        SCOPED_TRACE(id);
        const std::shared_ptr<Performer> performer = PerformerById(id);
        ASSERT_NE(performer, nullptr);
        EXPECT_FLOAT_EQ(performer->GetPositionAtSubset(2, 0).GetX(), 10.0f + std::stof(id));
        // For performer 2 this expects (12, 1), B's subset 0. B's subset 1 would give y = 1.5. In
        // A's own subset 1 the same performer must stay at (2, 2.5).
        EXPECT_FLOAT_EQ(performer->GetPositionAtSubset(2, 0).GetY(), 1.0f);
        // Subset 1 of the last set keeps its own form and positions.
        EXPECT_FLOAT_EQ(performer->GetPositionAtSubset(2, 1).GetX(), std::stof(id));
        EXPECT_FLOAT_EQ(performer->GetPositionAtSubset(2, 1).GetY(), 2.5f);
    }
    EXPECT_EQ(FormXs(2, 1), std::vector<float>({44.0f}));
    // The sets before the last are untouched.
    EXPECT_FLOAT_EQ(PositionOf("1", 1).GetX(), 1.0f);
    EXPECT_FLOAT_EQ(PositionOf("1", 1).GetY(), 1.0f);
    EXPECT_FALSE(Undo().IsSaved());
    // The copy runs without a question or an error message, as no messages were recorded at all.
    EXPECT_TRUE(prompts.Messages().empty());
}

TEST_F(ShowManagerTool, FindZeqRelinksOnlyToAShowFileThatWasRead)
{
    ScriptedPromptService prompts;
    const wxString other = temp.File("other.Zeq");
    // The other show file is made from the live record, which MakeShow clears afterwards, so X and
    // Y can come back only by reading the file.
    Show().Clear();
    Show().SetNumberOfSegments(2);
    Show().GetSegment(0)->SetTitle("X");
    Show().GetSegment(1)->SetTitle("Y");
    Show().SetName("Other Show");
    ASSERT_TRUE(Doc().SaveProductionInfo(other));
    const wxString foreign = temp.File("notes.Zeq");
    WriteFileBytes(foreign, "these are not a show file\n");
    MakeShow({{"A", 2, 0.0f}}, 0);

    prompts.ReplyToFileChooser(foreign);
    Push(ToolSMPanel::kFindZeq);
    EXPECT_EQ(Show().GetPath(), ShowPath());
    EXPECT_EQ(Titles(), std::vector<wxString>({"A"}));
    // A file that cannot be read as a show must be left as it is, neither linked to nor
    // overwritten.
    EXPECT_EQ(ReadFileBytes(foreign), "these are not a show file\n");

    prompts.ReplyToFileChooser(other);
    Push(ToolSMPanel::kFindZeq);
    // The productions of the chosen show come first and the open one is appended: two plus one
    // gives three, with A at index 2. The show's name is taken from the file as well.
    EXPECT_EQ(Titles(), std::vector<wxString>({"X", "Y", "A"}));
    EXPECT_EQ(Show().GetCurrentSegment(), 2);
    EXPECT_EQ(Show().GetName(), "Other Show");
    EXPECT_EQ(Show().GetPath(), other);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(Show().GetSegment(i)->GetProductionPath(), other) << i;
    EXPECT_EQ(ListEntries(), std::vector<wxString>({"1: X", "2: Y", "3: A"}));
    EXPECT_FALSE(Undo().IsSaved());
}

TEST_F(ShowManagerTool, MusicLoadAndClear)
{
    ScriptedPromptService prompts;
    MakeShow({{"A", 2, 0.0f}}, 0);
    const wxString music = temp.File("tune.mp3");
    // Any bytes will do, because the checks below look only at the recorded path and the name
    // shown.
    WriteFileBytes(music, "not really music");
    prompts.ReplyToFileChooser(music);
    Push(ToolSMPanel::kLoadMusic);
    EXPECT_EQ(Show().GetSegment(0)->GetMusicPath(), music);
    EXPECT_EQ(Field(ToolSMPanel::kMusicFile)->GetValue(), "tune.mp3");
    EXPECT_FALSE(Undo().IsSaved());
    Push(ToolSMPanel::kClearMusic);
    EXPECT_TRUE(Show().GetSegment(0)->GetMusicPath().empty());
    EXPECT_TRUE(Field(ToolSMPanel::kMusicFile)->GetValue().empty());
}

TEST_F(ShowManagerTool, EnsembleMakesOneBullPenRowPerSection)
{
    // MakeShow is not called, so the fixture's own performers are still on the field, as the first
    // attempt needs.
    ScriptedPromptService prompts;
    OpenPanel();
    const wxString ensemble = temp.File("band.json");
    WriteFileBytes(ensemble, R"({"performers": [
        {"type": "musician", "name": "Tia", "tag": "T1", "instrument": "Trumpet", "chair": "1", "marker": "../../x/star"},
        {"type": "guard", "name": "Gus", "tag": "G1", "instrument": "Flag"},
        {"type": "musician", "name": "Tom", "tag": "T2", "instrument": "Trumpet"},
        {"type": "guard", "name": "Gia", "tag": "G2", "instrument": "Flag"},
        {"type": "musician", "name": "Al", "tag": "A1", "instrument": "Alto"}]})");

    // With a performer on the field the ensemble is refused and nothing is asked for.
    prompts.ReplyToFileChooser(ensemble);
    // Refused before the chooser opens, so the queued file reply is not used up and still serves
    // the second click.
    ClickOn(Panel()->GetEnsembleLoadButton());
    EXPECT_EQ(PerformerListSingleton::Instance()->GetPerformerCount(), kPerformers);
    ASSERT_FALSE(prompts.Messages().empty());
    EXPECT_TRUE(prompts.Messages().back().message.StartsWith("Ensemble cannot be loaded if any Performers"));

    PerformerListSingleton::Instance()->Reset();
    ClickOn(Panel()->GetEnsembleLoadButton());
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    ASSERT_EQ(roster->GetPerformerCount(), 5);
    std::vector<wxString> names;
    std::vector<wxString> models;
    for (int i = 0; i < 5; ++i)
    {
        names.push_back(PerformerListSingleton::GetPerformers()[static_cast<size_t>(i)]->GetDisplayName());
        models.push_back(PerformerListSingleton::GetPerformers()[static_cast<size_t>(i)]->GetModelName());
    }
    // The file's order is Tia, Gus, Tom, Gia, Al. Performers are grouped by instrument, and within
    // a group the file's order holds: Tia before Tom, Gus before Gia. The guard come after the
    // musicians, so Flag follows Trumpet.
    EXPECT_EQ(names, std::vector<wxString>({"Al", "Tia", "Tom", "Gus", "Gia"}));
    EXPECT_EQ(models, std::vector<wxString>({"James", "James", "James", "Sally", "Sally"}));
    // Index 1 is Tia. The folders in "../../x/star" are dropped, leaving a plain file name, and
    // the extension is added.
    EXPECT_EQ(PerformerListSingleton::GetPerformers()[1]->GetMarker(), "star.png");
    EXPECT_FALSE(Undo().IsSaved());
}

TEST_F(ShowManagerTool, ProductionNameOfDamagedFilesIsNothing)
{
    OpenPanel();
    const wxString garbage = temp.File("garbage.drl");
    // Starts like a serialization archive and then stops making sense, so it gets further into
    // reading than the empty file does.
    WriteFileBytes(garbage, "22 serialization::archive 20 0 0 99999999 \xff\xfe garbage");
    const wxString empty = temp.File("empty.drl");
    WriteFileBytes(empty, "");
    const wxString good = temp.File("good.drl");
    WriteLooseDrill(good, {"Good One", 1, 0.0f});
    EXPECT_FALSE(Panel()->GetProductionName(garbage).has_value());
    EXPECT_FALSE(Panel()->GetProductionName(empty).has_value());
    EXPECT_FALSE(Panel()->GetProductionName(temp.File("missing.drl")).has_value());
    // The fallback "?" turns a name that could not be read into an ordinary mismatch instead of an
    // access to an empty optional.
    EXPECT_EQ(Panel()->GetProductionName(good).value_or("?"), "Good One");
}

TEST_F(ShowManagerTool, ThreeProductionsSurviveSavingAndReopeningFromTheRecentMenu)
{
    ScriptedPromptService prompts;
    const wxString music = temp.File("opener.mp3");
    WriteFileBytes(music, "not really music");
    Harness().Close();
    Doc().NewDrill();
    BuildDrill({"", 3, 0.0f});
    // Save As asks for the drill's file, then for the show file.
    prompts.ReplyToFileChooser(temp.File("first.drl"));
    // File choosers are answered in the order the replies were queued, so these two lines must not
    // be swapped.
    prompts.ReplyToFileChooser(temp.File("show.Zeq"));
    ASSERT_TRUE(Doc().SaveAsCommand());
    OpenPanel();

    Type(ToolSMPanel::kProductionName, "Opener");
    prompts.ReplyToFileChooser(music);
    Push(ToolSMPanel::kLoadMusic);
    // Add asks to save the renamed production first.
    prompts.ReplyToMessage(wxYES);
    prompts.ReplyToFileChooser(temp.File("second.drl"));
    Push(ToolSMPanel::kAddProduction);
    // No message reply is needed this time, since the production just added was saved into
    // second.drl as part of Add.
    prompts.ReplyToFileChooser(temp.File("third.drl"));
    Push(ToolSMPanel::kAddProduction);
    ASSERT_EQ(Titles(), std::vector<wxString>({"Opener", "Untitled1", "Untitled2"}));

    Select(0);
    Push(ToolSMPanel::kLoadProduction);
    ASSERT_EQ(Show().GetCurrentSegment(), 0);
    EXPECT_EQ(Sets()->GetNumberOfSets(), 3);
    Select(2);
    // Moves Untitled2 from index 2 to 1, so the order in the show no longer matches the order in
    // which the files were made.
    ClickOn(Panel()->GetUpButton());
    FrameCommand(5003);
    EXPECT_TRUE(Undo().IsSaved());

    Harness().Close();
    // Replaces the open show by a new drill, so what is checked after the next command has to come
    // from the files.
    Doc().NewDrill();
    FrameCommand(16002);
    EXPECT_EQ(Titles(), std::vector<wxString>({"Opener", "Untitled2", "Untitled1"}));
    EXPECT_EQ(Show().GetCurrentSegment(), 0);
    EXPECT_EQ(Show().GetSegment(0)->GetMusicPath(), music);
    // Untitled2 was saved as third.drl, so this shows that the path moved together with the title
    // when the order changed.
    EXPECT_EQ(Show().GetSegment(1)->GetDrillPath(), temp.File("third.drl"));
    EXPECT_EQ(Sets()->GetNumberOfSets(), 3);
}

// Drill > Add inside set 6 and its undo rename forms of the opener. Loading the closer afterwards
// drops the opener's forms before the closer's performers, who have the same names, are read: none
// of them is told to leave a form of the opener's sets 4 to 6, which the closer lacks.
TEST_F(ShowManagerTool, LoadingAProductionAfterAnUndoneAddAsksNoPerformerAboutTheSetsBefore)
{
    ScriptedPromptService prompts;
    // Both productions use the default ids, so the names match across the two drills, which this
    // test depends on.
    MakeShow({{"Opener", 6, 0.0f}, {"Closer", 3, 30.0f}}, 0);
    for (int set = 1; set <= 6; ++set)
        PlaceOnForm(*AddLineForm(set, 10.0f), {"1", "2"});
    // Clearing the history leaves the added set as the only step, so one Undo brings the drill
    // back from 7 sets to 6.
    Undo().ClearAll();
    // Count 4 lies inside the 8 counts of set 6, so the new set is added from the middle of a set
    // and not at its end.
    Sets()->SetCurrentSetAndCount(6, 4);
    FrameCommand(zeq::command_id::kAddSet);
    ASSERT_EQ(Sets()->GetNumberOfSets(), 7);
    FrameCommand(wxID_UNDO);
    ASSERT_EQ(Sets()->GetNumberOfSets(), 6);

    Select(1);
    prompts.ReplyToMessage(wxNO);
    // Capturing starts after the add and its undo, so only what loading the closer logs is
    // examined.
    zeq::test::LogCapture log;
    Push(ToolSMPanel::kLoadProduction);
    ASSERT_EQ(Show().GetCurrentSegment(), 1);
    ASSERT_EQ(Sets()->GetNumberOfSets(), 3);
    EXPECT_FALSE(log.Contains("RemoveFormWithName")) << log.Text();
}
} // namespace showmanager_guitest
