#include "print/PrintoutDotSheet.h"

#include <algorithm>
#include <cmath>

#include <wx/cmndata.h>
#include <wx/datetime.h>
#include <wx/dc.h>

#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/ProductionInfo.h"
#include "drill/ProductionSegment.h"
#include "ensemble/PerformerListSingleton.h"
#include "foundation/GlobalSettings.h"
#include "foundation/Misc.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"
#include "platform/PdfDocument.h"
#include "view/MainWindowServices.h"

namespace dotsheet_impl
{
const wxColour kGrey(110, 110, 110);
const wxColour kStripe(220, 220, 220);

GlobalSettings& Settings()
{
    return *GlobalSettings::Instance();
}

// Moves to the next row: the next stop when halts are merged, else the next subset. False at the
// drill's end.
bool NextRow(DrillSetListSingleton& sets, int& set, int& subset)
{
    int nextSet = set, nextSubset = subset;
    if (Settings().GetMergeSubsetHalts())
        sets.GetNextStop(set, subset, &nextSet, &nextSubset);
    else
        sets.GetNextSubset(set, subset, &nextSet, &nextSubset);
    if (nextSet == set && nextSubset == subset)
        return false;
    set = nextSet;
    subset = nextSubset;
    return true;
}

wxFont MakeFont()
{
    if (WindowServices::Instance().IsChineseLocale())
    {
        PdfDocument::MapFontFaces();
        return wxFont(11, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, PdfDocument::kSongFaceName);
    }
    return wxFont(wxSize(0, 11), wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false);
}

bool ShortNames()
{
    return Settings().GetUseShortGridNames() || Settings().GetDotSheetFormat() > 1;
}
} // namespace dotsheet_impl

// ---- DotSheetColumns ----

void DotSheetColumns::Add(int key, int weight)
{
    columns.emplace_back(key, weight);
    total += weight;
}

double DotSheetColumns::GetPosition(int key, bool atStart) const
{
    if (total == 0)
        return 0.0;
    int before = 0;
    for (const auto& [k, weight] : columns)
    {
        if (k == key)
            return (before + (atStart ? 0.0 : weight / 2.0)) / total;
        before += weight;
    }
    return 0.0;
}

double DotSheetColumns::GetWeightFraction(int key) const
{
    for (const auto& [k, weight] : columns)
        if (k == key)
            return total == 0 ? 0.0 : static_cast<double>(weight) / total;
    return 0.0;
}

// ---- PrintoutDotSheet ----

PrintoutDotSheet::PrintoutDotSheet(wxWindow* parent, int size, const wxString& title)
    : wxPrintout(title), parent(parent), sets(DrillSetListSingleton::Instance()),
      performers(PerformerListSingleton::Instance()), fontSize(ClampFontSize(size))
{
    // The font is made on the first drawing, so pages can be laid out without a display.
}

PrintoutDotSheet::~PrintoutDotSheet() = default;

int PrintoutDotSheet::ClampFontSize(int size)
{
    return std::clamp(size, kMinFontSize, kMaxFontSize);
}

wxString PrintoutDotSheet::FileTitle(const wxString& productionTitle)
{
    return productionTitle + "_" + _("DotSheets");
}

void PrintoutDotSheet::SetFontSize(int size)
{
    fontSize = ClampFontSize(size);
}

void PrintoutDotSheet::SetRange(const DrillLocation& from, const DrillLocation& to)
{
    rangeStart = DrillLocation(from.GetSet(), 0, from.GetSubset());
    rangeEnd = DrillLocation(to.GetSet(), 0, to.GetSubset());
    rangeSet = true;
}

bool PrintoutDotSheet::HasPage(int page)
{
    return page >= 1 && page <= pageCount;
}

bool PrintoutDotSheet::OnBeginDocument(int startPage, int endPage)
{
    return wxPrintout::OnBeginDocument(startPage, endPage);
}

bool PrintoutDotSheet::OnPrintPage(int page)
{
    wxDC* dc = GetDC();
    if (dc == nullptr)
    {
        ZLOG_ERROR("PrintoutDotSheet::OnPrintPage", "PrintoutDotSheet::OnPrintPage: Cannot Create dc.");
        return false;
    }
    DrawDotSheet(*dc, page, 0);
    return true;
}

