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

// The controls of ToolOPanel that tests reach through GetControls; the panel derives
// from this struct and names them as its own members.
struct ToolOPanelControls
{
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
};

class ToolOPanel : public ToolPanelOf<ToolOrdering>, private ToolOPanelControls
{
public:
    explicit ToolOPanel(wxWindow* parent);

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

    const ToolOPanelControls& GetControls() const { return *this; }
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
    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;
};
