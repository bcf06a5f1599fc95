#include "document/CancellableHandlerRapid.h"

CancellableHandlerRapid::CancellableHandlerRapid(const std::atomic<bool>* cancel, rapidjson::Document& document)
    : cancel(cancel), document(document), allocator(document.GetAllocator())
{
}

CancellableHandlerRapid::~CancellableHandlerRapid() = default;

bool CancellableHandlerRapid::Null()
{
    if (prv_Cancelled())
        return false;
    rapidjson::Value v;
    prv_Add(v);
    return true;
}

bool CancellableHandlerRapid::Bool(bool b)
{
    if (prv_Cancelled())
        return false;
    rapidjson::Value v(b);
    prv_Add(v);
    return true;
}

bool CancellableHandlerRapid::Int(int i)
{
    if (prv_Cancelled())
        return false;
    rapidjson::Value v(i);
    prv_Add(v);
    return true;
}

bool CancellableHandlerRapid::Uint(unsigned u)
{
    if (prv_Cancelled())
        return false;
    rapidjson::Value v(u);
    prv_Add(v);
    return true;
}

bool CancellableHandlerRapid::Int64(int64_t i)
{
    if (prv_Cancelled())
        return false;
    rapidjson::Value v(i);
    prv_Add(v);
    return true;
}

bool CancellableHandlerRapid::Uint64(uint64_t u)
{
    if (prv_Cancelled())
        return false;
    rapidjson::Value v(u);
    prv_Add(v);
    return true;
}

bool CancellableHandlerRapid::Double(double d)
{
    if (prv_Cancelled())
        return false;
    rapidjson::Value v(d);
    prv_Add(v);
    return true;
}

bool CancellableHandlerRapid::RawNumber(const Ch* str, SizeType length, bool copy)
{
    return String(str, length, copy);
}

bool CancellableHandlerRapid::String(const Ch* str, SizeType length, bool)
{
    if (prv_Cancelled())
        return false;
    rapidjson::Value v(str, length, allocator);
    prv_Add(v);
    return true;
}

bool CancellableHandlerRapid::StartObject()
{
    return prv_Start(true);
}

bool CancellableHandlerRapid::StartArray()
{
    return prv_Start(false);
}

bool CancellableHandlerRapid::Key(const Ch* str, SizeType length, bool)
{
    if (prv_Cancelled() || open.empty())
        return false;
    open.back().pendingName.assign(str, length);
    return true;
}

bool CancellableHandlerRapid::EndObject(SizeType)
{
    return prv_End();
}

bool CancellableHandlerRapid::EndArray(SizeType)
{
    return prv_End();
}

bool CancellableHandlerRapid::prv_Start(bool object)
{
    if (prv_Cancelled() || open.size() >= kMaxDepth)
        return false;
    Open entry;
    entry.isDocument = open.empty();
    rapidjson::Value& target = entry.isDocument ? static_cast<rapidjson::Value&>(document) : entry.value;
    if (object)
        target.SetObject();
    else
        target.SetArray();
    open.push_back(std::move(entry));
    return true;
}

bool CancellableHandlerRapid::prv_End()
{
    if (prv_Cancelled() || open.empty())
        return false;
    if (open.back().isDocument)
    {
        open.pop_back();
        return true;
    }
    rapidjson::Value closed(std::move(open.back().value));
    open.pop_back();
    prv_Add(closed);
    return true;
}

void CancellableHandlerRapid::prv_Add(rapidjson::Value& value)
{
    if (open.empty())
    {
        static_cast<rapidjson::Value&>(document).Swap(value);
        return;
    }
    Open& top = open.back();
    rapidjson::Value& target = top.isDocument ? static_cast<rapidjson::Value&>(document) : top.value;
    if (target.IsObject())
    {
        if (!top.pendingName.empty())
        {
            rapidjson::Value name(top.pendingName.data(), static_cast<SizeType>(top.pendingName.size()), allocator);
            target.AddMember(name, value, allocator);
        }
        top.pendingName.clear();
    }
    else if (target.IsArray())
        target.PushBack(value, allocator);
    else
        target.Swap(value);
}
