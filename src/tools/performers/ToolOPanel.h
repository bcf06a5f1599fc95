// The panel of the ordering tool: the selection's tags in selection order and the operations on
// that order.
#pragma once

#include "tools/ToolPanelOf.h"
#include "widgets/BoundHandlers.h"

class PerformerGroup;
class PerformerListSingleton;
class ToolOrdering;
class ZeqTextCtrl;
class myPropertiesButton;
class myPropertiesButtonHalf;
class mySkinSliderHorz;
class myStaticText;
class wxListBox;

class ToolOPanel : public ToolPanelOf<ToolOrdering>
{
public:
    explicit ToolOPanel(wxWindow* parent);
    ~ToolOPanel() override;

    void UpdateToolDisplay() override;

    // Sort by Form on the group: performers on forms of the current subset first, form by form in
    // dot order, then the rest in their order.
    static void SortByForm(PerformerGroup* selection);

    void OnListBox(wxCommandEvent& event);
    void OnButtonMoveUp(wxCommandEvent& event);
    void OnButtonMoveDown(wxCommandEvent& event);
    void OnButtonRemove(wxCommandEvent& event);
    void OnButtonSortByForm(wxCommandEvent& event);
    void OnButtonSortHorizontal(wxCommandEvent& event);
    void OnButtonSortVertical(wxCommandEvent& event);
    void OnButtonReverse(wxCommandEvent& event);
    void OnButtonABStraight(wxCommandEvent& event);
    void OnButtonABLoop(wxCommandEvent& event);
    void OnSliderSlideOrder(wxCommandEvent& event);

    wxListBox* GetSelectionList() const { return selectionList; }
    ZeqTextCtrl* GetGroupNameBox() const { return groupNameBox; }
    mySkinSliderHorz* GetSlider() const { return slideSlider; }
    myPropertiesButtonHalf* GetMoveUp() const { return moveUp; }
    myPropertiesButtonHalf* GetMoveDown() const { return moveDown; }
    myPropertiesButtonHalf* GetRemove() const { return remove; }
    myPropertiesButton* GetSortByForm() const { return sortByForm; }
    myPropertiesButton* GetSortHorizontal() const { return sortHorizontal; }
    myPropertiesButton* GetSortVertical() const { return sortVertical; }
    myPropertiesButton* GetReverse() const { return reverse; }
    myPropertiesButton* GetABStraight() const { return abStraight; }
    myPropertiesButton* GetABLoop() const { return abLoop; }
    int GetLastSlideValue() const { return lastSlideValue; }

private:
    // The selected row's index, -1 when none.
    int SelectedRow() const;
    // The panel, then the views.
    void RefreshPanelAndViews();
    // Applies the group's reordering to the selection (nothing without one), then RefreshPanelAndViews.
    void ReorderSelection(void (PerformerGroup::*reorder)());

    PerformerListSingleton* performerList;
    int lastSlideValue = 0;
    ZeqTextCtrl* groupNameBox = nullptr;
    wxListBox* selectionList = nullptr;
    myPropertiesButtonHalf* moveUp = nullptr;
    myPropertiesButtonHalf* moveDown = nullptr;
    myPropertiesButtonHalf* remove = nullptr;
    myPropertiesButton* sortByForm = nullptr;
    myPropertiesButton* sortHorizontal = nullptr;
    myPropertiesButton* sortVertical = nullptr;
    myPropertiesButton* reverse = nullptr;
    myPropertiesButton* abStraight = nullptr;
    myPropertiesButton* abLoop = nullptr;
    mySkinSliderHorz* slideSlider = nullptr;
    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;
};
