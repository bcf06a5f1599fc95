// The JSON stream adapters, the cancellable handler and the parse thread.
#include <atomic>
#include <string>

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <wx/mstream.h>
#include <wx/sstream.h>

#include "document/CancellableHandlerRapid.h"
#include "document/JsonStreamRapid.h"
#include "document/ThreadJsonParseRapid.h"
#include "document/WxInputStreamRapid.h"
#include "document/WxOutputStreamBuf.h"

namespace jsonstream_test
{
std::string Text(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// A memory stream that refuses writes after a number of bytes.
class ShortOutput : public wxOutputStream
{
public:
    explicit ShortOutput(size_t room) : room(room) {}
    std::string bytes;

protected:
    size_t OnSysWrite(const void* buffer, size_t size) override
    {
        const size_t n = std::min(size, room - bytes.size());
        bytes.append(static_cast<const char*>(buffer), n);
        if (n < size)
            m_lasterror = wxSTREAM_WRITE_ERROR;
        return n;
    }

private:
    size_t room;
};

TEST(JsonStream, InputAdapterHandsOutBytesAndOffsets)
{
    wxMemoryInputStream empty("", 0);
    WxInputStreamRapid none(&empty);
    EXPECT_EQ(none.Peek(), '\0');
    EXPECT_EQ(none.Take(), '\0');
    EXPECT_EQ(none.Tell(), 0u);

    // Longer than one block, so the adapter refills.
    std::string text(WxInputStreamRapid::kBufferSize + 10, 'a');
    text.back() = 'z';
    wxMemoryInputStream in(text.data(), text.size());
    WxInputStreamRapid adapter(&in);
    size_t taken = 0;
    char last = 0;
    while (adapter.Peek() != '\0')
    {
        last = adapter.Take();
        ++taken;
    }
    EXPECT_EQ(taken, text.size());
    EXPECT_EQ(last, 'z');
    EXPECT_EQ(adapter.Tell(), text.size());
}

TEST(JsonStream, WritesAndParsesWholeValues)
{
    rapidjson::Document doc;
    doc.Parse("{\"a\":[1,2,{\"b\":\"x\"}],\"c\":1.5}");
    wxStringOutputStream compact;
    ASSERT_TRUE(WriteJsonToStreamRapid(doc, compact, false));
    EXPECT_EQ(compact.GetString(), "{\"a\":[1,2,{\"b\":\"x\"}],\"c\":1.5}");
    wxStringOutputStream pretty;
    ASSERT_TRUE(WriteJsonToStreamRapid(doc, pretty, true));
    EXPECT_TRUE(pretty.GetString().StartsWith("{\n  \"a\": [\n    1,"));

    // A stream that fills up part-way reports the failure.
    ShortOutput full(10);
    EXPECT_FALSE(WriteJsonToStreamRapid(doc, full, false));

    struct Case
    {
        std::string text;
        bool ok;
    };
    const Case cases[] = {{"{\"x\":1}", true}, {"  [1, 2]\n", true}, {"", false}, {"{} []", false},
                          {"{\"x\":NaN}", false}, {"[1,]", false}, {std::string(1000000, '['), false},
                          {std::string(1000000, '[') + std::string(1000000, ']'), false}};
    for (const Case& c : cases)
    {
        wxMemoryInputStream in(c.text.data(), c.text.size());
        rapidjson::Document parsed;
        EXPECT_EQ(ParseJsonFromStreamRapid(parsed, in), c.ok) << c.text.substr(0, 20);
    }
}

TEST(JsonStream, OutputBufferKeepsOrderAcrossBulkWrites)
{
    wxStringOutputStream out;
    {
        WxOutputStreamBuf buffer(&out);
        std::ostream stream(&buffer);
        stream << "head-";
        const std::string bulk(WxOutputStreamBuf::kPutAreaSize + 5, 'b');
        stream.write(bulk.data(), static_cast<std::streamsize>(bulk.size()));
        stream << "-tail";
    }
    const std::string text = out.GetString().utf8_string();
    ASSERT_EQ(text.size(), 5 + WxOutputStreamBuf::kPutAreaSize + 5 + 5);
    EXPECT_EQ(text.substr(0, 6), "head-b");
    EXPECT_EQ(text.substr(text.size() - 6), "b-tail");
}

TEST(JsonStream, HandlerDropsEmptyNamesAndStopsOnCancel)
{
    const std::string text = "{\"\":{\"x\":1},\"keep\":[1,{\"\":2,\"y\":[]}],\"s\":\"t\"}";
    rapidjson::Document doc;
    CancellableHandlerRapid handler(nullptr, doc);
    rapidjson::StringStream in(text.c_str());
    ASSERT_TRUE(handler.ParseStream(in));
    EXPECT_EQ(Text(doc), "{\"keep\":[1,{\"y\":[]}],\"s\":\"t\"}");

    std::atomic<bool> cancel {true};
    rapidjson::Document stopped;
    CancellableHandlerRapid cancelled(&cancel, stopped);
    rapidjson::StringStream again(text.c_str());
    EXPECT_FALSE(cancelled.ParseStream(again));
}

// Nesting is refused past the cap, also inside a member that is being dropped, so a hostile file
// can never run the parsing thread out of memory or stack.
TEST(JsonStream, HandlerCapsNestingAlsoInDroppedMembers)
{
    const auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    const size_t cap = CancellableHandlerRapid::kMaxDepth;
    struct Case
    {
        std::string text;
        bool parsed;
    };
    for (const Case& c : {Case {nested(cap), true}, Case {nested(cap + 1), false}, Case {nested(1000000), false},
                          Case {"{\"\":" + nested(cap - 1) + "}", true},
                          Case {"{\"\":" + nested(1000000) + ",\"k\":1}", false}})
    {
        rapidjson::Document doc;
        CancellableHandlerRapid handler(nullptr, doc);
        rapidjson::StringStream in(c.text.c_str());
        EXPECT_EQ(handler.ParseStream(in), c.parsed) << c.text.size();
    }
}

TEST(JsonStream, ParseThreadVerdictsAndProgress)
{
    const std::string text = "{\"sets\":[1,2,3]}";
    struct Case
    {
        std::string text;
        bool cancel;
        int failed;
    };
    for (const Case& c : {Case {text, false, 0}, Case {"{", false, 1}, Case {text, true, 1}})
    {
        wxMemoryInputStream in(c.text.data(), c.text.size());
        rapidjson::Document doc;
        std::atomic<bool> cancel {c.cancel};
        int failed = -1;
        const bool finished = ThreadJsonParseRapid::ParseWithProgress(
            in, doc, cancel, failed, 100, 600, [](int, const wxString&) { return true; });
        EXPECT_TRUE(finished);
        EXPECT_EQ(failed, c.failed) << c.text;
    }

    // The estimate: 1.5 s per MiB, never under 10 s; the bar stops at 95 % of the parse's share.
    EXPECT_EQ(ThreadJsonParseRapid::ExpectedParseMs(-1), 10000);
    EXPECT_EQ(ThreadJsonParseRapid::ExpectedParseMs(20LL * 1048576), 30000);
    EXPECT_EQ(ThreadJsonParseRapid::ProgressValue(20, 520, 15000, 30000), 270);
    EXPECT_EQ(ThreadJsonParseRapid::ProgressValue(20, 520, 300000, 30000), 495);
}
} // namespace jsonstream_test
