// The one window that shows content of the web service: the offer of a newer version (Yes/No),
// the release notes of the version just installed (OK), and a notification (Dismiss, Remind Me
// Later and View, or OK). Content is shown as a page in a web view with scripts switched off (its
// markdown converted first), or as plain text, with a button switching between the two when both
// exist; without a web engine the plain text (or the HTML source) is shown. Only http and https
// links are followed, and they open in the user's browser; every other address is refused.
#pragma once

#include <wx/dialog.h>

class wxButton;
class wxStaticText;
class wxTextCtrl;

class DialogVersionUpdate : public wxDialog
{
public:
    // The update notice: Yes and No for a new version, else OK.
    DialogVersionUpdate(wxWindow* parent, const wxString& version, const wxString& html, const wxString& text,
                        wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                        long style, bool newVersionAvailable, const wxString& subtitle);
    // One notification: offerDismiss adds the history hint and the Dismiss button,
    // offerRemindLater the "Remind Me Later" button; with both and a link the View button.
    // value is kept for the callers' sake and not used.
    DialogVersionUpdate(wxWindow* parent, const wxString& title, const wxString& html, const wxString& plain,
                        int notificationId, int value, bool offerDismiss, bool offerRemindLater,
                        const wxString& linkUrl, const wxString& linkText, wxWindowID id,
                        const wxPoint& position, const wxSize& size, long style);
    ~DialogVersionUpdate() override;

    // 2 at first, 0 after Dismiss, 1 after Remind Me Later.
    int GetUserChoice() const { return userChoice; }
    bool IsNotification() const { return notification; }
    int GetNotificationId() const { return notificationId; }
    bool OffersRemindLater() const { return offerRemindLater; }
    bool IsShowingHtml() const { return showingHtml; }
    // The web view (the toolkit's); null when there is no content, or no web engine.
    wxWindow* GetWebView() const { return webView; }
    wxTextCtrl* GetPlainTextCtrl() const { return plainText; }

    // Whether the web view may follow the address; an http or https address is opened in the
    // browser instead (and not followed).
    static bool FollowInView(const wxString& url);

    // The web view asks to go to the address: true lets it; an http or https address opens in the
    // browser instead, anything else is refused.
    bool OnWebViewNavigationRequest(const wxString& url);
    // The page asks for a window of its own: web links open in the browser, anything else nowhere.
    void OnWebViewNewWindow(const wxString& url);

private:
    void Build(const wxString& heading, const wxString& subtitle);
    void AddContent();
    void AddButtons();
    wxButton* AddButton(wxSizer& row, const wxString& label, wxWindowID id, void (DialogVersionUpdate::*handler)(wxCommandEvent&));

    void OnButtonOk(wxCommandEvent& event);
    void OnButtonYes(wxCommandEvent& event);
    void OnButtonNo(wxCommandEvent& event);
    void OnButtonDismiss(wxCommandEvent& event);
    void OnButtonRemindMeLater(wxCommandEvent& event);
    void OnButtonView(wxCommandEvent& event);
    void OnButtonToggleHtml(wxCommandEvent& event);

    wxWindow* webView = nullptr;
    wxButton* okButton = nullptr;
    wxButton* yesButton = nullptr;
    wxButton* noButton = nullptr;
    wxButton* dismissButton = nullptr;
    wxButton* remindButton = nullptr;
    wxButton* viewButton = nullptr;
    wxButton* toggleButton = nullptr;
    wxStaticText* heading = nullptr;
    wxTextCtrl* plainText = nullptr;
    bool newVersion = false;
    bool notification = false;
    int notificationId = 0;
    int userChoice = 2;
    bool offerDismiss = false;
    bool offerRemindLater = false;
    wxString linkUrl;
    wxString linkText;
    wxString htmlContent;
    wxString plainContent;
    bool showingHtml = true;
};
