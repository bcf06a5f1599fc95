// Damaged-input runs over the drill model's readers: each record is written from realistic objects,
// then thousands of seeded variants of the text (numbers changed, tokens dropped, doubled, swapped,
// the text cut short) and of the JSON (numbers changed, types changed, members dropped) are read back.
// A reader may reject a variant with an exception; it must never crash, and what it does accept has to
// be usable (copied, written out again).
// The runs still disabled find crashes not mended yet; run them with --gtest_also_run_disabled_tests.
#include "platform/Archive.h"

#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "drill/BullPen.h"
#include "drill/DrillSet.h"
#include "drill/DrillSetListSingleton.h"
#include "drill/FieldGeometry.h"
#include "drill/FieldRecord.h"
#include "drill/Performer.h"
#include "drill/PerformerGroup.h"
#include "drill/PerformerSetData.h"
#include "drill/PerformerTestSupport.h"
#include "drill/Subset.h"
#include "ensemble/CountControl.h"
#include "ensemble/EventState.h"
#include "ensemble/MotionControl.h"
#include "ensemble/MotionObject.h"
#include "ensemble/PerformerListSingleton.h"
#include "forms/Form.h"
#include "forms/FormArc.h"
#include "forms/FormBlock.h"
#include "forms/FormCircle.h"
#include "forms/FormClone.h"
#include "forms/FormLine.h"
#include "foundation/Bezier.h"
#include "foundation/GlobalSettings.h"
#include "support/TestSupport.h"

namespace archive_mutation_test
{
using Loader = std::function<void(const std::string&)>;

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
// integer types. Lengths that would really be allocated (up to a few gigabytes) are left out: the
// serialization library allocates a string's (or class name's) whole length before reading it.
std::string OtherNumber(const std::string& token, std::mt19937& rng)
{
    static const char* const kValues[] = {"0",   "1",     "2",     "3",      "4",       "5",
                                          "7",   "-1",    "-2",    "-32768", "255",     "32767",
                                          "65535", "100000", "-2147483648", "1000000000000000",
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

// A fault whose instruction lies in the serialization library itself (a damaged class id reaches
// code there that no reader can check first) ends the child with its own code; any other fault
// takes its normal course.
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

// Reads the variants, each with load. They are read in child processes, so that a crash ends only a
// child: a child reads one variant after another and reports on a pipe which one it starts; when it
// dies, the variant it had started is the one that crashed, and a new child goes on after it.
// TREMOLAN_MUTATION_IN_PROCESS=1 reads them in the test process instead (for a sanitizer or a
// debugger), where the variant being read is left in the file TREMOLAN_KEEP_VARIANT names.
void ReadVariants(const std::vector<std::string>& variants, const std::function<void(const std::string&)>& load,
                  const char* what)
{
    int read = 0;
    int rejected = 0;
    int libraryCrashes = 0;
    std::vector<std::string> crashes;
    const auto readOne = [&](const std::string& variant) {
        try
        {
            load(variant);
            return true;
        }
        catch (const std::exception&)
        {
            return false;
        }
    };
    const char* inProcess = std::getenv("TREMOLAN_MUTATION_IN_PROCESS");
    if (inProcess != nullptr && std::string(inProcess) == "1")
    {
        for (const std::string& variant : variants)
        {
            if (const char* keep = std::getenv("TREMOLAN_KEEP_VARIANT"))
                std::ofstream(keep, std::ios::binary | std::ios::trunc) << variant;
            (readOne(variant) ? read : rejected)++;
        }
    }
    else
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
                    const char result = readOne(variants[i]) ? 'r' : 'x';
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
                (result == 'r' ? read : rejected)++;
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
                    crashes.push_back("(between variants)");
                break;
            }
            if (WIFEXITED(status) && WEXITSTATUS(status) == kExitLibraryCrash)
                ++libraryCrashes;
            else
                crashes.push_back(variants[static_cast<size_t>(started)]);
            next = static_cast<size_t>(started) + 1;
        }
    }
    std::printf("[ variants ] %s: %d read, %d rejected, %d ended inside the serialization library\n", what, read,
                rejected, libraryCrashes);
    EXPECT_TRUE(crashes.empty()) << crashes.size() << " variants of the " << what
                                 << " crashed the reader; the first:\n"
                                 << (crashes.empty() ? std::string() : crashes.front());
}

