// What the print-layout page asks of the tools that edit it (the text-box tool, the arrow tool and
// the performer-label tool): the page hands them its presses, drags and releases and asks them to
// take what a press picked. The tool registry's print family implements it and installs itself as
// the provider; the page never includes a tool.
#pragma once

#include <functional>
#include <memory>

#include <wx/gdicmn.h>

#include "foundation/VECTOR3.h"

class Bezier;
class DrillTextCtrlObj;
class Performer;

class PrintPageTools
{
public:
    virtual ~PrintPageTools() = default;

    // The installed provider's answer (created on first use); null while none is installed.
    static PrintPageTools* Get();
    // Installs the function that answers Get (an empty function removes it).
    static void SetProvider(std::function<PrintPageTools*()> provider);

    // ---- A left press, before the page picks anything ----
    // The current text-box tool drops its selection; true when it had one.
    virtual bool DropTextSelection() = 0;
    // The armed text-box tool starts a new box at the press; the armed arrow tool starts a new
    // arrow, and then the press is taken (true) and the page picks nothing.
    virtual bool StartOnPage(const wxPoint& position, const VECTOR3& point) = 0;

    // ---- What a press picked ----
    // Switches to the performer-label tool, which then holds the performer.
    virtual void HoldPerformerLabel(const std::shared_ptr<Performer>& performer) = 0;
    // Switches to the arrow tool with that node of the arrow selected; false when the switch failed.
    virtual bool SelectArrowNode(const std::shared_ptr<Bezier>& arrow, int node) = 0;
    // Switches to the text-box tool and selects the box findBox answers after the switch (the
    // switch may change the page's list of boxes) at that handle.
    virtual void SelectTextBox(const std::function<DrillTextCtrlObj*()>& findBox, int handle) = 0;

    // ---- Drags and the release ----
    // A left drag at the field point goes to the label tool holding a performer, the dragging
    // text-box tool or the armed or dragging arrow tool; false when none takes it.
    virtual bool DragOnPage(const VECTOR3& point) = 0;
    // Whether the text-box tool's selection (while it does not drag) keeps a right drag from moving
    // the page.
    virtual bool TextSelectionHoldsPage() = 0;
    // A left release goes to the current page tool, then the tool's panel is refreshed.
    virtual void ReleaseOnPage(const wxPoint& position, const VECTOR3& point) = 0;
};
