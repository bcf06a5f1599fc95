/*
 * Lays out a modal window around a heading, a block of content and a row of buttons, for either an
 * update notice or a notification. Both constructors store their options in fields first and then
 * call Build, which creates the sizer and calls AddContent and AddButtons; these two fetch that
 * sizer again and branch on the stored fields. Content goes into a web view when one can be
 * created, and the view reports navigation back through two callbacks. The outcome reaches the
 * caller through the EndModal code and, for a notification, through userChoice as well.
 */
#include "frame/DialogVersionUpdate.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "foundation/MarkdownToHtml.h"
#include "platform/Browser.h"
#include "platform/Log.h"
#include "platform/PromptService.h"
#include "platform/WebPage.h"

namespace dialogversionupdate_impl
{
const wxColour kBackground(248, 249, 250);
const wxColour kHeading(44, 62, 80);
const wxColour kSubtitle(52, 73, 94);
const wxColour kHint(128, 128, 128);

// Used in the constructors' initializer lists, where the caption must be settled before the base
// class is built. An empty title takes the fallback; a title of blanks counts as a title and is
// kept.
wxString OrDefault(const wxString& title, const wxString& fallback)
{
    return title.empty() ? fallback : title;
}
} // namespace dialogversionupdate_impl

// The mode flags and both content strings are set in the initializer list because Build reads
// them. notification keeps its default of false, which is what selects the update layout and
// buttons.
DialogVersionUpdate::DialogVersionUpdate(wxWindow* parent, const wxString& version, const wxString& html,
                                         const wxString& text, wxWindowID id, const wxString& title,
                                         const wxPoint& position, const wxSize& size, long style,
                                         bool newVersionAvailable, const wxString& subtitle)
    : wxDialog(parent, id, dialogversionupdate_impl::OrDefault(title, _("Tremolan")), position, size, style),
      newVersion(newVersionAvailable), htmlContent(html), plainContent(text)
{
    // With version "2.1" the heading reads "A new version of Tremolan is available (v2.1)" for an
    // offer, and "You have just installed Tremolan version 2.1" otherwise.
    const wxString headingText = newVersionAvailable
                                     ? _("A new version of Tremolan is available") + " (v" + version + ")"
                                     : _("You have just installed Tremolan version ") + version;
    Build(headingText, subtitle);
    // Build ends with Fit, which sets the size from the content, so a size asked for by the caller
    // has to be applied afterwards or it would be lost. The dialog is centred again because its
    // size has changed.
    if (size != wxDefaultSize)
    {
        SetSize(size);
        Centre(wxBOTH);
    }
}

// Setting notification here turns off the subtitle, the "Release Notes:" label and the Yes/No
// buttons. Only the caption falls back to a default text: with an empty title the heading inside
// the window stays empty.
DialogVersionUpdate::DialogVersionUpdate(wxWindow* parent, const wxString& title, const wxString& html,
                                         const wxString& plain, int notificationId, int, bool offerDismiss,
                                         bool offerRemindLater, const wxString& linkUrl, const wxString& linkText,
                                         wxWindowID id, const wxPoint& position, const wxSize& size, long style)
    : wxDialog(parent, id, dialogversionupdate_impl::OrDefault(title, _("Tremolan Notification")), position, size,
               style),
      notification(true), notificationId(notificationId), offerDismiss(offerDismiss),
      offerRemindLater(offerRemindLater), linkUrl(linkUrl), linkText(linkText), htmlContent(html),
      plainContent(plain)
{
    Build(title, wxString());
    if (size != wxDefaultSize)
    {
        SetSize(size);
        Centre(wxBOTH);
    }
}

DialogVersionUpdate::~DialogVersionUpdate()
{
    // The web view can still report a navigation while the windows are taken down.
    zeq::webpage::Detach(webView);
}

