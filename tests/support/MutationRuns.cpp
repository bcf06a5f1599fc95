/*
 * Turns one valid record into a list of damaged texts, has a loader read them, and reports the
 * outcome through gtest expectations and the returned counts. The text path edits
 * whitespace-separated tokens, while the JSON path edits a copied document and writes it back to
 * text, so both end in the same reading step. That step either loops in the test process or forks
 * children that send an index and an outcome byte per variant through a pipe. The parent adds
 * these to one tally and starts a new child after a crash. The child sets its channel and
 * executable base before it installs the crash handler, because the handler relies on both.
 */
#include "support/MutationRuns.h"

#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <vector>

#include <cxxabi.h>
#include <dlfcn.h>
#include <execinfo.h>
#include <link.h>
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
// A half-open byte range, begin included and end not. The offsets fit only the string that was
// split, so an edit that changes its length calls for a new split.
struct TokenSpan
{
    size_t begin;
    size_t end;
};

// Spans come out in text order and are never empty: "ab  12" gives 0 to 2 and 4 to 6. Text that is
// empty or only whitespace gives no spans.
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
        // Trailing whitespace brings i to the end with begin equal to it, which must not become an
        // empty token.
        if (i > begin)
            tokens.push_back({begin, i});
    }
    return tokens;
}

// A loose test by character, not a parse: "-12", "0.5" and "1e5" pass, while "-", "+3" and "1e-5"
// do not. A token such as "." passes too, so callers can't count on it converting.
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
    const int pick = Pick<int>(rng, 0, 2);
    // One time in three the old value is moved by 1 to 3; otherwise a value from the table
    // replaces it.
    if (pick == 0)
    {
        long long value = 0;
        try
        {
            // Reads the leading whole part, so "2.7" counts as 2. A token that doesn't convert or
            // doesn't fit throws, and the value stays 0.
            value = std::stoll(token);
        }
        catch (const std::exception&)
        {
        }
        const int delta = Pick<int>(rng, -3, 3);
        // A delta of 0 becomes 1 so that the number does change: 41 then gives 42.
        return std::to_string(value + (delta == 0 ? 1 : delta));
    }
    return kValues[Pick<size_t>(rng, 0, std::size(kValues) - 1)];
}

// Makes one variant by a single random edit. The spans must come from this same text, and the
// result depends on how many draws the generator has already given, so adding or dropping a draw
// here changes the variants that follow.
std::string MutateText(const std::string& text, const std::vector<TokenSpan>& tokens, std::mt19937& rng)
{
    // Without tokens, size() - 1 below would wrap round to a huge upper bound.
    if (tokens.empty())
        return text;
    // The header (the first three tokens) is left whole in most variants so the body gets read.
    const size_t first = tokens.size() > 3 && Pick<int>(rng, 0, 19) != 0 ? 3 : 0;
    // With 10 tokens the pick runs from 3 to 9 in 19 of 20 variants and from 0 to 9 in the rest.
    // Texts of three tokens or fewer have no header held back.
    const size_t i = Pick<size_t>(rng, first, tokens.size() - 1);
    const TokenSpan t = tokens[i];
    const std::string token = text.substr(t.begin, t.end - t.begin);
    switch (Pick<int>(rng, 0, 9))
    {
    case 0:
    case 1:
    case 2:
    case 3: {
        // Number changes are the most telling; find a number at or after the pick.
        size_t j = i;
        while (j < tokens.size() && !IsNumber(text.substr(tokens[j].begin, tokens[j].end - tokens[j].begin)))
            ++j;
        // No number follows the pick, so the picked token itself is replaced by a number, which
        // puts a number where a word stood.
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
        // Cuts the text just before the picked token; a pick of token 0 leaves at most leading
        // whitespace.
        return text.substr(0, t.begin);
    case 7:
        return text.substr(0, t.begin) + "x" + text.substr(t.end);
    case 8:
        // Swaps the token with its right neighbour and puts one space between them, whatever
        // whitespace stood there. The last token has no neighbour, so the text is cut before it
        // instead.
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
            // Split again on each round, because the first change may have altered the length and
            // moved the later offsets.
            const auto spans = SplitTokens(once);
            // The lower bound shrinks for short texts: two tokens give min(3, 1), so only token 1
            // can be picked. With more than three tokens the first three are never touched here.
            const size_t m = Pick<size_t>(rng, std::min<size_t>(3, spans.size() - 1), spans.size() - 1);
            const TokenSpan s = spans[m];
            const std::string old = once.substr(s.begin, s.end - s.begin);
            // A pick that is not a number is left alone, so this case may change one number or
            // none, and the variant can equal the original.
            if (IsNumber(old))
                once = once.substr(0, s.begin) + OtherNumber(old, rng) + once.substr(s.end);
        }
        return once;
    }
    }
}

