#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestSupport.h"
#include "undo/UAMultipleUndos.h"
#include "undo/UndoSingleton.h"

namespace undo_history_test
{
// An action that writes its name and direction into a shared journal and counts deletions.
struct Journal
{
    std::vector<std::string> calls;
    // Goes up once per destroyed action, so a test can tell an action that was dropped from one
    // that is still held. Histories that share a journal add to the same count.
    int deleted = 0;
};

class JournalAction : public UndoAction
{
public:
    JournalAction(Journal& journal, std::string name, const wxString& type = wxS("UndoAction"))
        : UndoAction(type), journal(journal), name(std::move(name))
    {
    }
    ~JournalAction() override { ++journal.deleted; }
    void HandleUndo() override
    {
        // The same call serves both directions, so the word is chosen from the flag before it
        // flips: the first call logs "undo a0", the second "redo a0", the third "undo a0" again.
        journal.calls.push_back((undone ? "redo " : "undo ") + name);
        undone = !undone;
    }

private:
    // Held by reference and written to by the destructor, so the journal has to outlive the
    // action.
    Journal& journal;
    std::string name;
    bool undone = false;
};

// Passes ownership of n new actions to the history. Names restart at "a0" with each call, so two
// calls on one history give repeated names.
void AddMany(UndoSingleton& history, Journal& journal, int n)
{
    for (int i = 0; i < n; ++i)
        history.AddUndo(new JournalAction(journal, "a" + std::to_string(i)));
}
} // namespace undo_history_test

using undo_history_test::AddMany;
using undo_history_test::Journal;
using undo_history_test::JournalAction;

TEST(UndoSingletonTest, NewHistoryIsSavedAndEmpty)
{
    UndoSingleton history;
    EXPECT_TRUE(history.IsSaved());
    EXPECT_EQ(history.GetSavedPosition(), 0);
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    for (int index : {-1, 0, 1})
    {
        // Indices below, at and past the start give null rather than reading outside the empty
        // lists.
        EXPECT_EQ(history.GetUndo(index), nullptr);
        EXPECT_EQ(history.GetRedo(index), nullptr);
    }
    // Undo and redo of an empty history run nothing and keep the saved state.
    history.Undo();
    history.Redo();
    EXPECT_TRUE(history.IsSaved());
}

TEST(UndoSingletonTest, AddingClearsSavedFlagAndRedoList)
{
    Journal journal;
    UndoSingleton history;
    AddMany(history, journal, 3);
    history.Undo();
    history.Undo();
    // Three added and two undone leaves one action to undo and two to redo. The next add has to
    // delete exactly those two.
    ASSERT_EQ(history.GetRedoCount(), 2);
    history.AddUndo(new JournalAction(journal, "new"));
    EXPECT_FALSE(history.IsSaved());
    EXPECT_EQ(history.GetRedoCount(), 0);
    EXPECT_EQ(journal.deleted, 2);
    EXPECT_EQ(history.GetUndoCount(), 2);
    // Indices are zero-based, so the count itself is one past the newest action and gives null,
    // while count - 1 is the newest.
    EXPECT_EQ(history.GetUndo(history.GetUndoCount()), nullptr);
    EXPECT_NE(history.GetUndo(history.GetUndoCount() - 1), nullptr);
}

TEST(UndoSingletonTest, CapKeepsNewestHundredAndLowersSavedPosition)
{
    Journal journal;
    UndoSingleton history;
    AddMany(history, journal, 1);
    UndoAction* second = nullptr;
    // The raw pointer is kept only to compare identity later; the history owns the action.
    history.AddUndo(second = new JournalAction(journal, "second"));
    // 1 + 1 + 99 = 101 actions, one over the cap. The very first is deleted and "second" moves to
    // index 0.
    AddMany(history, journal, 99);
    EXPECT_EQ(history.GetUndoCount(), 100);
    EXPECT_EQ(journal.deleted, 1);
    EXPECT_EQ(history.GetUndo(0), second);

    UndoSingleton saved;
    AddMany(saved, journal, 5);
    saved.SetSaved(true);
    // 5 + 96 = 101, so one action is dropped from the front. The saved position counts from the
    // front as well and has to fall from 5 to 4 to mean the same document.
    AddMany(saved, journal, 96);
    EXPECT_EQ(saved.GetUndoCount(), 100);
    EXPECT_EQ(saved.GetSavedPosition(), 4);
    // Undoing down to 4 reaches the saved document again.
    for (int i = 0; i < 96; ++i)
        saved.Undo();
    EXPECT_TRUE(saved.IsSaved());
}

