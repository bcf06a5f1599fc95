/*
 * Wraps RapidJSON's writers and a stream parser in calls that answer true or false. The wxWidgets
 * write overload adapts its stream to a std::ostream and hands over to the standard one, so
 * formatting is decided in one place.
 */
#include "document/JsonStreamRapid.h"

#include <ostream>

#include <rapidjson/ostreamwrapper.h>
#include <rapidjson/prettywriter.h>
#include <rapidjson/writer.h>
#include <wx/stream.h>

#include "document/CancellableHandlerRapid.h"
#include "document/WxInputStreamRapid.h"
#include "document/WxOutputStreamBuf.h"

bool WriteJsonToStreamRapid(const rapidjson::Value& value, std::ostream& out, bool pretty)
{
    try
    {
        rapidjson::OStreamWrapper wrapper(out);
        // Stays false when the writer refuses a value, as RapidJSON does by default for NaN and
        // infinity.
        bool written = false;
        if (pretty)
        {
            rapidjson::PrettyWriter<rapidjson::OStreamWrapper> writer(wrapper);
            writer.SetIndent(' ', 2);
            written = value.Accept(writer);
        }
        else
        {
            rapidjson::Writer<rapidjson::OStreamWrapper> writer(wrapper);
            written = value.Accept(writer);
        }
        // Flushing pushes out buffered characters, so a late write error still shows in the
        // stream's state.
        return written && out.flush().good();
    }
    catch (...)
    {
        return false;
    }
}

bool WriteJsonToStreamRapid(const rapidjson::Value& value, wxOutputStream& stream, bool pretty)
{
    try
    {
        if (!stream.IsOk())
            return false;
        bool written = false;
        {
            // The inner scope destroys both adapters before the stream's state is read below. The
            // buffer is declared first because the ostream uses it until its own end.
            WxOutputStreamBuf buffer(&stream);
            std::ostream out(&buffer);
            written = WriteJsonToStreamRapid(value, out, pretty);
        }
        return written && stream.IsOk();
    }
    catch (...)
    {
        return false;
    }
}

bool ParseJsonFromStreamRapid(rapidjson::Document& document, wxInputStream& stream)
{
    try
    {
        CancellableHandlerRapid handler(nullptr, document);
        WxInputStreamRapid input(&stream);
        return handler.ParseStream(input);
    }
    catch (...)
    {
        return false;
    }
}