PerformerGroup* PrintoutDotSheet::GetChosenPerformers()
{
    if (dotsheet_impl::Settings().GetDotSheetPerformers() == 1)
    {
        PerformerGroup* selection = performers->GetSelection(false);
        if (selection != nullptr && selection->GetSize() > 0)
        {
            auto* copy = new PerformerGroup();
            for (int i = 0; i < selection->GetSize(); ++i)
                if (auto performer = selection->GetPerformerAt(i))
                    copy->AddMember(performer);
            return copy;
        }
    }
    return performers->CreateGroupOfSubset(1, 0);
}

void PrintoutDotSheet::CountPerformersAndProps(int& people, int& props)
{
    people = 0;
    props = 0;
    std::unique_ptr<PerformerGroup> chosen(GetChosenPerformers());
    for (int i = 0; chosen && i < chosen->GetSize(); ++i)
        if (auto performer = chosen->GetPerformerAt(i))
            ++(performer->IsProp() ? props : people);
}

void PrintoutDotSheet::prv_BlockRange(DrillLocation& start, DrillLocation& end)
{
    if (rangeSet)
    {
        start = rangeStart;
        end = rangeEnd;
    }
    else
    {
        start = DrillLocation(1, 0, 0);
        end = DrillLocation(std::max(sets->GetNumberOfSets(), 1), 0, 0);
    }
}

// The rows from start to end, both included: stops when halts are merged, else every subset.
void PrintoutDotSheet::prv_Rows(const DrillLocation& start, const DrillLocation& end, std::vector<DrillLocation>& rows)
{
    rows.clear();
    int set = start.GetSet(), subset = start.GetSubset();
    const int limit = sets->GetTotalNumberOfSubsets() + 1;
    for (int guard = 0; guard < limit; ++guard)
    {
        const DrillLocation at(set, 0, subset);
        rows.push_back(at);
        if (!(at < end))
            break;
        if (!dotsheet_impl::NextRow(*sets, set, subset))
            break;
    }
}

void PrintoutDotSheet::GetPageInfo(int* minPage, int* maxPage, int* pageFrom, int* pageTo)
{
    lineUnit = fontSize;
    const int linesPerPage = GetLinesPerPage(lineUnit);
    const int format = dotsheet_impl::Settings().GetDotSheetFormat();
    int perGroup = 1;
    int lines = linesPerPage;
    if (format == 3)
    {
        perGroup = 4;
        lines = linesPerPage / 2;
    }
    else if (format == 2)
    {
        perGroup = 2;
    }

    pages.clear();
    std::vector<DotSheetEntry> page;
    int remaining = lines;
    auto closePage = [&] {
        pages.push_back(std::move(page));
        page.clear();
        remaining = lines;
    };

    DrillLocation blockStart(1, 0, 0), blockEnd(1, 0, 0);
    prv_BlockRange(blockStart, blockEnd);
    std::vector<DrillLocation> rows;
    prv_Rows(blockStart, blockEnd, rows);

    std::unique_ptr<PerformerGroup> chosen(GetChosenPerformers());
    const int count = chosen ? chosen->GetSize() : 0;
    const int groups = (count + perGroup - 1) / perGroup;
    for (int g = 0; g < groups; ++g)
    {
        const int first = g * perGroup;
        if (!chosen->GetPerformerAt(first))
        {
            ZLOG_WARNING("PrintoutDotSheet::GetPageInfo", "PrintoutDotSheet::GetPageInfo performer at %i doesn't exist",
                         first);
            continue;
        }
        auto addEntries = [&](const DrillLocation& from, const DrillLocation& to) {
            for (int i = first; i < std::min(first + perGroup, count); ++i)
                if (auto performer = chosen->GetPerformerAt(i))
                    page.push_back(DotSheetEntry {from, to, performer->GetName()});
        };
        size_t partStart = 0;
        // Every pass either places rows or closes a page that holds something, so this ends.
        while (partStart < rows.size())
        {
            const int rowsNeeded = static_cast<int>(rows.size() - partStart);
            remaining -= 5;
            if (remaining >= rowsNeeded)
            {
                remaining -= rowsNeeded;
                addEntries(rows[partStart], rows.back());
                if (!(format == 1 && remaining >= 6 && g < groups - 1))
                    closePage();
                break;
            }
            if (partStart == 0 && remaining < lines - 5)
            {
                closePage();
                continue;
            }
            const int take = std::max(remaining, 1);
            addEntries(rows[partStart], rows[partStart + static_cast<size_t>(take) - 1]);
            partStart += static_cast<size_t>(take);
            closePage();
        }
    }
    if (!page.empty())
        closePage();
    pageCount = std::max(static_cast<int>(pages.size()), 1);
    *minPage = 1;
    *pageFrom = 1;
    *maxPage = pageCount;
    *pageTo = pageCount;
}