TEST(UndoSingletonTest, SavedStateDroppedByCapCanNoLongerBeReached)
{
    Journal journal;
    UndoSingleton history;
    history.SetSaved(true); // saved at 0: the state before the first action
    // The 101st action pushes out the first, which would put the saved position at -1. It becomes
    // kUnreachable instead, so that an undo count of 0 cannot be mistaken for the saved state.
    AddMany(history, journal, 101);
    EXPECT_EQ(history.GetSavedPosition(), UndoSingleton::kUnreachable);
    history.UndoAll();
    EXPECT_EQ(history.GetUndoCount(), 0);
    EXPECT_FALSE(history.IsSaved()); // the oldest edit is still in the document

    UndoSingleton later;
    AddMany(later, journal, 5);
    later.SetSaved(true);
    AddMany(later, journal, 100); // the position falls by one per dropped action
    EXPECT_EQ(later.GetSavedPosition(), 0);
    // At position 0 the saved state is still reached by undoing all 100 actions. One more dropped
    // action puts it out of reach.
    AddMany(later, journal, 1);
    EXPECT_EQ(later.GetSavedPosition(), UndoSingleton::kUnreachable);
}

TEST(UndoSingletonTest, SavedFlagFollowsUndoAndRedo)
{
    Journal journal;
    UndoSingleton history;
    AddMany(history, journal, 3);
    history.SetSaved(true);
    history.Undo();
    EXPECT_FALSE(history.IsSaved());
    history.Redo();
    EXPECT_TRUE(history.IsSaved());

    // Clearing the flag leaves the position where it was; only saving moves it, here to the two
    // actions left after the undo.
    history.SetSaved(false);
    EXPECT_EQ(history.GetSavedPosition(), 3);
    history.Undo();
    history.SetSaved(true);
    EXPECT_EQ(history.GetSavedPosition(), 2);
}

TEST(UndoSingletonTest, DiscardedRedoPastSavedStateLeavesHistoryUnsaved)
{
    Journal journal;
    UndoSingleton history;
    AddMany(history, journal, 5);
    history.SetSaved(true);
    history.Undo();
    history.Undo();
    // The undo count is 5 again, equal to the old saved position, but the last two actions are
    // different ones. Comparing counts alone would wrongly report the document as saved.
    AddMany(history, journal, 2);
    EXPECT_EQ(history.GetUndoCount(), 5);
    history.Undo();
    history.Redo();
    EXPECT_FALSE(history.IsSaved());

    // Revert cannot get there: it returns at once.
    UndoSingleton reverting;
    AddMany(reverting, journal, 5);
    reverting.SetSaved(true);
    reverting.Undo();
    reverting.Undo();
    AddMany(reverting, journal, 1);
    // Four actions are undoable and the saved state needed the discarded fourth and fifth, so
    // neither undo nor redo leads there and the count stays at 4.
    reverting.RevertToSaved();
    EXPECT_EQ(reverting.GetUndoCount(), 4);
    EXPECT_FALSE(reverting.IsSaved());

    // A new edit made at the saved state keeps it reachable by undoing that edit.
    UndoSingleton atSaved;
    AddMany(atSaved, journal, 3);
    atSaved.Undo();
    atSaved.SetSaved(true);
    // Saved at position 2 with one redo waiting. The add discards that redo, which lies after the
    // saved state, so position 2 stays valid.
    AddMany(atSaved, journal, 1);
    atSaved.Undo();
    EXPECT_TRUE(atSaved.IsSaved());
}

TEST(UndoSingletonTest, RevertToSavedUndoesOrRedoesExactly)
{
    Journal journal;
    UndoSingleton history;
    AddMany(history, journal, 4);
    history.SetSaved(true);
    history.RevertToSaved();
    EXPECT_TRUE(journal.calls.empty());

    AddMany(history, journal, 2);
    history.RevertToSaved();
    // The two new actions are undone newest first, and the four saved ones are not touched.
    EXPECT_EQ(journal.calls, (std::vector<std::string> {"undo a1", "undo a0"}));
    EXPECT_TRUE(history.IsSaved());

    history.Redo();
    history.Redo();
    history.Undo();
    history.Undo();
    history.Undo();
    // Two redos bring the count to 6 and four undos take it to 2, below the saved position 4. The
    // revert therefore has to redo two actions.
    history.Undo();
    journal.calls.clear();
    history.RevertToSaved();
    EXPECT_EQ(journal.calls.size(), 2u);
    EXPECT_EQ(history.GetUndoCount(), 4);
    EXPECT_TRUE(history.IsSaved());
}

