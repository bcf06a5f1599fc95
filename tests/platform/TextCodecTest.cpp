/*
 * Checks that text survives ToNarrow and FromNarrow unchanged, and that bytes which do not form
 * valid UTF-8 are read singly as Windows-1252.
 */
#include <gtest/gtest.h>

#include "platform/TextCodec.h"

TEST(TextCodec, Utf8RoundTripAndWindows1252Fallback)
{
    // These characters take two, three and four bytes in UTF-8.
    const wxString text = wxString::FromUTF8("\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x8E\xBA");
    EXPECT_EQ(zeq::codec::FromNarrow(zeq::codec::ToNarrow(text)), text);

    struct Case
    {
        std::string bytes;
        const char* utf8;
    };
    // In the surrogate row each byte becomes its own character: ED, A0, 80 give U+00ED, U+00A0,
    // U+20AC.
    const Case cases[] = {
        {"\xE9", "\xC3\xA9"},                        // é
        {"\x80 5", "\xE2\x82\xAC 5"},                // euro sign
        {"\x93quoted\x94", "\xE2\x80\x9Cquoted\xE2\x80\x9D"},
        {"ok \xC3\xA9 and \xE9", "ok \xC3\xA9 and \xC3\xA9"}, // mixed: valid sequences stay UTF-8
        {"\xC3", "\xC3\x83"},                        // truncated sequence
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"}, // surrogate is not valid UTF-8
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zeq::codec::FromNarrow(c.bytes).utf8_string(), std::string(c.utf8));
    EXPECT_TRUE(zeq::codec::IsValidUtf8("plain"));
    EXPECT_FALSE(zeq::codec::IsValidUtf8("\xC0\x80")); // overlong
}