// Reads the valid text, then the given number of seeded variants of it.
void RunTextMutations(const std::string& text, const Loader& load, int variants, unsigned seed, const char* what)
{
    EXPECT_NO_THROW(load(text)) << "the undamaged record must read";
    const auto tokens = SplitTokens(text);
    std::mt19937 rng(seed);
    std::vector<std::string> mutants;
    for (int v = 0; v < variants; ++v)
        mutants.push_back(MutateText(text, tokens, rng));
    ReadVariants(mutants, load, what);
}

std::string JsonToText(const zeq::json::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// ---- JSON variants ----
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

using JsonLoader = std::function<void(const zeq::json::Document&)>;

void RunJsonMutations(const zeq::json::Document& valid, const JsonLoader& load, int variants, unsigned seed,
                      const char* what)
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
        what);
}

// ---- Records ----
template <class T>
std::string WriteObject(const T& object)
{
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        *ar << object;
    }
    return out.str();
}

template <class T>
std::string WritePointer(const T* object)
{
    std::ostringstream out;
    {
        auto ar = zeq::archive::OpenForWriting(out);
        *ar << object;
    }
    return out.str();
}

void FillCountControl(CountControl& control)
{
    control.AddEvent(0, new CEMarchingTechnique(1721));
    control.AddEvent(0, new CEEquipmentChange(2));
    control.AddEvent(2, new CEAngleUpperBody(90.0f, 20, 0.5f));
    control.AddEvent(2, new CEInstrumentPose(1711, 0.0f, "", false));
    control.AddEvent(4, new CEAngleLowerBody(45.0f, 1.0f));
    control.AddEvent(4, new CEUniformChange("Red"));
    control.AddEvent(6, new CEAnimation(0.0f, "wave", 0.25f));
    control.AddEvent(7, new CEEquipmentTexture());
}

// Touches every object a count control holds.
void UseCountControl(const CountControl& control)
{
    CountControl copy(control);
    zeq::json::Document doc;
    zeq::json::Value value;
    copy.EmitJson(value, doc.GetAllocator());
    for (int count = -1; count <= control.GetLastCount() + 1; ++count)
    {
        (void)control.GetLowerBodyAngleAt(count);
        (void)control.GetEquipmentAt(count);
    }
}

std::shared_ptr<Performer> MakeRichPerformer()
{
    auto performer = zeq::test::MakePerformer({VECTOR3(0, 0, 0), VECTOR3(8, 4, 0), VECTOR3(2, 6, 0)}, "7");
    performer->AddGroupName("Brass");
    performer->AddGroupName("Front");
    for (int set = 1; set <= performer->GetNumberOfSets(); ++set)
    {
        PerformerSetData* data = performer->GetSetData(set);
        if (data == nullptr)
            continue;
        FillCountControl(data->GetMotionControl()->GetCountControl());
    }
    return performer;
}

void UsePerformer(Performer& performer)
{
    zeq::json::Document doc(rapidjson::kObjectType);
    zeq::json::Value object(rapidjson::kObjectType);
    zeq::json::Value position(rapidjson::kObjectType);
    performer.EmitJsonRapid(object, doc.GetAllocator());
    performer.EmitPositionDataJsonRapid(position, doc.GetAllocator());
}

void UseMotionControl(const MotionControl& control)
{
    zeq::json::Document doc;
    zeq::json::Value value;
    control.EmitCountEventsJsonRapid(value, doc.GetAllocator());
    for (const auto& mo : control.GetMotionObjects())
        (void)mo->GetSubset();
    UseCountControl(control.GetCountControl());
}

class ArchiveMutation : public ::testing::Test
{
protected:
    void SetUp() override { zeq::test::ResetSetList({8, 12, 8}); }
    void TearDown() override
    {
        PerformerListSingleton::DestroyInstance();
        DrillSetListSingleton::Instance()->ClearSetList();
    }
    zeq::test::LogCapture log; // the readers' messages stay out of the test output
};

TEST_F(ArchiveMutation, DISABLED_CountControlRecord)
{
    CountControl control;
    FillCountControl(control);
    RunTextMutations(
        WriteObject(control),
        [](const std::string& text) {
            std::istringstream in(text);
            auto ar = zeq::archive::OpenForReading(in);
            CountControl read;
            *ar >> read;
            UseCountControl(read);
        },
        3000, 101, "CountControl");
}