TEST(UndoSingletonTest, AWithdrawnTentativeActionLeavesTheHistoryAsItWas)
{
    // Saved after three actions, one of them undone: a redo waits, and the saved position lies
    // in it. A tentative action withdrawn gives back the redo, the saved state and the position;
    // nothing is run.
    Journal journal;
    UndoSingleton history;
    AddMany(history, journal, 3);
    history.SetSaved(true);
    history.Undo();
    // Remembered so that the check after the withdrawal can show that no action was undone or
    // redone on the way.
    const std::size_t calls = journal.calls.size();
    auto* tentative = new JournalAction(journal, "press");
    history.AddTentativeUndo(tentative);
    EXPECT_TRUE(history.IsTentative(tentative));
    EXPECT_EQ(history.GetUndoCount(), 3);
    EXPECT_EQ(history.GetRedoCount(), 0);
    // While the tentative action is in place the saved state lies in the redo list set aside, so
    // it cannot be reached.
    EXPECT_EQ(history.GetSavedPosition(), UndoSingleton::kUnreachable);
    ASSERT_TRUE(history.WithdrawTentative(tentative));
    EXPECT_EQ(history.GetUndoCount(), 2);
    EXPECT_EQ(history.GetRedoCount(), 1);
    EXPECT_EQ(history.GetSavedPosition(), 3);
    // The position is back at 3 but only two actions are undoable, so the document counts as
    // changed until the redo below.
    EXPECT_FALSE(history.IsSaved());
    EXPECT_EQ(journal.calls.size(), calls);
    // Only the withdrawn action was deleted; the redo set aside was given back alive.
    EXPECT_EQ(journal.deleted, 1);
    history.Redo();
    EXPECT_TRUE(history.IsSaved());

    // Saved with a full history: the add drops the oldest action for good, the saved state
    // comes back with the position that counts without it.
    UndoSingleton full;
    AddMany(full, journal, UndoSingleton::kMaxUndos);
    full.SetSaved(true);
    auto* last = new JournalAction(journal, "press");
    full.AddTentativeUndo(last);
    ASSERT_TRUE(full.WithdrawTentative(last));
    // The add made 101 actions and dropped the oldest, and the withdrawal takes one more away: 99
    // remain, with the saved position lowered from 100 to 99 to match.
    EXPECT_EQ(full.GetUndoCount(), UndoSingleton::kMaxUndos - 1);
    EXPECT_EQ(full.GetSavedPosition(), UndoSingleton::kMaxUndos - 1);
    EXPECT_TRUE(full.IsSaved());
}

TEST(UndoSingletonTest, AnyOtherChangeMakesATentativeActionOrdinary)
{
    struct Case
    {
        const char* change;
        std::function<void(UndoSingleton&, Journal&)> apply;
    };
    // Each change starts from one undoable action, one waiting redo and a tentative action on top.
    const std::vector<Case> cases = {
        {"add", [](UndoSingleton& h, Journal& j) { h.AddUndo(new JournalAction(j, "next")); }},
        {"another tentative", [](UndoSingleton& h, Journal& j) { h.AddTentativeUndo(new JournalAction(j, "next")); }},
        {"undo and redo", [](UndoSingleton& h, Journal&) { h.Undo(); h.Redo(); }},
        {"save", [](UndoSingleton& h, Journal&) { h.SetSaved(true); }},
        {"mark changed", [](UndoSingleton& h, Journal&) { h.MarkChanged(); }},
    };
    for (const Case& c : cases)
    {
        Journal journal;
        UndoSingleton history;
        AddMany(history, journal, 2);
        history.Undo();
        auto* tentative = new JournalAction(journal, "press");
        history.AddTentativeUndo(tentative);
        c.apply(history, journal);
        EXPECT_FALSE(history.IsTentative(tentative)) << c.change;
        EXPECT_FALSE(history.WithdrawTentative(tentative)) << c.change;
        // The redo set aside for it is gone with it.
        EXPECT_EQ(history.GetRedoCount(), 0) << c.change;
        // The one deletion is the redo that was set aside. A refused withdrawal must leave the
        // former tentative action in the history.
        EXPECT_EQ(journal.deleted, 1) << c.change;
    }
}

