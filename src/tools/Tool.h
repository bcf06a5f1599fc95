// The base of the interactive tools: each takes the field view's mouse events while it is active
// and keeps its panel in step with what it edits.
#pragma once

class VECTOR3;

class Tool
{
public:
    virtual ~Tool();
    // Refreshes the tool's panel after what it edits changed.
    virtual void UpdateToolDisplay();
    // A press on the field at the snapped point; true when the tool handled it.
    virtual bool LeftMouseDown(const VECTOR3& point);
    // The left button's release at the field point.
    virtual void OnMouseUp(const VECTOR3& point);
    // The tool's panel keeps an undo history of its own; Undo and Redo then go to the tool.
    bool HasOwnUndoList() const;
    bool CanUndo() const;
    bool CanRedo() const;
    // True when the panel handled the action in its own history.
    virtual bool Undo();
    virtual bool Redo();
};
