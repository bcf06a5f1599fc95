// The panel of the Print Mode tool: page-view tools, the print range with Print, Save PDF and
// Preview, and the print colours, Color All and the outline thickness. It always works on the
// current subset of the current set.
#pragma once

#include "foundation/VECTOR2.h"
#include "tools/ToolPanelOf.h"
#include "widgets/BoundHandlers.h"

class ToolPrintMode;
class ZeqTextCtrl;
class mySkinCheckBox;
class mySkinSliderHorz;
class myStaticText;
class wxColourPickerCtrl;
class wxColourPickerEvent;

class ToolPMPanel : public ToolPanelOf<ToolPrintMode>
{
public:
    // Ids the static event table routes; none is a section header's (0 to 3).
    static constexpr int kFitToPage = 1069;
    static constexpr int kSetAllPageViews = 1070;
    static constexpr int kTextBoxTool = 840;
    static constexpr int kArrowTool = 841;
    static constexpr int kDotSheetTool = 842;
    static constexpr int kUpdateHalts = 1077;
    // The four print colours, in the order of the pickers.
    static constexpr int kColourIds[4] = {411, 412, 413, 425};

    explicit ToolPMPanel(wxWindow* parent);
    ~ToolPMPanel() override;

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
    wxWindow* GetPasteViewButton() const { return pasteView; }
    wxWindow* GetCopyViewButton() const { return copyView; }
    wxWindow* GetPrintButton() const { return printButton; }
    wxWindow* GetSavePdfButton() const { return savePdfButton; }
    wxWindow* GetPreviewButton() const { return previewButton; }
    wxWindow* GetResetColorsButton() const { return resetColors; }
    mySkinCheckBox* GetLockCheck() const { return lockCheck; }
    mySkinCheckBox* GetColorAllCheck() const { return colorAllCheck; }
    wxColourPickerCtrl* GetColourPicker(int index) const { return pickers[index]; }
    mySkinSliderHorz* GetOutlineSlider() const { return outlineSlider; }

private:
    VECTOR2 copiedOrigin {0.0f, 0.0f};
    double copiedScale[2] = {0.0, 0.0};
    int firstPage = 1;
    int lastPage = 1;
    mySkinCheckBox* lockCheck = nullptr;
    wxWindow* copyView = nullptr;
    wxWindow* pasteView = nullptr;
    myStaticText* beginLabel = nullptr;
    myStaticText* endLabel = nullptr;
    ZeqTextCtrl* pageRange = nullptr;
    wxWindow* printButton = nullptr;
    wxWindow* savePdfButton = nullptr;
    wxWindow* previewButton = nullptr;
    wxColourPickerCtrl* pickers[4] = {};
    wxWindow* resetColors = nullptr;
    mySkinCheckBox* colorAllCheck = nullptr;
    mySkinSliderHorz* outlineSlider = nullptr;

    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;

    wxDECLARE_EVENT_TABLE();
};