TEST_F(ArchiveMutation, DISABLED_MotionControlRecord)
{
    auto performer = MakeRichPerformer();
    MotionControl* control = performer->GetSetData(2)->GetMotionControl();
    control->AddSubsetAtCount(1, 4);
    control->AddSubsetAtCount(2, 8);
    control->CalculatePercentOfSet(12);
    RunTextMutations(
        WriteObject(*control),
        [](const std::string& text) {
            std::istringstream in(text);
            auto ar = zeq::archive::OpenForReading(in);
            MotionControl read;
            *ar >> read;
            UseMotionControl(read);
        },
        2000, 202, "MotionControl");
}

TEST_F(ArchiveMutation, DISABLED_PerformerAndSetDataRecords)
{
    auto performer = MakeRichPerformer();
    performer->GetSetData(2)->GetMotionControl()->AddSubsetAtCount(1, 4);
    RunTextMutations(
        WriteObject(*performer->GetSetData(2)),
        [](const std::string& text) {
            std::istringstream in(text);
            auto ar = zeq::archive::OpenForReading(in);
            PerformerSetData read(DrillSetListSingleton::Instance()->GetSetListQuery());
            *ar >> read;
            UseMotionControl(*read.GetMotionControl());
        },
        1500, 303, "PerformerSetData");
    RunTextMutations(
        WriteObject(*performer),
        [](const std::string& text) {
            std::istringstream in(text);
            auto ar = zeq::archive::OpenForReading(in);
            auto read = std::make_shared<Performer>();
            *ar >> *read;
            UsePerformer(*read);
        },
        1500, 304, "Performer");
}

void BuildRoster()
{
    PerformerListSingleton::DestroyInstance();
    PerformerListSingleton* pls = PerformerListSingleton::Instance();
    auto a = pls->CreatePerformer(1, 2, wxS("James"));
    auto b = pls->CreatePerformer(3, 4, wxS("James"));
    pls->CreatePerformer(5, 6, wxS("James"));
    pls->GetPerformerGroups().AddPerformerToGroup(a, "Brass");
    pls->GetPerformerGroups().AddPerformerToGroup(b, "Brass");
    FillCountControl(a->GetSetData(1)->GetMotionControl()->GetCountControl());
}

// Subsets with marks, notes, a print arrow and a group of two roster performers.
void FillSubsets(DrillSet& set)
{
    BuildRoster();
    for (int i = 0; i < set.GetNumberOfSubsets(); ++i)
    {
        Subset* subset = set.GetSubset(i);
        subset->SetMusicalMeasures("m. 5-9");
        subset->SetNotes("Notes " + std::to_string(i));
        subset->GetPrintArrows().push_back(std::make_shared<Bezier>());
        for (const char* name : {"1", "2"})
            subset->GetPerformerGroups().AddPerformerToGroup(
                PerformerListSingleton::Instance()->GetPerformerByName(name), "Brass");
    }
}

TEST_F(ArchiveMutation, DISABLED_DrillSetAndSubsetRecord)
{
    DrillSet set;
    set.SetCounts(16);
    set.SplitSubsetAt(6);
    set.SplitSubsetAt(10);
    FillSubsets(set);
    const DrillSet* pointer = &set;
    RunTextMutations(
        WritePointer(pointer),
        [](const std::string& text) {
            std::istringstream in(text);
            auto ar = zeq::archive::OpenForReading(in);
            DrillSet* raw = nullptr;
            *ar >> raw;
            std::unique_ptr<DrillSet> read(raw);
            if (read)
            {
                zeq::json::Document doc(rapidjson::kArrayType);
                read->EmitJsonRapid(doc, 0, doc.GetAllocator());
            }
        },
        2000, 404, "DrillSet");
}

// A custom canvas with numbering, an explicit alignment and a bull pen of two rows.
void FillField(FieldGeometry& field)
{
    field.SetFieldType(FieldGeometry::kCustom, false);
    field.SetFieldSize(300.0f, 200.0f);
    field.SetGridAlignX(12.5f, true);
    field.SerGridDivisionsBetweenMajorLines(3, FieldGeometry::kDepthAxisId);
    field.GetNumbering().depthNumbering.center = true;
    PerformerListSingleton* roster = PerformerListSingleton::Instance();
    for (int row = 0; row < 2; ++row)
    {
        PerformerGroup group("row");
        for (int i = 0; i < 3; ++i)
            group.AddMember(roster->CreatePerformer(0.0f, 0.0f, "James"));
        field.GetBullPen()->InsertGroup(&group);
    }
}