// No single allocation of a reader may ask for more than this, whatever the variant says.
constexpr std::size_t kLargestAllocation = 16u << 20;

// The signals that end a reader: faults, aborts (failed asserts, std::terminate) and traps.
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP};

// How reading one variant went; a crashing child reports kCrashed followed by a CrashReport.
enum Outcome : char
{
    kRead = 'r',
    kRejected = 'x',
    kLargeAllocation = 'a',
    kCrashed = 'c',
};

// Where a child crashed: the signal, and the first frame of the program's own code (the test
// executable's), counted from the innermost; whether the innermost frame lay in the serialization
// library.
struct CrashReport
{
    std::int32_t signal = 0;
    std::uint8_t inLibrary = 0;
    char frame[183] = {};
};

// Set up in each child before it reads: the pipe to the parent and where the executable (the
// program's code and the tests') is loaded.
int childChannel = -1;
const void* ownExecutableBase = nullptr;

bool InOwnExecutable(const Dl_info& info)
{
    // If the base was never found it stays null, and the first test then keeps any frame from
    // matching.
    return info.dli_fbase != nullptr && info.dli_fbase == ownExecutableBase;
}

// The frame's function as the dynamic symbol table names it (mangled; the parent demangles), or
// the executable's offset when the address lies in no exported function.
void NameFrame(const void* address, CrashReport& report)
{
    Dl_info info {};
    const ElfW(Sym)* symbol = nullptr;
    // The lookup yields the nearest symbol at or below the address, which may be a function that
    // ended earlier. The size check rejects that: a symbol at 0x1000 of size 0x40 covers 0x103f
    // but not 0x1040.
    if (dladdr1(address, &info, reinterpret_cast<void**>(const_cast<ElfW(Sym)**>(&symbol)), RTLD_DL_SYMENT) != 0 && info.dli_sname != nullptr &&
        symbol != nullptr && address >= info.dli_saddr &&
        static_cast<const char*>(address) < static_cast<const char*>(info.dli_saddr) + symbol->st_size)
    {
        // Copies at most one byte less than the array holds; the report starts zeroed, so a long
        // name is cut but still terminated.
        std::strncpy(report.frame, info.dli_sname, sizeof report.frame - 1);
        return;
    }
    // Taken relative to the load address, so the same place has the same name even when the
    // executable is loaded elsewhere on another run.
    const auto offset = static_cast<unsigned long>(static_cast<const char*>(address) -
                                                   static_cast<const char*>(info.dli_fbase));
    std::snprintf(report.frame, sizeof report.frame, "executable+0x%lx", offset);
}

