// The print page's tools as the tool registry holds them: each call goes to the registry's current
// tool when it is the text-box, arrow or performer-label tool, switching to it first where the page
// picked something for it. The registry installs one as the page's provider.
#pragma once

#include "print/PrintPageTools.h"

class RegistryPrintPageTools : public PrintPageTools
{
public:
    bool DropTextSelection() override;
    bool StartOnPage(const wxPoint& position, const VECTOR3& point) override;
    void HoldPerformerLabel(const std::shared_ptr<Performer>& performer) override;
    bool SelectArrowNode(const std::shared_ptr<Bezier>& arrow, int node) override;
    void SelectTextBox(const std::function<DrillTextCtrlObj*()>& findBox, int handle) override;
    bool DragOnPage(const VECTOR3& point) override;
    bool TextSelectionHoldsPage() override;
    void ReleaseOnPage(const wxPoint& position, const VECTOR3& point) override;
};
