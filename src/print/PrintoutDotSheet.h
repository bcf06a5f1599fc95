// Dot sheets as a printout: for every chosen performer, one row per stop (or per subset) of the
// range with the set label, rehearsal mark, measures, counts in, the position in words, counts out
// and step size. GetPageInfo lays the performers' blocks out on pages by the settings' format
// (0 one performer a page, 1 performers following each other, 2 halves, 3 quarters); DrawDotSheet
// draws one page into any drawing context (printer, preview, PDF page or the screen).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/print.h>

#include "drill/DrillLocation.h"

class wxWindow;
class DrillSetListSingleton;
class PerformerGroup;
class PerformerListSingleton;

// One block, or the part of a block on one page, of one performer: its first and last row.
struct DotSheetEntry
{
    DrillLocation start {1, 0, 0};
    DrillLocation end {1, 0, 0};
    std::string performer;
};

// The columns of a block as (key, weight): 0 set, 1 rehearsal mark, 2 measures, 3 counts in,
// 4 side to side, 5 front to back, 6 counts out, 7 step size, 8 margin.
class DotSheetColumns
{
public:
    void Add(int key, int weight);
    // The fraction of the block's width where the column starts (atStart) or has its centre.
    double GetPosition(int key, bool atStart) const;
    double GetWeightFraction(int key) const;

private:
    std::vector<std::pair<int, int>> columns;
    int total = 0;
};

class PrintoutDotSheet : public wxPrintout
{
public:
    static constexpr int kMinFontSize = 5;
    static constexpr int kMaxFontSize = 25;
    // One text as the last DrawDotSheet drew it.
    struct DrawnText
    {
        wxString text;
        wxColour colour;
        int weight = 400;
        int pixelHeight = 0;
        wxPoint at;
    };

    PrintoutDotSheet(wxWindow* parent, int fontSize, const wxString& title);
    ~PrintoutDotSheet() override;

    // The size is kept within 5 .. 25 whatever is stored.
    void SetFontSize(int size);
    int GetFontSize() const { return fontSize; }
    static int ClampFontSize(int size);
    // The name dot sheets of the production's title are saved and printed to files under.
    static wxString FileTitle(const wxString& productionTitle);
    void SetRange(const DrillLocation& from, const DrillLocation& to);

    void GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo) override;
    bool HasPage(int page) override;
    bool OnBeginDocument(int startPage, int endPage) override;
    bool OnPrintPage(int page) override;

    // Draws page (1-based) into dc; width below 1 is the context's width.
    void DrawDotSheet(wxDC& dc, int page, int width);

    // New group the caller deletes: the selection when "Selected Performers" is chosen and the
    // selection is not empty, else every performer of the first subset of set 1.
    PerformerGroup* GetChosenPerformers();
    void CountPerformersAndProps(int& people, int& props);

    // The laid-out pages (after GetPageInfo).
    const std::vector<std::vector<DotSheetEntry>>& GetPages() const { return pages; }
    int GetPageCount() const { return pageCount; }
    // What the last DrawDotSheet drew, in order.
    const std::vector<DrawnText>& GetDrawnTexts() const { return drawnTexts; }
    // -1 light and small, 1 bold and large, 0 normal: how an expressive step-size text is drawn.
    static int ClassifyStepSize(const wxString& text);
    static int GetLinesPerPage(int lineUnit) { return 660 / lineUnit; }

private:
    void prv_Rows(const DrillLocation& start, const DrillLocation& end, std::vector<DrillLocation>& rows);
    void prv_BlockRange(DrillLocation& start, DrillLocation& end);
    void prv_SetFontPixelSize(int height, wxDC* dc);
    void prv_Text(wxDC& dc, const wxString& text, int x, int y);
    void prv_CentredText(wxDC& dc, const wxString& text, int x, int y);
    void prv_RightText(wxDC& dc, const wxString& text, int x, int y);
    void prv_StepSizeText(wxDC& dc, const wxString& text, int x, int y);

    wxWindow* parent;
    DrillSetListSingleton* sets;
    PerformerListSingleton* performers;
    wxFont font;
    int fontSize = 12;
    int pageCount = 1;
    bool rangeSet = false;
    DrillLocation rangeStart {1, 0, 0};
    DrillLocation rangeEnd {1, 0, 0};
    std::vector<std::vector<DotSheetEntry>> pages;
    std::vector<DrawnText> drawnTexts;
    bool pdfText = false;
    int lineUnit = 12;
};
