/*
 * Builds the JSON text of the event payloads with `JsonWriter`, where the order of the calls sets
 * the order of the fields. `WriteIndexAndLevel` adds to an object the caller has already opened,
 * so it must run between `BeginObject` and `EndObject`.
 */
#include "services/analytics/AnalyticsPayloads.h"

#include "core/data/JsonWriter.h"

namespace {

void WriteIndexAndLevel(JsonWriter& w, int index, int level) {
    w.Key("index");
    w.Int(index);
    w.Key("level");
    w.Int(level);
}

}  // namespace

std::string PassData::ToJson() const {
    JsonWriter w;
    w.BeginObject();
    WriteIndexAndLevel(w, index, level);
    w.EndObject();
    return w.Text();
}

std::string WarEndData::ToJson() const {
    JsonWriter w;
    w.BeginObject();
    w.Key("isDuneons");
    w.Bool(isDuneons);
    WriteIndexAndLevel(w, index, level);
    w.EndObject();
    return w.Text();
}

std::string SigninData::ToJson() const {
    JsonWriter w;
    w.BeginObject();
    w.Key("ID");
    if (ID)
        w.String(*ID);
    else
        w.Null();
    w.EndObject();
    return w.Text();
}
