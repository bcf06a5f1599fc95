// A RapidJSON event handler that builds a document and gives up as soon as a shared cancel flag is
// set. Containers below the root are built apart and moved into their parent when they close, so
// nothing is copied. A member whose name is the empty string is dropped with its value. Nesting
// deeper than kMaxDepth stops the parse, so hostile input cannot exhaust memory or the stack of
// whoever walks the document.
#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <vector>

#include <rapidjson/document.h>

class CancellableHandlerRapid
{
public:
    using Ch = char;
    using SizeType = rapidjson::SizeType;
    static constexpr std::size_t kMaxDepth = 512;

    // cancel may be null (never cancelled); the document is not owned.
    CancellableHandlerRapid(const std::atomic<bool>* cancel, rapidjson::Document& document);
    ~CancellableHandlerRapid();
    CancellableHandlerRapid(const CancellableHandlerRapid&) = delete;
    CancellableHandlerRapid& operator=(const CancellableHandlerRapid&) = delete;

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
    struct Open
    {
        // The document itself, else the container being built in value.
        bool isDocument = false;
        rapidjson::Value value;
        std::string pendingName;
    };

    bool prv_Cancelled() const { return cancel && cancel->load(std::memory_order_relaxed); }
    bool prv_Start(bool object);
    bool prv_End();
    void prv_Add(rapidjson::Value& value);

    const std::atomic<bool>* cancel;
    rapidjson::Document& document;
    rapidjson::Document::AllocatorType& allocator;
    std::vector<Open> open;
};
