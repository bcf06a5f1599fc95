#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/KeyValueLineReader.h"

namespace
{
// Every entry as "line:key=value|", then the way reading ended.
std::string ReadAll(const std::string& text)
{
    std::istringstream in(text);
    KeyValueLineReader reader(in);
    std::string out;
    for (;;)
    {
        switch (reader.Next())
        {
        case KeyValueLineReader::Result::Entry:
            out += std::to_string(reader.GetLineNumber()) + ":" + reader.GetKey() + "=" + reader.GetValue() +
                   "|";
            continue;
        case KeyValueLineReader::Result::EndOfFile:
            return out + "end";
        case KeyValueLineReader::Result::MissingEquals:
            return out + "no '=' on line " + std::to_string(reader.GetLineNumber());
        case KeyValueLineReader::Result::ReadError:
            return out + "read error";
        }
    }
}
} // namespace

TEST(KeyValueLineReader, Grammar)
{
    const struct
    {
        const char* name;
        std::string text;
        const char* expected;
    } cases[] = {
        {"plain lines", "skeleton=a.xsf\nmesh = b.xmf\n", "1:skeleton=a.xsf|2:mesh=b.xmf|end"},
        {"last line without LF is dropped", "scale=2\npath=data/", "1:scale=2|end"},
        {"trailing blanks stay in the value", "mesh = b.xmf  \n", "1:mesh=b.xmf  |end"},
        {"CR before LF is not in the value", "mesh = b.xmf\r\nname=x \r\n", "1:mesh=b.xmf|2:name=x |end"},
        {"blanks and tabs around the equals sign", "\t key \t=\t value\n", "1:key=value|end"},
        {"blanks inside a value", "name = Sash Left\n", "1:name=Sash Left|end"},
        {"empty value", "Logo =   \nLogo=\n", "1:Logo=|2:Logo=|end"},
        {"comments, blank and CR-first lines are skipped, but counted",
         "# a comment\n\n   \t \n  # indented comment\n\r\n  \rkey=skipped\n" + std::string("\0x=1\n", 5) +
             "a=1\n",
         "8:a=1|end"},
        {"missing equals reports its line", "a=1\n# c\nmaterial b.xrf\nc=3\n", "1:a=1|no '=' on line 3"},
        {"key alone", "\nlonely\n", "no '=' on line 2"},
        {"key with CR only", "key\r\n", "no '=' on line 1"},
        {"key ends at the equals sign", "DrillEnum=1801\n", "1:DrillEnum=1801|end"},
        {"equals sign inside the value", "a = b=c\n", "1:a=b=c|end"},
        {"empty file", "", "end"},
        {"absurdly long line", std::string(KeyValueLineReader::kMaxLineLength + 10, 'x').append(1, '\n'),
         "read error"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadAll(c.text), c.expected);
    }
}

TEST(KeyValueLineReader, MissingFileIsNotOpen)
{
    KeyValueLineReader reader(wxString("/nonexistent/folder/ModelParts.cfg"));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_EQ(reader.Next(), KeyValueLineReader::Result::ReadError);
}

TEST(KeyValueLineReader, ValuesThatAreNotUtf8ReadAsWindows1252)
{
    std::istringstream in("name=Caf\xe9\n");
    KeyValueLineReader reader(in);
    ASSERT_EQ(reader.Next(), KeyValueLineReader::Result::Entry);
    EXPECT_EQ(reader.GetValueText(), wxString::FromUTF8("Caf\xc3\xa9"));
}
