// The web service's notification fields and the guarded parse of its answers.
#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include "foundation/Json.h"
#include "foundation/MiscNotifications.h"

namespace miscnotifications_test
{
// A rapidjson document cannot be copied, only moved. The returned one takes its allocator along,
// so its values stay valid in the caller.
rapidjson::Document Parsed(const char* text)
{
    rapidjson::Document document;
    document.Parse(text);
    return document;
}

TEST(MiscNotifications, FieldsGiveTheirTextOrTheDefault)
{
    const rapidjson::Document full = Parsed(R"({"title":"Hello","contentHtml":"<b>x</b>","contentPlain":"x",
        "linkUrl":"https://example.org","linkText":"More"})");
    EXPECT_EQ(zeq::misc::GetNotificationTitle(full), "Hello");
    EXPECT_EQ(zeq::misc::GetNotificationContentHtml(full), "<b>x</b>");
    EXPECT_EQ(zeq::misc::GetNotificationContentPlain(full), "x");
    EXPECT_EQ(zeq::misc::GetNotificationLinkUrl(full), "https://example.org");
    EXPECT_EQ(zeq::misc::GetNotificationLinkText(full), "More");
    // The content is the HTML text when there is one. Below, where contentHtml is null, the plain
    // text takes its place.
    EXPECT_EQ(zeq::misc::GetNotificationContent(full), "<b>x</b>");

    const rapidjson::Document sparse = Parsed(R"({"title":null,"contentHtml":null,"contentPlain":"plain"})");
    // A null counts like a field that is absent: the title gets its default text and the other
    // fields are empty.
    EXPECT_EQ(zeq::misc::GetNotificationTitle(sparse), "Tremolan Notification");
    EXPECT_EQ(zeq::misc::GetNotificationContentHtml(sparse), "");
    EXPECT_EQ(zeq::misc::GetNotificationLinkUrl(sparse), "");
    EXPECT_EQ(zeq::misc::GetNotificationContent(sparse), "plain");

    // Values that are not strings are given as their compact JSON text, so 42 becomes "42" and the
    // array keeps its brackets and quotes.
    const rapidjson::Document other = Parsed(R"({"title":42,"linkText":[1,"a"]})");
    EXPECT_EQ(zeq::misc::GetNotificationTitle(other), "42");
    EXPECT_EQ(zeq::misc::GetNotificationLinkText(other), "[1,\"a\"]");
    // The root may be something other than an object. Looking up a member in an array would trip
    // an assertion in rapidjson, so the getters must test for this before they search.
    const rapidjson::Document notObject = Parsed("[1]");
    EXPECT_EQ(zeq::misc::GetNotificationTitle(notObject), "Tremolan Notification");
    EXPECT_EQ(zeq::misc::GetNotificationContent(notObject), "");
}

TEST(JsonParseLimited, RefusesTextThatIsNotJsonOrNestsTooDeep)
{
    struct Case
    {
        std::string text;
        bool ok;
    };
    // The limit passed below is 8: eight nested arrays are accepted and nine are refused. The
    // 100000 open brackets call for a depth check during the parse itself, since a parser that
    // recursed through all of them first could run out of stack.
    const Case cases[] = {
        {R"({"a":[[1]]})", true},
        {std::string(8, '[') + std::string(8, ']'), true},
        {std::string(9, '[') + std::string(9, ']'), false},
        {std::string(100000, '['), false},
        {"", false},
        {"{\"a\":", false},
        {"<html/>", false},
    };
    for (const Case& c : cases)
    {
        // Only the first 20 characters go into the trace, because one case is 100000 characters
        // long.
        SCOPED_TRACE(c.text.substr(0, 20));
        rapidjson::Document document;
        std::string error;
        EXPECT_EQ(zeq::json::ParseLimited(c.text, document, 8, error), c.ok);
        // The error text is empty exactly when the parse succeeded, so a caller may rely on either
        // of the two.
        EXPECT_EQ(error.empty(), c.ok) << error;
    }
}
} // namespace miscnotifications_test
