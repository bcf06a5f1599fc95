/*
 * Ties the interface language to a stored setting, from construction to destruction of the helper.
 * The constructor calls Load, which reads the stored id and installs it only if
 * GetInstalledLanguages still lists it; AskUserForLanguage takes a row from the same list through
 * the chooser. Both end in prv_CreateLocale, which replaces the process-wide translations and
 * records the id in language. Save writes that id back, at the latest from the destructor. The
 * resources folder and the chooser are process-wide too, so they must be set before the helper
 * that should use them is built.
 */
#include "foundation/wxTranslationHelper.h"

#include <locale>

#include <wx/choicdlg.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/intl.h>
#include <wx/translation.h>

#include "platform/ConfigStore.h"
#include "platform/Folders.h"
#include "platform/Log.h"
#include "platform/ProcessLocale.h"

namespace translationhelper_detail
{
const char* const kKey = "wxTranslation_Language";

// A function-local static is built on first use, so it is ready even when another static object
// asks for the folder during start-up.
wxString& ResourcesOverride()
{
    static wxString folder;
    return folder;
}

int AskWithDialog(const wxArrayString& names)
{
    wxSingleChoiceDialog dialog(nullptr, _("Select the language"), _("Language"), names);
    // Row 0 is preselected, so OK without a click picks "Default" whenever that entry was listed.
    dialog.SetSize(200, 150);
    dialog.Centre();
    dialog.SetSelection(0);
    if (dialog.ShowModal() != wxID_OK)
        return -1;
    return dialog.GetSelection();
}

wxTranslationHelper::Chooser& CurrentChooser()
{
    static wxTranslationHelper::Chooser chooser = &AskWithDialog;
    return chooser;
}
} // namespace translationhelper_detail

using namespace translationhelper_detail;

wxString wxTranslationHelper::GetResourcesDir()
{
    // Looked up at each call, so a changed override counts from the next scan or installation on;
    // an empty one means the executable's folder.
    return ResourcesOverride().empty() ? zeq::folders::ExecutableDir() : ResourcesOverride();
}

void wxTranslationHelper::SetResourcesDir(const wxString& folder)
{
    ResourcesOverride() = folder;
}

void wxTranslationHelper::SetChooser(Chooser chooser)
{
    CurrentChooser() = chooser != nullptr ? chooser : &AskWithDialog;
}

wxTranslationHelper::wxTranslationHelper(wxAppConsole* app) : application(app)
{
    // When nothing could be loaded, language keeps its initial kNoLanguage and no translations are
    // installed.
    Load();
}

wxTranslationHelper::~wxTranslationHelper()
{
    Save(false);
}

bool wxTranslationHelper::Load()
{
    // kNoLanguage is also the fallback of the read, so a missing key and a stored "none" end
    // alike.
    const long stored = zeq::config::ReadLong(GetCatalogName(), kKey, kNoLanguage);
    if (stored == kNoLanguage)
        return false;
    wxArrayString names;
    std::vector<int> identifiers;
    GetInstalledLanguages(names, identifiers);
    // The id must be in the fresh list: a stored 0 (kDefaultLanguage) matches only when the
    // "Default" entry was added.
    for (int identifier : identifiers)
    {
        if (identifier == stored)
        {
            prv_CreateLocale(identifier);
            return true;
        }
    }
    return false;
}

void wxTranslationHelper::Save(bool forceNone)
{
    // forceNone changes just the stored value; language stays as it is, and a later Save(false)
    // stores the active id again.
    const int value = forceNone ? kNoLanguage : language;
    if (!zeq::config::WriteLong(GetCatalogName(), kKey, value))
        ZLOG_WARNING("wxTranslationHelper::Save", "the language could not be stored");
}

