/*
 * Passes the reader's events on to the document's builder: an event is first checked against the
 * cancel flag, then against the dropped member in progress, and what remains is forwarded.
 * Returning false makes the reader stop with an error, which is how a cancel and excess depth both
 * end the parse. skipNext covers the one value after an empty name, skipDepth the containers open
 * inside that value, and dropped corrects the counts the builder needs when a container ends.
 */
#include "document/CancellableHandlerRapid.h"

CancellableHandlerRapid::CancellableHandlerRapid(const std::atomic<bool>* cancel, rapidjson::Document& document)
    : cancel(cancel), document(document)
{
}

bool CancellableHandlerRapid::prv_SkipScalar()
{
    if (skipDepth > 0)
        return true;
    // A scalar is the whole value of the dropped member, so the flag is spent here; left set, it
    // would swallow the next member's value too.
    if (skipNext)
    {
        skipNext = false;
        return true;
    }
    return false;
}

bool CancellableHandlerRapid::Null()
{
    if (prv_Cancelled())
        return false;
    return prv_SkipScalar() || target->Null();
}

bool CancellableHandlerRapid::Bool(bool b)
{
    if (prv_Cancelled())
        return false;
    return prv_SkipScalar() || target->Bool(b);
}

bool CancellableHandlerRapid::Int(int i)
{
    if (prv_Cancelled())
        return false;
    return prv_SkipScalar() || target->Int(i);
}

bool CancellableHandlerRapid::Uint(unsigned u)
{
    if (prv_Cancelled())
        return false;
    return prv_SkipScalar() || target->Uint(u);
}

bool CancellableHandlerRapid::Int64(int64_t i)
{
    if (prv_Cancelled())
        return false;
    return prv_SkipScalar() || target->Int64(i);
}

bool CancellableHandlerRapid::Uint64(uint64_t u)
{
    if (prv_Cancelled())
        return false;
    return prv_SkipScalar() || target->Uint64(u);
}

bool CancellableHandlerRapid::Double(double d)
{
    if (prv_Cancelled())
        return false;
    return prv_SkipScalar() || target->Double(d);
}

bool CancellableHandlerRapid::RawNumber(const Ch* str, SizeType length, bool)
{
    return String(str, length, true);
}

bool CancellableHandlerRapid::String(const Ch* str, SizeType length, bool)
{
    if (prv_Cancelled())
        return false;
    // The copy flag is forced to true because the text lies in a buffer of the reader's that later
    // tokens overwrite.
    return prv_SkipScalar() || target->String(str, length, true);
}

bool CancellableHandlerRapid::Key(const Ch* str, SizeType length, bool)
{
    if (prv_Cancelled())
        return false;
    if (skipDepth > 0)
        return true;
    if (length == 0)
    {
        // The member goes, with its value.
        skipNext = true;
        // The reader still counts this member in the object's total, so prv_End has to subtract
        // it.
        if (!dropped.empty())
            ++dropped.back();
        return true;
    }
    return target->Key(str, length, true);
}

bool CancellableHandlerRapid::StartObject()
{
    return prv_Start(true);
}

bool CancellableHandlerRapid::StartArray()
{
    return prv_Start(false);
}

bool CancellableHandlerRapid::EndObject(SizeType memberCount)
{
    return prv_End(true, memberCount);
}

bool CancellableHandlerRapid::EndArray(SizeType elementCount)
{
    return prv_End(false, elementCount);
}

bool CancellableHandlerRapid::prv_Start(bool object)
{
    if (prv_Cancelled())
        return false;
    // Dropped containers count too: whoever walks the parse, the reader included, goes as deep.
    if (dropped.size() + static_cast<std::size_t>(skipDepth) >= kMaxDepth)
        return false;
    if (skipDepth > 0 || skipNext)
    {
        skipNext = false;
        ++skipDepth;
        return true;
    }
    dropped.push_back(0);
    return object ? target->StartObject() : target->StartArray();
}

bool CancellableHandlerRapid::prv_End(bool object, SizeType count)
{
    if (prv_Cancelled())
        return false;
    if (skipDepth > 0)
    {
        --skipDepth;
        return true;
    }
    if (dropped.empty())
        return false;
    // For {"a":1,"":[2],"b":3} the reader reports 3 members and one was dropped, so the builder
    // takes 2 off its stack; 3 would reach below this object's own members.
    const SizeType kept = count - dropped.back();
    dropped.pop_back();
    return object ? target->EndObject(kept) : target->EndArray(kept);
}
