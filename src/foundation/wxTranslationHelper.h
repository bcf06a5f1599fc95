// Chooses the interface language: finds the installed catalogs (Translations/<language>/Tremolan.mo
// under the resources folder), remembers the choice as "wxTranslation_Language" in the
// configuration store of "Tremolan", asks the user for a language and installs the catalogs
// through the toolkit's translations (which needs no system locale of that language). Numbers keep
// the "C" form and LC_CTYPE stays UTF-8 whatever the language.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

class wxAppConsole;

class wxTranslationHelper
{
public:
    // The stored value meaning that no language was chosen (texts stay in English).
    static constexpr int kNoLanguage = 1;
    // The system's default language.
    static constexpr int kDefaultLanguage = 0;

    // Loads the stored language when its catalog is installed.
    explicit wxTranslationHelper(wxAppConsole* application);
    // Stores the language then active (or kNoLanguage).
    ~wxTranslationHelper();
    wxTranslationHelper(const wxTranslationHelper&) = delete;
    wxTranslationHelper& operator=(const wxTranslationHelper&) = delete;

    // The active language, or kNoLanguage.
    int GetLanguage() const { return language; }
    bool HasLanguage() const { return language != kNoLanguage; }
    bool Load();
    void Save(bool forceNone);
    // Display names and language ids, in parallel: "Default" first when the system language is
    // known, then each language folder holding the catalog.
    void GetInstalledLanguages(wxArrayString& names, std::vector<int>& identifiers);
    // Lets the user pick one; true when a language was installed, false on cancel.
    bool AskUserForLanguage(const wxArrayString& names, const std::vector<int>& identifiers);
    static wxString GetCatalogName() { return "Tremolan"; }

    // The folder holding "Translations" (the executable's folder unless set, for tests).
    static wxString GetResourcesDir();
    static void SetResourcesDir(const wxString& folder);

    // Installs the translations of a language (what a choice in AskUserForLanguage does).
    void prv_CreateLocale(int languageId);

    // How the language dialog is answered: the chosen index, or -1 for cancel. Tests replace it.
    using Chooser = int (*)(const wxArrayString& names);
    static void SetChooser(Chooser chooser);

private:
    wxAppConsole* application;
    int language = kNoLanguage;
};