void wxTranslationHelper::GetInstalledLanguages(wxArrayString& names, std::vector<int>& identifiers)
{
    names.clear();
    identifiers.clear();
    const wxString resources = GetResourcesDir() + "/";
    const wxString folder = resources + "Translations";
    ZLOG_INFO("wxTranslationHelper::GetInstalledLanguages", "Resources Dir = \"%s\"", resources);
    const wxString systemName = wxLocale::GetLanguageName(wxLocale::GetSystemLanguage());
    if (!systemName.empty())
    {
        ZLOG_INFO("wxTranslationHelper::GetInstalledLanguages", "Default Language = \"%s\"", systemName);
        names.Add(_("Default"));
        identifiers.push_back(kDefaultLanguage);
    }
    ZLOG_INFO("wxTranslationHelper::GetInstalledLanguages", "Directory found = \"%s\"", folder);
    // Returning here or below leaves "Default" as the sole entry, or both lists empty.
    if (!wxDirExists(folder))
        return;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return;
    wxString name;
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_DIRS); more; more = dir.GetNext(&name))
    {
        ZLOG_INFO("wxTranslationHelper::GetInstalledLanguages", "Directory found = \"%s\"", name);
        // The folder's name is what identifies the language: a folder "nl" is known to the toolkit
        // as Dutch and needs Translations/nl/Tremolan.mo to be listed.
        const wxLanguageInfo* info = wxLocale::FindLanguageInfo(name);
        if (info == nullptr)
        {
            ZLOG_INFO("wxTranslationHelper::GetInstalledLanguages", "No language info found for directory: \"%s\"",
                      name);
            continue;
        }
        ZLOG_INFO("wxTranslationHelper::GetInstalledLanguages", "Language info found for \"%s\": %s", name,
                  info->Description);
        const wxString catalog = folder + wxFILE_SEP_PATH + name + wxFILE_SEP_PATH + GetCatalogName() + ".mo";
        ZLOG_INFO("wxTranslationHelper::GetInstalledLanguages", "Checking for MO file: \"%s\"", catalog);
        if (wxFileExists(catalog))
        {
            ZLOG_INFO("wxTranslationHelper::GetInstalledLanguages", "MO file exists, adding language: \"%s\"",
                      info->Description);
            // Both lists grow together, since a row chosen by name is turned into an id by its
            // index.
            names.Add(info->Description);
            identifiers.push_back(info->Language);
        }
        else
        {
            ZLOG_INFO("wxTranslationHelper::GetInstalledLanguages", "MO file NOT found: \"%s\"", catalog);
        }
    }
}

bool wxTranslationHelper::AskUserForLanguage(const wxArrayString& names, const std::vector<int>& identifiers)
{
    if (names.size() != identifiers.size() || names.empty())
        return false;
    const int index = CurrentChooser()(names);
    // Covers the -1 of a cancel as well as an index past the list from a replaced chooser.
    if (index < 0 || index >= static_cast<int>(identifiers.size()))
        return false;
    prv_CreateLocale(identifiers[index]);
    return true;
}

void wxTranslationHelper::prv_CreateLocale(int languageId)
{
    // The toolkit's translations look catalogs up by language without setting the C library's
    // locale, so a language whose system locale is not installed still loads its catalog.
    auto* translations = new wxTranslations();
    // The toolkit takes ownership of the new object and deletes the one set before, so it must not
    // be deleted here.
    wxTranslations::Set(translations);
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(GetResourcesDir() + "/Translations");
    if (languageId == kDefaultLanguage)
        translations->SetLanguage(wxLANGUAGE_DEFAULT);
    else
        translations->SetLanguage(static_cast<wxLanguage>(languageId));
    {
        // Silences the toolkit's messages about catalogs it cannot find while the two are added.
        wxLogNull quiet;
        translations->AddStdCatalog();
        translations->AddCatalog(GetCatalogName());
    }
    language = languageId;
    ZLOG_TRACE("wxTranslationHelper::prv_CreateLocale", "Path Prefix = \"%s\"",
               application != nullptr ? application->GetAppName() : wxString());
    ZLOG_TRACE("wxTranslationHelper::prv_CreateLocale", "Catalog Name = \"%s\"", GetCatalogName());
    // Numbers keep the classic form whatever the language; characters stay UTF-8 so that text in
    // archives keeps its accents and ideographs.
    std::locale::global(std::locale::classic());
    // Setting the global C++ locale to classic also sets the C library's locale to "C", LC_CTYPE
    // included, so the character locale has to be restored after it, not before.
    zeq::locale::RestoreCharacterLocale();
}