// A crash in the child: reports where it happened to the parent, then lets the signal take its
// normal course.
void OnCrashInChild(int signal, siginfo_t*, void* context)
{
    CrashReport report;
    report.signal = signal;
    const void* pc = nullptr;
#if defined(__x86_64__)
    pc = reinterpret_cast<const void*>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#else
    (void)context;
#endif
    Dl_info info {};
    if (pc != nullptr && dladdr(pc, &info) != 0 && info.dli_fname != nullptr &&
        std::strstr(info.dli_fname, "libboost_serialization") != nullptr)
        report.inLibrary = 1;
    void* frames[64];
    const int depth = backtrace(frames, 64);
    // Frames from the interrupted instruction on; the handler's own come before it.
    int first = 0;
    for (int i = 0; i < depth; ++i)
        if (frames[i] == pc)
        {
            first = i;
            break;
        }
    // The backtrace may not list the interrupted instruction itself. If that lies in the
    // executable it is named directly, and the loop below then finds the name filled in and does
    // nothing.
    if (pc != nullptr && dladdr(pc, &info) != 0 && InOwnExecutable(info) && frames[first] != pc)
        NameFrame(pc, report);
    for (int i = first; i < depth && report.frame[0] == '\0'; ++i)
        if (dladdr(frames[i], &info) != 0 && InOwnExecutable(info))
            NameFrame(frames[i], report);
    if (report.frame[0] == '\0')
        std::strcpy(report.frame, "(no frame of the program)");
    // The outcome byte goes first because the parent reads one byte and expects a report only
    // after this value.
    const char outcome = kCrashed;
    if (write(childChannel, &outcome, 1) == 1)
        (void)!write(childChannel, &report, sizeof report);
    // The signal is blocked while its handler runs, so the raised one is delivered on return. With
    // the default action restored it ends the child, and waitpid sees the real signal.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A pipe read may return fewer bytes than asked for, so this reads on until the size is reached. A
// result below size means end of file or an error, which callers take as the end of the child's
// messages.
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

const char* SignalName(int signal)
{
    switch (signal)
    {
    case SIGSEGV: return "SIGSEGV";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    case SIGABRT: return "SIGABRT";
    case SIGTRAP: return "SIGTRAP";
    case SIGALRM: return "SIGALRM (timed out)";
    case SIGKILL: return "SIGKILL";
    // Also reached with 0, which the parent passes when a child exited in the middle of a variant
    // without any signal.
    default: return "another signal";
    }
}

std::string Demangled(const char* name)
{
    int status = 0;
    char* plain = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // Names that are not mangled, such as "executable+0x1a2b", fail to demangle and are kept as
    // they are. The returned buffer comes from malloc, hence the free, which accepts null.
    std::string text = status == 0 && plain != nullptr ? plain : name;
    std::free(plain);
    return text;
}

// Gathers the results in the parent or in-process run. The whole variant text is kept for crashes
// and large allocations so that a failure message can print the first one.
struct Tally
{
    MutationCounts counts;
    std::vector<std::string> crashes;
    std::vector<std::string> largeAllocations;
    // Crashes by their signal and first frame of the program's own code.
    std::map<std::string, int> crashPlaces;

    void Add(Outcome outcome, const std::string& variant)
    {
        if (outcome == kRead)
            ++counts.read;
        else if (outcome == kRejected)
            ++counts.rejected;
        else
        {
            ++counts.largeAllocations;
            largeAllocations.push_back(variant);
        }
    }
    void AddCrash(const std::string& variant, int signal, const std::string& frame, bool inLibrary)
    {
        ++counts.crashed;
        if (inLibrary)
            ++counts.libraryCrashes;
        crashes.push_back(variant);
        // Equal signal and frame share one entry, so a hundred crashes at one place make a single
        // line with the count 100.
        ++crashPlaces[std::string(SignalName(signal)) + " in " + frame];
    }
};

// Runs the loader on one variant under the allocation limit and turns the result into an outcome.
// Exceptions derived from std::exception count as a rejection.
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
    // Checked before acceptance, because a reader may catch the failed allocation and still return
    // or throw something else; the refusal must count either way.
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
        // Empties the stdio buffers before the fork, or text still waiting there could be printed
        // by the child as well as by the parent.
        std::fflush(nullptr);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0)
        {
            close(channel[0]);
            childChannel = channel[1];
            Dl_info own {};
            // The handler's own address lies in the test executable, so looking it up gives that
            // executable's load address.
            if (dladdr(reinterpret_cast<const void*>(&OnCrashInChild), &own) != 0)
                ownExecutableBase = own.dli_fbase;
            void* warm[1];
            backtrace(warm, 1); // loads the unwinder now, not inside a crash
            struct sigaction action {};
            action.sa_sigaction = OnCrashInChild;
            action.sa_flags = SA_SIGINFO;
            for (int signal : kCrashSignals)
                sigaction(signal, &action, nullptr);
            const struct rlimit noCore {0, 0};
            setrlimit(RLIMIT_CORE, &noCore); // a crash is reported here, not dumped
            // The time covers everything this child reads, not one variant. SIGALRM has no handler
            // here, so it ends the child, and the parent charges the variant under way with the
            // time-out.
            alarm(120);
            for (size_t i = next; i < variants.size(); ++i)
            {
                const std::uint32_t index = static_cast<std::uint32_t>(i);
                // Sent before the read begins, so that the parent knows which variant to blame if
                // the child dies in it.
                if (write(channel[1], &index, sizeof index) != sizeof index)
                    _exit(1);
                const char result = ReadOne(load, variants[i]);
                if (write(channel[1], &result, 1) != 1)
                    _exit(1);
            }
            // Leaves without running exit handlers, static destructors or stdio flushing, which
            // belong to the parent's test program.
            _exit(0);
        }
        // The parent must give up its copy of the write end; otherwise the pipe would never reach
        // end of file after the child's death and the loop below would wait for ever.
        close(channel[1]);
        // The index of the variant under way, or -1 when none is. It is wider than the index sent,
        // so -1 can't be mistaken for one.
        std::int64_t started = -1;
        CrashReport report;
        bool reported = false;
        for (;;)
        {
            std::uint32_t index = 0;
            if (ReadAll(channel[0], &index, sizeof index) != sizeof index)
                break;
            started = index;
            char result = 0;
            if (ReadAll(channel[0], &result, 1) != 1)
                break;
            if (result == kCrashed)
            {
                reported = ReadAll(channel[0], &report, sizeof report) == sizeof report;
                report.frame[sizeof report.frame - 1] = '\0';
                break;
            }
            tally.Add(static_cast<Outcome>(result), variants[index]);
            // Only a complete index and outcome pair clears the mark, so a child that dies after
            // sending an index leaves it set.
            started = -1;
            next = index + 1;
        }
        close(channel[0]);
        int status = 0;
        // Collects the ended child, which would otherwise stay as a zombie, and gives the signal
        // for deaths the handler did not report, such as SIGKILL or SIGALRM.
        waitpid(pid, &status, 0);
        const int signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        if (started < 0)
        {
            // The child finished, or died between variants (which it never should).
            if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0))
                tally.AddCrash("(between variants)", signal, "(between variants)", false);
            break;
        }
        // Prefers the child's own report. Without a complete one, the signal comes from the wait
        // status and the place is unknown.
        tally.AddCrash(variants[static_cast<size_t>(started)], reported ? report.signal : signal,
                       reported ? Demangled(report.frame) : "(not reported)", reported && report.inLibrary != 0);
        next = static_cast<size_t>(started) + 1;
    }
}

