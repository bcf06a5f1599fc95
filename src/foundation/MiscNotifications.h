// Read accessors for the fields of one notification object of the web service's answers. A
// missing or null field gives the default (empty text, or the translated "Tremolan Notification"
// for the title); a field of another type than text gives its JSON text.
#pragma once

#include <rapidjson/document.h>
#include <wx/string.h>

namespace zeq::misc
{
wxString GetNotificationTitle(const rapidjson::Value& notification);
wxString GetNotificationContentHtml(const rapidjson::Value& notification);
wxString GetNotificationContentPlain(const rapidjson::Value& notification);
wxString GetNotificationLinkUrl(const rapidjson::Value& notification);
wxString GetNotificationLinkText(const rapidjson::Value& notification);
// "contentHtml" when present and not null, else "contentPlain", else empty.
wxString GetNotificationContent(const rapidjson::Value& notification);
} // namespace zeq::misc