// Adds the parts from top to bottom, so the order of the calls is the order on screen. It is meant
// to run once, from a constructor, after the fields are set.
void DialogVersionUpdate::Build(const wxString& headingText, const wxString& subtitle)
{
    using namespace dialogversionupdate_impl;
    SetBackgroundColour(kBackground);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->AddSpacer(15);

    heading = new wxStaticText(this, wxID_ANY, headingText, wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    wxFont font = heading->GetFont();
    font.SetPointSize(18);
    font.SetWeight(wxFONTWEIGHT_BOLD);
    heading->SetFont(font);
    heading->SetForegroundColour(kHeading);
    column->Add(heading, 0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 15);

    column->Add(new wxStaticLine(this, wxID_ANY), 0, wxEXPAND | wxLEFT | wxRIGHT, 20);
    column->AddSpacer(10);

    if (!notification && !subtitle.empty())
    {
        auto* line = new wxStaticText(this, wxID_ANY, subtitle);
        wxFont subtitleFont = line->GetFont();
        subtitleFont.SetPointSize(14);
        line->SetFont(subtitleFont);
        line->SetForegroundColour(kSubtitle);
        column->Add(line, 0, wxLEFT | wxRIGHT | wxTOP, 20);
        column->AddSpacer(10);
    }
    // The sizer must belong to the dialog before AddContent and AddButtons run, since both get it
    // from GetSizer and use it without a null check.
    SetSizer(column);

    // One non-empty string is enough to show content. With neither, no web view, text control or
    // toggle button is made, and those pointers stay null.
    if (!htmlContent.empty() || !plainContent.empty())
        AddContent();
    else
        column->Add(new wxStaticText(this, wxID_ANY,
                                     notification ? _("No content available.") : _("No release notes available.")),
                    0, wxALIGN_CENTRE_HORIZONTAL | wxALL, 20);
    column->AddSpacer(15);

    if (notification && offerDismiss)
    {
        auto* hint = new wxStaticText(this, wxID_ANY,
                                      _("You can see this notification again at Help -> Notification History"));
        hint->SetForegroundColour(kHint);
        column->Add(hint, 0, wxLEFT | wxRIGHT | wxBOTTOM, 20);
        column->AddSpacer(5);
    }
    AddButtons();
    Layout();
    // Runs last, when all the parts are in the sizer, so the window is sized to hold them all.
    Fit();
}

// Creates the web view if it can, and the text control in every case. Both sit in the same column
// and one of them is hidden; a sizer gives no room to a hidden window, so they take turns in the
// same place.
void DialogVersionUpdate::AddContent()
{
    using namespace dialogversionupdate_impl;
    wxSizer* column = GetSizer();
    if (!notification)
    {
        auto* label = new wxStaticText(this, wxID_ANY, _("Release Notes:"));
        wxFont font = label->GetFont();
        font.SetPointSize(15);
        font.SetWeight(wxFONTWEIGHT_BOLD);
        label->SetFont(font);
        label->SetForegroundColour(kSubtitle);
        column->Add(label, 0, wxLEFT | wxRIGHT | wxTOP, 20);
        column->AddSpacer(5);
    }
    // The HTML text wins when both strings are given; plain text alone is converted and shown as a
    // page too.
    const wxString page = zeq::markdown::MarkdownToHtml(!htmlContent.empty() ? htmlContent : plainContent);

    zeq::webpage::Links links;
    // Both callbacks capture this, so they must not run once the dialog is gone; the destructor
    // detaches the view for that reason.
    links.follow = [this](const wxString& url) { return OnWebViewNavigationRequest(url); };
    links.newWindow = [this](const wxString& url) { OnWebViewNewWindow(url); };
    webView = zeq::webpage::Create(this, wxSize(-1, 500), links);
    if (webView != nullptr)
    {
        if (!zeq::webpage::ShowPage(webView, page))
            ZLOG_WARNING("DialogVersionUpdate::DialogVersionUpdate", "Scripts could not be switched off; no page is shown");
        column->Add(webView, 1, wxEXPAND | wxLEFT | wxRIGHT, 20);
    }
    else
        ZLOG_DEBUG("DialogVersionUpdate::DialogVersionUpdate", "No web view available; showing plain text");

    // Without a web view the plain text stands in (the HTML source when there is no plain text).
    const wxString shown = webView != nullptr || !plainContent.empty() ? plainContent : htmlContent;
    // With a web view the control starts hidden and needs no height of its own; without one it
    // takes over the 500 pixels the view would have had.
    plainText = new wxTextCtrl(this, wxID_ANY, shown, wxDefaultPosition, wxSize(-1, webView ? -1 : 500),
                               wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP);
    plainText->Show(webView == nullptr);
    showingHtml = webView != nullptr;
    column->Add(plainText, 1, wxEXPAND | wxLEFT | wxRIGHT, 20);

    // Switching makes sense only with a view and two different texts. In every other case
    // toggleButton stays null.
    if (webView != nullptr && !htmlContent.empty() && !plainContent.empty())
    {
        column->AddSpacer(10);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        row->AddStretchSpacer();
        toggleButton = new wxButton(this, wxID_ANY, _("Show Plain Text"));
        toggleButton->Bind(wxEVT_BUTTON, &DialogVersionUpdate::OnButtonToggleHtml, this);
        row->Add(toggleButton, 0, wxALL, 5);
        row->AddStretchSpacer();
        column->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT, 20);
    }
}

