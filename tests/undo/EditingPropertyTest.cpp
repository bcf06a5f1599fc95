// Random editing of a small drill, checked after every step: an edit changes only the sets it
// works in, undoing k steps gives back the drill of k steps before and redoing gives back the
// drill after, and a save and reopen gives the same drill.
//
// A run is a seed (the starting drill) and a list of operations, each with a seed of its own from
// which it draws what it does to the drill as it finds it; a failing run is replayed with
// operations left out until no single one can go, and that shortest list is printed. The
// operations are the editing a user reaches, each through the model calls its command makes and
// with the undo step the command pushes.
//
// Edits that record no undo step (Performance Detail's step multiplier and holds, the label tool,
// the Performer Editor's instrument and base uniform, performers added or deleted) are made between
// the steps, and undo and redo go back across them. The drill an undo or redo should give back is
// then the drill it left at that place in the history with those edits made on it, each where the
// steps between take its place (their sets renumbered; gone with a set or subset entry a step made
// or took away). The run keeps, for each place in the history, the drill as it left it and the
// edits owed to it since, each as the model calls that made it. Applying the inverse edits to the
// live drill would not be exact (a hold taken back merges the path again, an instrument set back
// leaves the event its first setting made), so the check is done forward: the drill left there is
// read back from its saved archive, the edits owed are made on it by the same calls, and its saved
// archive must equal the one the undo or redo gave, record for record. Reading replaces the live
// drill, so these checks wait until the run reads a drill anyway (SaveAndReopen) or has ended; a
// failure names the undo or redo it checks. An edit is made where every step between it and the
// other places in the history left what the edit writes as it was (see Cross), or changed it in a
// way whose merge with the edit is clear (a label or step multiplier the user set stays, a hold's
// counts come out of the move the step left, an edit on a subset the step made goes with it: see
// CrossMerged); elsewhere which drill should come back is not plain, and the edit is not made but
// counted. A row of added performers keeps the place it took while that place is free on the drill
// checked; where it is not, the row is given the place it has on the drill given back (which
// follows the way undo and redo took there) and the rest of the drill is compared: the long run
// prints how often, with those counts and its figures.
//
// CI runs fixed seeds. TREMOLAN_EDITING_SECONDS=600 runs random seeds for that long and prints
// the steps run and how often each operation changed the drill (docs/development.md).
#include "undo/EditingRun.h"

using editing_property::EditingProperty;
using editing_property::EditingRun;
using editing_property::OpKind;

