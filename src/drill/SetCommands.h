// The set and subset commands' edits of the drill at the current location, each with the one undo
// step it pushes (and only when it changes the drill): Add Set, Delete Set, Add Subset, Prepend Set,
// Convert Set to Subset, Convert Subset to Set and Remove from Subset. The main window's commands call these; the timeline and the view are
// reached through the window services.
//
// While the drill plays none of them acts: the sets and subsets stay as playback found them. Each
// Can... rule says so too, and the main window's menu items, keys and the timeline's set buttons
// (which carry the same command ids) follow these rules.
#pragma once

class SetCommands
{
public:
    // At the first count of a set: a set of 8 counts comes in after the current set when it is
    // the last, else at the current set's place. At a later count the current subset is split
    // there and its second part becomes a new set. Then the first count of the set after the
    // current one becomes current. False when nothing changed.
    static bool AddSet();
    // Whether AddSet changes the drill here: at the first count of a set, or at a count inside a
    // subset (not at the first count of a later subset, where there is nothing to cut off).
    static bool CanAddSet();
    // True while the drill plays: then no command here acts.
    static bool IsPlaying();
    // The current subset, or at subset 0 the current set (its counts and set time going to the set
    // before it). Refused while the active tool is busy or will not close, and with one set.
    static bool DeleteSet();
    // Whether DeleteSet would act: more than one set and the active tool not busy (a tool that
    // refuses to close is known only once asked).
    static bool CanDeleteSet();
    // Splits the current subset at the current count (above 0) so that a new subset starts there.
    static bool InsertSubset();
    // Whether InsertSubset would act: the current count lies inside a subset, past its first count
    // (never on the last set, whose location is always its count 0).
    static bool CanInsertSubset();
    // A set before set 1 (refused while the active tool is busy); set 1 becomes current.
    static bool PrependSet();
    static bool CanPrependSet();
    // The selected performers lose the current subset (above 0) and stand at its first count.
    static bool RemoveSelectionFromSubset();
    // Whether the selection's subset can be changed here (Remove Selected From Subset and Crop
    // Selected From Subset): performers selected, at the first count of a subset other than the
    // first.
    static bool CanChangeSubsetOfSelection();
    // At the first count of a set that has a set before and after it: the set becomes the last
    // subsets of the set before it.
    static bool ConvertSetToSubset();
    static bool CanConvertSetToSubset();
    // At the first count of a subset other than the first: it and the subsets after it become a
    // set of their own after the current one.
    static bool ConvertSubsetToSet();
    static bool CanConvertSubsetToSet();
};