// Binds the handler to the button itself. The handlers do not skip the event, so the dialog's
// standard handling of ids such as wxID_OK does not run as well.
wxButton* DialogVersionUpdate::AddButton(wxSizer& row, const wxString& label, wxWindowID id,
                                         void (DialogVersionUpdate::*handler)(wxCommandEvent&))
{
    auto* button = new wxButton(this, id, label);
    button->Bind(wxEVT_BUTTON, handler, this);
    row.Add(button, 0, wxALL, 5);
    return button;
}

// Picks the row from the mode: No and Yes, or OK, for an update notice; the offered choices for a
// notification; OK for a notification that offers none. The stretch spacers at both ends keep the
// buttons centred.
void DialogVersionUpdate::AddButtons()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->AddStretchSpacer();
    if (!notification)
    {
        if (newVersion)
        {
            noButton = AddButton(*row, _("No"), wxID_NO, &DialogVersionUpdate::OnButtonNo);
            row->AddSpacer(10);
            yesButton = AddButton(*row, _("Yes"), wxID_YES, &DialogVersionUpdate::OnButtonYes);
            yesButton->SetDefault();
        }
        else
        {
            okButton = AddButton(*row, _("OK"), wxID_OK, &DialogVersionUpdate::OnButtonOk);
            okButton->SetDefault();
        }
    }
    else if (offerDismiss || offerRemindLater)
    {
        if (offerDismiss)
            dismissButton = AddButton(*row, _("Dismiss"), wxID_ANY, &DialogVersionUpdate::OnButtonDismiss);
        if (offerRemindLater)
        {
            if (offerDismiss)
                row->AddSpacer(10);
            remindButton = AddButton(*row, _("Remind Me Later"), wxID_ANY, &DialogVersionUpdate::OnButtonRemindMeLater);
        }
        // View needs both offers and a link: a link together with Dismiss alone gets no View
        // button.
        if (offerDismiss && offerRemindLater)
        {
            row->AddSpacer(10);
            if (!linkUrl.empty())
            {
                viewButton = AddButton(*row, linkText.empty() ? _("View") : linkText, wxID_ANY,
                                       &DialogVersionUpdate::OnButtonView);
                viewButton->SetDefault();
            }
        }
    }
    else
    {
        okButton = AddButton(*row, _("OK"), wxID_OK, &DialogVersionUpdate::OnButtonOk);
        okButton->SetDefault();
    }
    row->AddStretchSpacer();
    GetSizer()->Add(row, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 20);
    // The keyboard starts on the default button, which Return presses.
    for (wxButton* chosen : {yesButton, okButton, viewButton})
        if (chosen != nullptr)
        {
            // The branches above set at most one of these three pointers. With only Dismiss or
            // Remind Me Later all three are null, and the focus is not set here.
            chosen->SetFocus();
            break;
        }
}