namespace
{
using editing_property::Op;
using editing_property::Outcome;

// A shortest failing run a long run printed, named for the fault it showed.
struct Found
{
    // Names the run in failure messages and is the text both filters below search, so it must
    // point at a real string: a std::string is built from it whenever a filter is set. The search
    // goes by the exact letters: the words "bull pen" do not find a name that has "bull-pen", and
    // "Delete Set" does not find "deleting the first set". Adjacent literals are joined before the
    // search, so words on both sides of a line break in the table still match.
    const char* fault;
    // Gives the starting drill and is not a key. Seed 11 stands in three entries of the table with
    // different operations, and 4004609939 in two, where the second is the first list with a Redo
    // added. A failure must therefore be read with its fault text as well as its seed.
    std::uint32_t seed;
    // Order matters, as an operation works on the drill the ones before it left. Since an
    // operation carries its own seed, taking one out of the list leaves the numbers the others
    // draw from as they were; what they do with them can still differ, because they then meet
    // another drill.
    std::vector<Op> ops;
    // Found on drills that may end in a set of two subsets (see EditingRun::wide).
    bool wide = false;
    // What the run did not keep clear of when it found it (bits of EditingRun::Open).
    unsigned open = 0;
    // Found with edits made where a step changed what they write (see EditingRun::merges).
    bool merges = false;
};

// Replays each run as it was found; none may fail, and the drill the last undo or redo of each
// gave back must have been compared (the runs that place rows of added performers as the drill
// given back has them are listed).
void ExpectNoneFails(EditingRun& run, const std::vector<Found>& found)
{
    // TREMOLAN_EDITING_ONLY=words replays only the runs named with them.
    const char* only = std::getenv("TREMOLAN_EDITING_ONLY");
    // Counts the runs that passed and whose last undo or redo was compared without any allowance
    // for rows. A run that the filter leaves out, that fails, or that made no undo or redo adds
    // nothing here or to the list below, so the two together can be fewer than the entries of the
    // table.
    int whole = 0;
    // Collects the runs whose drill was compared with the added rows put where the drill given
    // back has them, which is the weaker of the two comparisons. An entry brings its own leading
    // line break, so the list starts under the heading when it is printed, and an empty string is
    // what the closing line takes for none.
    std::string placesGivenBack;
    for (const Found& each : found)
    {
        // The pointer is tested before it is read, so a variable that is not set and one set to
        // nothing both replay the whole table. Otherwise the words are looked for anywhere in the
        // fault text. "the same" picks the many entries with that name without the ones they refer
        // to, and words that no name holds replay nothing, so that the closing line prints 0 and
        // none.
        if (only && *only && std::string(each.fault).find(only) == std::string::npos)
            continue;
        // One run object serves the whole table, so its settings are written again for each entry,
        // defaults included; a setting left alone would carry over from the entry before. The
        // entry with seed 1987149485 shows why: it asks for narrow drills and stands between
        // entries that ask for wide ones, so without this line it would start from another drill
        // than the one it was found on.
        run.wide = each.wide;
        // Put back to false by the entries that do not name it, for the same reason. The redo
        // entry of seed 4004609939 sets it to true and the next one, seed 51867120, leaves it out
        // and so replays with it off. An edit made in one mode and left out in the other gives the
        // later operations another drill to work on.
        run.merges = each.merges;
        // The table records what a run was allowed to meet, while the run wants what it must keep
        // clear of, so the bits are turned round here. With open at 0 the result is Everything and
        // the run keeps clear of all of it; with open at Everything the result is 0 and nothing is
        // avoided; with LastSetSubsets alone, every other bit stays set. Masking with Everything
        // drops the high bits that the complement switches on.
        run.avoid = EditingRun::Everything & ~each.open;
        // TREMOLAN_EDITING_TRACE_FOUND=words prints what each step changed in the runs named with them.
        const char* traced = std::getenv("TREMOLAN_EDITING_TRACE_FOUND");
        // Worked out anew for each entry, so one traced run does not make the ones after it print
        // too. An unset or empty variable traces nothing, where the same state of the filter above
        // replays everything. The two are independent: a run that the first filter leaves out does
        // not get this far and is not traced, even if its name matches here.
        run.trace = traced && *traced && std::string(each.fault).find(traced) != std::string::npos;
        // The settings above have to be in place before this call, since they decide which drill
        // the run starts from and which edits it makes. The checks of undo and redo wait until a
        // drill is read or the run has ended, so the questions put to the run further down make
        // sense once this has returned, and before the next turn of the loop replays another entry
        // on the same object.
        const Outcome outcome = run.Replay(each.seed, each.ops);
        // Tracing ends with the replay it was asked for. The caller owns the run object and gets
        // it back after the last entry, which may have been a traced one, and an entry skipped at
        // the top of the loop does not reach the line that sets the flag.
        run.trace = false;
        // An EXPECT and not an ASSERT, so a failing entry is reported and the rest of the table is
        // still replayed. The step in the message can lie before the end of the list: a check that
        // waited names the undo or redo it belongs to, not the later operation at which the drill
        // was read.
        EXPECT_FALSE(outcome.Failed()) << each.fault << "\n  seed " << each.seed << ", step " << outcome.failedStep
                                       << ": " << outcome.message;
        // A failed run has been reported just above, and whether its last undo was compared tells
        // nothing more. A run without an undo or redo has no drill given back to ask about: the
        // entry with seed 6 is one InsertSetAtCount, and others end with a SaveAndReopen and are
        // judged by that alone. Without this test such entries would go on to the expectation
        // below, which is about an undo or redo they did not make.
        if (outcome.Failed() || !run.MadeUndoOrRedo())
            continue;
        // Asks how the drill was checked, not whether it was right, which the outcome has already
        // told. Kept in a variable because the expectation and the two tallies below all need the
        // same answer.
        const EditingRun::Compared compared = run.LastUndoOrRedoCompared();
        // Guards against an entry that passes because nothing was looked at. A run may leave an
        // edit out where the drill to expect is not plain, and a change to the operations or to
        // the rules for edits could bring a listed run to a state where its last undo or redo goes
        // unchecked. Replay would then report no failure while the fault the entry stands for
        // could come back unseen.
        EXPECT_NE(compared, EditingRun::Compared::Not)
            << each.fault << "\n  seed " << each.seed << ": the drill the last undo or redo gave back was not compared";
        // The result Not falls through both branches, as the expectation above has already
        // reported it. Row places given back are listed by name and not just counted, so that a
        // reader can see which entries have the weaker check, and notice when one moves from the
        // count to the list.
        if (compared == EditingRun::Compared::Whole)
            ++whole;
        else if (compared == EditingRun::Compared::RowPlacesGivenBack)
            placesGivenBack += "\n  seed " + std::to_string(each.seed) + ": " + each.fault;
    }
    // For the reader of the log only: neither figure is tested, so an entry that moves from the
    // whole comparison to the one with row places does not fail the test. The text after the colon
    // is either the word none on the same line or the list, whose entries begin with a line break
    // each.
    std::printf("found runs: the last undo or redo compared whole in %d; with added rows on the places the drill "
                "given back has them in:%s\n",
                whole, placesGivenBack.empty() ? " none" : placesGivenBack.c_str());
}

// The part that runs without any setting, and so has to be the same from run to run: the seeds and
// the number of steps are written out, at most 24 times 50, or 1200 steps. The seeds are run one
// after the other on one object, and only after the last is the object asked whether the harder
// cases came up at all. What a seed does follows from how the operations draw from it, so changing
// an operation's draws changes what these seeds cover.
TEST_F(EditingProperty, FixedSeedsEditOnlyWhatTheyNameAndUndoExactly)
{
    // Built on the fixture, to which it keeps to the end of the test, and shared by the seeds so
    // that the two expectations at the end speak of the whole set. One seed alone need not bring
    // an undo across an edit without a step. The run's settings are left as EditingRun starts
    // them; this test chooses none.
    EditingRun run(*this);
    // The expectation lets the loop go on after a failing seed, so one run of the test shows every
    // one of the 24 that fails. The numbers have no meaning of their own, they only have to stay
    // fixed; 50 steps keep the histories shorter than the 200 that the long run takes by default.
    for (std::uint32_t seed :
         {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u, 12u, 13u, 14u, 15u, 16u, 17u, 18u, 19u, 20u, 21u, 22u, 23u, 24u})
        EXPECT_TRUE(RunSeed(run, seed, 50));
    // Undo and redo went back across edits without an undo step, and the drills were checked;
    // some of those edits were made where a step had changed their subset.
    EXPECT_GT(run.CheckedWithEdits(), 0);
    // With the expectation before it, this keeps the test from passing for want of cases: if the
    // edits that cross a step were all left out, the seeds would still succeed and prove little
    // about them. It can therefore fail with no drill wrong, when a change to the operations or to
    // the seeds means that no edit is merged any more. The seeds then have to be chosen so that
    // the case comes up again.
    EXPECT_FALSE(run.Merged().empty());
}

// Shortest failing runs that long runs found, replayed as they were printed: each one showed a
// fault of the program, mended since (or, where its name says so, of the run's own model of what
// should come back).
TEST_F(EditingProperty, RunsFoundByLongRunsStayMended)
{
    // Entries are filled by position: name, seed, operations, then wide, open and merges, where
    // those left off the end are false, 0 and false. To set merges an entry must therefore write
    // the two before it too, as in true, EditingRun::Everything, true, and a new field of Found
    // belongs at the end with a default. Many names say "the same" and lean on the entry above, so
    // a new entry must not go between the two. The seeds and settings are data copied from a
    // printed run: changing one gives a different run, not a tidier one.
    const std::vector<Found> found = {
        {"a drop onto a clone form added dots off its path, which the undo's rebuild dropped",
         1431351681u,
         {{OpKind::InsertSubset, 2709619775u},
          {OpKind::CreateForm, 621050956u},
          {OpKind::AddPerformers, 3917945760u},
          {OpKind::DragOntoForm, 3683837844u},
          {OpKind::DragOntoForm, 3818323936u},
          {OpKind::Undo, 240959593u}}},
        {"a drop onto a clone form, then a move in a later subset", 4137168686u,
         {{OpKind::CreateForm, 3212411239u},
          {OpKind::CreateForm, 1046260893u},
          {OpKind::DragOntoForm, 3911055657u},
          {OpKind::DragOntoForm, 2664247106u},
          {OpKind::PastePositions, 55011775u},
          {OpKind::CreateForm, 824843552u},
          {OpKind::Move, 2601127381u},
          {OpKind::DragOntoForm, 3677148190u},
          {OpKind::Undo, 2161727257u}}},
        {"Remove from Subset left the performer named on the subset's form dot, which a reopened drill "
         "read back as the performer's form",
         2790044247u,
         {{OpKind::InsertSubset, 1788747402u},
          {OpKind::CreateForm, 2982632870u},
          {OpKind::DragOntoForm, 2045013489u},
          {OpKind::DeletePerformers, 1816166206u},
          {OpKind::RemoveFromSubset, 2713360749u},
          {OpKind::Move, 1285963891u},
          {OpKind::SaveAndReopen, 87733378u}}},
        {"undo of deleted forms left their performers off their dots", 1171632813u,
         {{OpKind::DeleteForms, 1796777774u}, {OpKind::Undo, 704065079u}}},
        {"undo of deleted forms put them back at the end of the subset's list", 409726967u,
         {{OpKind::CreateForm, 1245937952u},
          {OpKind::SaveAndReopen, 748167293u},
          {OpKind::DeleteForms, 1034075222u},
          {OpKind::Undo, 3653595349u}}},
        {"undo of a group's colour took the group's name from its members", 2534372305u,
         {{OpKind::SubsetGroup, 581481120u},
          {OpKind::CreateForm, 79162173u},
          {OpKind::DragOntoForm, 1084134626u},
          {OpKind::SubsetGroup, 188233062u},
          {OpKind::Undo, 4248899640u}}},
        {"Delete Forms removed the form a drop had drawn as selected without recording it, so undo never brought "
         "it back",
         3452104289u,
         {{OpKind::CreateForm, 3738892475u},
          {OpKind::AddPerformers, 1254807271u},
          {OpKind::DragOntoForm, 2253186462u},
          {OpKind::DeleteForms, 1281759799u},
          {OpKind::Undo, 3506168148u}}},
        {"undo of a group's deletion put the group's name after the members' other group names", 2438206480u,
         {{OpKind::NamedGroup, 1148743001u},
          {OpKind::SaveAndReopen, 2091072447u},
          {OpKind::SubsetGroup, 3150402012u},
          {OpKind::NamedGroup, 2263056296u},
          {OpKind::Undo, 439504530u}}},
        {"a switch that took a performer into the bull pen left the places on a later set's form unexchanged", 11u,
         {{OpKind::AddPerformers, 2551963022u},
          {OpKind::SwitchPerformers, 795945556u},
          {OpKind::SaveAndReopen, 3233647476u}}},
        {"a switch gave a member the paths of another's subsets but not the subsets", 11u,
         {{OpKind::AddPerformers, 2551963022u},
          {OpKind::Move, 2191872380u},
          {OpKind::InsertSubset, 3654289289u},
          {OpKind::AddPerformers, 2655064967u},
          {OpKind::PastePositions, 2733212956u},
          {OpKind::SwitchPerformers, 4241065324u},
          {OpKind::SaveAndReopen, 3233647476u}}},
        {"a switch put the paths it copied out of subset order in a member that had other subsets before them",
         3704248626u,
         {{OpKind::InsertSubset, 2760312097u},
          {OpKind::SwitchPerformers, 2555167302u},
          {OpKind::SaveAndReopen, 1403633101u}}},
        {"undo of a deleted subset brought its forms back as copies that no longer free their performers' places",
         2553043718u,
         {{OpKind::CreateForm, 1169545668u}, {OpKind::DeleteSubset, 3574861821u}, {OpKind::Undo, 2954918392u}}},
        {"undo of a deleted subset gave its groups back, then the undo step's own copy of them took their names from "
         "the members",
         1212826386u,
         {{OpKind::InsertSubset, 1981966484u},
          {OpKind::InsertSubset, 1958489239u},
          {OpKind::SubsetGroup, 811282065u},
          {OpKind::DeleteSubset, 2368191918u},
          {OpKind::Move, 2214776100u},
          {OpKind::Undo, 3876654396u}}},
        {"undo of a drag took a performer that a switch had put in the bull pen off its form in a later set", 3971147889u,
         {{OpKind::SwitchPerformers, 2215248771u}, {OpKind::DragOntoForm, 266620191u}, {OpKind::Undo, 2358379245u}}},
        {"a drag of a performer that a switch had put in the bull pen left it named on its form in a later set",
         2189112417u,
         {{OpKind::CreateForm, 1716919227u},
          {OpKind::DragOntoForm, 3557996609u},
          {OpKind::Flip, 4266639428u},
          {OpKind::Undo, 368736707u},
          {OpKind::SwitchPerformers, 3125983913u},
          {OpKind::DragOntoForm, 2585981593u},
          {OpKind::DragOntoForm, 3627433764u},
          {OpKind::Undo, 2386493703u}}},
        {"a move of a performer that a switch had put in the bull pen left it on its form in a later set, which a "
         "reopened drill read back",
         2664722281u,
         {{OpKind::CreateForm, 2324776431u},
          {OpKind::AddPerformers, 4132420479u},
          {OpKind::AddPerformers, 983912741u},
          {OpKind::DragOntoForm, 3983069391u},
          {OpKind::SwitchPerformers, 3670905693u},
          {OpKind::DragOntoForm, 3414373563u},
          {OpKind::Move, 3257994148u},
          {OpKind::SaveAndReopen, 230882018u}}},
        {"splitting a set renamed the forms of the sets after it before the performers' data had moved, so they "
         "were recorded on forms of the set before",
         6u,
         {{OpKind::InsertSetAtCount, 3963570559u}}},
        {"undo of Insert Set at a count renamed the forms of the later sets before the performers' data had moved back",
         14u,
         {{OpKind::PrependSet, 1269145487u},
          {OpKind::DragOntoForm, 2634086341u},
          {OpKind::InsertSetAtCount, 680230667u},
          {OpKind::Undo, 1442810575u}}},
        {"undo of Delete Set gave the first subset of the set after it to the restored set", 9u,
         {{OpKind::DeleteSet, 3806123195u}, {OpKind::Undo, 1912824730u}}},
        {"undo of Delete Set put its forms back as copies that no longer tell their performers when they go", 15u,
         {{OpKind::DeleteSet, 4251068010u}, {OpKind::Undo, 1526127951u}}},
        {"Add Set at the last set put the new set before it, with the counts of the set before", 1u,
         {{OpKind::Move, 3091938407u}, {OpKind::AddSet, 1481197939u}, {OpKind::Undo, 1466908740u}}},
        {"Add Set left the performers of the pushed set named on the forms its first subset took to the new set",
         2499303082u,
         {{OpKind::PrependSet, 1116512562u},
          {OpKind::AddSet, 1706030085u},
          {OpKind::AddSet, 2912120545u},
          {OpKind::AddSet, 321000716u},
          {OpKind::InsertSetAtCount, 3883926243u},
          {OpKind::PrependSet, 2465264057u},
          {OpKind::InsertSetAtCount, 2077587379u},
          {OpKind::PastePositions, 939539935u},
          {OpKind::Undo, 3714594147u}}},
        {"undo of Prepend Set lost the lower-body angle a set cut at a count starts with", 4028202751u,
         {{OpKind::InsertSetAtCount, 2855341264u}, {OpKind::PrependSet, 2631686463u}, {OpKind::Undo, 719595121u}}},
        {"undo of a set cut at a count dropped a set time the cut had not made", 1454733149u,
         {{OpKind::PrependSet, 1435559289u},
          {OpKind::PrependSet, 3847163292u},
          {OpKind::AddSet, 1520023076u},
          {OpKind::InsertSetAtCount, 2793520798u},
          {OpKind::PrependSet, 621309874u},
          {OpKind::Undo, 3196904061u}}},
        {"undo of a set cut at a count left the tempo the cut took from the set times", 859124151u,
         {{OpKind::PrependSet, 99620444u},
          {OpKind::PrependSet, 821073292u},
          {OpKind::InsertSetAtCount, 1906425518u},
          {OpKind::PastePositions, 891858708u},
          {OpKind::Undo, 4140846935u}}},
        {"deleting the last set kept the paths of the subsets the set before it lost, which a reopened drill drops",
         1284392327u,
         {{OpKind::DeleteSet, 3584338023u},
          {OpKind::Move, 99205867u},
          {OpKind::DeleteSet, 3616581450u},
          {OpKind::SaveAndReopen, 4007666916u}}},
        {"the only set left kept its path to the deleted set after it", 1140031706u,
         {{OpKind::DeleteSet, 590138853u},
          {OpKind::DeleteSet, 225872169u},
          {OpKind::SubsetGroup, 119044196u},
          {OpKind::DeleteForms, 1537705703u},
          {OpKind::PrependSet, 3877219958u},
          {OpKind::Undo, 334370585u}}},
        {"a copy of a clone form made for an undo step labelled its performers in the current set", 3007657417u,
         {{OpKind::AddSet, 2415050314u},
          {OpKind::DragOntoForm, 1767189147u},
          {OpKind::PrependSet, 1515865453u},
          {OpKind::DeleteSet, 735987742u},
          {OpKind::AddSet, 242576617u},
          {OpKind::DeleteSubset, 1794592778u},
          {OpKind::Undo, 854101675u}}},
        {"Prepend Set in a drill of one set left its performers named on the forms that went on to set 2", 3533624913u,
         {{OpKind::DeleteSet, 3902230363u},
          {OpKind::DeleteSet, 2076015212u},
          {OpKind::PrependSet, 578630556u},
          {OpKind::SaveAndReopen, 1849494287u},
          {OpKind::AddSet, 2879604951u},
          {OpKind::Undo, 2203089157u}}},
        {"redo of Delete Forms kept a copy of a copy of the deleted clone form, whose rebuild dropped the performers "
         "that no longer named it, so a second undo brought the form back empty",
         2538185268u,
         {{OpKind::CreateForm, 1914469174u},
          {OpKind::DragOntoForm, 1519771282u},
          {OpKind::DeleteForms, 937975827u},
          {OpKind::Undo, 2947088128u},
          {OpKind::Redo, 867504198u},
          {OpKind::Move, 2385750457u},
          {OpKind::Undo, 2699440204u}}},
        {"the same with a paste and a switch between: the undone forms came back without their performers",
         3921875477u,
         {{OpKind::CreateForm, 2462478481u},
          {OpKind::CreateForm, 1358842120u},
          {OpKind::CreateForm, 4226963763u},
          {OpKind::DeleteForms, 243409073u},
          {OpKind::DragOntoForm, 2037377445u},
          {OpKind::PastePositions, 2054173359u},
          {OpKind::Move, 2567380659u},
          {OpKind::DeleteForms, 1980983569u},
          {OpKind::Undo, 2432267411u},
          {OpKind::Redo, 2070995557u},
          {OpKind::SwitchPerformers, 2893906270u},
          {OpKind::Undo, 1057996636u}}},
        {"an undo step's copy of a form laid the live performers' labels out again, so redo after Delete Subset "
         "gave a performer the form's label instead of its own",
         2393487836u,
         {{OpKind::CreateForm, 3530255575u},
          {OpKind::InsertSubset, 2111071719u},
          {OpKind::DragOntoForm, 3823510111u},
          {OpKind::DeleteSubset, 3664107066u},
          {OpKind::DragOntoForm, 2644136910u},
          {OpKind::DeleteSubset, 1831199012u},
          {OpKind::Undo, 1312742815u},
          {OpKind::Redo, 2220100802u}}},
        {"a switch passed places on a later subset's form by the members' records, so a member without an entry "
         "there kept the place while its record named no form, and the drag's undo lost the member on it",
         3518659022u,
         {{OpKind::CreateForm, 1249683446u},
          {OpKind::DragOntoForm, 186954331u},
          {OpKind::SwitchPerformers, 2751487385u},
          {OpKind::DragOntoForm, 2820706843u},
          {OpKind::SubsetGroup, 1079928488u},
          {OpKind::Undo, 810392796u}}},
        {"the same: a member of a switch stood on a form's dot that its record did not name, which Insert Subset "
         "then wrote into the record",
         434096834u,
         {{OpKind::CreateForm, 1956484109u},
          {OpKind::DragOntoForm, 1978677882u},
          {OpKind::CreateForm, 511392654u},
          {OpKind::AddPerformers, 207940183u},
          {OpKind::SwitchPerformers, 3084985588u},
          {OpKind::InsertSubset, 2066992739u}}},
        {"the same, found by a reopened drill reading the form back from the dot", 1192429204u,
         {{OpKind::CreateForm, 2027120310u},
          {OpKind::InsertSubset, 275093805u},
          {OpKind::DeletePerformers, 987893458u},
          {OpKind::Move, 1304694645u},
          {OpKind::InsertSubset, 986708156u},
          {OpKind::DeletePerformers, 1609672869u},
          {OpKind::DeletePerformers, 919685237u},
          {OpKind::AddPerformers, 472960905u},
          {OpKind::DragOntoForm, 4163576249u},
          {OpKind::SaveAndReopen, 1117324243u},
          {OpKind::AddPerformers, 1699346138u},
          {OpKind::SwitchPerformers, 706220266u},
          {OpKind::SaveAndReopen, 2174943730u}}},
        {"the same, then Delete Subset wrote the dot's form into a record of the set", 2526857485u,
         {{OpKind::CreateForm, 1019167975u},
          {OpKind::PastePositions, 3642947368u},
          {OpKind::SwitchPerformers, 306187103u},
          {OpKind::DragOntoForm, 1881743323u},
          {OpKind::InsertSubset, 4013701074u},
          {OpKind::SwitchPerformers, 2616558414u},
          {OpKind::DeleteSubset, 3935743782u}}},
        {"a switch left the first subset of its range to the member's own record, which named a form whose dot had "
         "gone to another member",
         3664381525u,
         {{OpKind::CreateForm, 6702484u},
          {OpKind::AddPerformers, 2970157716u},
          {OpKind::AddPerformers, 597495567u},
          {OpKind::DeletePerformers, 1744439975u},
          {OpKind::Move, 3106184591u},
          {OpKind::DeletePerformers, 501685336u},
          {OpKind::DragOntoForm, 3090098242u},
          {OpKind::SwitchPerformers, 3710377846u},
          {OpKind::SaveAndReopen, 2218466682u}}},
        {"undo of a drop onto a form kept the form's labels for the performers already on it", 2530362542u,
         {{OpKind::CreateForm, 4179118363u},
          {OpKind::DeletePerformers, 163850814u},
          {OpKind::DragOntoForm, 3686145060u},
          {OpKind::AddPerformers, 2573014895u},
          {OpKind::SwitchPerformers, 2472465170u},
          {OpKind::DragOntoForm, 435792022u},
          {OpKind::DragOntoForm, 506539592u},
          {OpKind::Undo, 2656590324u}}},
        {"the same, after deleting and adding performers around a switch", 441871233u,
         {{OpKind::AddPerformers, 2622878795u},
          {OpKind::DeletePerformers, 392818305u},
          {OpKind::CreateForm, 1174565755u},
          {OpKind::DragOntoForm, 508147226u},
          {OpKind::Move, 2089660769u},
          {OpKind::AddPerformers, 357579809u},
          {OpKind::DeletePerformers, 1055685007u},
          {OpKind::AddPerformers, 3371860969u},
          {OpKind::SwitchPerformers, 3936344690u},
          {OpKind::DragOntoForm, 2975747954u},
          {OpKind::Undo, 2621388719u}}},
        {"two switches, then undo of a drag dropped a member of the first from its form", 1447702641u,
         {{OpKind::CreateForm, 2941223490u},
          {OpKind::DeletePerformers, 3277270311u},
          {OpKind::DragOntoForm, 3475036565u},
          {OpKind::AddPerformers, 2158036868u},
          {OpKind::Move, 2120444817u},
          {OpKind::SwitchPerformers, 3728204172u},
          {OpKind::SwitchPerformers, 3490155559u},
          {OpKind::AddPerformers, 2719440268u},
          {OpKind::Move, 2103415901u},
          {OpKind::Undo, 1730571556u}}},
        {"a switch over the later sets, then deleting the first set: the bull pen's rows still held their "
         "members on the dots of the deleted set, so the next tidy moved the others back",
         4164191489u,
         {{OpKind::SwitchPerformers, 1333055862u}, {OpKind::DeleteSet, 212830499u}, {OpKind::Move, 3712393000u}}},
        {"the same with a member left on no dot of the new first set", 1610749554u,
         {{OpKind::DeleteSet, 2950564925u},
          {OpKind::SwitchPerformers, 4069896693u},
          {OpKind::DeleteSet, 1533273104u},
          {OpKind::AddPerformers, 2455297915u}}},
        {"a row whose members all stood on no dot of the new first set stayed, empty, and reading the drill "
         "dropped it",
         2298277794u,
         {{OpKind::AddPerformers, 3652905713u},
          {OpKind::DeletePerformers, 1526303255u},
          {OpKind::DeleteSet, 3522849182u},
          {OpKind::SwitchPerformers, 3429914233u},
          {OpKind::AddPerformers, 109911326u},
          {OpKind::DeleteSet, 1147344625u},
          {OpKind::DeletePerformers, 1222546077u},
          {OpKind::DeleteSet, 1477182797u},
          {OpKind::SaveAndReopen, 1997955986u}}},
        {"Remove from Subset took a performer that a switch had put in the bull pen out of the subset but left it "
         "on the subset's form, so a later drop named it on two dots and undo lost it from the first",
         187785975u,
         {{OpKind::CreateForm, 3056031856u},
          {OpKind::AddSet, 524860753u},
          {OpKind::Undo, 3546055750u},
          {OpKind::AddSet, 3921448123u},
          {OpKind::PrependSet, 3704246094u},
          {OpKind::AddSet, 768228108u},
          {OpKind::AddPerformers, 2680341576u},
          {OpKind::AddSet, 1089674u},
          {OpKind::AddSet, 2145519107u},
          {OpKind::InsertSetAtCount, 3557082492u},
          {OpKind::AddPerformers, 50169375u},
          {OpKind::DeletePerformers, 1736407481u},
          {OpKind::DeleteSet, 3979407186u},
          {OpKind::DeletePerformers, 3289961148u},
          {OpKind::DragOntoForm, 3590529468u},
          {OpKind::SwitchPerformers, 2026761472u},
          {OpKind::RemoveFromSubset, 4114991599u},
          {OpKind::InsertSubset, 493816810u},
          {OpKind::DeleteSet, 490791463u},
          {OpKind::DragOntoForm, 644025120u},
          {OpKind::Undo, 563483807u}}},
        {"undo of Delete Set moved the drill's start back out of the set after it and left that set without the "
         "empty count object it had at count 0",
         2769444101u,
         {{OpKind::DeleteSet, 4094622179u}, {OpKind::Undo, 1892154471u}}},
        {"undo of Insert Set at a count left count objects of the merged halves behind", 2374639825u,
         {{OpKind::InsertSetAtCount, 807635352u}, {OpKind::Undo, 1514881421u}}},
        {"undo of a move that gave the performers the subset merged their paths back into the leading part, which "
         "does not adjust its handles",
         328724347u,
         {{OpKind::Move, 856144400u}, {OpKind::Undo, 1011820192u}}},
        {"the same for a paste of positions", 854827568u,
         {{OpKind::PastePositions, 3517369727u}, {OpKind::Undo, 746409805u}}},
        {"undo of Remove from Subset split the merged path again, whose later part no longer adjusted its handles",
         1050787669u,
         {{OpKind::Move, 546937838u},
          {OpKind::RemoveFromSubset, 2481659008u},
          {OpKind::CreateForm, 3494785429u},
          {OpKind::DragOntoForm, 754289528u},
          {OpKind::Undo, 999166730u}}},
        {"undo of a facing written at the drill's start put the event it replaced after the count's other events",
         10u,
         {{OpKind::DeleteSet, 934206446u},
          {OpKind::DeletePerformers, 3088096294u},
          {OpKind::FacingEvent, 42240810u},
          {OpKind::FacingEvent, 4033034670u},
          {OpKind::Undo, 1773201593u}},
         true,
         EditingRun::LastSetSubsets | EditingRun::Facings | EditingRun::FacingsAfterTheStart |
             EditingRun::LowerBodyFacings},
        {"undo of a facing written where a set's count 0 held an empty count object took the object away",
         3080868253u,
         {{OpKind::FacingEvent, 3443100139u}, {OpKind::Undo, 1860105629u}},
         true,
         EditingRun::LastSetSubsets | EditingRun::Facings | EditingRun::FacingsAfterTheStart},
        {"a flip never told its step it was done, so a label turned since went with the flip's undo", 2465861289u,
         {{OpKind::DeleteSet, 1986434036u},
          {OpKind::ConvertSetToSubset, 596774751u},
          {OpKind::AddPerformers, 3617481013u},
          {OpKind::InsertSetAtCount, 3350184152u},
          {OpKind::AddSet, 3221781905u},
          {OpKind::SaveAndReopen, 855149297u},
          {OpKind::Flip, 2441262911u},
          {OpKind::Label, 3786777941u},
          {OpKind::Undo, 2772038048u}},
         true},
        {"undo of Add Set after a last set of two subsets (a drill read from a file) cut that set to its first "
         "subset",
         662272572u,
         {{OpKind::AddSet, 453575622u}, {OpKind::Undo, 385466254u}},
         true, EditingRun::LastSetSubsets},
        {"the same for Add Set at a count of it", 1779678930u,
         {{OpKind::InsertSetAtCount, 3934580769u}, {OpKind::Undo, 3876447444u}},
         true, EditingRun::LastSetSubsets},
        {"a set cut at a count inside a hold kept a hold of no counts, which reading the drill drops", 3737322262u,
         {{OpKind::InsertSetAtCount, 1865183764u},
          {OpKind::Subholds, 1450745463u},
          {OpKind::InsertSetAtCount, 1294796316u},
          {OpKind::SaveAndReopen, 701040423u}},
         true, EditingRun::Everything},
        {"a switch of performers with holds left a motion of no counts (a switch copied a subset's first motion alone), which reading the drill drops", 3019225394u,
         {{OpKind::Subholds, 321440402u}, {OpKind::SwitchPerformers, 101094102u}, {OpKind::SaveAndReopen, 1063528968u}},
         true, EditingRun::Everything},
        {"undo of a switch that gave a performer a later subset left the performer in that subset when a hold "
         "was set in it since",
         865446303u,
         {{OpKind::SwitchPerformers, 355647467u}, {OpKind::Subholds, 4160230085u}, {OpKind::Undo, 369849424u}},
         true, EditingRun::Facings | EditingRun::Holds},
        {"after holds, switches and a set cut at a count, a move of some performers moved another one in a set",
         1026200952u,
         {{OpKind::Subholds, 3459868683u},
          {OpKind::SwitchPerformers, 3716780932u},
          {OpKind::InsertSetAtCount, 1857285180u},
          {OpKind::SwitchPerformers, 3369531376u},
          {OpKind::Move, 1632625618u}},
         true,
         EditingRun::Facings | EditingRun::Holds | EditingRun::FacingsAfterTheStart | EditingRun::StartsAcross},
        {"undo of a lower-body facing written after the drill's start left the later sets starting with it (a "
         "deleted lower-body event is not carried forward again)",
         8u,
         {{OpKind::AddPerformers, 2976694517u}, {OpKind::FacingEvent, 3734969816u}, {OpKind::Undo, 2456144431u}},
         true, EditingRun::Everything},
        {"undo of a lower-body facing written at the drill's start gave a set added since the facing the drill "
         "started with, where the set had started with none",
         3478797519u,
         {{OpKind::AddSet, 857121298u}, {OpKind::FacingEvent, 1412667508u}, {OpKind::Undo, 1514113649u}},
         true, EditingRun::Everything},
        {"undo of a drag onto a form, of Add Set at a count and of a form made, after a base uniform was set: the "
         "drill's start went back to the old uniform, as the drag's step was not told it was done at the release",
         2037471120u,
         {{OpKind::CreateForm, 181734191u},
          {OpKind::InsertSetAtCount, 1966417518u},
          {OpKind::DragOntoForm, 4252431349u},
          {OpKind::Uniform, 2917226857u},
          {OpKind::Undo, 4277758721u}},
         true, EditingRun::Facings | EditingRun::FacingsAfterTheStart | EditingRun::StartsAcross},
        {"undo of a facing written after sets were added left a later set starting without the facing it had",
         1609790164u,
         {{OpKind::AddSet, 2843739052u},
          {OpKind::AddSet, 1484378143u},
          {OpKind::AddSet, 3853873260u},
          {OpKind::FacingEvent, 831476280u},
          {OpKind::AddSet, 806541893u},
          {OpKind::FacingEvent, 2268120219u},
          {OpKind::Undo, 2311026377u}},
         true, EditingRun::Facings | EditingRun::FacingsAfterTheStart | EditingRun::StartsAcross},
        {"the same with a facing written at the drill's start", 1493451667u,
         {{OpKind::PastePositions, 3489957366u},
          {OpKind::DeletePerformers, 1137923574u},
          {OpKind::DeleteSubset, 2981365095u},
          {OpKind::InsertSetAtCount, 2734444278u},
          {OpKind::AddPerformers, 875865905u},
          {OpKind::AddSet, 950906632u},
          {OpKind::AddSet, 2268970553u},
          {OpKind::SaveAndReopen, 1613363262u},
          {OpKind::FacingEvent, 1182942057u},
          {OpKind::Undo, 237269553u}},
         true, EditingRun::Facings},
        {"Add Set at a count the last set does not show adds a set as at its first count: a step multiplier set "
         "since on the set it made goes with its undo (the run took it for a cut)",
         2746694394u,
         {{OpKind::DeleteSet, 2459929314u},
          {OpKind::InsertSetAtCount, 3236170829u},
          {OpKind::AddSet, 367130396u},
          {OpKind::PrependSet, 1869098870u},
          {OpKind::InsertSetAtCount, 653789533u},
          {OpKind::DeleteSet, 1454663443u},
          {OpKind::ConvertSetToSubset, 1672531881u},
          {OpKind::InsertSetAtCount, 1068784245u},
          {OpKind::SaveAndReopen, 2630383595u},
          {OpKind::InsertSetAtCount, 3224345798u},
          {OpKind::CreateForm, 933201310u},
          {OpKind::Undo, 2648921944u},
          {OpKind::StepMultiplier, 388492811u},
          {OpKind::Undo, 728160435u}},
         true, EditingRun::Holds},
        {"undo of a move put back the whole bull pen it recorded: the row of performers added since was gone and "
         "they stood on no row",
         14u,
         {{OpKind::Move, 3884390667u}, {OpKind::AddPerformers, 3613246304u}, {OpKind::Undo, 2804596174u}},
         true, EditingRun::Everything},
        {"the same for a drag onto a form", 3u,
         {{OpKind::DragOntoForm, 1311339535u}, {OpKind::AddPerformers, 1352092108u}, {OpKind::Undo, 2531228318u}},
         true, EditingRun::Everything},
        {"undo of a move put back the dots of performers deleted since on their bull-pen row", 16u,
         {{OpKind::Move, 3529852271u}, {OpKind::DeletePerformers, 3726826251u}, {OpKind::Undo, 3191560534u}},
         true, EditingRun::Everything},
        {"undo of Delete Set at set 1 put back the labels the bull pen's members had in every set: a label "
         "turned since was lost",
         9u,
         {{OpKind::SwitchPerformers, 1789715569u},
          {OpKind::DeleteSet, 927616681u},
          {OpKind::NamedGroup, 1344281583u},
          {OpKind::NamedGroup, 1017022998u},
          {OpKind::Label, 2559622062u},
          {OpKind::Undo, 3221090190u}},
         true, EditingRun::Everything},
        {"undo of a move made the row it seated the moved performer on again end at its last performer, which "
         "turned the labels of those on it",
         2456577215u,
         {{OpKind::Move, 3755443724u}, {OpKind::DeletePerformers, 3547754201u}, {OpKind::Undo, 296023965u}},
         true, EditingRun::PerformersAcross},
        {"undo of a drag onto a form put back the labels of everybody on the form: a label turned since was lost",
         4013224579u,
         {{OpKind::DragOntoForm, 4268010330u}, {OpKind::Label, 2755181009u}, {OpKind::Undo, 2881466247u}},
         true, EditingRun::PerformersAcross},
        {"undo of Add Set at a count gave a performer added since a count object at the count where the set "
         "was cut",
         1987149485u,
         {{OpKind::InsertSetAtCount, 1927012435u}, {OpKind::AddPerformers, 1415998250u}, {OpKind::Undo, 2875961322u}},
         false, EditingRun::PerformersAcross},
        {"undo of Convert Subset to Set left a performer added since with a path over the first subset's counts "
         "alone, and with the count object the split set started with at the count where its subset starts again",
         11u,
         {{OpKind::ConvertSubsetToSet, 2191872380u}, {OpKind::AddPerformers, 3654289289u}, {OpKind::Undo, 2655064967u}},
         true, EditingRun::Everything},
        {"deleting performers who stood on a form's dots left their names on the dots, which a save wrote "
         "(the undone move had left those dots free)",
         1976361649u,
         {{OpKind::Move, 2789086216u}, {OpKind::DeletePerformers, 1801436975u}, {OpKind::Undo, 1748989112u}},
         true, EditingRun::PerformersAcross},
        {"undo of Delete at the last set: a performer added since kept, in the set made again, the counts of "
         "the set before it with the deleted set's merged in",
         3234594930u,
         {{OpKind::DeleteSet, 382600977u}, {OpKind::AddPerformers, 2056853789u}, {OpKind::Undo, 804170178u}},
         true, EditingRun::PerformersAcross},
        {"undo of Convert Set to Subset cut the straight path of a performer added since, and the piece cut "
         "off no longer auto adjusted",
         998659293u,
         {{OpKind::ConvertSetToSubset, 468326400u}, {OpKind::AddPerformers, 541830426u}, {OpKind::Undo, 346854028u}},
         true, EditingRun::PerformersAcross},
        {"undo of a group's creation, deletion or change gave the group back with performers deleted since, "
         "whom a save named and a reopen dropped",
         3358428424u,
         {{OpKind::NamedGroup, 2123221341u},
          {OpKind::DeletePerformers, 1032648788u},
          {OpKind::Undo, 2908470440u},
          {OpKind::SaveAndReopen, 2602300414u}},
         true, EditingRun::PerformersAcross},
        {"undo of a subset group's change gave the group back with performers deleted since", 3482660935u,
         {{OpKind::SubsetGroup, 1080121161u}, {OpKind::DeletePerformers, 1549626532u}, {OpKind::Undo, 2763603523u}},
         true, EditingRun::PerformersAcross},
        {"undo of a switch put every dot of the forms and bull-pen rows its performers stood on back as it was, "
         "naming there a performer deleted since",
         975987235u,
         {{OpKind::SwitchPerformers, 3146160813u}, {OpKind::DeletePerformers, 1190594674u}, {OpKind::Undo, 3812296529u}},
         true, EditingRun::PerformersAcross},
        {"a row added since a move takes another place among the bull pen's rows than it takes on the drill "
         "before the move (the move freed or took places behind the field): the run checked the undo against "
         "a drill the same edit never makes, and now puts the row on the place it took while no row holds it",
         91580247u,
         {{OpKind::Move, 773810952u}, {OpKind::AddPerformers, 1618017236u}, {OpKind::Undo, 1846708640u}},
         true, EditingRun::PerformersAcross},
        {"undo of Delete Set where the set after it was the last: the set made again went after the records of "
         "performers added since, which kept in the wrong set a step multiplier set since",
         1293873495u,
         {{OpKind::DeleteSet, 3658390443u},
          {OpKind::AddPerformers, 750282555u},
          {OpKind::StepMultiplier, 3820471265u},
          {OpKind::Undo, 4090726863u}},
         true, EditingRun::PerformersAcross},
        {"undo of a switch named again, on a form's dot, a switched performer deleted since", 1878766223u,
         {{OpKind::SwitchPerformers, 173676625u}, {OpKind::DeletePerformers, 3765438302u}, {OpKind::Undo, 2032021132u}},
         true, EditingRun::PerformersAcross},
        {"the same through a move made after the switch", 2341023819u,
         {{OpKind::SwitchPerformers, 3423920591u},
          {OpKind::Move, 3390915708u},
          {OpKind::DeletePerformers, 3666797740u},
          {OpKind::Undo, 431135503u}},
         true, EditingRun::PerformersAcross},
        {"redo of a switch after one of its performers was deleted left the bull-pen row it had sat on empty",
         3747277271u,
         {{OpKind::SwitchPerformers, 2411540697u},
          {OpKind::Undo, 1930913703u},
          {OpKind::DeletePerformers, 4130137947u},
          {OpKind::Redo, 3723776217u}},
         true, EditingRun::PerformersAcross},
        {"undo of Delete Set kept a step multiplier set since on a performer added since in the wrong set",
         2928193516u,
         {{OpKind::DeleteSet, 1392510611u},
          {OpKind::AddPerformers, 1728700735u},
          {OpKind::StepMultiplier, 2071815321u},
          {OpKind::Undo, 2617157041u}},
         true, EditingRun::PerformersAcross},
        {"a row added at the bull pen's first place: the run took that place for none and checked the undo "
         "against a drill whose row the same edit put at another place",
         1515212266u,
         {{OpKind::DragOntoForm, 2683054047u},
          {OpKind::DeleteSet, 4223256301u},
          {OpKind::AddPerformers, 912542445u},
          {OpKind::Undo, 2937449696u}},
         true, EditingRun::PerformersAcross},
        {"undo of a switch after a performer it seated in the bull pen was deleted: the row that performer "
         "emptied was gone, and the switched one came back to no seat",
         632069544u,
         {{OpKind::AddPerformers, 1110113733u},
          {OpKind::SwitchPerformers, 3693022074u},
          {OpKind::DeletePerformers, 1373550245u},
          {OpKind::Undo, 2413230733u}},
         true, EditingRun::Everything},
        {"the same for the redo of a switch", 2877778880u,
         {{OpKind::SwitchPerformers, 3670175161u},
          {OpKind::DeletePerformers, 610345508u},
          {OpKind::Undo, 2942434546u},
          {OpKind::Redo, 2498158334u}},
         true, EditingRun::Everything},
        {"redo of a switch after its performers were deleted: the deletion had left a deleted performer's name "
         "on a form's dot that its records did not name",
         1906145503u,
         {{OpKind::SwitchPerformers, 63749877u},
          {OpKind::Undo, 420117572u},
          {OpKind::DeletePerformers, 3262815923u},
          {OpKind::Redo, 2212502592u}},
         true, EditingRun::Everything},
        {"undo of a switch after an end hold was set in the set it switched: the hold stayed where the switch "
         "had left the performer, apart from the end of the path the undo gave back",
         1737513569u,
         {{OpKind::SwitchPerformers, 281397449u}, {OpKind::Subholds, 3512197488u}, {OpKind::Undo, 2307546866u}},
         true, EditingRun::Everything, true},
        {"the same for a start hold, apart from the start of the path", 4004609939u,
         {{OpKind::SwitchPerformers, 778132507u}, {OpKind::Subholds, 1535024399u}, {OpKind::Undo, 3658435302u}},
         true, EditingRun::Everything, true},
        {"the redo after it: the hold the undo had put at the start of the path given back was the object its "
         "record still held for the redo, which so put the hold back there too",
         4004609939u,
         {{OpKind::SwitchPerformers, 778132507u},
          {OpKind::Subholds, 1535024399u},
          {OpKind::Undo, 3658435302u},
          {OpKind::Redo, 3658435302u}},
         true, EditingRun::Everything, true},
        {"undo of Delete Set where the set after it is the last: the set made again took the label of the set it "
         "pushes along, so a label turned since on a performer added since showed in both",
         51867120u,
         {{OpKind::DeleteSet, 2543099198u},
          {OpKind::AddPerformers, 3326815217u},
          {OpKind::Label, 4196079891u},
          {OpKind::Undo, 1916192808u}},
         true, EditingRun::Everything},
        {"the same through the undo of a form's creation made after the Delete Set", 4245365754u,
         {{OpKind::DeleteSet, 1629085417u},
          {OpKind::CreateForm, 4253455199u},
          {OpKind::AddPerformers, 3117564629u},
          {OpKind::Label, 1847370613u},
          {OpKind::Undo, 892389026u}},
         true, EditingRun::Everything},
        {"undo of a Prepend Set and of a Delete Set after sets added and inserted: a label turned since on a "
         "performer added since showed in the set the Delete's undo made again too",
         2901935622u,
         {{OpKind::InsertSetAtCount, 1647521537u},
          {OpKind::SubsetGroup, 3002228827u},
          {OpKind::AddSet, 1685638827u},
          {OpKind::InsertSetAtCount, 972088361u},
          {OpKind::PrependSet, 1676112346u},
          {OpKind::PrependSet, 3598153051u},
          {OpKind::AddSet, 43148822u},
          {OpKind::CreateForm, 3201951130u},
          {OpKind::Move, 3455821941u},
          {OpKind::Move, 3168638081u},
          {OpKind::Undo, 3720684299u},
          {OpKind::AddSet, 1083611713u},
          {OpKind::FacingEvent, 81363709u},
          {OpKind::SwitchPerformers, 4144742824u},
          {OpKind::InsertSetAtCount, 4235799266u},
          {OpKind::SwitchPerformers, 298035093u},
          {OpKind::Move, 723928942u},
          {OpKind::InsertSetAtCount, 2291340521u},
          {OpKind::Undo, 4244287627u},
          {OpKind::DeleteSet, 1098021827u},
          {OpKind::AddPerformers, 747745804u},
          {OpKind::DeletePerformers, 977963040u},
          {OpKind::PrependSet, 3588124392u},
          {OpKind::Label, 101409531u},
          {OpKind::Undo, 2976526235u}},
         true, EditingRun::Everything},
        {"redo of a Prepend Set: the set made again took the label turned since, in the set it pushes along, on a "
         "performer added since",
         2078923784u,
         {{OpKind::InsertSubset, 2387921496u},
          {OpKind::PrependSet, 2896969970u},
          {OpKind::AddSet, 943966943u},
          {OpKind::ConvertSubsetToSet, 3550615738u},
          {OpKind::InsertSetAtCount, 2231124376u},
          {OpKind::InsertSetAtCount, 2547006654u},
          {OpKind::CreateForm, 27954723u},
          {OpKind::PrependSet, 2031634455u},
          {OpKind::Undo, 439694203u},
          {OpKind::AddPerformers, 3094364414u},
          {OpKind::Label, 1513666140u},
          {OpKind::Redo, 4269223305u}},
         true, EditingRun::Everything},
        {"undo of a subset group's creation under the name of a named group (G927) took the name from the named "
         "group's members too, and a performer dropped out of the named group",
         1666152975u,
         {{OpKind::ConvertSetToSubset, 3123576651u},
          {OpKind::AddPerformers, 1110397672u},
          {OpKind::Undo, 2132170940u},
          {OpKind::Flip, 3413254036u},
          {OpKind::InsertSetAtCount, 3808839470u},
          {OpKind::AddSet, 2841119736u},
          {OpKind::AddPerformers, 1090120829u},
          {OpKind::DragOntoForm, 667183109u},
          {OpKind::InsertSubset, 3188886152u},
          {OpKind::NamedGroup, 1008642679u},
          {OpKind::AddPerformers, 1357001441u},
          {OpKind::Move, 2309847809u},
          {OpKind::Flip, 3533893112u},
          {OpKind::DragOntoForm, 430402347u},
          {OpKind::Move, 1480646532u},
          {OpKind::DragOntoForm, 570112995u},
          {OpKind::InsertSubset, 2016213480u},
          {OpKind::NamedGroup, 2724125064u},
          {OpKind::AddPerformers, 476767087u},
          {OpKind::Move, 2943109534u},
          {OpKind::DeleteSet, 3864273580u},
          {OpKind::PastePositions, 1700873546u},
          {OpKind::SubsetGroup, 2853420716u},
          {OpKind::Undo, 1825553502u}},
         true, EditingRun::Everything},
        {"redo of Add Set and of a subset group's creation: the group's name came back before a name that the "
         "Add Set's redo had put after the selection's (the name's place among a performer's group names counted "
         "the selection's)",
         152671833u,
         {{OpKind::DeletePerformers, 1678873559u},
          {OpKind::AddSet, 3478932555u},
          {OpKind::SubsetGroup, 1792224872u},
          {OpKind::Undo, 4149925027u},
          {OpKind::Redo, 838872429u}},
         true, EditingRun::Everything},
        {"undo of a paste after performers were deleted and a row added: the bull pen's rows came back in another "
         "order in its list (the row the paste had emptied came back after the new row, which had taken the name "
         "of a row gone since)",
         486371673u,
         {{OpKind::PastePositions, 1185829553u},
          {OpKind::DeletePerformers, 2474292040u},
          {OpKind::AddPerformers, 3156031771u},
          {OpKind::Undo, 3668607793u}},
         true, EditingRun::Everything},
        {"the same for the undo of an Add Set at a count", 3785616630u,
         {{OpKind::PrependSet, 3469486296u},
          {OpKind::Move, 981625350u},
          {OpKind::DeletePerformers, 699533341u},
          {OpKind::DeletePerformers, 3841494289u},
          {OpKind::InsertSetAtCount, 3645600331u},
          {OpKind::InsertSubset, 664040105u},
          {OpKind::Undo, 4115286867u},
          {OpKind::AddPerformers, 218710107u},
          {OpKind::Undo, 3101788975u}},
         true, EditingRun::Everything},
        {"the same for the undo of moves and a Prepend Set", 1983168323u,
         {{OpKind::ConvertSetToSubset, 1830695196u},
          {OpKind::SubsetGroup, 3321312344u},
          {OpKind::Move, 2593251655u},
          {OpKind::FacingEvent, 2750554137u},
          {OpKind::Undo, 795782126u},
          {OpKind::Redo, 1213494536u},
          {OpKind::DeletePerformers, 3958892618u},
          {OpKind::DeletePerformers, 3232302709u},
          {OpKind::PrependSet, 3451901500u},
          {OpKind::Move, 3909193631u},
          {OpKind::DeletePerformers, 3681697167u},
          {OpKind::AddPerformers, 1334486582u},
          {OpKind::Undo, 788861518u}},
         true, EditingRun::Everything},
        {"the same for the undo of a move and a Prepend Set", 2602953931u,
         {{OpKind::AddPerformers, 1806102691u},
          {OpKind::PrependSet, 1962011636u},
          {OpKind::PastePositions, 1656450575u},
          {OpKind::Move, 3465916122u},
          {OpKind::DeletePerformers, 480510974u},
          {OpKind::SwitchPerformers, 4278480143u},
          {OpKind::ConvertSetToSubset, 3855364887u},
          {OpKind::Undo, 1917344364u},
          {OpKind::Undo, 2583706987u},
          {OpKind::Redo, 2176044746u},
          {OpKind::PrependSet, 3164326072u},
          {OpKind::CreateForm, 1048927956u},
          {OpKind::Undo, 1051828028u},
          {OpKind::Move, 2292069717u},
          {OpKind::DeletePerformers, 4010952362u},
          {OpKind::AddPerformers, 14659938u},
          {OpKind::Undo, 2297037759u}},
         true, EditingRun::Everything},
        {"the same for the undo of an Add Set at a count, a Delete Set and a drop onto a form", 1489751942u,
         {{OpKind::DeletePerformers, 509275859u},
          {OpKind::AddPerformers, 535557040u},
          {OpKind::DeletePerformers, 1902159038u},
          {OpKind::AddPerformers, 4183351570u},
          {OpKind::AddPerformers, 3295432603u},
          {OpKind::DragOntoForm, 223929692u},
          {OpKind::DeleteSet, 480121738u},
          {OpKind::AddSet, 4205926740u},
          {OpKind::DeletePerformers, 1772049140u},
          {OpKind::Undo, 1551879576u},
          {OpKind::InsertSubset, 2437759828u},
          {OpKind::AddPerformers, 3086945762u},
          {OpKind::InsertSetAtCount, 3093893006u},
          {OpKind::Undo, 1061784694u}},
         true, EditingRun::Everything},
        {"undo of a drop onto a form, after a row was added at the place of the row the drop had emptied: the "
         "dropped performers came back to no row, and the undo of the switch before it left one named on a "
         "form's dot that its records did not name",
         3042423755u,
         {{OpKind::DeleteSet, 158467923u},
          {OpKind::AddPerformers, 969009282u},
          {OpKind::Move, 1021097184u},
          {OpKind::PrependSet, 213993076u},
          {OpKind::DeletePerformers, 1565215466u},
          {OpKind::DeleteSet, 1838203135u},
          {OpKind::DeleteSet, 2732551971u},
          {OpKind::Move, 3191808311u},
          {OpKind::InsertSetAtCount, 1707600396u},
          {OpKind::AddPerformers, 2428973361u},
          {OpKind::PrependSet, 3411457000u},
          {OpKind::DragOntoForm, 1423175372u},
          {OpKind::Undo, 623103991u},
          {OpKind::DeletePerformers, 4111319471u},
          {OpKind::Redo, 2829255069u},
          {OpKind::DeletePerformers, 1787426067u},
          {OpKind::DeleteSet, 3529020181u},
          {OpKind::DeletePerformers, 1005802397u},
          {OpKind::DeleteSet, 4141182120u},
          {OpKind::Move, 1889325261u},
          {OpKind::SaveAndReopen, 2547693474u},
          {OpKind::AddPerformers, 1309486192u},
          {OpKind::SwitchPerformers, 484244151u},
          {OpKind::DragOntoForm, 1997793967u},
          {OpKind::AddPerformers, 2706260154u},
          {OpKind::Undo, 3730237079u},
          {OpKind::Undo, 4262018961u},
          {OpKind::Flip, 2761292369u},
          {OpKind::Instrument, 3387526122u},
          {OpKind::InsertSetAtCount, 2786633204u},
          {OpKind::SubsetGroup, 1721438207u},
          {OpKind::Undo, 2053588229u}},
         true, EditingRun::Everything},
        {"undo of Delete Set and of Add Set at a count, after sets added, prepended and deleted: a set started "
         "without the upper-body facing it had (an Add Set had left sets starting as the set they pushed along, "
         "and the Delete worked the states out again before its own sets, where its undo put nothing back)",
         2214130169u,
         {{OpKind::InsertSetAtCount, 3133404607u},
          {OpKind::InsertSetAtCount, 2995444481u},
          {OpKind::PrependSet, 872649205u},
          {OpKind::AddPerformers, 3757242337u},
          {OpKind::ConvertSetToSubset, 1755507782u},
          {OpKind::AddSet, 1076124444u},
          {OpKind::PrependSet, 2604002248u},
          {OpKind::AddSet, 3449700612u},
          {OpKind::DeleteSet, 4280557576u},
          {OpKind::DeleteSet, 4039388958u},
          {OpKind::DeleteSet, 2370351020u},
          {OpKind::AddSet, 2720936375u},
          {OpKind::PrependSet, 752192135u},
          {OpKind::InsertSetAtCount, 2834509504u},
          {OpKind::DeleteSet, 299073871u},
          {OpKind::Undo, 3384639866u}},
         true, EditingRun::LowerBodyFacings | EditingRun::FacingsAfterTheStart | EditingRun::StartsAcross |
             EditingRun::Facings},
        {"renaming a subset's group took its old name from the members a named group of that name still held, "
         "which a reopened drill gave them back",
         4118368661u,
         {{OpKind::NamedGroup, 1202999010u},
          {OpKind::AddSet, 1002119785u},
          {OpKind::SubsetGroup, 1077940618u},
          {OpKind::SubsetGroup, 1034826123u},
          {OpKind::SaveAndReopen, 1905099050u}},
         true, EditingRun::Everything, true},
        {"the same after a Convert Set to Subset and the named groups' undo and renames", 4010685976u,
         {{OpKind::DeletePerformers, 2951017613u},
          {OpKind::DeletePerformers, 1265479667u},
          {OpKind::InsertSetAtCount, 2242475928u},
          {OpKind::AddSet, 3486013868u},
          {OpKind::InsertSubset, 3887490608u},
          {OpKind::Move, 1340661782u},
          {OpKind::PrependSet, 2708033079u},
          {OpKind::DeletePerformers, 2646043269u},
          {OpKind::NamedGroup, 4111978190u},
          {OpKind::NamedGroup, 3914248684u},
          {OpKind::Undo, 1596098587u},
          {OpKind::SubsetGroup, 3906393000u},
          {OpKind::ConvertSetToSubset, 940935461u},
          {OpKind::NamedGroup, 3637048163u},
          {OpKind::NamedGroup, 1027576448u},
          {OpKind::SaveAndReopen, 104842608u}},
         true, EditingRun::Everything, true},
        {"the same seen by the undo of a label turned after the rename: the drill read back to check it held the "
         "name the live one had lost",
         531999331u,
         {{OpKind::NamedGroup, 3174143088u},
          {OpKind::NamedGroup, 3571703500u},
          {OpKind::PastePositions, 3756879008u},
          {OpKind::SubsetGroup, 2828369844u},
          {OpKind::SubsetGroup, 3264372155u},
          {OpKind::Flip, 424890769u},
          {OpKind::Label, 3584313560u},
          {OpKind::Undo, 8246201u}},
         true, EditingRun::Everything, true},
        {"redo of Delete Set of the first set after a performer on a bull pen's row was deleted: the redo seated "
         "the rows by the first set again, and the row its undo had ended at the last performer left had no dot "
         "for a performer the deletion had seated past it",
         590682065u,
         {{OpKind::SwitchPerformers, 1478627220u},
          {OpKind::DeleteSet, 3232447389u},
          {OpKind::DeleteSet, 850834506u},
          {OpKind::Flip, 2193006862u},
          {OpKind::DeletePerformers, 3092571321u},
          {OpKind::Undo, 1253661024u},
          {OpKind::Redo, 1257652038u}},
         true, EditingRun::Everything, true},
        {"redo of a move off the bull pen left a row added since at the free place its undo had moved it to, when the "
         "row the move emptied came back at the place the added row had taken", 3566867147u,
         {{OpKind::ConvertSetToSubset, 2710854664u},
          {OpKind::AddPerformers, 3952961784u},
          {OpKind::SwitchPerformers, 1933294021u},
          {OpKind::AddPerformers, 2484913692u},
          {OpKind::SaveAndReopen, 340471856u},
          {OpKind::NamedGroup, 3943192246u},
          {OpKind::Move, 395086047u},
          {OpKind::SwitchPerformers, 4218283829u},
          {OpKind::DeletePerformers, 2781666013u},
          {OpKind::Undo, 3939853536u},
          {OpKind::DeleteSet, 1692794056u},
          {OpKind::DeleteForms, 1620389641u},
          {OpKind::DeletePerformers, 1106919203u},
          {OpKind::SwitchPerformers, 1891534384u},
          {OpKind::CreateForm, 2019934881u},
          {OpKind::Move, 354053739u},
          {OpKind::DragOntoForm, 2795457885u},
          {OpKind::AddPerformers, 371760163u},
          {OpKind::DragOntoForm, 2282918444u},
          {OpKind::Undo, 1768132235u},
          {OpKind::SaveAndReopen, 1633119758u},
          {OpKind::Move, 1853529265u},
          {OpKind::AddPerformers, 3228919954u},
          {OpKind::AddSet, 793227243u},
          {OpKind::InsertSetAtCount, 481996008u},
          {OpKind::Undo, 606025860u},
          {OpKind::Redo, 1270407284u}},
         true, EditingRun::Everything, true},
        {"undo of a switch after the undo of a move: the move's undo moved a row added since off the place of the "
         "row it brought back, and the switch's undo took that row away again but left the added row where it had "
         "been moved", 182474224u,
         {{OpKind::DeleteSet, 3748327754u},
          {OpKind::PastePositions, 1936363720u},
          {OpKind::DeletePerformers, 3906537433u},
          {OpKind::DeleteSet, 1917234514u},
          {OpKind::DeleteSet, 1263337017u},
          {OpKind::DeletePerformers, 1565011433u},
          {OpKind::AddPerformers, 955866012u},
          {OpKind::SaveAndReopen, 3204398263u},
          {OpKind::SwitchPerformers, 3193343687u},
          {OpKind::Move, 2199959016u},
          {OpKind::SubsetGroup, 2066001706u},
          {OpKind::DeletePerformers, 2105605088u},
          {OpKind::Undo, 1668459459u},
          {OpKind::AddPerformers, 923399275u},
          {OpKind::Move, 78917744u},
          {OpKind::Undo, 1642816854u}},
         true, EditingRun::Everything, true},
    };
    // One object for the whole table, handed over by reference. It needs no settings here, as
    // ExpectNoneFails writes wide, merges, avoid and trace before each replay, whatever the object
    // held.
    EditingRun run(*this);
    // The whole table is one test to the test framework, so its own filter cannot pick a single
    // entry; the words in the environment do that. A failure of any entry fails this test, and the
    // fault text in the message tells which one it was.
    ExpectNoneFails(run, found);
}

} // namespace

