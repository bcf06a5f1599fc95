// Parses a JSON stream into a document and gives up as soon as a shared cancel flag is set. The
// events of RapidJSON's iterative reader pass through this filter into the document's own builder,
// which keeps every value on one stack and moves finished containers into their parents, so nothing
// is copied. A member whose name is the empty string is dropped with its value. Nesting deeper than
// kMaxDepth (dropped members' included) stops the parse at the first container past it, so hostile
// input can exhaust neither memory nor the stack of whoever walks the document.
#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

#include <rapidjson/document.h>
#include <rapidjson/reader.h>

class CancellableHandlerRapid
{
public:
    using Ch = char;
    using SizeType = rapidjson::SizeType;
    static constexpr std::size_t kMaxDepth = 512;

    // cancel may be null (never cancelled); the document is not owned.
    CancellableHandlerRapid(const std::atomic<bool>* cancel, rapidjson::Document& document);

    // Parses the whole stream (one root value, whitespace around it only) into the document;
    // false for a parse error or a cancel, the document then left as it was.
    template <class InputStream>
    bool ParseStream(InputStream& input)
    {
        bool parsed = false;
        auto generate = [&](rapidjson::Document& builder) {
            target = &builder;
            rapidjson::Reader reader(nullptr, 256);
            parsed = !reader.Parse<rapidjson::kParseIterativeFlag>(input, *this).IsError();
            return parsed;
        };
        document.Populate(generate);
        target = nullptr;
        return parsed;
    }

    // The reader's events.
    bool Null();
    bool Bool(bool b);
    bool Int(int i);
    bool Uint(unsigned u);
    bool Int64(int64_t i);
    bool Uint64(uint64_t u);
    bool Double(double d);
    bool RawNumber(const Ch* str, SizeType length, bool copy);
    bool String(const Ch* str, SizeType length, bool copy);
    bool StartObject();
    bool Key(const Ch* str, SizeType length, bool copy);
    bool EndObject(SizeType memberCount);
    bool StartArray();
    bool EndArray(SizeType elementCount);

private:
    bool prv_Cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
    // True when the event belongs to a dropped value (and consumes it).
    bool prv_SkipScalar();
    bool prv_Start(bool object);
    bool prv_End(bool object, SizeType count);

    const std::atomic<bool>* cancel;
    rapidjson::Document& document;
    rapidjson::Document* target = nullptr;
    // Per open container: the members dropped from it.
    std::vector<SizeType> dropped;
    // The next value is dropped (its name was empty); while skipDepth is above 0 a dropped
    // container is open.
    bool skipNext = false;
    int skipDepth = 0;
};
