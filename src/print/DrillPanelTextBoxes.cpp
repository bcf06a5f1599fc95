// The text boxes of a print-layout page: their frames and word-wrapped text in the canvas frame,
// the placing of their on-page controls, and the page's copied-box and box-style records.
#include <algorithm>
#include <cmath>
#include <vector>

#include <wx/dc.h>
#include <wx/tokenzr.h>

#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "foundation/WindowServices.h"
#include "platform/Log.h"
#include "platform/PdfDocument.h"
#include "print/DrillPanel.h"
#include "print/PageTextBoxEditor.h"

// Paints each text box of the current page from field coordinates, converting its frame and font
// height to canvas pixels and wrapping its text with prv_FormatTextBoxString. Wrapping measures
// with the DC's font, so the font must be selected first. PositionTextBoxes works on the same
// boxes in device coordinates and stores the font height in field units, which the painting reads
// back. The two record methods at the end keep copies of a box in optionals filled on first use.
void DrillPanel::DrawTextBoxes(wxDC& dc, bool forPdf)
{
    std::list<DrillTextCtrlObj>& boxes = prv_CurrentTextBoxes();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.SetTextForeground(*wxBLACK);
    const bool chinese = GetWindowServices().IsChineseLocale();
    for (DrillTextCtrlObj& box : boxes)
    {
        dc.SetBrush(*wxWHITE_BRUSH);
        const WidgetExpand& expand = box.GetExpandWidget();
        const wxPoint a = FieldToCanvasPoint(expand.GetX2(), expand.GetY1());
        const wxPoint b = FieldToCanvasPoint(expand.GetX1(), expand.GetY2());
        // The corners may arrive in either order, so the smaller coordinate becomes the origin,
        // and the + 1 counts both edge pixels. Corners at x = 300 and x = 100 give x = 100 and
        // width 201.
        const wxRect rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(a.x - b.x) + 1, std::abs(a.y - b.y) + 1);
        // The 10 pixels match the 5 that Deflate takes from each side of the text rectangle below;
        // the two must change together.
        const int wrapWidth = rect.width - 10;

        wxFont font;
        if (chinese)
        {
            PdfDocument::MapFontFaces();
            font = wxFont(20, wxFONTFAMILY_DEFAULT, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false,
                          PdfDocument::kSongFaceName);
        }
        else
            font = box.GetFont();
        // The height comes from the field size, so text scales with the page. One that converts to
        // 0 or less falls back to 50.
        int height = FieldToCanvasRect(0.0f, 0.0f, 0.0f, box.GetFontFieldSize()).height;
        if (height <= 0)
            height = 50;
        // A width of 0 lets the font choose its natural width for the height, and it stays 0 after
        // the PDF factor.
        int width = 0;
        if (forPdf)
        {
            width = static_cast<int>(std::lround(width * kPdfAdjustments.textBoxFontFactor));
            height = static_cast<int>(std::lround(height * kPdfAdjustments.textBoxFontFactor));
        }
        font.SetPixelSize(wxSize(width, height));
        dc.SetFont(font);
        dc.DrawRectangle(rect);

        const wxString text = box.GetText();
        if (!text.empty())
        {
            const auto wrapped = prv_FormatTextBoxString(dc, text, wrapWidth);
            if (wrapped.first.empty())
                ZLOG_WARNING("DrillPanel::DrawTextBoxes", "DrillPanel::DrawTextBoxes: text box is too small to fit any letters");
            else
            {
                wxRect textRect = rect;
                if (forPdf && kPdfAdjustments.lowerTextByAscent)
                {
                    wxCoord w = 0, h = 0, descent = 0;
                    dc.GetMultiLineTextExtent(wrapped.first, &w, &h);
                    dc.GetTextExtent(wrapped.first, nullptr, nullptr, &descent);
                    // Moves the text down by its full height less the descent: h = 40 and descent
                    // = 5 shift it by 35.
                    textRect.Offset(0, h - descent);
                }
                textRect.Deflate(5);
                dc.DrawLabel(wrapped.first, textRect, wxALIGN_LEFT | wxALIGN_TOP);
            }
        }
        // Drawn last so that the handles lie over the box's own frame and text.
        if (box.IsSelected())
        {
            expand.DrawOnDC(dc, this);
            box.GetRotateWidget().DrawOnDC(dc, this, false);
        }
    }
}

