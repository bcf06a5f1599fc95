// The panel of the Text Boxes tool: new box, confirm the typed text, font, delete, and copying one
// box's settings to paste new boxes on the current page or on every page.
#pragma once

#include "tools/ToolPanelIds.h"
#include "tools/ToolPanelOf.h"

class ToolPrintTxtCtrl;
class mySkinCheckBox;

class ToolPTPanel : public ToolPanelOf<ToolPrintTxtCtrl>, public ToolPTPanelIds
{
public:
    explicit ToolPTPanel(wxWindow* parent);

    void UpdateToolDisplay() override;

    void OnButtonNewTextBox(wxCommandEvent& event);
    void OnButtonConfirmUserText(wxCommandEvent& event);
    void OnButtonChooseFont(wxCommandEvent& event);
    void OnButtonDelete(wxCommandEvent& event);
    void OnButtonCopy(wxCommandEvent& event);
    void OnButtonPasteNew(wxCommandEvent& event);
    void OnButtonPasteToAllPages(wxCommandEvent& event);

    mySkinCheckBox* GetWithTextCheck() const { return withText; }
    wxWindow* GetButton(int id) const;

private:
    wxWindow* newTextBox = nullptr;
    wxWindow* confirm = nullptr;
    wxWindow* chooseFont = nullptr;
    wxWindow* deleteButton = nullptr;
    wxWindow* copy = nullptr;
    wxWindow* pasteNew = nullptr;
    wxWindow* pasteToAll = nullptr;
    mySkinCheckBox* withText = nullptr;

    wxDECLARE_EVENT_TABLE();
};