// ---- Drawing ----

void PrintoutDotSheet::prv_SetFontPixelSize(int height, wxDC* dc)
{
    font.SetPixelSize(wxSize(0, std::max(height, 1)));
    if (dc != nullptr)
        dc->SetFont(font);
}

void PrintoutDotSheet::prv_Text(wxDC& dc, const wxString& text, int x, int y)
{
    dc.DrawText(text, x, y);
    drawnTexts.push_back(DrawnText {text, dc.GetTextForeground(), static_cast<int>(font.GetWeight()),
                                    font.GetPixelSize().y, wxPoint(x, y)});
}

void PrintoutDotSheet::prv_CentredText(wxDC& dc, const wxString& text, int x, int y)
{
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(text, &w, &h);
    prv_Text(dc, text, x - w / 2, y);
}

void PrintoutDotSheet::prv_RightText(wxDC& dc, const wxString& text, int x, int y)
{
    wxCoord w = 0, h = 0;
    dc.GetTextExtent(text, &w, &h);
    prv_Text(dc, text, x - w, y);
}

int PrintoutDotSheet::ClassifyStepSize(const wxString& text)
{
    if (text.Contains("Small"))
        return -1;
    if (text.Contains("Large"))
        return 1;
    if (!text.Contains("to 5"))
        return 0;
    double steps = 0.0;
    wxString number = text;
    number.Trim(false);
    number = number.BeforeFirst(' ');
    if (!number.ToCDouble(&steps))
        return 0;
    if (steps >= 12.0)
        return -1;
    if (steps < 7.0)
        return 1;
    return 0;
}

void PrintoutDotSheet::prv_StepSizeText(wxDC& dc, const wxString& text, int x, int y)
{
    const int kind = dotsheet_impl::Settings().GetExpressiveStepSize() ? ClassifyStepSize(text) : 0;
    if (kind == 0)
    {
        prv_CentredText(dc, text, x, y);
        return;
    }
    const wxFont previous = font;
    const int height = font.GetPixelSize().y;
    font.SetWeight(kind < 0 ? wxFONTWEIGHT_LIGHT : wxFONTWEIGHT_BOLD);
    font.SetPixelSize(wxSize(0, static_cast<int>(height * (kind < 0 ? 0.85 : 1.15))));
    dc.SetFont(font);
    prv_CentredText(dc, text, x, y);
    font = previous;
    dc.SetFont(font);
}

