/*
 * Fills a roster entry from a JSON object through a table that pairs each key with its field, and
 * can log the result.
 */
#include "drill/PerformerMetadata.h"

#include "platform/Log.h"

PerformerMetadata::PerformerMetadata(const zeq::json::Value& entry)
{
    // An entry that is not an object keeps all its texts empty, so a caller that sorts by type
    // finds no match.
    if (!entry.IsObject())
        return;
    const std::pair<const char*, wxString*> fields[] = {{"type", &type},           {"id", &id},
                                                        {"name", &name},           {"tag", &tag},
                                                        {"instrument", &instrument}, {"chair", &chair},
                                                        {"marker", &marker}};
    for (const auto& [key, field] : fields)
        zeq::json::ReadText(entry, key, *field);
}

void PerformerMetadata::Log() const
{
    ZLOG_DEBUG("PerformerMetadata::Log", "type: %s\nid: %s\nname: %s\ntag: %s\ninstrument: %s\nchair: %s\nmarker: %s\n",
               type, id, name, tag, instrument, chair, marker);
}
