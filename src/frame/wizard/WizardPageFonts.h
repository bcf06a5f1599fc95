// The fonts and labels the wizard pages share: the 24-pixel bold italic heading and the 11-pixel
// bold labels, in the Swiss family.
#pragma once

#include <wx/font.h>

#include "widgets/myStaticText.h"

namespace wizardpages
{
inline wxFont HeadingFont()
{
    return wxFont(wxFontInfo(wxSize(0, 24)).Family(wxFONTFAMILY_SWISS).Bold().Italic());
}

inline wxFont LabelFont(bool underlined = false)
{
    return wxFont(wxFontInfo(wxSize(0, 11)).Family(wxFONTFAMILY_SWISS).Bold().Underlined(underlined));
}

// A centred 400-pixel page heading.
inline myStaticText* Heading(wxWindow* parent, const wxString& text)
{
    auto* heading = new myStaticText(parent, wxID_ANY, text, wxDefaultPosition, wxSize(400, -1),
                                     wxALIGN_CENTRE_HORIZONTAL | wxTRANSPARENT_WINDOW);
    heading->SetFont(HeadingFont());
    return heading;
}

// A bold label of the given size and alignment style.
inline myStaticText* Label(wxWindow* parent, const wxString& text, const wxSize& size, long style = 0,
                           bool underlined = false)
{
    auto* label = new myStaticText(parent, wxID_ANY, text, wxDefaultPosition, size, style | wxTRANSPARENT_WINDOW);
    label->SetFont(LabelFont(underlined));
    return label;
}
} // namespace wizardpages