// Fills lines greedily, token by token, and returns the wrapped text with the number of lines
// made. A width below 1 or an empty text gives an empty string and 0. Callers treat an empty
// string as "does not fit".
std::pair<wxString, int> DrillPanel::prv_FormatTextBoxString(wxDC& dc, const wxString& text, int width)
{
    if (width < 1 || text.empty())
        return {wxString(), 0};
    struct Token
    {
        wxString text;
        bool lineBreak;
    };
    std::vector<Token> tokens;
    // Each token keeps its trailing delimiter, so joining tokens restores the original spacing: "a
    // b\nc" becomes "a ", "b\n" and "c".
    wxStringTokenizer tokenizer(text, " \t\r\n", wxTOKEN_RET_DELIMS);
    while (tokenizer.HasMoreTokens())
    {
        const wxString token = tokenizer.GetNextToken();
        const wxUniChar delimiter = tokenizer.GetLastDelimiter();
        tokens.push_back({token, delimiter == '\n' || delimiter == '\r'});
    }
    auto measure = [&dc](const wxString& s) {
        wxCoord w = 0, h = 0;
        dc.GetTextExtent(s, &w, &h);
        return w;
    };

    wxString result;
    wxString line;
    int tokensOnLine = 0;
    int lines = 0;
    for (size_t index = 0; index < tokens.size(); ++index)
    {
        wxString token = tokens[index].text;
        const bool last = index + 1 == tokens.size();
        for (;;)
        {
            // The extra space is measured but not appended, so a token is accepted only if a
            // space's width is left over.
            const wxCoord w = measure(line + " " + token);
            if (w <= width)
            {
                line += token;
                // No newline is added here: a token that ends a line already carries its own, and
                // the last one needs none.
                if (tokens[index].lineBreak || last)
                {
                    result += line;
                    line.clear();
                    tokensOnLine = 0;
                    ++lines;
                }
                else
                    ++tokensOnLine;
                break;
            }
            // Closes the current line and tries the same token again on an empty one; only a token
            // too wide for that gets split.
            if (tokensOnLine > 0)
            {
                result += line + "\n";
                line.clear();
                tokensOnLine = 0;
                ++lines;
                continue;
            }
            // The token alone is too wide: break it inside.
            const int chunks = std::max(1, static_cast<int>(w / width));
            bool placed = false;
            for (size_t n = token.length() / static_cast<size_t>(chunks); n >= 1; --n)
            {
                const wxString prefix = token.Left(n);
                if (measure(prefix) <= width)
                {
                    result += prefix + "\n";
                    ++lines;
                    token = token.Mid(n);
                    placed = true;
                    break;
                }
            }
            if (!placed)
            {
                result.clear();
                break;
            }
        }
    }
    if (result.empty())
        ZLOG_WARNING("DrillPanel::prv_FormatTextBoxString",
                     "DrillPanel::prv_FormatTextBoxString text box is too small to fit any letters");
    else
        result += line;
    return {result, lines};
}

// Brings each box's device rectangle, stored font height and on-page control into line with the
// present page geometry, then repaints. Does nothing without a set list.
void DrillPanel::PositionTextBoxes()
{
    if (_setList == nullptr)
        return;
    std::list<DrillTextCtrlObj>& boxes = prv_CurrentTextBoxes();
    for (DrillTextCtrlObj& box : boxes)
    {
        const WidgetExpand& expand = box.GetExpandWidget();
        const wxRect rect = FieldToDeviceRect(expand.GetX1(), expand.GetY1(), expand.GetX2(), expand.GetY2());
        // Must be stored before the repaint below, since DrawTextBoxes takes its font height from
        // this value.
        box.SetFontFieldSize(DeviceToFieldLength(static_cast<float>(box.GetFont().GetPixelSize().y)));
        box.SetDeviceRect(rect);
        if (wxTextCtrl* control = TextBoxControl(box))
        {
            control->SetSize(rect);
            control->Show();
        }
    }
    Refresh(false);
    // Update paints at once, while the controls are still shown; they are hidden only afterwards.
    // Without it the paint would wait until after the hiding.
    Update();
    for (DrillTextCtrlObj& box : boxes)
        if (wxTextCtrl* control = TextBoxControl(box))
            control->Hide();
}

// Overwrites the single copied box, so an earlier copy is lost, and stores the location given with
// it.
void DrillPanel::CopyTextCtrl(const DrillTextCtrlObj& box, const DrillLocation& location)
{
    if (!copiedTextCtrl)
        copiedTextCtrl.emplace(false);
    copiedTextCtrl->CopyFrom(box, true);
    copiedTextCtrlLocation = location;
}

// Keeps its record apart from the copied box, so setting a style leaves the last copy intact.
// CopyFrom gets false here where CopyTextCtrl passes true.
void DrillPanel::SetTextCtrlStyle(const DrillTextCtrlObj& box)
{
    if (!textCtrlStyle)
        textCtrlStyle.emplace(false);
    textCtrlStyle->CopyFrom(box, false);
}