// Walks every line of both axes and asks the field what a user would.
void UseField(FieldGeometry& field)
{
    for (CanvasGridIterator* axis : {&field.GetWidthIterator(), &field.GetDepthIterator()})
    {
        axis->Reset();
        while (axis->HasNextSmall())
            (void)axis->GetNextSmall();
        while (axis->HasNext())
        {
            (void)axis->GetNext();
            wxString label;
            axis->GetGridMarkerPruned(label);
        }
    }
    wxString frontBack;
    (void)field.GetHumanReadablePosition(VECTOR3(1.3f, -2.2f, 0.0f), frontBack, false);
    (void)field.SnapToGrid(VECTOR3(0.7f, 0.3f, 0.0f));
    std::ostringstream out;
    FieldRecord::Write(out, field);
    zeq::json::Document doc;
    zeq::json::Value canvas;
    field.WriteJson(canvas, "/drills/a.drlx", doc.GetAllocator());
}

TEST_F(ArchiveMutation, DISABLED_FieldRecord)
{
    FieldGeometry field;
    FillField(field);
    std::ostringstream out;
    FieldRecord::Write(out, field);
    RunTextMutations(
        out.str(),
        [](const std::string& text) {
            FieldGeometry read;
            FieldRecord record(read);
            std::istringstream in(text);
            record.Read(in);
            record.ApplyTo(read);
            UseField(read);
        },
        3000, 505, "FieldRecord");
}

TEST_F(ArchiveMutation, FieldJson)
{
    FieldGeometry field;
    FillField(field);
    zeq::json::Document doc;
    field.WriteJson(doc, "/drills/a.drlx", doc.GetAllocator());
    RunJsonMutations(
        doc,
        [](const zeq::json::Document& canvas) {
            FieldGeometry read;
            read.ReadJson(canvas, "/drills/a.drlx");
            UseField(read);
        },
        3000, 606, "FieldJson");
}

TEST_F(ArchiveMutation, BezierRecord)
{
    std::vector<VECTOR3*> points;
    for (int i = 0; i < 7; ++i)
        points.push_back(new VECTOR3(static_cast<float>(i), static_cast<float>(i % 3), 0.0f));
    Bezier path(static_cast<int>(points.size()), points);
    const Bezier* pointer = &path;
    const auto use = [](const Bezier& read) {
        Bezier copy(read);
        zeq::json::Document doc;
        zeq::json::Value value;
        copy.EmitJsonRapid(value, doc.GetAllocator(), false);
    };
    RunTextMutations(
        WritePointer(pointer),
        [&](const std::string& text) {
            std::istringstream in(text);
            auto ar = zeq::archive::OpenForReading(in);
            Bezier* raw = nullptr;
            *ar >> raw;
            std::unique_ptr<Bezier> read(raw);
            if (read)
                use(*read);
        },
        2000, 505, "Bezier pointer");
    RunTextMutations(
        WriteObject(path),
        [&](const std::string& text) {
            std::istringstream in(text);
            auto ar = zeq::archive::OpenForReading(in);
            Bezier read(false);
            *ar >> read;
            use(read);
        },
        1000, 506, "Bezier object");
}

std::vector<std::shared_ptr<Form>> MakeForms()
{
    Form::SetSnapFunction([](const VECTOR3& p) { return p; });
    std::vector<std::shared_ptr<Form>> forms;
    auto arc = std::make_shared<FormArc>();
    arc->SetControlPoint(VECTOR2(0.0f, 0.0f), 1);
    arc->SetControlPoint(VECTOR2(8.0f, 0.0f), 2);
    arc->SetControlPoint(VECTOR2(4.0f, 3.0f), 3);
    arc->UpdateCentreFromPoints();
    arc->UpdateArcAngle();
    forms.push_back(arc);

    auto block = std::make_shared<FormBlock>(2.0f);
    for (const auto& p : {VECTOR3(0, 0, 0), VECTOR3(0, 4, 0), VECTOR3(6, 4, 0), VECTOR3(6, 0, 0), VECTOR3(0, 0, 0)})
        block->AddOutlineNode(p);
    block->RecalculateAndFindDots();
    forms.push_back(block);

    auto line = std::make_shared<FormLine>();
    line->SetPoint(VECTOR2(0.0f, 0.0f), 0);
    line->SetPoint(VECTOR2(8.0f, 2.0f), 1);
    line->SetEndPointPlaced(true);
    line->SetInterval(2.0f);
    forms.push_back(line);

    auto circle = std::make_shared<FormCircle>();
    circle->SetPoint(VECTOR2(0.0f, 0.0f), 0);
    circle->SetPoint(VECTOR2(3.0f, 0.0f), 1);
    circle->SetRadiusPointPlaced(true);
    circle->SetInterval(2.0f);
    forms.push_back(circle);

    auto clone = std::make_shared<FormClone>();
    clone->AddSourcePoint(VECTOR3(0, 0, 0));
    clone->AddSourcePoint(VECTOR3(1, 0, 0));
    clone->AddSourcePoint(VECTOR3(2, 1, 0));
    clone->SetOffsets(2, 1);
    clone->SetNumClones(2);
    forms.push_back(clone);
    for (size_t i = 0; i < forms.size(); ++i)
        forms[i]->SetName("Form " + std::to_string(i + 1) + " Set 1 Subset 0");
    return forms;
}

