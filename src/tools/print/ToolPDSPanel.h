// The panel of the Dot Sheets tool: the page shown on the print-layout page, font size, format and
// the other dot-sheet options (each stored in the settings at once), the range with Print, Save PDF
// and Preview, and the 24 reference-line names. It owns the one dot-sheet printout that lays out
// the preview, the printed pages and the PDF pages alike.
#pragma once

#include <memory>

#include <wx/event.h>

#include "drill/DrillLocation.h"
#include "foundation/GlobalSettings.h"
#include "tools/ToolPanelIds.h"
#include "widgets/BoundHandlers.h"
#include "widgets/ToolPanel.h"

class DrillPanel;
class PrintoutDotSheet;
class mySkinCheckBox;
class mySkinSliderHorz;
class mySpinCtrl;
class myStaticText;
class wxChoice;
class wxSpinEvent;
class wxTextCtrl;

class ToolPDSPanel : public ToolPanel, public ToolPDSPanelIds
{
public:
    // Replaces the print-layout page's painting and mouse and key handling while the tool is open.
    class DotSheetEventHandler : public wxEvtHandler
    {
    public:
        DotSheetEventHandler(DrillPanel* page, PrintoutDotSheet* printout);
        void SetPage(int value) { page = value; }
        int GetPage() const { return page; }

    private:
        void IgnoreEvent(wxMouseEvent& event);
        void IgnoreKey(wxKeyEvent& event);
        void OnRightDown(wxMouseEvent& event);
        void OnPaint(wxPaintEvent& event);

        DrillPanel* window;
        PrintoutDotSheet* printout;
        int page = 1;

        wxDECLARE_EVENT_TABLE();
    };

    explicit ToolPDSPanel(wxWindow* parent);
    ~ToolPDSPanel() override;

    void UpdateToolDisplay() override;
    void RefreshPages();
    // Asks before printing (true) or saving; true when the user accepts.
    bool ConfirmDotSheets(bool printing);
    // The texts of the confirmation: the count line and the people-and-props detail.
    void GetConfirmationTexts(wxString& count, wxString& detail);

    void OnSpinPage(wxSpinEvent& event);
    void OnSliderPage(wxCommandEvent& event);
    void OnSpinFontSize(wxSpinEvent& event);
    void OnSliderFontSize(wxCommandEvent& event);
    void OnChoiceFormat(wxCommandEvent& event);
    void OnChoicePerformers(wxCommandEvent& event);
    void OnCheckOption(wxCommandEvent& event);
    void OnTextGridName(wxCommandEvent& event);
    void OnButtonResetGridNames(wxCommandEvent& event);
    void OnButtonPrint(wxCommandEvent& event);
    void OnButtonSavePdf(wxCommandEvent& event);
    void OnButtonPreview(wxCommandEvent& event);

    PrintoutDotSheet* GetPrintout() const { return printout.get(); }
    DotSheetEventHandler* GetPreviewHandler() const { return previewHandler; }
    int GetPage() const { return page; }
    int GetFirstPage() const { return firstPage; }
    int GetLastPage() const { return lastPage; }
    int GetFontSize() const { return fontSize; }
    mySpinCtrl* GetPageSpin() const { return pageSpin; }
    mySpinCtrl* GetFontSpin() const { return fontSpin; }
    mySkinSliderHorz* GetPageSlider() const { return pageSlider; }
    mySkinSliderHorz* GetFontSlider() const { return fontSlider; }
    wxString GetPageCountText() const;
    wxChoice* GetFormatChoice() const { return formatChoice; }
    wxChoice* GetPerformersChoice() const { return performersChoice; }
    mySkinCheckBox* GetShortFormsCheck() const { return shortForms; }
    wxWindow* GetPrintButton() const { return printButton; }
    wxWindow* GetSavePdfButton() const { return savePdfButton; }
    wxWindow* GetPreviewButton() const { return previewButton; }
    wxString GetBeginLabel() const;
    wxString GetEndLabel() const;

private:
    // A check box and the setting it stands for.
    struct Option
    {
        mySkinCheckBox* box = nullptr;
        bool (GlobalSettings::*get)() const = nullptr;
        void (GlobalSettings::*set)(bool) = nullptr;
        bool refreshPages = true;
        bool updateDisplay = false;
        bool refreshView = false;
    };
    void prv_PageInfo();
    void prv_SetPage(int value);
    void prv_SetFontSize(int size);
    Option* prv_Option(mySkinCheckBox* box);
    Option* prv_OptionOf(wxObject* control);
    // The title of the production's current segment; empty without one.
    static wxString prv_ProductionTitle();

    std::unique_ptr<PrintoutDotSheet> printout;
    DotSheetEventHandler* previewHandler = nullptr;
    DrillPanel* pageWindow = nullptr;
    int fontSize = 12;
    int firstPage = 1;
    int lastPage = 1;
    DrillLocation begin {1, 0, 0};
    DrillLocation end {1, 0, 0};
    int page = 1;
    mySpinCtrl* pageSpin = nullptr;
    myStaticText* pageCount = nullptr;
    mySkinSliderHorz* pageSlider = nullptr;
    mySpinCtrl* fontSpin = nullptr;
    mySkinSliderHorz* fontSlider = nullptr;
    wxChoice* formatChoice = nullptr;
    wxChoice* performersChoice = nullptr;
    myStaticText* beginLabel = nullptr;
    myStaticText* endLabel = nullptr;
    wxWindow* printButton = nullptr;
    wxWindow* savePdfButton = nullptr;
    wxWindow* previewButton = nullptr;
    wxWindow* resetGridNames = nullptr;
    mySkinCheckBox* shortForms = nullptr;
    mySkinCheckBox* externalFormat = nullptr;
    mySkinCheckBox* colloquial = nullptr;
    mySkinCheckBox* expressive = nullptr;
    std::vector<Option> options;
    wxTextCtrl* gridNameBoxes[GlobalSettings::kGridNames] = {};

    // The handlers bound on the controls, unbound when the panel goes.
    BoundHandlers bound;

    wxDECLARE_EVENT_TABLE();
};