void PrintoutDotSheet::DrawDotSheet(wxDC& dc, int page, int width)
{
    using dotsheet_impl::Settings;
    drawnTexts.clear();
    if (!font.IsOk())
        font = dotsheet_impl::MakeFont();
    lineUnit = fontSize;
    const int linesPerPage = GetLinesPerPage(lineUnit);
    const int lineHeight = lineUnit + 6;
    prv_SetFontPixelSize(lineUnit, &dc);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    dc.SetTextForeground(*wxBLACK);

    // Paper and margins of the main window's page setup, in portrait.
    wxSize paperMm(216, 279);
    wxPoint marginTopLeft(10, 10), marginBottomRight(10, 10);
    MainWindowServices* mainWindow = parent != nullptr ? MainWindowServices::Get() : nullptr;
    if (mainWindow != nullptr && mainWindow->GetPageSetupData() != nullptr)
    {
        const wxPageSetupDialogData* setup = mainWindow->GetPageSetupData();
        if (setup->GetPaperSize().x > 0 && setup->GetPaperSize().y > 0)
            paperMm = setup->GetPaperSize();
        marginTopLeft = setup->GetMarginTopLeft();
        marginBottomRight = setup->GetMarginBottomRight();
    }
    const double paperWidthMm = std::min(paperMm.x, paperMm.y);
    const int contextHeight = dc.GetSize().y;
    const double pageWidth = width < 1 ? dc.GetSize().x : width;
    const double ppm = paperWidthMm > 0 ? pageWidth / paperWidthMm : 1.0;
    dc.SetDeviceOrigin(static_cast<int>(marginTopLeft.x * ppm), static_cast<int>(marginTopLeft.y * ppm));
    // The whole line grid fits between the margins, so blocks never run past the bottom and the
    // lower quarters start below the upper blocks.
    const double usableHeight = contextHeight - (marginTopLeft.y + marginBottomRight.y) * ppm;
    const double scale = std::max(usableHeight / (lineHeight * linesPerPage), 1e-3);
    dc.SetUserScale(scale, scale);
    const double printableWidth = (pageWidth - (marginTopLeft.x + marginBottomRight.x) * ppm) / scale;
    const int lowerHalfY = (linesPerPage / 2) * lineHeight;

    if (pages.empty() || page < 1 || page > static_cast<int>(pages.size()))
    {
        prv_SetFontPixelSize(lineUnit * 2, &dc);
        prv_CentredText(dc, _("No dots to display"), static_cast<int>(printableWidth / 2), lowerHalfY);
        return;
    }

    const int format = Settings().GetDotSheetFormat();
    const double blockWidth = format >= 2 ? printableWidth / 2 : printableWidth;
    const bool rm = Settings().GetShowRehearsalMark();
    const bool measures = Settings().GetShowMeasures();
    const bool countsOut = Settings().GetShowCountsOut();
    const bool stepSize = Settings().GetShowStepSize();
    const bool allBlack = Settings().GetAllTextBlack();
    DotSheetColumns columns;
    columns.Add(8, 1);
    columns.Add(0, 5);
    if (rm)
        columns.Add(1, 10);
    if (measures)
        columns.Add(2, 16);
    columns.Add(3, 10);
    columns.Add(4, 25);
    columns.Add(5, 21);
    if (countsOut)
        columns.Add(6, 10);
    if (stepSize)
        columns.Add(7, 15);
    columns.Add(8, 1);
    auto at = [&](int key, bool start) { return static_cast<int>(blockWidth * columns.GetPosition(key, start)); };
    const int setX = at(0, true), rmX = at(1, true), measuresX = at(2, true), inX = at(3, false);
    const int sideX = at(4, true), frontX = at(5, true), outX = at(6, false), stepX = at(7, false);
    const int betweenX = (at(4, false) + at(5, false)) / 2;

    wxString sideHeading = _("Left-Right"), frontHeading = _("Front-Back");
    if (Settings().GetExternalBookFormat())
    {
        const bool shortNames = dotsheet_impl::ShortNames();
        sideHeading = Settings().GetGridName(GlobalSettings::kStageLeft, shortNames) + "-" +
                      Settings().GetGridName(GlobalSettings::kStageRight, shortNames);
        frontHeading = Settings().GetGridName(GlobalSettings::kFrontHash, shortNames) + "-" +
                       Settings().GetGridName(GlobalSettings::kBackHash, shortNames);
    }
    wxString title;
    if (parent != nullptr && sets->GetProductionInfo() != nullptr)
        if (ProductionSegment* segment = sets->GetProductionInfo()->GetSegment(-1))
            title = segment->GetTitle();
    const wxString printedOn = _("Printed on: ") + wxDateTime::Now().Format("%Y.%m.%d");
    FieldGeometry& field = sets->GetFieldGeometry();

    int slot = 0;
    int y = 0;
    const int lastSet = sets->GetNumberOfSets();
    for (const DotSheetEntry& entry : pages[static_cast<size_t>(page - 1)])
    {
        const int x = (slot == 1 || slot == 3) ? static_cast<int>(printableWidth / 2 + 2.5) : -2;
        auto performer = performers->GetPerformerByName(entry.performer);
        if (!performer)
            continue;
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(wxBrush(dotsheet_impl::kStripe));
        font.SetWeight(wxFONTWEIGHT_BOLD);
        dc.SetFont(font);
        prv_RightText(dc, title, x + static_cast<int>(blockWidth), y);
        if (Settings().GetShowRealNames())
            prv_Text(dc, _("Name: ") + performer->GetDisplayName() + _("  Label: ") + wxString::FromUTF8(performer->GetTag()),
                     x, y);
        else
            prv_Text(dc, _("Label: ") + wxString::FromUTF8(performer->GetTag()), x, y);
        y += lineHeight;
        prv_RightText(dc, "Tremolan", x + static_cast<int>(blockWidth), y);
        prv_Text(dc, printedOn, x, y);
        y += lineHeight;
        prv_Text(dc, _("Set"), x + setX, y);
        if (rm)
            prv_Text(dc, _("RM"), x + rmX, y);
        if (measures)
            prv_Text(dc, _("Measures"), x + measuresX, y);
        prv_CentredText(dc, _("Cts In"), x + inX, y);
        prv_Text(dc, sideHeading, x + sideX, y);
        prv_Text(dc, frontHeading, x + frontX, y);
        if (countsOut)
            prv_CentredText(dc, _("Cts Out"), x + outX, y);
        if (stepSize)
            prv_CentredText(dc, _("Stepsize"), x + stepX, y);
        font.SetWeight(wxFONTWEIGHT_NORMAL);
        dc.SetFont(font);

        VECTOR3 previous(0.0f, 0.0f, 0.0f);
        bool hasPrevious = false;
        int rowCounter = 0;
        int set = entry.start.GetSet(), subset = entry.start.GetSubset();
        for (int guard = 0; guard <= sets->GetTotalNumberOfSubsets(); ++guard)
        {
            if (!sets->IsValidSubset(set, subset))
            {
                ZLOG_WARNING("PrintoutDotSheet::DrawDotSheet",
                             "PrintoutDotSheet::DrawDotSheet: Performer: %s Subset (%i, %i) is not in range!",
                             wxString::FromUTF8(performer->GetTag()), set, subset);
            }
            else
            {
                ++rowCounter;
                y += lineHeight;
                if (rowCounter % 2 == 1)
                    dc.DrawRectangle(x, y - 3, static_cast<int>(blockWidth), lineHeight);
                prv_Text(dc, sets->GetSetLabel(set, subset), x + setX, y);
                if (performer->HasSubset(set, subset))
                {
                    const VECTOR3 position =
                        performer->GetPositionAtCount(set, sets->GetSetCountForSubset(set, subset, 0));
                    wxString frontBack;
                    const wxString side =
                        field.GetHumanReadablePosition(position, frontBack, dotsheet_impl::ShortNames());
                    const bool repeat = hasPrevious && position.v[0] == previous.v[0] &&
                                        position.v[1] == previous.v[1] && position.v[2] == previous.v[2];
                    if (repeat && !allBlack)
                        dc.SetTextForeground(dotsheet_impl::kGrey);
                    prv_Text(dc, side, x + sideX, y);
                    prv_Text(dc, frontBack, x + frontX, y);
                    dc.SetTextForeground(*wxBLACK);
                    previous = position;
                    hasPrevious = true;
                }
                else
                {
                    if (!allBlack)
                        dc.SetTextForeground(dotsheet_impl::kGrey);
                    prv_CentredText(dc, _("You don't stop on this subset"), x + betweenX, y);
                    dc.SetTextForeground(*wxBLACK);
                }
                if (rm && sets->HasRehearsalMark(set, subset))
                    prv_Text(dc,
                             zeq::misc::FitTextToWidth(dc, sets->GetRehearsalMarkLabel(set, subset),
                                                       static_cast<float>(blockWidth * columns.GetWeightFraction(1)), ".."),
                             x + rmX, y);
                if (measures)
                    prv_Text(dc,
                             zeq::misc::FitTextToWidth(dc, sets->GetMusicalMeasures(set, subset),
                                                       static_cast<float>(blockWidth * columns.GetWeightFraction(2)), ".."),
                             x + measuresX, y);
                if (!(set == 1 && subset == 0))
                    prv_CentredText(dc, wxString::Format("%i", sets->GetCountsFromPreviousStop(set, subset)), x + inX, y);
                if (set < lastSet)
                {
                    if (countsOut)
                        prv_CentredText(dc, wxString::Format("%i", sets->GetCountsToNextStop(set, subset)), x + outX, y);
                    if (stepSize)
                        prv_StepSizeText(
                            dc, PerformerListSingleton::GetStepSizeText(performer->GetDotSheetStepSize(set, subset)),
                            x + stepX, y);
                }
            }
            if (!(DrillLocation(set, 0, subset) < entry.end))
                break;
            if (set >= lastSet)
            {
                ZLOG_ERROR("PrintoutDotSheet::DrawDotSheet",
                           "PrintoutDotSheet::DrawDotSheet: set is out of range. set=%d, totalSets=%d", set, lastSet);
                break;
            }
            if (!dotsheet_impl::NextRow(*sets, set, subset))
                break;
        }
        y += 2 * lineHeight;
        if (format == 2)
            slot = (slot + 1) % 2;
        else if (format == 3)
            slot = (slot + 1) % 4;
        if (slot == 1)
            y = 0;
        else if (slot == 2 || slot == 3)
            y = lowerHalfY;
    }
}
