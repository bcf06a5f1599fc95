// The panel of the Print Mode tool: page-view tools, the print range with Print, Save PDF and
// Preview, and the print colours, Color All and the outline thickness. It always works on the
// current subset of the current set.
#pragma once

#include "foundation/VECTOR2.h"
#include "tools/ToolPanelIds.h"
#include "tools/ToolPanelOf.h"
#include "widgets/BoundHandlers.h"

class ToolPrintMode;
class ZeqTextCtrl;
class mySkinCheckBox;
class mySkinSliderHorz;
class myStaticText;
class wxColourPickerCtrl;
class wxColourPickerEvent;

// The controls of ToolPMPanel that tests reach through GetControls; the panel derives
// from this struct and names them as its own members.
struct ToolPMPanelControls
{
    mySkinCheckBox* lockCheck = nullptr;
    wxWindow* copyView = nullptr;
    wxWindow* pasteView = nullptr;
    wxWindow* printButton = nullptr;
    wxWindow* savePdfButton = nullptr;
    wxWindow* previewButton = nullptr;
    wxWindow* resetColors = nullptr;
    mySkinCheckBox* colorAllCheck = nullptr;
    mySkinSliderHorz* outlineSlider = nullptr;
};

class ToolPMPanel : public ToolPanelOf<ToolPrintMode>, public ToolPMPanelIds, private ToolPMPanelControls
{
public:
    // The four print colours, in the order of the pickers.
    static constexpr int kColourIds[4] = {411, 412, 413, 425};

    explicit ToolPMPanel(wxWindow* parent);

    void UpdateToolDisplay() override;

    void OnButtonFitToPage(wxCommandEvent& event);
    void OnButtonSetAllPageViews(wxCommandEvent& event);
    void OnCheckLockPageView(wxCommandEvent& event);
    void OnButtonCopyView(wxCommandEvent& event);
    void OnButtonPasteView(wxCommandEvent& event);
    void OnButtonTextBoxTool(wxCommandEvent& event);
    void OnButtonArrowTool(wxCommandEvent& event);
    void OnButtonDotSheetTool(wxCommandEvent& event);
    // Makes every subset in which nobody moves a halt (DrillSetListSingleton::UpdateHalts).
    void OnButtonUpdateHalts(wxCommandEvent& event);
    void OnButtonPrint(wxCommandEvent& event);
    void OnButtonPrintPdf(wxCommandEvent& event);
    void OnButtonPreview(wxCommandEvent& event);
    void OnColourChanged(wxColourPickerEvent& event);
    void OnButtonResetColors(wxCommandEvent& event);
    void OnCheckColorAll(wxCommandEvent& event);
    void OnSliderOutlineThickness(wxCommandEvent& event);

    int GetFirstPage() const { return firstPage; }
    int GetLastPage() const { return lastPage; }
    wxString GetBeginLabel() const;
    wxString GetEndLabel() const;
    wxString GetPageRangeText() const;
    const ToolPMPanelControls& GetControls() const { return *this; }
    wxColourPickerCtrl* GetColourPicker(int index) const { return pickers[index]; }

private:
    VECTOR2 copiedOrigin {0.0f, 0.0f};
    double copiedScale[2] = {0.0, 0.0};
    int firstPage = 1;
    int lastPage = 1;
    myStaticText* beginLabel = nullptr;
    myStaticText* endLabel = nullptr;
    ZeqTextCtrl* pageRange = nullptr;
    wxColourPickerCtrl* pickers[4] = {};

    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;

    wxDECLARE_EVENT_TABLE();
};
