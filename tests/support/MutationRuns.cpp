#include "support/MutationRuns.h"

#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <vector>

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "support/AllocationLimit.h"

namespace zeq::test
{
namespace
{
struct TokenSpan
{
    size_t begin;
    size_t end;
};

std::vector<TokenSpan> SplitTokens(const std::string& text)
{
    std::vector<TokenSpan> tokens;
    size_t i = 0;
    while (i < text.size())
    {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        const size_t begin = i;
        while (i < text.size() && !std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        if (i > begin)
            tokens.push_back({begin, i});
    }
    return tokens;
}

bool IsNumber(const std::string& token)
{
    if (token.empty())
        return false;
    size_t i = token[0] == '-' ? 1 : 0;
    if (i == token.size())
        return false;
    for (; i < token.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(token[i])) && token[i] != '.' && token[i] != 'e')
            return false;
    return true;
}

// Values a damaged file plausibly holds: near-by ids and counts, zero, negatives, the limits of the
// integer types, and lengths and counts up to 2^32 and beyond.
std::string OtherNumber(const std::string& token, std::mt19937& rng)
{
    static const char* const kValues[] = {"0",          "1",          "2",           "3",
                                          "4",          "5",          "7",           "-1",
                                          "-2",         "-32768",     "255",         "32767",
                                          "65535",      "100000",     "-2147483648", "4294967295",
                                          "4294967296", "1000000000000", "1000000000000000",
                                          "18446744073709551615", "0.5"};
    const int pick = std::uniform_int_distribution<int>(0, 2)(rng);
    if (pick == 0)
    {
        long long value = 0;
        try
        {
            value = std::stoll(token);
        }
        catch (const std::exception&)
        {
        }
        const int delta = std::uniform_int_distribution<int>(-3, 3)(rng);
        return std::to_string(value + (delta == 0 ? 1 : delta));
    }
    return kValues[std::uniform_int_distribution<size_t>(0, std::size(kValues) - 1)(rng)];
}

std::string MutateText(const std::string& text, const std::vector<TokenSpan>& tokens, std::mt19937& rng)
{
    if (tokens.empty())
        return text;
    // The header (the first three tokens) is left whole in most variants so the body gets read.
    const size_t first = tokens.size() > 3 && std::uniform_int_distribution<int>(0, 19)(rng) != 0 ? 3 : 0;
    const size_t i = std::uniform_int_distribution<size_t>(first, tokens.size() - 1)(rng);
    const TokenSpan t = tokens[i];
    const std::string token = text.substr(t.begin, t.end - t.begin);
    switch (std::uniform_int_distribution<int>(0, 9)(rng))
    {
    case 0:
    case 1:
    case 2:
    case 3: {
        // Number changes are the most telling; find a number at or after the pick.
        size_t j = i;
        while (j < tokens.size() && !IsNumber(text.substr(tokens[j].begin, tokens[j].end - tokens[j].begin)))
            ++j;
        if (j == tokens.size())
            j = i;
        const TokenSpan n = tokens[j];
        return text.substr(0, n.begin) + OtherNumber(text.substr(n.begin, n.end - n.begin), rng) +
               text.substr(n.end);
    }
    case 4:
        return text.substr(0, t.begin) + text.substr(t.end);
    case 5:
        return text.substr(0, t.end) + " " + token + text.substr(t.end);
    case 6:
        return text.substr(0, t.begin);
    case 7:
        return text.substr(0, t.begin) + "x" + text.substr(t.end);
    case 8:
        if (i + 1 < tokens.size())
        {
            const TokenSpan u = tokens[i + 1];
            return text.substr(0, t.begin) + text.substr(u.begin, u.end - u.begin) + " " + token + text.substr(u.end);
        }
        return text.substr(0, t.begin);
    default: {
        // Two numbers changed at once, as a hand edit of a count and what it counts does.
        std::string once = text;
        for (int k = 0; k < 2; ++k)
        {
            const auto spans = SplitTokens(once);
            const size_t m = std::uniform_int_distribution<size_t>(std::min<size_t>(3, spans.size() - 1),
                                                                   spans.size() - 1)(rng);
            const TokenSpan s = spans[m];
            const std::string old = once.substr(s.begin, s.end - s.begin);
            if (IsNumber(old))
                once = once.substr(0, s.begin) + OtherNumber(old, rng) + once.substr(s.end);
        }
        return once;
    }
    }
}

// The exit code of a child whose crash lay inside the serialization library.
constexpr int kExitLibraryCrash = 42;
// No single allocation of a reader may ask for more than this, whatever the variant says.
constexpr std::size_t kLargestAllocation = 16u << 20;

// A fault whose instruction lies in the serialization library itself ends the child with its own
// code, so that the report can tell it apart; any other fault takes its normal course.
void OnFaultInChild(int signal, siginfo_t*, void* context)
{
    const void* pc = nullptr;
#if defined(__x86_64__)
    pc = reinterpret_cast<const void*>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#else
    (void)context;
#endif
    Dl_info info {};
    if (pc != nullptr && dladdr(pc, &info) != 0 && info.dli_fname != nullptr &&
        std::strstr(info.dli_fname, "libboost_serialization") != nullptr)
        _exit(kExitLibraryCrash);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

ssize_t ReadAll(int fd, void* buffer, size_t size)
{
    size_t done = 0;
    while (done < size)
    {
        const ssize_t got = read(fd, static_cast<char*>(buffer) + done, size - done);
        if (got <= 0)
            return static_cast<ssize_t>(done);
        done += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

// How reading one variant went.
enum Outcome : char
{
    kRead = 'r',
    kRejected = 'x',
    kLargeAllocation = 'a',
};

struct Tally
{
    int read = 0;
    int rejected = 0;
    int libraryCrashes = 0;
    std::vector<std::string> crashes;
    std::vector<std::string> largeAllocations;

    void Add(Outcome outcome, const std::string& variant)
    {
        if (outcome == kRead)
            ++read;
        else if (outcome == kRejected)
            ++rejected;
        else
            largeAllocations.push_back(variant);
    }
};

Outcome ReadOne(const TextLoader& load, const std::string& variant)
{
    AllocationLimit limit(kLargestAllocation);
    bool accepted = false;
    try
    {
        load(variant);
        accepted = true;
    }
    catch (const std::exception&)
    {
    }
    if (limit.Refused() != 0)
        return kLargeAllocation;
    return accepted ? kRead : kRejected;
}

// Reads the variants in child processes: a child reads one variant after another and reports on a
// pipe which one it starts and how it went; when it dies, the variant it had started is the one
// that crashed, and a new child goes on after it.
void ReadInChildren(const std::vector<std::string>& variants, const TextLoader& load, Tally& tally)
{
    size_t next = 0;
    while (next < variants.size())
    {
        int channel[2];
        ASSERT_EQ(pipe(channel), 0);
        std::fflush(nullptr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            close(channel[0]);
            struct sigaction action {};
            action.sa_sigaction = OnFaultInChild;
            action.sa_flags = SA_SIGINFO;
            for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
                sigaction(signal, &action, nullptr);
            const struct rlimit noCore {0, 0};
            setrlimit(RLIMIT_CORE, &noCore); // a crash is reported here, not dumped
            alarm(120);
            for (size_t i = next; i < variants.size(); ++i)
            {
                const std::uint32_t index = static_cast<std::uint32_t>(i);
                if (write(channel[1], &index, sizeof index) != sizeof index)
                    _exit(1);
                const char result = ReadOne(load, variants[i]);
                if (write(channel[1], &result, 1) != 1)
                    _exit(1);
            }
            _exit(0);
        }
        close(channel[1]);
        std::int64_t started = -1;
        for (;;)
        {
            std::uint32_t index = 0;
            if (ReadAll(channel[0], &index, sizeof index) != sizeof index)
                break;
            started = index;
            char result = 0;
            if (ReadAll(channel[0], &result, 1) != 1)
                break;
            tally.Add(static_cast<Outcome>(result), variants[index]);
            started = -1;
            next = index + 1;
        }
        close(channel[0]);
        int status = 0;
        waitpid(pid, &status, 0);
        if (started < 0)
        {
            // The child finished, or died between variants (which it never should).
            if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0))
                tally.crashes.push_back("(between variants)");
            break;
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == kExitLibraryCrash)
            ++tally.libraryCrashes;
        tally.crashes.push_back(variants[static_cast<size_t>(started)]);
        next = static_cast<size_t>(started) + 1;
    }
}

void ReadVariants(const std::vector<std::string>& variants, const TextLoader& load, const char* what,
                  Isolation isolation)
{
    Tally tally;
    const char* inProcess = std::getenv("TREMOLAN_MUTATION_IN_PROCESS");
    if (isolation == Isolation::kInProcess || (inProcess != nullptr && std::string(inProcess) == "1"))
    {
        for (const std::string& variant : variants)
        {
            if (const char* keep = std::getenv("TREMOLAN_KEEP_VARIANT"))
                std::ofstream(keep, std::ios::binary | std::ios::trunc) << variant;
            tally.Add(ReadOne(load, variant), variant);
        }
    }
    else
        ReadInChildren(variants, load, tally);
    std::printf("[ variants ] %s: %d read, %d rejected, %zu crashed (%d inside the serialization library), %zu asked "
                "for more than %zu bytes at once\n",
                what, tally.read, tally.rejected, tally.crashes.size(), tally.libraryCrashes,
                tally.largeAllocations.size(), kLargestAllocation);
    EXPECT_TRUE(tally.crashes.empty()) << tally.crashes.size() << " variants of the " << what
                                       << " crashed the reader (" << tally.libraryCrashes
                                       << " inside the serialization library); the first:\n"
                                       << (tally.crashes.empty() ? std::string() : tally.crashes.front());
    EXPECT_TRUE(tally.largeAllocations.empty())
        << tally.largeAllocations.size() << " variants of the " << what << " made the reader ask for a large "
        << "allocation; the first:\n"
        << (tally.largeAllocations.empty() ? std::string() : tally.largeAllocations.front());
}
} // namespace

void RunTextMutations(const std::string& text, const TextLoader& load, int variants, unsigned seed, const char* what,
                      Isolation isolation)
{
    EXPECT_NO_THROW(load(text)) << "the undamaged record must read";
    const auto tokens = SplitTokens(text);
    std::mt19937 rng(seed);
    std::vector<std::string> mutants;
    for (int v = 0; v < variants; ++v)
        mutants.push_back(MutateText(text, tokens, rng));
    ReadVariants(mutants, load, what, isolation);
}

std::string JsonToText(const zeq::json::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// ---- JSON variants ----
namespace
{
struct JsonSlot
{
    zeq::json::Value* value;
    zeq::json::Value* parent;
};

void CollectJsonSlots(zeq::json::Value& value, zeq::json::Value* parent, std::vector<JsonSlot>& slots)
{
    slots.push_back({&value, parent});
    if (value.IsObject())
        for (auto& member : value.GetObject())
            CollectJsonSlots(member.value, &value, slots);
    else if (value.IsArray())
        for (auto& element : value.GetArray())
            CollectJsonSlots(element, &value, slots);
}

void MutateJson(zeq::json::Document& doc, std::mt19937& rng)
{
    std::vector<JsonSlot> slots;
    CollectJsonSlots(doc, nullptr, slots);
    // Prefer numbers: they carry the counts, indexes and sizes.
    size_t i = std::uniform_int_distribution<size_t>(0, slots.size() - 1)(rng);
    const int op = std::uniform_int_distribution<int>(0, 9)(rng);
    if (op < 4)
    {
        for (size_t k = 0; k < slots.size() && !slots[i].value->IsNumber(); ++k)
            i = (i + 1) % slots.size();
    }
    zeq::json::Value& v = *slots[i].value;
    auto& allocator = doc.GetAllocator();
    static const double kNumbers[] = {0, 1, -1, 2, 3, 7, -7, 0.5, 255, 32767, 32768, 65536, -32769,
                                      2147483647.0, -2147483648.0, 4294967296.0, 1e15, -1e15, 1e300, -1e300};
    switch (op)
    {
    case 0:
    case 1:
    case 2:
    case 3:
        if (std::uniform_int_distribution<int>(0, 1)(rng) == 0 && v.IsInt())
            v.SetInt(v.GetInt() + std::uniform_int_distribution<int>(-3, 3)(rng));
        else
        {
            const double d = kNumbers[std::uniform_int_distribution<size_t>(0, std::size(kNumbers) - 1)(rng)];
            if (d == static_cast<double>(static_cast<int>(d)) && std::abs(d) < 2147483647.0)
                v.SetInt(static_cast<int>(d));
            else
                v.SetDouble(d);
        }
        break;
    case 4:
        v.SetString("x", allocator);
        break;
    case 5:
        v.SetNull();
        break;
    case 6:
        if (v.IsObject())
            v.SetArray();
        else
            v.SetObject();
        break;
    case 7:
        v.SetBool(true);
        break;
    case 8:
    case 9:
        if (slots[i].parent == nullptr)
            v.SetObject();
        else if (slots[i].parent->IsObject())
        {
            for (auto it = slots[i].parent->MemberBegin(); it != slots[i].parent->MemberEnd(); ++it)
                if (&it->value == &v)
                {
                    slots[i].parent->EraseMember(it);
                    break;
                }
        }
        else if (op == 8)
        {
            for (auto it = slots[i].parent->Begin(); it != slots[i].parent->End(); ++it)
                if (&*it == &v)
                {
                    slots[i].parent->Erase(it);
                    break;
                }
        }
        else
        {
            zeq::json::Value copy(v, allocator);
            slots[i].parent->PushBack(copy, allocator);
        }
        break;
    }
}
} // namespace

void RunJsonMutations(const zeq::json::Document& valid, const JsonLoader& load, int variants, unsigned seed,
                      const char* what, Isolation isolation)
{
    EXPECT_NO_THROW(load(valid)) << "the undamaged document must read";
    std::mt19937 rng(seed);
    std::vector<std::string> texts;
    for (int v = 0; v < variants; ++v)
    {
        zeq::json::Document doc;
        doc.CopyFrom(valid, doc.GetAllocator());
        const int edits = std::uniform_int_distribution<int>(1, 2)(rng);
        for (int e = 0; e < edits; ++e)
            MutateJson(doc, rng);
        texts.push_back(JsonToText(doc));
    }
    ReadVariants(
        texts,
        [&](const std::string& text) {
            zeq::json::Document doc;
            doc.Parse(text.c_str());
            load(doc);
        },
        what, isolation);
}
} // namespace zeq::test