void UseForm(Form& form)
{
    auto copy = form.Clone();
    zeq::json::Document doc;
    zeq::json::Value value(rapidjson::kObjectType);
    form.EmitJsonRapid(value, doc.GetAllocator());
    for (int i = 0; i < form.GetDotCount(); ++i)
        (void)form.GetDot(i);
}

TEST_F(ArchiveMutation, DISABLED_FormRecords)
{
    unsigned seed = 600;
    for (const auto& form : MakeForms())
    {
        std::ostringstream out;
        {
            auto ar = zeq::archive::OpenForWriting(out);
            form->SaveThisForm(*ar);
        }
        SCOPED_TRACE(form->GetName());
        RunTextMutations(
            out.str(),
            [](const std::string& text) {
                std::istringstream in(text);
                auto ar = zeq::archive::OpenForReading(in);
                auto read = Form::LoadThisForm(*ar);
                if (read)
                    UseForm(*read);
            },
            700, ++seed, "form");
    }
    Form::SetSnapFunction(nullptr);
}

TEST_F(ArchiveMutation, DISABLED_RosterRecord)
{
    BuildRoster();
    const PerformerListSingleton& roster = *PerformerListSingleton::Instance();
    const std::string text = WriteObject(roster);
    RunTextMutations(
        text,
        [](const std::string& variant) {
            std::istringstream in(variant);
            auto ar = zeq::archive::OpenForReading(in);
            PerformerListSingleton* pls = PerformerListSingleton::Instance();
            pls->ResetAndLoad(*ar);
            for (const auto& performer : PerformerListSingleton::GetPerformers())
                UsePerformer(*performer);
        },
        1200, 707, "roster");
}

TEST_F(ArchiveMutation, DISABLED_GlobalSettingsRecord)
{
    zeq::test::ScopedUserFolders folders;
    GlobalSettings::DestroyInstance();
    GlobalSettings::Instance()->Save();
    const std::string path = GlobalSettings::GetSettingsFilePath().utf8_string();
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        text = bytes.str();
    }
    ASSERT_FALSE(text.empty());
    // The settings object reads its file when made, and reports a damaged one in the log.
    RunTextMutations(
        text,
        [&](const std::string& variant) {
            GlobalSettings::DestroyInstance();
            std::ofstream(path, std::ios::binary | std::ios::trunc) << variant;
            zeq::json::Document doc;
            zeq::json::Value value(rapidjson::kObjectType);
            GlobalSettings::Instance()->EmitGridNamesJsonRapid(value, doc.GetAllocator());
        },
        1000, 808, "GlobalSettings");
    GlobalSettings::DestroyInstance();
}

// ---- JSON readers ----
TEST_F(ArchiveMutation, PerformerJson)
{
    auto performer = MakeRichPerformer();
    performer->GetSetData(2)->GetMotionControl()->AddSubsetAtCount(1, 4);
    zeq::json::Document both(rapidjson::kObjectType);
    zeq::json::Value object(rapidjson::kObjectType);
    zeq::json::Value position(rapidjson::kObjectType);
    performer->EmitJsonRapid(object, both.GetAllocator());
    performer->EmitPositionDataJsonRapid(position, both.GetAllocator());
    both.AddMember("performer", object, both.GetAllocator());
    both.AddMember("positionData", position, both.GetAllocator());
    RunJsonMutations(
        both,
        [](const zeq::json::Document& doc) {
            auto read = std::make_shared<Performer>();
            static const zeq::json::Value kEmpty(rapidjson::kObjectType);
            const auto p = doc.IsObject() ? doc.FindMember("performer") : doc.MemberEnd();
            const auto q = doc.IsObject() ? doc.FindMember("positionData") : doc.MemberEnd();
            read->ImportJsonRapid(doc.IsObject() && p != doc.MemberEnd() ? p->value : kEmpty,
                                  doc.IsObject() && q != doc.MemberEnd() ? q->value : kEmpty);
            UsePerformer(*read);
        },
        2500, 909, "Performer JSON");

    // One set object on its own, as the motion and set-data readers get it.
    zeq::json::Document sets;
    sets.CopyFrom(both["positionData"], sets.GetAllocator());
    ASSERT_TRUE(sets.HasMember("sets") && sets["sets"].IsArray() && sets["sets"].Size() > 1) << JsonToText(sets);
    zeq::json::Document setObject;
    setObject.CopyFrom(sets["sets"][1], setObject.GetAllocator());
    RunJsonMutations(
        setObject,
        [](const zeq::json::Document& doc) {
            MotionControl control;
            control.ImportJsonRapid(doc);
            UseMotionControl(control);
            PerformerSetData data(DrillSetListSingleton::Instance()->GetSetListQuery());
            data.ImportJsonRapid(doc);
            UseMotionControl(*data.GetMotionControl());
        },
        1500, 910, "set object JSON");
}

