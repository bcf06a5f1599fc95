/*
 * Reads single fields of a notification's JSON object as text. The getters rest on FieldText,
 * which reports whether the field had a value; the title and the combined content use that answer
 * to pick a fallback, while FieldOrEmpty drops it and keeps the empty default.
 */
#include "foundation/MiscNotifications.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <wx/intl.h>

#include "foundation/Json.h"

namespace miscnotifications_impl
{
// The field as text: a string decoded, any other non-null value in its JSON form; null when the
// field is missing or null.
bool FieldText(const rapidjson::Value& notification, const char* key, wxString& out)
{
    const rapidjson::Value* field = zeq::json::Member(notification, key);
    // On false, out is left untouched; callers rely on this to keep their default.
    if (field == nullptr || field->IsNull())
        return false;
    if (field->IsString())
    {
        out = zeq::json::TextOf(*field);
        return true;
    }
    // The value is written back as compact JSON: the number 5 gives 5, an array gives its
    // bracketed text.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    field->Accept(writer);
    out = wxString::FromUTF8(buffer.GetString(), buffer.GetSize());
    return true;
}

wxString FieldOrEmpty(const rapidjson::Value& notification, const char* key)
{
    wxString text;
    FieldText(notification, key, text);
    return text;
}
} // namespace miscnotifications_impl

namespace zeq::misc
{
wxString GetNotificationTitle(const rapidjson::Value& notification)
{
    wxString title;
    // Only a missing or null title gets the default; an empty string stays empty.
    if (!miscnotifications_impl::FieldText(notification, "title", title))
        title = _("Tremolan Notification");
    return title;
}

wxString GetNotificationContentHtml(const rapidjson::Value& notification)
{
    return miscnotifications_impl::FieldOrEmpty(notification, "contentHtml");
}

wxString GetNotificationContentPlain(const rapidjson::Value& notification)
{
    return miscnotifications_impl::FieldOrEmpty(notification, "contentPlain");
}

wxString GetNotificationLinkUrl(const rapidjson::Value& notification)
{
    return miscnotifications_impl::FieldOrEmpty(notification, "linkUrl");
}

wxString GetNotificationLinkText(const rapidjson::Value& notification)
{
    return miscnotifications_impl::FieldOrEmpty(notification, "linkText");
}

wxString GetNotificationContent(const rapidjson::Value& notification)
{
    wxString content;
    // The fallback depends on presence, not length: an empty "contentHtml" string still wins over
    // "contentPlain".
    if (!miscnotifications_impl::FieldText(notification, "contentHtml", content))
        miscnotifications_impl::FieldText(notification, "contentPlain", content);
    return content;
}
} // namespace zeq::misc