// TREMOLAN_EDITING_SECONDS=n runs random seeds for n seconds (TREMOLAN_EDITING_STEPS steps each,
// 200 by default) and prints the figures; without it the test is skipped. TREMOLAN_EDITING_SEED=s
// runs that one seed instead, to see again the shortest run a long run printed.
TEST_F(EditingProperty, LongRunWithRandomSeeds)
{
    // Read before the seconds, so a seed wins when both variables are set: that seed is run once
    // and the time is not looked at. This is the way back to a run that random seeds brought up,
    // since a long run draws new seeds each time it is started.
    const char* seedText = std::getenv("TREMOLAN_EDITING_SEED");
    // Tests for text and not for a number above 0, as the seconds and steps are tested, because 0
    // is a seed like the others. Text that is not a number also reads as 0 further down, and so
    // runs seed 0 instead of being skipped.
    if (seedText && *seedText)
    {
        // The steps are part of what has to be repeated. A seed that failed in a long run with
        // TREMOLAN_EDITING_STEPS set needs the same value here: with fewer steps the run could end
        // before the operation that showed the failure.
        const char* stepsText = std::getenv("TREMOLAN_EDITING_STEPS");
        // Apart from merges, the settings are left as the object starts with them, as in the long
        // run below. A setting changed in one of the two places has to be changed in the other, or
        // a seed printed by the long run would give another run here.
        EditingRun run(*this);
        // Only the presence of the variable counts, not its text, so TREMOLAN_EDITING_PLAIN=0
        // turns merging off just as 1 does. The long run decides it by the same expression, and a
        // seed found with the variable set must be run again with it set, as edits left out in one
        // mode are made in the other.
        run.merges = !std::getenv("TREMOLAN_EDITING_PLAIN");
        // The seed is read with strtoul because half of the 32-bit seeds do not fit an int:
        // 4164191489 from the table above is past 2147483647, while an unsigned long holds at
        // least up to 4294967295. The steps are small enough for atoi, and text that gives 0 or
        // less, such as "abc" or "-5", falls back to 200.
        EXPECT_TRUE(RunSeed(run, static_cast<std::uint32_t>(std::strtoul(seedText, nullptr, 10)),
                            stepsText && std::atoi(stepsText) > 0 ? std::atoi(stepsText) : 200));
        // Ends the test here, so that one seed can be run without any seconds set. Going on would
        // reach the test of the seconds, which would either mark the test as skipped after it had
        // done its work or start a long run that nobody asked for.
        return;
    }
    const char* seconds = std::getenv("TREMOLAN_EDITING_SECONDS");
    // The usual way out when the suite is run as a whole. The pointer is tested first, as atoi
    // must not be given null. Empty text, "0", "-3" and words without a leading number all count
    // as not set; atoi stops at the first character that is no digit, so "10m" means 10 seconds
    // and not 10 minutes. GTEST_SKIP returns from the test, so nothing below runs.
    if (!seconds || std::atoi(seconds) <= 0)
        GTEST_SKIP() << "set TREMOLAN_EDITING_SECONDS to run";
    // Read again here because the text in the branch above is local to it. The two must go on
    // using the same variable and the same default, or a seed run by itself would stop at another
    // step than it did in the long run.
    const char* stepsText = std::getenv("TREMOLAN_EDITING_STEPS");
    // The limit for one seed, not for the run as a whole. A larger number gives longer histories,
    // in which more steps lie between an edit and the undo that goes back across it, but fewer
    // starting drills in the same time.
    const int steps = stepsText && std::atoi(stepsText) > 0 ? std::atoi(stepsText) : 200;
    // Taken from the steady clock, which does not jump when the system time is set, so a run of
    // many minutes keeps its length. The end is fixed before the run object is built, so building
    // it counts towards the time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::atoi(seconds));
    // Draws the seeds and nothing else. The operations of a run follow from its seed, so although
    // no two long runs need be alike, any one seed out of them can be replayed by its number.
    std::random_device device;
    // Kept outside the loop, as the figures printed at the end are asked from this one object
    // after the last seed. An object made for each seed would leave them to tell of the last one
    // alone.
    EditingRun run(*this);
    // On by default here, so the long run also covers edits made where a step changed what they
    // write. It is set once before the loop, and the seeds that follow share it. It must match the
    // choice made for a single seed above.
    run.merges = !std::getenv("TREMOLAN_EDITING_PLAIN");
    // Counts the seeds started, which are also the seeds finished, since the loop does not break
    // off inside one. It is 0 if the time was up before the first could start.
    int seeds = 0;
    // Counted apart from the test framework's own failures so that the closing line can set it
    // against the number of seeds: 1 failed seed in 5 and 1 in 5000 say different things about how
    // rare a fault is.
    int failed = 0;
    // A failing seed is reported (shortest list) and the run goes on with the next.
    while (std::chrono::steady_clock::now() < end)
    {
        // The time is looked at between seeds only, so the seed that is running when it ends is
        // carried through, with the replays that shorten its list if it fails. With 600 seconds, a
        // seed begun in the last second still takes its full steps, and the test ends some time
        // after the 600.
        const std::uint32_t seed = device();
        ++seeds;
        // Kept in a variable because it is used twice, for the count and for the report. Calling
        // RunSeed again inside the expectation would replay the whole seed and add its steps to
        // the figures a second time.
        const ::testing::AssertionResult result = RunSeed(run, seed, steps);
        // An AssertionResult reads as true when it succeeded, so the test is for failure. Counting
        // changes nothing about the result of the test; the expectation that follows does that.
        if (!result)
            ++failed;
        // Prints the message that the result carries, which for a failed seed holds its shortest
        // list. An ASSERT would leave the test at the first failure, and with it the seeds still
        // to come and the figures below would be lost.
        EXPECT_TRUE(result);
    }
    // Reached with or without failed seeds. The five arguments follow the order of the text. The
    // last figure is a part of the one before it and tells how many of those drills had the weaker
    // check of the rows; if it came near the whole, the places that added rows take would hardly
    // be tested.
    std::printf("editing property: %d seeds, %d steps, %d seeds failed, %d drills given back with edits owed (%d of "
                "them with added rows on the places the drill given back has them on)\n",
                seeds, run.StepsRun(), failed, run.CheckedWithEdits(), run.CheckedWithRowPlacesGivenBack());
    // Shows whether the run reached what it is meant to test: an operation with a small count
    // seldom changed the drill, so a run without failures says little about it. The name is padded
    // to 18 characters to keep the numbers in one column; a longer name would push its number to
    // the right and not be cut.
    for (const auto& [kind, count] : run.Applied())
        std::printf("  %-18s %d\n", editing_property::OpName(kind), count);
    // The fixed seeds only ask that this list is not empty; here it is printed in full, so that
    // one can see which kinds of merge came up. With TREMOLAN_EDITING_PLAIN set the run is told
    // not to make these edits, so the heading is then no sign that something went wrong if little
    // follows it.
    std::printf("edits merged across steps that changed their place:\n");
    // The keys are descriptions and not operation kinds, since one operation can be merged with a
    // step in more than one way. That is why the column is 72 wide here and 18 above, and why the
    // text is passed with c_str, as printf cannot take a std::string.
    for (const auto& [what, count] : run.Merged())
        std::printf("  %-72s %d\n", what.c_str(), count);
    // Edits that were drawn but not made, because it is not plain which drill an undo or redo
    // should then give back. They are no failures, but they are the part of the editing that this
    // run says nothing about.
    std::printf("left out:\n");
    // Listed by reason, so a count that grows after a change points at the rule that now turns
    // edits away. A rule made too broad would show here and nowhere else in the long run, as the
    // edits it leaves out cannot fail.
    for (const auto& [why, count] : run.LeftOut())
        std::printf("  %-72s %d\n", why.c_str(), count);
}
