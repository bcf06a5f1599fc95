// The JSON stream adapters, the cancellable handler and the parse thread.
#include <algorithm>
#include <atomic>
#include <string>

#include <gtest/gtest.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <wx/mstream.h>
#include <wx/sstream.h>
#include <wx/zipstrm.h>

#include "document/CancellableHandlerRapid.h"
#include "document/JsonStreamRapid.h"
#include "document/ThreadJsonParseRapid.h"
#include "document/ThreadedInputRapid.h"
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
// A JSON array of objects, text larger than the reading ring with a part block at its end.
std::string LargeText()
{
    std::string text = "[";
    for (int i = 0; text.size() < ThreadedInputRapid::kBlockSize * (ThreadedInputRapid::kBlocks * 2 + 3) + 777; ++i)
        text += (i ? "," : "") + std::string("{\"n\":") + std::to_string(i) + ",\"s\":\"MARK" + std::to_string(i * 7) +
                "\",\"v\":[1.5,-2,true,null]}";
    return text + "]";
}

// The text as the one entry of a zip archive in memory; stored (not deflated) when asked.
std::string Zipped(const std::string& text, bool stored)
{
    wxMemoryOutputStream memory;
    {
        wxZipOutputStream zip(memory);
        auto* entry = new wxZipEntry("drill.json");
        if (stored)
            entry->SetMethod(wxZIP_METHOD_STORE);
        zip.PutNextEntry(entry);
        zip.Write(text.data(), text.size());
        zip.Close();
    }
    std::string bytes(memory.GetLength(), '\0');
    memory.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Archive bytes read in order only, as a zip reader reads a stream it cannot seek: an archive cut
// short still shows its first entry, which then ends early.
class OneWayInput : public wxInputStream
{
public:
    explicit OneWayInput(const std::string& bytes) : bytes(bytes) {}
    bool IsSeekable() const override { return false; }

protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        const size_t n = std::min(size, bytes.size() - position);
        std::copy_n(bytes.data() + position, n, static_cast<char*>(buffer));
        position += n;
        if (n == 0)
            m_lasterror = wxSTREAM_EOF;
        return n;
    }

private:
    const std::string& bytes;
    size_t position = 0;
};

// Parses the first entry of the archive bytes on the worker's path; the failed verdict.
int ParseEntry(const std::string& archive, rapidjson::Document& doc)
{
    OneWayInput memory(archive);
    wxZipInputStream zip(memory);
    std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry());
    if (!entry)
        return -1;
    int failed = -1;
    ThreadJsonParseRapid::Parse(zip, doc, nullptr, failed);
    return failed;
}

TEST(JsonStream, ThreadedInputGivesTheSourceBytesInOrder)
{
    const std::string text = LargeText();
    for (const std::string& source : {std::string(), std::string("x"), text})
    {
        wxMemoryInputStream in(source.data(), source.size());
        ThreadedInputRapid input(&in);
        std::string taken;
        while (input.Peek() != '\0')
            taken += input.Take();
        EXPECT_EQ(input.Take(), '\0') << "taking at the end takes nothing";
        EXPECT_EQ(taken.size(), source.size());
        EXPECT_TRUE(taken == source);
        EXPECT_EQ(input.Tell(), source.size());
        EXPECT_TRUE(input.Whole());
    }
}

// The worker reads the entry ahead on a thread of its own; the document equals the one parsed
// straight from the text, and a damaged entry fails even where the text read was whole JSON.
TEST(JsonStream, ThreadedEntryParseMatchesTheTextAndRefusesDamage)
{
    const std::string text = LargeText();
    rapidjson::Document direct;
    direct.Parse(text.c_str(), text.size());
    ASSERT_FALSE(direct.HasParseError());
    for (const bool stored : {false, true})
    {
        rapidjson::Document doc;
        ASSERT_EQ(ParseEntry(Zipped(text, stored), doc), 0);
        EXPECT_TRUE(doc == direct);
    }

    // A stored entry with one letter changed inside a string: still JSON, but its checksum is wrong.
    std::string damaged = Zipped(text, true);
    const size_t mark = damaged.find("MARK7\"");
    ASSERT_NE(mark, std::string::npos);
    damaged[mark + 3] = 'X';
    // The deflated entry cut short, and the zip cut inside the entry's data.
    const std::string deflated = Zipped(text, false);
    std::string cut = deflated;
    cut.resize(cut.size() / 2);
    // Bytes after a NUL following the root value.
    const std::string trailing = Zipped(std::string("{\"a\":1}") + '\0' + "junk", true);
    for (const std::string* archive : std::initializer_list<const std::string*> {&damaged, &cut, &trailing})
    {
        rapidjson::Document doc;
        EXPECT_EQ(ParseEntry(*archive, doc), 1);
    }
}

// A memory stream that sets a cancel flag once a number of bytes has been read from it.
class CancellingInput : public wxMemoryInputStream
{
public:
    CancellingInput(const std::string& bytes, size_t cancelAfter, std::atomic<bool>& cancel)
        : wxMemoryInputStream(bytes.data(), bytes.size()), cancelAfter(cancelAfter), cancel(cancel)
    {
    }
protected:
    size_t OnSysRead(void* buffer, size_t size) override
    {
        const size_t n = wxMemoryInputStream::OnSysRead(buffer, size);
        if (static_cast<size_t>(TellI()) >= cancelAfter)
            cancel.store(true);
        return n;
    }

private:
    size_t cancelAfter;
    std::atomic<bool>& cancel;
};

TEST(JsonStream, CancelDuringTheParseStopsAndJoinsTheThreads)
{
    const std::string text = LargeText();
    std::atomic<bool> cancel {false};
    CancellingInput in(text, ThreadedInputRapid::kBlockSize * 2, cancel);
    rapidjson::Document doc;
    int failed = -1;
    ASSERT_TRUE(ThreadJsonParseRapid::ParseWithProgress(in, doc, cancel, failed, 0, 500,
                                                        [](int, const wxString&) { return true; }));
    EXPECT_EQ(failed, 1);
    // The reading stopped with the parse (no further than the ring ahead of it), and its thread
    // was joined before the stream goes out of scope.
    EXPECT_LT(static_cast<size_t>(in.TellI()), text.size());
}
} // namespace jsonstream_test
