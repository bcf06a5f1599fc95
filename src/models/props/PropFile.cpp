/*
 * Writes a prop to a file through a PropBase pointer and reads it back, turning failures into
 * messages for the user. Load takes the whole file into memory and passes it to LoadBytes, which
 * tries the current form and then the older one. A failed Load gets the path worked into the
 * message on its way back. The class holds no state, so the calls need no order among themselves.
 */
#include "platform/Archive.h"

#include "models/props/PropFile.h"

#include <fstream>
#include <sstream>

#include <wx/intl.h>

#include "models/props/Prop.h"
#include "models/props/PropMulti.h"
#include "platform/AtomicSave.h"
#include "platform/CreatedByArchive.h"
#include "platform/Log.h"

namespace propfile_detail
{
// The message of a reading that failed, as the user sees it.
wxString ReadingError(const std::exception& error)
{
    long code = 0;
    // Only archive exceptions carry a code; for other failures the message shows 0.
    if (const auto* archiveError = dynamic_cast<const boost::archive::archive_exception*>(&error))
        code = archiveError->code;
    const wxString description = wxString::FromUTF8(zeq::archive::Describe(error));
    ZLOG_ERROR("ToolPrPanel::OnButtonLoadProp",
               "ToolPrPanel::OnButtonLoadProp: EXCEPTION CAUGHT WHILE LOADING, errorcode=%li, errorDesc=%s", code,
               description);
    return _("An Error occurred while trying to load this file") + wxS("\n") + _("Error code ") +
           wxString::Format("%li", code) + wxS(": ") + description;
}
} // namespace propfile_detail

bool PropFile::Save(const wxString& path, const PropBase* prop, wxString& error)
{
    std::string reason;
    bool saved = false;
    try
    {
        saved = zeq::files::SaveFileAtomically(
            path,
            [prop](std::ostream& out) {
                // The archive lives only inside this callback, so it is destroyed, with its last
                // output written, before SaveFileAtomically gets control back.
                std::unique_ptr<zeq::archive::OArchive> archive = zeq::archive::OpenForWriting(out);
                *archive << prop;
            },
            &reason);
    }
    catch (const std::exception& failure)
    {
        // Exceptions and an ordinary false result end in the same place: the text in reason
        // becomes the caller's error.
        reason = failure.what();
        saved = false;
    }
    if (!saved)
    {
        error = wxString::FromUTF8(reason);
        ZLOG_ERROR("ToolPrPanel::OnButtonSaveProp", "ToolPrPanel::OnButtonSaveProp: could not save %s: %s", path, error);
    }
    return saved;
}

std::unique_ptr<PropBase> PropFile::Load(const wxString& path, wxString& error)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    if (!in)
    {
        error = _("An Error occurred while trying to load this file") + wxS("\n") + path;
        ZLOG_ERROR("ToolPrPanel::OnButtonLoadProp", "ToolPrPanel::OnButtonLoadProp: cannot open %s", path);
        return nullptr;
    }
    // The bytes are kept in memory because LoadBytes may have to parse them twice from the start.
    std::ostringstream bytes;
    bytes << in.rdbuf();
    std::unique_ptr<PropBase> prop = LoadBytes(bytes.str(), error);
    if (!prop)
    {
        // The file is named on the line after the message's first.
        const int lineEnd = error.Find('\n');
        // A message "A\nB" becomes "A", the path, then "B", each on its own line; a message of one
        // line gets the path after it.
        error = lineEnd == wxNOT_FOUND ? error + wxS("\n") + path
                                       : error.Left(static_cast<size_t>(lineEnd)) + wxS("\n") + path + error.Mid(static_cast<size_t>(lineEnd));
    }
    return prop;
}

// Success is told by the returned pointer, not by error: when the first attempt throws and the
// older form then loads, error still holds the first message. When both throw, the second message
// replaces the first.
std::unique_ptr<PropBase> PropFile::LoadBytes(const std::string& bytes, wxString& error)
{
    error.clear();
    bool readEmptyPointer = false;
    // The current form: the root is a PropBase pointer.
    try
    {
        std::istringstream in(bytes);
        std::unique_ptr<zeq::archive::IArchive> archive = zeq::archive::OpenForReading(in);
        std::unique_ptr<PropBase> prop = CreatedByArchive::ReadOwned<PropBase>(*archive);
        if (prop)
            return prop;
        // Reached when the archive was read properly but held a null pointer. The flag makes the
        // final message say so, if the older form does not load either.
        readEmptyPointer = true;
    }
    catch (const std::exception& failure)
    {
        error = propfile_detail::ReadingError(failure);
    }
    catch (...)
    {
        error = _("An Error occurred while trying to load this file");
    }
    // The older form: a Prop record as the root object.
    try
    {
        // Each attempt needs a new stream and archive, since the first has already used up part of
        // its own.
        std::istringstream in(bytes);
        std::unique_ptr<zeq::archive::IArchive> archive = zeq::archive::OpenForReading(in);
        // The prop is owned before reading starts, so an exception halfway through the record
        // frees it.
        auto prop = std::make_unique<Prop>();
        *archive >> *prop;
        return prop;
    }
    catch (const std::exception& failure)
    {
        // A file that holds no prop is refused as such, not with the error of the older form.
        if (!readEmptyPointer)
            error = propfile_detail::ReadingError(failure);
    }
    catch (...)
    {
        error = _("An Error occurred while trying to load this file");
    }
    // This replaces whatever the second attempt's handlers put in error.
    if (readEmptyPointer)
        error = _("This file holds no prop.");
    return nullptr;
}