// Loading the page from text also raises a navigation request, so these addresses must pass or the
// content itself would be refused. For example, "about:blank#top" passes, while "about:blankx"
// does not.
bool DialogVersionUpdate::FollowInView(const wxString& url)
{
    // The page loaded from text has no address of its own, or about:blank (with in-page anchors).
    return url.empty() || url == "about:blank" || url.StartsWith("about:blank#");
}

bool DialogVersionUpdate::OnWebViewNavigationRequest(const wxString& url)
{
    ZLOG_DEBUG("DialogVersionUpdate::OnWebViewNavigationRequest", "DialogVersionUpdate::OnWebViewNavigationRequest - URL: %s",
               url);
    if (FollowInView(url))
        return true;
    if (zeq::browser::IsWebAddress(url))
    {
        // Lives until the end of this block, so it covers the whole call that opens the browser.
        PromptBusyScope busy;
        zeq::browser::Open(url);
    }
    else
        ZLOG_WARNING("DialogVersionUpdate::OnWebViewNavigationRequest", "Refused a link that is not http or https");
    // Reached for web addresses as well: the browser has been given the address, and the view
    // stays on the current page.
    return false;
}

void DialogVersionUpdate::OnWebViewNewWindow(const wxString& url)
{
    // Never a window of the view's own: web links go to the browser, anything else nowhere.
    if (zeq::browser::IsWebAddress(url))
        zeq::browser::Open(url);
    else
        ZLOG_WARNING("DialogVersionUpdate::OnWebViewNewWindow", "Refused a new window that is not http or https");
}

void DialogVersionUpdate::OnButtonOk(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

void DialogVersionUpdate::OnButtonYes(wxCommandEvent&)
{
    EndModal(wxID_YES);
}

void DialogVersionUpdate::OnButtonNo(wxCommandEvent&)
{
    EndModal(wxID_NO);
}

void DialogVersionUpdate::OnButtonDismiss(wxCommandEvent&)
{
    // Dismiss and Remind Me Later both end with wxID_CANCEL, so the caller tells them apart by
    // GetUserChoice, which stays 2 if neither was pressed. The value is set before the modal loop
    // ends.
    userChoice = 0;
    EndModal(wxID_CANCEL);
}

void DialogVersionUpdate::OnButtonRemindMeLater(wxCommandEvent&)
{
    userChoice = 1;
    EndModal(wxID_CANCEL);
}

// Leaves the dialog open and userChoice unchanged, so the user can still dismiss the notification
// or postpone it after viewing the link.
void DialogVersionUpdate::OnButtonView(wxCommandEvent&)
{
    if (linkUrl.empty())
        return;
    PromptBusyScope busy;
    zeq::browser::Open(linkUrl);
}

// Flips the state first and then makes the windows match it. The first press turns showingHtml
// from true to false, shows the plain text and relabels the button with the way back.
void DialogVersionUpdate::OnButtonToggleHtml(wxCommandEvent&)
{
    if (webView == nullptr || plainText == nullptr || toggleButton == nullptr)
        return;
    showingHtml = !showingHtml;
    if (showingHtml)
    {
        // The page is built again from htmlContent each time, so it returns to its original state
        // whatever was done in the view before.
        zeq::webpage::ShowPage(webView, zeq::markdown::MarkdownToHtml(htmlContent));
        toggleButton->SetLabel(_("Show Plain Text"));
        plainText->Hide();
        webView->Show();
    }
    else
    {
        plainText->SetValue(plainContent);
        toggleButton->SetLabel(_("Show HTML"));
        webView->Hide();
        plainText->Show();
    }
    // Showing and hiding does not move the windows by itself; the sizer has to run again to give
    // the space to the one now visible.
    Layout();
}