TEST(UndoSingletonTest, ClearAllAndRemoveLast)
{
    Journal journal;
    UndoSingleton history;
    AddMany(history, journal, 4);
    history.Undo();
    history.RemoveLastRedo();
    history.RemoveLastUndo();
    EXPECT_EQ(history.GetUndoCount(), 2);
    EXPECT_EQ(history.GetRedoCount(), 0);
    // One undo left three actions to undo and one to redo. Each removal deletes one from its own
    // list, leaving two and none.
    EXPECT_EQ(journal.deleted, 2);
    EXPECT_EQ(journal.calls.size(), 1u); // removing runs nothing
    history.Undo();
    history.ClearAll();
    EXPECT_EQ(history.GetUndoCount(), 0);
    EXPECT_EQ(history.GetRedoCount(), 0);
    EXPECT_TRUE(history.IsSaved());
    EXPECT_EQ(history.GetSavedPosition(), 0);
    // The undo before the clearing put one action in each list, so the total of 4 shows that both
    // lists are deleted.
    EXPECT_EQ(journal.deleted, 4);
}

TEST(UndoSingletonTest, LatestActionType)
{
    // The capture has to exist before the query on the empty history, which reports its message
    // through the log.
    zeq::test::LogCapture log;
    UndoSingleton history;
    EXPECT_EQ(history.GetLatestActionType(), wxString());
    EXPECT_TRUE(log.Contains("No undos in list."));
    Journal journal;
    history.AddUndo(new JournalAction(journal, "m", wxS("UAMovePerformer")));
    EXPECT_EQ(history.GetLatestActionType(), wxS("UAMovePerformer"));
}

TEST(UndoSingletonTest, CompoundUndoesBackwardsAndRedoesForwards)
{
    Journal journal;
    UndoSingleton history;
    auto* compound = new UAMultipleUndos(new JournalAction(journal, "A"));
    compound->Add(new JournalAction(journal, "B"));
    // A null action is not stored, so the count below is 3 and the order of the others is
    // unaffected.
    compound->Add(nullptr);
    compound->Add(new JournalAction(journal, "C"));
    EXPECT_EQ(compound->GetCount(), 3);
    EXPECT_EQ(compound->GetType(), wxS("UndoAction"));
    history.AddUndo(compound);
    history.Undo();
    history.Redo();
    EXPECT_EQ(journal.calls,
              (std::vector<std::string> {"undo C", "undo B", "undo A", "redo A", "redo B", "redo C"}));
    // Clearing the history deletes the compound, which in turn deletes its three parts.
    history.ClearAll();
    EXPECT_EQ(journal.deleted, 3);

    // Empty slots and empty compounds do nothing.
    UAMultipleUndos empty;
    empty.HandleUndo();
    // The cast gives the null a pointer type, which selects the constructor that takes one action.
    UAMultipleUndos slot(static_cast<UndoAction*>(nullptr));
    slot.HandleUndo();
    slot.HandleUndo();
    UAMultipleUndos listed({new JournalAction(journal, "x"), nullptr});
    listed.HandleUndo();
    EXPECT_EQ(journal.calls.back(), "undo x");
}

TEST(UndoSingletonTest, ACompoundInTheSameOrderUndoesAndRedoesFirstToLast)
{
    Journal journal;
    UndoSingleton history;
    // With this order both directions run A before B, where the default order reverses them for
    // undo.
    auto* compound = new UAMultipleUndos(UAMultipleUndos::Order::Same);
    compound->Add(new JournalAction(journal, "A"));
    compound->Add(new JournalAction(journal, "B"));
    history.AddUndo(compound);
    history.Undo();
    history.Redo();
    history.Undo();
    EXPECT_EQ(journal.calls,
              (std::vector<std::string> {"undo A", "undo B", "redo A", "redo B", "undo A", "undo B"}));
}

TEST(UndoSingletonTest, GlobalInstanceLifecycle)
{
    UndoSingleton* first = UndoSingleton::Instance();
    EXPECT_EQ(GetUndoSingleton(), first);
    Journal journal;
    first->AddUndo(new JournalAction(journal, "g"));
    // Destroying the instance deletes the actions it holds, and the next Instance() call starts a
    // new, saved history.
    UndoSingleton::DestroyInstance();
    EXPECT_EQ(journal.deleted, 1);
    EXPECT_TRUE(UndoSingleton::Instance()->IsSaved());
    // Leaves no global history behind for tests that run later in the same process.
    UndoSingleton::DestroyInstance();
}
