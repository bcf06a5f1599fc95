// The base of the interactive tools: each takes the field view's mouse events while it is active
// and keeps its panel in step with what it edits.
#pragma once

class Tool
{
public:
    virtual ~Tool();
    // Refreshes the tool's panel after what it edits changed.
    virtual void UpdateToolDisplay();
    // The tool's panel keeps an undo history of its own; Undo and Redo then go to the tool.
    bool HasOwnUndoList() const;
    bool CanUndo() const;
    bool CanRedo() const;
};