// Reads the variants, prints a summary line and fails the test on any crash or large allocation;
// rejections are only counted. The checks are expectations rather than assertions, so the counts
// are returned even when they fail.
MutationCounts ReadVariants(const std::vector<std::string>& variants, const TextLoader& load, const char* what,
                            Isolation isolation)
{
    Tally tally;
    const char* inProcess = std::getenv("TREMOLAN_MUTATION_IN_PROCESS");
    if (isolation == Isolation::kInProcess || (inProcess != nullptr && std::string(inProcess) == "1"))
    {
        for (const std::string& variant : variants)
        {
            // Written before each read and closed at the end of the statement, so the file is
            // complete if the read then brings down the process.
            if (const char* keep = std::getenv("TREMOLAN_KEEP_VARIANT"))
                std::ofstream(keep, std::ios::binary | std::ios::trunc) << variant;
            tally.Add(ReadOne(load, variant), variant);
        }
    }
    else
        ReadInChildren(variants, load, tally);
    const MutationCounts& counts = tally.counts;
    std::printf("[ variants ] %s: %d read, %d rejected, %d crashed (%d inside the serialization library), %d asked "
                "for more than %zu bytes at once\n",
                what, counts.read, counts.rejected, counts.crashed, counts.libraryCrashes, counts.largeAllocations,
                kLargestAllocation);
    std::string places;
    for (const auto& [place, count] : tally.crashPlaces)
        places += "  " + std::to_string(count) + " x " + place + "\n";
    EXPECT_TRUE(tally.crashes.empty()) << tally.crashes.size() << " variants of the " << what
                                       << " crashed the reader (" << counts.libraryCrashes
                                       << " inside the serialization library):\n"
                                       << places << "the first:\n"
                                       << (tally.crashes.empty() ? std::string() : tally.crashes.front());
    EXPECT_TRUE(tally.largeAllocations.empty())
        << tally.largeAllocations.size() << " variants of the " << what << " made the reader ask for a large "
        << "allocation; the first:\n"
        << (tally.largeAllocations.empty() ? std::string() : tally.largeAllocations.front());
    return counts;
}
} // namespace

// Makes the variants by the same steps as RunTextMutations, with the same split, seed and order of
// draws. A change to one loop has to be made in the other, or the digest no longer describes what
// is read.
std::uint64_t VariantsFingerprint(const std::string& text, int variants, unsigned seed)
{
    const auto tokens = SplitTokens(text);
    std::mt19937 rng(seed);
    // FNV-1a over every variant and its length.
    std::uint64_t hash = 14695981039346656037ull;
    const auto mix = [&hash](unsigned char byte) { hash = (hash ^ byte) * 1099511628211ull; };
    for (int v = 0; v < variants; ++v)
    {
        const std::string variant = MutateText(text, tokens, rng);
        for (unsigned char c : variant)
            mix(c);
        // Mixing in the length marks where a variant ends; without it "ab" then "c" would hash
        // like "a" then "bc". The bytes are taken by shifting, lowest first, so the machine's byte
        // order plays no part.
        for (int shift = 0; shift < 64; shift += 8)
            mix(static_cast<unsigned char>(variant.size() >> shift));
    }
    return hash;
}

