/*
 * Builds the credits as one column from three small helpers in the constructor: a label, a
 * separating line and a left-aligned paragraph. The texts are fixed, so after construction the one
 * thing left to handle is Close, which ends the modal loop with wxID_OK.
 */
#include "frame/DialogCredits.h"

#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/statline.h>

#include "widgets/CloseOnEscape.h"
#include "widgets/myPropertiesButton.h"
#include "widgets/myStaticText.h"

DialogCredits::DialogCredits(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                             const wxSize& size, long style)
    : wxDialog(parent, id, title, position, size, style)
{
    SetSizeHints(wxDefaultSize, wxDefaultSize);
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto label = [this](const wxString& text) { return new myStaticText(this, wxID_ANY, text); };
    // Appends to the column at the moment of the call, so the order of the calls below is the
    // order on screen.
    auto line = [this, column] {
        column->Add(new wxStaticLine(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL, "staticLine"),
                    0, wxALL | wxEXPAND, 5);
    };
    // Holds label by reference, which is valid only while the constructor runs; the helper must
    // not be kept for later.
    auto paragraph = [&label, column](const wxString& text) { column->Add(label(text), 0, wxALL | wxALIGN_LEFT, 5); };

    nameLabel = label(_("Tremolan"));
    column->Add(nameLabel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 2);
    translatorsLabel = label(_("Translators"));
    column->Add(translatorsLabel, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 2);
    line();

    paragraph(_("Listed below are the translators who participated in the Dutch version of this software: "));
    // The adjacent literals are joined by the compiler into one catalog key, so the address and
    // line breaks are part of it and an edit to any of them needs the catalogs changed too.
    paragraph(_("Dutch Translator (nl.translator@tremolan.example) - Translator -\n - Tremolan Translation "
                "Volunteers, the Netherlands."));
    line();

    paragraph(_("Listed below are the translators who participated in the Chinese version of this software: "));
    // Joined from pieces so that the address and the punctuation stay out of the catalog.
    paragraph(_("Chinese Translator") + " (zh.translator@tremolan.example) - " + _("Translator") + " -\n - " +
              _("Tremolan Translation Volunteers, ") + _("China."));
    line();

    paragraph(_("Listed below are the translators who participated in the Spanish version of this software: "));
    paragraph(_("Spanish Translator (es.translator@tremolan.example) - Translator -\n - Tremolan Translation "
                "Volunteers, Spain."));
    paragraph(_("Spanish Proofreader (es.proofreader@tremolan.example) - Proofreader -\n - Tremolan "
                "Translation Volunteers, Spain."));
    line();

    // Takes up the spare height and so pushes the Close button to the bottom edge.
    column->Add(0, 0, 1, wxALL | wxEXPAND, 5);
    closeButton = new myPropertiesButton(this, wxID_ANY, _("Close"));
    column->Add(closeButton, 0, wxALL | wxALIGN_RIGHT, 5);

    SetSizer(column);
    // The sizer is laid out in the size the caller gave; the dialog is not fitted to its texts, so
    // longer credits need a larger size from the caller.
    Layout();
    Centre(wxBOTH);
    closeButton->Bind(wxEVT_BUTTON, &DialogCredits::OnClose, this);
    CloseOnEscape(*this);
}

DialogCredits::~DialogCredits()
{
    // Must name the same event, method and object as the Bind in the constructor.
    closeButton->Unbind(wxEVT_BUTTON, &DialogCredits::OnClose, this);
}

void DialogCredits::OnClose(wxCommandEvent&)
{
    EndModal(wxID_OK);
}
