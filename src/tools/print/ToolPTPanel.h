// The panel of the Text Boxes tool: new box, confirm the typed text, font, delete, and copying one
// box's settings to paste new boxes on the current page or on every page.
#pragma once

#include "tools/ToolPanelOf.h"

class ToolPrintTxtCtrl;
class mySkinCheckBox;

class ToolPTPanel : public ToolPanelOf<ToolPrintTxtCtrl>
{
public:
    static constexpr int kNewTextBox = 1251;
    static constexpr int kConfirm = 1252;
    static constexpr int kChooseFont = 1007;
    static constexpr int kCopy = 1253;
    static constexpr int kPasteNew = 1254;
    static constexpr int kPasteToAll = 1256;
    static constexpr int kWithText = 1257;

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
