/*
 * Uploads a file over FTP through one libcurl handle that lives as long as its Session. Connect
 * puts the login, time-outs, TLS rules and error buffer on the handle and tries them on the bare
 * server address. Store then sets only the address, the direction and the data source, so it
 * relies on Connect having run first. Both go through Perform, which turns libcurl's result into a
 * message and a number that Store maps to the failed step. The handle keeps its options between
 * transfers, so each transfer must set or undo what the next may not inherit.
 */
#include "platform/FtpUpload.h"

#include <cstring>
#include <mutex>

#include <curl/curl.h>

namespace ftpupload_impl
{
// libcurl asks for piece after piece until this returns 0, as fread does at the end of the file.
// Reading starts where source stands; nothing here rewinds it.
std::size_t ReadFromFile(char* buffer, std::size_t size, std::size_t count, void* user)
{
    return std::fread(buffer, size, count, static_cast<std::FILE*>(user));
}

std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*)
{
    // Any count other than the one passed in counts as a write error and ends the transfer.
    return size * count;
}

// Each part of the folder escaped, so no part can add a query, a fragment or a further part.
std::string EscapedPath(CURL* easy, const std::string& folder)
{
    std::string path;
    std::size_t start = 0;
    while (start <= folder.size())
    {
        std::size_t end = folder.find('/', start);
        if (end == std::string::npos)
            end = folder.size();
        // Empty parts are skipped: "a b//c" gives "a%20b/c/", and an empty folder gives an empty
        // path.
        if (end > start)
        {
            char* part = curl_easy_escape(easy, folder.data() + start, static_cast<int>(end - start));
            if (part != nullptr)
            {
                path += part;
                // The closing slash tells libcurl that the address is a folder and lets Store
                // append the file name.
                path += '/';
                curl_free(part);
            }
        }
        start = end + 1;
    }
    return path;
}
} // namespace ftpupload_impl

namespace zeq::ftp
{
Session::Session(Account account) : account(std::move(account))
{
    // curl_global_init serves the whole process, so the first Session runs it for all later ones.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    easy = curl_easy_init();
}

Session::~Session()
{
    if (easy != nullptr)
        curl_easy_cleanup(static_cast<CURL*>(easy));
}

bool Session::Perform(std::string& error, long& code)
{
    CURL* handle = static_cast<CURL*>(easy);
    // Cleared first, so that a failure without details of its own falls back to curl_easy_strerror
    // and not to an older message.
    errorText[0] = '\0';
    const CURLcode result = curl_easy_perform(handle);
    code = static_cast<long>(result);
    if (result == CURLE_OK)
        return true;
    error = errorText[0] ? errorText : curl_easy_strerror(result);
    return false;
}

bool Session::Connect(std::string& error)
{
    CURL* handle = static_cast<CURL*>(easy);
    if (handle == nullptr)
    {
        error = "cannot create a transfer";
        return false;
    }
    const std::string url = "ftp://" + account.host + "/";
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(handle, CURLOPT_USERNAME, account.user.c_str());
    curl_easy_setopt(handle, CURLOPT_PASSWORD, account.password.c_str());
    curl_easy_setopt(handle, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY));
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, account.connectTimeoutMs);
    // The limit applies to each transfer, so the folder check and the upload in Store each get the
    // full time.
    curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, account.totalTimeoutMs);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &ftpupload_impl::DiscardBody);
    curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    long code = 0;
    return Perform(error, code);
}

bool Session::Store(const std::string& folder, const std::string& name, std::FILE* source, Step& failed,
                    std::string& error)
{
    CURL* handle = static_cast<CURL*>(easy);
    failed = Step::None;
    if (handle == nullptr)
    {
        failed = Step::Connect;
        error = "cannot create a transfer";
        return false;
    }
    // The folder is entered first on its own, so a missing folder is told apart from a refused file.
    const std::string folderUrl = "ftp://" + account.host + "/" + ftpupload_impl::EscapedPath(handle, folder);
    curl_easy_setopt(handle, CURLOPT_URL, folderUrl.c_str());
    curl_easy_setopt(handle, CURLOPT_NOBODY, 1L);
    long code = 0;
    if (!Perform(error, code))
    {
        // libcurl gives this code when the server refuses to change folder; all other failures
        // here, time-outs included, count as Connect.
        failed = code == CURLE_REMOTE_ACCESS_DENIED ? Step::Folder : Step::Connect;
        return false;
    }
    char* escapedName = curl_easy_escape(handle, name.data(), static_cast<int>(name.size()));
    const std::string fileUrl = folderUrl + (escapedName ? escapedName : "");
    curl_free(escapedName);
    curl_easy_setopt(handle, CURLOPT_URL, fileUrl.c_str());
    curl_easy_setopt(handle, CURLOPT_NOBODY, 0L);
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(handle, CURLOPT_READFUNCTION, &ftpupload_impl::ReadFromFile);
    curl_easy_setopt(handle, CURLOPT_READDATA, source);
    const bool stored = Perform(error, code);
    // Left on, this would turn the folder check of the next Store into an upload.
    curl_easy_setopt(handle, CURLOPT_UPLOAD, 0L);
    if (!stored)
        failed = code == CURLE_REMOTE_ACCESS_DENIED ? Step::Folder : Step::Write;
    return stored;
}
} // namespace zeq::ftp