MutationCounts RunTextMutations(const std::string& text, const TextLoader& load, int variants, unsigned seed,
                                const char* what, Isolation isolation)
{
    // This read happens in the test process even when the variants go to children, so a crash on
    // the valid record ends the whole test program.
    EXPECT_NO_THROW(load(text)) << "the undamaged record must read";
    const auto tokens = SplitTokens(text);
    std::mt19937 rng(seed);
    std::vector<std::string> mutants;
    // Each variant starts from the undamaged text, so damage does not pile up. They are made
    // before any is read, and a larger count only adds variants after the same earlier ones.
    for (int v = 0; v < variants; ++v)
        mutants.push_back(MutateText(text, tokens, rng));
    return ReadVariants(mutants, load, what, isolation);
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
// A value in the document and the object or array that holds it; parent is null for the root. The
// pointers reach into the document and may dangle once it is edited.
struct JsonSlot
{
    zeq::json::Value* value;
    zeq::json::Value* parent;
};

// Lists a value before its children, so the root is slot 0: {"a":[1,2]} gives four slots, the
// object, the array, 1 and 2. Member names get no slot and so are never changed.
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

// Makes one edit in place. Four in ten change a number, and the others change a type, remove a
// value or double an array element. The slots are collected anew on each call because an earlier
// edit may have moved or removed values.
void MutateJson(zeq::json::Document& doc, std::mt19937& rng)
{
    std::vector<JsonSlot> slots;
    CollectJsonSlots(doc, nullptr, slots);
    // Prefer numbers: they carry the counts, indexes and sizes.
    size_t i = Pick<size_t>(rng, 0, slots.size() - 1);
    const int op = Pick<int>(rng, 0, 9);
    if (op < 4)
    {
        // Walks on to the next number and wraps at the end. If there is none, a full round leads
        // back to the first pick, which is then overwritten with a number.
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
        if (Pick<int>(rng, 0, 1) == 0 && v.IsInt())
            v.SetInt(v.GetInt() + Pick<int>(rng, -3, 3));
        else
        {
            const double d = kNumbers[Pick<size_t>(rng, 0, std::size(kNumbers) - 1)];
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
        // The root can't be removed from anything, so it becomes an empty object instead.
        if (slots[i].parent == nullptr)
            v.SetObject();
        else if (slots[i].parent->IsObject())
        {
            // Erasing needs an iterator, so the member is found by its address. The loop must stop
            // right after the erase, since the iterator and v no longer stand for the same member.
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
            // Copied before the append, because growing the array may move its elements and leave
            // v dangling. The copy lands at the end of the array, not beside its source.
            zeq::json::Value copy(v, allocator);
            slots[i].parent->PushBack(copy, allocator);
        }
        break;
    }
}
} // namespace

MutationCounts RunJsonMutations(const zeq::json::Document& valid, const JsonLoader& load, int variants, unsigned seed,
                                const char* what, Isolation isolation)
{
    EXPECT_NO_THROW(load(valid)) << "the undamaged document must read";
    std::mt19937 rng(seed);
    std::vector<std::string> texts;
    for (int v = 0; v < variants; ++v)
    {
        zeq::json::Document doc;
        // A deep copy with its own allocator, so edits never reach the valid document or the next
        // variant.
        doc.CopyFrom(valid, doc.GetAllocator());
        const int edits = Pick<int>(rng, 1, 2);
        for (int e = 0; e < edits; ++e)
            MutateJson(doc, rng);
        texts.push_back(JsonToText(doc));
    }
    return ReadVariants(
        texts,
        [&](const std::string& text) {
            // Parsed again from text for each read, so the loader gets a fresh document and a
            // failure can show the variant as text. The parse runs inside the loader call and so
            // falls under the same allocation limit.
            zeq::json::Document doc;
            doc.Parse(text.c_str());
            load(doc);
        },
        what, isolation);
}
} // namespace zeq::test