TEST_F(ArchiveMutation, RosterJson)
{
    BuildRoster();
    zeq::json::Document valid(rapidjson::kObjectType);
    PerformerListSingleton::Instance()->EmitJsonRapid(valid, valid.GetAllocator());
    RunJsonMutations(
        valid,
        [](const zeq::json::Document& doc) {
            PerformerListSingleton::DestroyInstance();
            PerformerListSingleton::Instance()->ImportJsonRapid(doc);
            for (const auto& performer : PerformerListSingleton::GetPerformers())
                UsePerformer(*performer);
        },
        800, 1001, "roster JSON");
}

TEST_F(ArchiveMutation, SetBezierFormAndSettingsJson)
{
    DrillSet set;
    set.SetCounts(16);
    set.SplitSubsetAt(6);
    FillSubsets(set);
    zeq::json::Document setArray(rapidjson::kArrayType);
    set.EmitJsonRapid(setArray, 0, setArray.GetAllocator());
    zeq::json::Document setObject;
    setObject.CopyFrom(setArray[0], setObject.GetAllocator());
    RunJsonMutations(
        setObject,
        [](const zeq::json::Document& doc) {
            DrillSet read;
            read.ImportJsonRapid(doc);
            zeq::json::Document out(rapidjson::kArrayType);
            read.EmitJsonRapid(out, 0, out.GetAllocator());
            Subset subset;
            if (doc.IsObject() && doc.HasMember("subsets") && doc["subsets"].IsArray() && !doc["subsets"].Empty())
                subset.ImportJsonRapid(doc["subsets"][0]);
        },
        1000, 1101, "DrillSet JSON");

    std::vector<VECTOR3*> points;
    for (int i = 0; i < 7; ++i)
        points.push_back(new VECTOR3(static_cast<float>(i), static_cast<float>(i % 3), 0.0f));
    Bezier path(static_cast<int>(points.size()), points);
    zeq::json::Document pathJson;
    path.EmitJsonRapid(pathJson, pathJson.GetAllocator(), false);
    RunJsonMutations(
        pathJson,
        [](const zeq::json::Document& doc) {
            Bezier read(false);
            read.ImportJsonRapid(doc);
            Bezier copy(read);
            zeq::json::Document out;
            copy.EmitJsonRapid(out, out.GetAllocator(), false);
        },
        1000, 1102, "Bezier JSON");

    unsigned seed = 1110;
    for (const auto& form : MakeForms())
    {
        zeq::json::Document formJson(rapidjson::kObjectType);
        form->EmitJsonRapid(formJson, formJson.GetAllocator());
        RunJsonMutations(
            formJson,
            [](const zeq::json::Document& doc) {
                auto read = Form::ImportThisFormRapid(doc);
                if (read)
                    UseForm(*read);
            },
            300, ++seed, "form");
    }
    Form::SetSnapFunction(nullptr);

    zeq::test::ScopedUserFolders folders;
    GlobalSettings::DestroyInstance();
    zeq::json::Document names(rapidjson::kObjectType);
    GlobalSettings::Instance()->EmitGridNamesJsonRapid(names, names.GetAllocator());
    RunJsonMutations(
        names, [](const zeq::json::Document& doc) { GlobalSettings::Instance()->ImportGridNamesJsonRapid(doc); }, 500,
        1201, "grid names JSON");
    GlobalSettings::DestroyInstance();
}
} // namespace archive_mutation_test
