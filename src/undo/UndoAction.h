// The base of every recorded edit. HandleUndo takes the document back to the state before the
// edit on one call and forward to the state after it on the next, alternately. Actions live in
// memory only and find the objects they change again when they run.
#pragma once

#include <cstdint>

#include <wx/string.h>

class UndoAction
{
public:
    explicit UndoAction(const wxString& type = wxS("UndoAction"));
    virtual ~UndoAction();
    UndoAction(const UndoAction&) = delete;
    UndoAction& operator=(const UndoAction&) = delete;

    virtual void HandleUndo() = 0;
    // Called by the caller once the edit has run, before anything else changes the drill: an
    // action that keeps what its edit changed as a difference records what the edit left. An
    // action whose caller never calls it records that at its first undo instead, taking whatever
    // changed since as part of the edit.
    virtual void StepDone() {}

    const wxString& GetType() const { return type; }
    // Unique for the program's run: tells an action apart from a later one that happens to live
    // at the same address.
    std::uint64_t GetSerial() const { return serial; }
    // The serial the next action made gets: every action made so far has a lower one.
    static std::uint64_t NextSerial();

private:
    wxString type;
    std::uint64_t serial;
};
