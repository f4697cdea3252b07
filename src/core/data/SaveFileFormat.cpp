/*
 * Turns the root save record into the bytes of the save file and back, driven by one table of
 * fields per record type. A table row ties a key to a member and to two closures, and writing and
 * reading walk the same rows, so both sides agree on the key names. Overloads of WriteValue and
 * ReadValue picked by the member's type handle the values, and those for sub-records and cards
 * recurse into WriteRecord and ReadRecord. During a read one Reader is passed down the recursion,
 * carrying the key path, the error and the warnings; the first failure ends the whole read.
 */
#include "core/data/SaveFileFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "core/data/JsonWriter.h"
#include "platform/app/DataFiles.h"

namespace {

// Ordered, so that card entries are met in the file's order.
using Json = nlohmann::ordered_json;

// Put in front by Write and stripped by Read before the JSON is looked at, since it is not part of
// the JSON text.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The state of one read: where in the file it is, why it failed, what it left out.
struct Reader {
    // A stack of the keys and list indexes above the current value, pushed before a value is read
    // and popped after it succeeds. With "userDungeons", "levelList" and "2" on it, Where gives
    // "userDungeons.levelList.2". A failure leaves it unpopped, which does no harm because the
    // message is already built and the read stops.
    std::vector<std::string> path;
    std::string error;
    // Handed to the caller whether the read succeeds or fails.
    std::vector<std::string> warnings;

    std::string Where() const {
        std::string where;
        for (const std::string& key : path) {
            if (!where.empty()) where += '.';
            where += key;
        }
        return where.empty() ? "(top level)" : where;
    }

    // Returns false in every case, so that a reader can record the reason and give up in one
    // return statement.
    bool Fail(const std::string& why) {
        error = Where() + ": " + why;
        return false;
    }
};

// One row of a record's table. The name is a bare pointer, so it has to outlive the table; the
// rows here pass string literals. The write closure takes a non-const record because writing can
// change it through mapName.
template <typename R>
struct Field {
    const char* name;
    std::function<void(JsonWriter&, R&)> write;
    std::function<bool(const Json&, R&, Reader&)> read;
};

// Field tables of the records, defined below.
const std::vector<Field<UserFileData>>& Fields(const UserFileData*);
const std::vector<Field<UserForeverData>>& Fields(const UserForeverData*);
const std::vector<Field<UserTaskData>>& Fields(const UserTaskData*);
const std::vector<Field<TaskData>>& Fields(const TaskData*);
const std::vector<Field<UserCardData>>& Fields(const UserCardData*);
const std::vector<Field<CardData>>& Fields(const CardData*);
const std::vector<Field<UserDungeons>>& Fields(const UserDungeons*);
const std::vector<Field<TutorialDatas>>& Fields(const TutorialDatas*);
const std::vector<Field<MarksDatas>>& Fields(const MarksDatas*);

// Declared ahead because the overloads for sub-records and cards call these, while their
// definitions further down call those overloads in turn through the tables.
template <typename R>
void WriteRecord(JsonWriter& w, R& record);
template <typename R>
bool ReadRecord(const Json& j, R& record, Reader& reader);

// ---- Writing values ----

void WriteValue(JsonWriter& w, int value) { w.Int(value); }
void WriteValue(JsonWriter& w, int64_t value) { w.Int(value); }
// Without its own overload a bool would be promoted to int and written as 1 or 0, which the bool
// reader refuses. In the same way a float would slip into the double overload.
void WriteValue(JsonWriter& w, bool value) { w.Bool(value); }
void WriteValue(JsonWriter& w, float value) { w.Float(value); }
void WriteValue(JsonWriter& w, double value) { w.Double(value); }

// An absent string and an empty one stay different in the file: null for the first, "" for the
// second, and the reader restores the same difference.
void WriteValue(JsonWriter& w, const std::optional<std::string>& value) {
    if (value.has_value()) {
        w.String(*value);
    } else {
        w.Null();
    }
}

// Enums are stored as their numbers, so renumbering or reordering enumerators changes the meaning
// of files already saved.
template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
void WriteValue(JsonWriter& w, E value) {
    w.Int(static_cast<int32_t>(value));
}

void WriteValue(JsonWriter& w, const std::vector<int>& list) {
    w.BeginArray();
    for (int value : list) w.Int(value);
    w.EndArray();
}

// A null pointer is written as null instead of being skipped. A skipped key would come back as the
// default record, while null comes back as null.
template <typename R>
void WriteValue(JsonWriter& w, std::shared_ptr<R>& record) {
    if (record) {
        WriteRecord(w, *record);
    } else {
        w.Null();
    }
}

void WriteValue(JsonWriter& w, OrderedMap<EnumType::CardType, CardData>& cards) {
    w.BeginObject();
    for (auto& [type, card] : cards) {
        w.Key(EnumType::ToString(type));
        WriteRecord(w, card);
    }
    w.EndObject();
}

// ---- Reading values ----

bool ReadWhole(const Json& j, int64_t min, int64_t max, int64_t& out, Reader& reader) {
    // Must come before the signed test, because the library counts unsigned numbers as integers
    // too. Read as signed, 18446744073709551615 would wrap to -1 and pass. The lower bound needs
    // no test here, since the value is not negative and both callers pass a negative minimum.
    if (j.is_number_unsigned()) {
        const auto value = j.get<uint64_t>();
        if (value > static_cast<uint64_t>(max)) return reader.Fail("number out of range");
        out = static_cast<int64_t>(value);
        return true;
    }
    if (j.is_number_integer()) {
        const auto value = j.get<int64_t>();
        if (value < min || value > max) return reader.Fail("number out of range");
        out = value;
        return true;
    }
    // An integer with too many digits for 64 bits also arrives here as a double:
    // 99999999999999999999 becomes 1e20 and is refused as out of range.
    if (j.is_number_float()) {
        // A whole number written with a fraction or exponent (3.0, 1E+02) is still whole.
        const auto value = j.get<double>();
        if (!std::isfinite(value) || value != std::trunc(value))
            return reader.Fail("expected a whole number");
        // Outside [-2^63, 2^63) the conversion itself would be undefined.
        constexpr double kTwoTo63 = 9223372036854775808.0;
        // The bounds differ on purpose: -2^63 fits an int64_t and passes, while 2^63 is one past
        // its largest value and does not.
        if (value < -kTwoTo63 || value >= kTwoTo63) return reader.Fail("number out of range");
        const auto whole = static_cast<int64_t>(value);
        // The caller's narrower range still has to be checked: 3000000000.0 fits 64 bits, but for
        // an int field it lies above 2147483647 and fails.
        if (whole < min || whole > max) return reader.Fail("number out of range");
        out = whole;
        return true;
    }
    // Null ends up here as well, so a number given as null fails the read, whereas a missing key
    // keeps its default.
    return reader.Fail("expected a whole number");
}

bool ReadValue(const Json& j, int& out, Reader& reader) {
    int64_t value = 0;
    if (!ReadWhole(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), value, reader))
        return false;
    out = static_cast<int>(value);
    return true;
}

bool ReadValue(const Json& j, int64_t& out, Reader& reader) {
    return ReadWhole(j, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), out,
                     reader);
}

// Strict: 0, 1 and "true" are refused.
bool ReadValue(const Json& j, bool& out, Reader& reader) {
    if (!j.is_boolean()) return reader.Fail("expected true or false");
    out = j.get<bool>();
    return true;
}

// The strings the writer uses for values JSON has no number for.
bool ReadNonFinite(const Json& j, double& out) {
    // Returns false without calling Fail, so that the caller words the error. The match is exact,
    // letter case included.
    if (!j.is_string()) return false;
    const auto& text = j.get_ref<const std::string&>();
    if (text == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
    } else if (text == "Infinity") {
        out = std::numeric_limits<double>::infinity();
    } else if (text == "-Infinity") {
        out = -std::numeric_limits<double>::infinity();
    } else {
        return false;
    }
    return true;
}

bool ReadValue(const Json& j, double& out, Reader& reader) {
    if (j.is_number()) {
        out = j.get<double>();
        return true;
    }
    if (ReadNonFinite(j, out)) return true;
    return reader.Fail("expected a number");
}

bool ReadValue(const Json& j, float& out, Reader& reader) {
    double value = 0;
    if (!ReadValue(j, value, reader)) return false;
    // Beyond the largest float, past where rounding would still give it, is infinite; spelled
    // out because the plain conversion is undefined there.
    constexpr double kOverflow = 0x1.ffffffp127;
    // The limit lies halfway between the largest float and 2^128. A value just under it still
    // rounds down to the largest float; 1e39 becomes infinity and -1e39 minus infinity. NaN is not
    // finite, so it takes the plain cast and stays NaN.
    if (std::isfinite(value) && std::fabs(value) >= kOverflow) {
        out = value > 0 ? std::numeric_limits<float>::infinity() : -std::numeric_limits<float>::infinity();
    } else {
        out = static_cast<float>(value);
    }
    return true;
}

// Goes through the int reader, so 3.0 is accepted as 3, while an enumerator's name in quotes or a
// number beyond int fails.
template <typename E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
bool ReadValue(const Json& j, E& out, Reader& reader) {
    int value = 0;
    if (!ReadValue(j, value, reader)) return false;
    // Any number is kept, named or not; the code that uses it brings it into range.
    out = static_cast<E>(value);
    return true;
}

bool ReadValue(const Json& j, std::optional<std::string>& out, Reader& reader) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_string()) return reader.Fail("expected a string or null");
    out = j.get<std::string>();
    return true;
}

// Elements are appended to what the list already holds, so it has to start empty for the result to
// equal the file's list.
bool ReadValue(const Json& j, std::vector<int>& out, Reader& reader) {
    if (j.is_null()) return true;
    if (!j.is_array()) return reader.Fail("expected a list");
    for (size_t i = 0; i < j.size(); ++i) {
        // The index joins the path so that an error names the element, as in
        // "userDungeons.levelList.2: expected a whole number".
        reader.path.push_back(std::to_string(i));
        int value = 0;
        if (!ReadValue(j[i], value, reader)) return false;
        reader.path.pop_back();
        out.push_back(value);
    }
    return true;
}

template <typename R>
bool ReadValue(const Json& j, std::shared_ptr<R>& out, Reader& reader) {
    if (j.is_null()) {
        out.reset();
        return true;
    }
    if (!j.is_object()) return reader.Fail("expected an object or null");
    // Filled into the record already there, so that keys the file lacks keep their defaults.
    if (!out) out = std::make_shared<R>();
    return ReadRecord(j, *out, reader);
}

// Folds A to Z by hand, so the result does not depend on the locale; any other byte, including
// those of non-ASCII letters, must match exactly.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) {
            return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
        };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// Tries an exact name first, then a name in any letter case, then a number. The name loops cover
// the values 0 to 7, so a card kind numbered 8 or higher is not found by its name until kCardKinds
// grows.
std::optional<EnumType::CardType> ParseCardType(std::string_view key) {
    constexpr int kCardKinds = 8;
    for (int i = 0; i < kCardKinds; ++i) {
        const auto type = static_cast<EnumType::CardType>(i);
        if (EnumType::ToString(type) == key) return type;
    }
    for (int i = 0; i < kCardKinds; ++i) {
        const auto type = static_cast<EnumType::CardType>(i);
        if (EqualsIgnoringCase(EnumType::ToString(type), key)) return type;
    }
    int32_t value = 0;
    const auto result = std::from_chars(key.data(), key.data() + key.size(), value);
    // The number must use up the whole key: "12" and "-1" are taken, "12x", "+3" and "" are not,
    // nor is one too large for 32 bits. The value is not limited to the named kinds.
    if (result.ec == std::errc() && result.ptr == key.data() + key.size() && !key.empty()) {
        return static_cast<EnumType::CardType>(value);
    }
    return std::nullopt;
}

bool ReadValue(const Json& j, OrderedMap<EnumType::CardType, CardData>& out, Reader& reader) {
    if (j.is_null()) return true;
    if (!j.is_object()) return reader.Fail("expected an object of cards");
    for (const auto& item : j.items()) {
        reader.path.push_back(item.key());
        const std::optional<EnumType::CardType> type = ParseCardType(item.key());
        // Checked before the null test, so an unknown card name fails the read even when its entry
        // is null.
        if (!type) return reader.Fail("not a card name");
        if (item.value().is_null()) {
            reader.warnings.push_back(reader.Where() + ": the card entry is null; left out");
            // The early continue skips the pop at the end of the loop; without this one, the paths
            // of later cards would still contain this key.
            reader.path.pop_back();
            continue;
        }
        // Built empty, not from a card: a key the entry lacks stays 0.
        CardData card;
        if (!item.value().is_object()) return reader.Fail("expected a card object");
        if (!ReadRecord(item.value(), card, reader)) return false;
        // If two keys resolve to the same kind, such as a name and its number, the later entry
        // replaces the earlier one. The key decides the place in the map; the entry's own
        // "cardType" is read as plain data and not compared with it.
        out.insert_or_assign(*type, card);
        reader.path.pop_back();
    }
    return true;
}

// ---- Records ----

template <typename R, typename T>
Field<R> F(const char* name, T R::*member) {
    // The overloads are chosen at compile time from the member's type, so a new field of a type
    // already handled needs no more than a table row. The closures hold a pointer to the member,
    // not to a record, which lets one table serve every record of the type.
    return Field<R>{
        name, [member](JsonWriter& w, R& r) { WriteValue(w, r.*member); },
        [member](const Json& j, R& r, Reader& reader) { return ReadValue(j, r.*member, reader); }};
}

template <typename R>
void WriteRecord(JsonWriter& w, R& record) {
    w.BeginObject();
    // The null pointer is never followed; its type alone selects the Fields overload for this
    // record.
    for (const Field<R>& field : Fields(static_cast<const R*>(nullptr))) {
        w.Key(field.name);
        field.write(w, record);
    }
    // Decided at compile time, because mapName is called on this one record type and the template
    // is also built for the others.
    if constexpr (std::is_same_v<R, UserForeverData>) {
        // Read after the fields are out, so its clamp reaches the file only with the next save.
        w.Key("mapName");
        w.String(record.mapName());
    }
    w.EndObject();
}

// Expects an object, which the three callers check first. It walks the file's keys and not the
// table, so a field whose key is missing is never touched and keeps its present value.
template <typename R>
bool ReadRecord(const Json& j, R& record, Reader& reader) {
    const std::vector<Field<R>>& fields = Fields(static_cast<const R*>(nullptr));
    for (const auto& item : j.items()) {
        const std::string& key = item.key();
        const Field<R>* match = nullptr;
        for (const Field<R>& field : fields) {
            if (key == field.name) {
                match = &field;
                break;
            }
        }
        if (match == nullptr) {
            // Runs after the exact pass has gone through the whole table, so an exact name beats
            // one that differs in letter case. "USERID" matches nothing exactly and is then taken
            // for "userID".
            for (const Field<R>& field : fields) {
                if (EqualsIgnoringCase(key, field.name)) {
                    match = &field;
                    break;
                }
            }
        }
        // Keys of no field ("mapName", or a field of an older or newer game) are dropped.
        if (match == nullptr) continue;
        // Uses the file's spelling of the key, not the field's name, so that an error can be found
        // in the file as written.
        reader.path.push_back(key);
        if (!match->read(item.value(), record, reader)) return false;
        reader.path.pop_back();
    }
    return true;
}

// Field order is the file's order: never reorder these tables.

const std::vector<Field<UserFileData>>& Fields(const UserFileData*) {
    // Built on the first call and shared from then on; like the other tables it is returned by
    // reference and must not change afterwards, since the record functions hold references and
    // pointers into it.
    static const std::vector<Field<UserFileData>> fields = {
        F("userForeverData", &UserFileData::userForeverData),
        F("userTaskData", &UserFileData::userTaskData),
        F("userCardData", &UserFileData::userCardData),
        F("userDungeons", &UserFileData::userDungeons),
        F("userTutorialDatas", &UserFileData::userTutorialDatas),
        F("MarksDatas", &UserFileData::MarksDatas),
    };
    return fields;
}

const std::vector<Field<UserForeverData>>& Fields(const UserForeverData*) {
    using U = UserForeverData;
    // "mapName" has no row because it comes from a call and not a member: WriteRecord adds it by
    // hand after these fields, and ReadRecord lets it drop.
    static const std::vector<Field<U>> fields = {
        F("thisLanguage", &U::thisLanguage),
        F("isFirst", &U::isFirst),
        F("savedTimeStamp", &U::savedTimeStamp),
        F("userID", &U::userID),
        F("currentGem", &U::currentGem),
        F("currentCoin", &U::currentCoin),
        F("dungeonsKey", &U::dungeonsKey),
        F("timeline", &U::timeline),
        F("mylevel", &U::mylevel),
        F("foodLevel", &U::foodLevel),
        F("hpLevel", &U::hpLevel),
        F("soldierLevel2", &U::soldierLevel2),
        F("soldierLevel3", &U::soldierLevel3),
        F("AdNum", &U::AdNum),
        F("freeAd", &U::freeAd),
        F("dungeonsAd", &U::dungeonsAd),
        F("enemylevel", &U::enemylevel),
        F("currentLevel", &U::currentLevel),
        F("isPass", &U::isPass),
        F("freeCard", &U::freeCard),
        F("getAd5", &U::getAd5),
        F("getAd10", &U::getAd10),
        F("getAd15", &U::getAd15),
        F("getAd20", &U::getAd20),
        F("getAd30", &U::getAd30),
        F("isAllow", &U::isAllow),
        F("isFormSide", &U::isFormSide),
        F("isUnlockShop", &U::isUnlockShop),
        F("isUnlockDungeons", &U::isUnlockDungeons),
        F("isUnlockCard", &U::isUnlockCard),
        F("isUnlockUpgrades", &U::isUnlockUpgrades),
        F("sound", &U::sound),
        F("music", &U::music),
        F("haptic", &U::haptic),
        F("language", &U::language),
    };
    return fields;
}

const std::vector<Field<UserTaskData>>& Fields(const UserTaskData*) {
    static const std::vector<Field<UserTaskData>> fields = {
        F("isNew", &UserTaskData::isNew),
        F("index", &UserTaskData::index),
        F("task", &UserTaskData::task),
        F("num", &UserTaskData::num),
    };
    return fields;
}

const std::vector<Field<TaskData>>& Fields(const TaskData*) {
    // The kind is stored as a number, so "taskType" follows the order of the TaskType enumerators.
    static const std::vector<Field<TaskData>> fields = {
        F("taskType", &TaskData::taskType),
        F("targetNum", &TaskData::targetNum),
    };
    return fields;
}

const std::vector<Field<UserCardData>>& Fields(const UserCardData*) {
    // "cardData" becomes an object keyed by card name, in the order the map holds its cards. A
    // file without "cardLevel" leaves it at 1.
    static const std::vector<Field<UserCardData>> fields = {
        F("cardData", &UserCardData::cardData),
        F("cardLevel", &UserCardData::cardLevel),
        F("cardExp", &UserCardData::cardExp),
    };
    return fields;
}

const std::vector<Field<CardData>>& Fields(const CardData*) {
    static const std::vector<Field<CardData>> fields = {
        F("index", &CardData::index), F("cardType", &CardData::cardType), F("dataType", &CardData::dataType),
        F("level", &CardData::level), F("num", &CardData::num),
    };
    return fields;
}

const std::vector<Field<UserDungeons>>& Fields(const UserDungeons*) {
    // The lists are parallel by slot: position 0 in each belongs to slot 0. They are read one by
    // one, each at the length the file gives.
    static const std::vector<Field<UserDungeons>> fields = {
        F("levelList", &UserDungeons::levelList),
        F("inLevelList", &UserDungeons::inLevelList),
        F("inReseList", &UserDungeons::inReseList),
    };
    return fields;
}

const std::vector<Field<TutorialDatas>>& Fields(const TutorialDatas*) {
    using T = TutorialDatas;
    // The key spellings are part of the file format, odd ones included. If "isFrastOpen" were
    // respelled here, the key in existing saves would match no field and be dropped, and the flag
    // would load as false.
    static const std::vector<Field<T>> fields = {
        F("isFrastOpen", &T::isFrastOpen),     F("isDialog", &T::isDialog),     F("isPoint1", &T::isPoint1),
        F("isPoint2", &T::isPoint2),           F("isPoint3", &T::isPoint3),     F("isPoint4", &T::isPoint4),
        F("isGoEvolution", &T::isGoEvolution), F("isSoldier2", &T::isSoldier2), F("isSkill", &T::isSkill),
    };
    return fields;
}

const std::vector<Field<MarksDatas>>& Fields(const MarksDatas*) {
    using M = MarksDatas;
    // A file lacking "SignupTime" leaves the value the record got when it was constructed for this
    // read, not one from the save.
    static const std::vector<Field<M>> fields = {
        F("issStartGame", &M::issStartGame),
        F("SignupTime", &M::SignupTime),
        F("loadingUser", &M::loadingUser),
        F("mainUser", &M::mainUser),
        F("isOpenday1", &M::isOpenday1),
        F("isOpenday2", &M::isOpenday2),
        F("isOpenday3", &M::isOpenday3),
        F("isOpenday4", &M::isOpenday4),
        F("isOpenday5", &M::isOpenday5),
        F("isOpenday6", &M::isOpenday6),
        F("isOpenday7", &M::isOpenday7),
        F("isOpenday15", &M::isOpenday15),
        F("isOpenday30", &M::isOpenday30),
        F("isFirstPlayGameOver10m", &M::isFirstPlayGameOver10m),
        F("isFirstPlayGameOver20m", &M::isFirstPlayGameOver20m),
        F("isFirstPlayGameOver30m", &M::isFirstPlayGameOver30m),
        F("isPlayGameOver210m", &M::isPlayGameOver210m),
        F("isPlayGameOver420m", &M::isPlayGameOver420m),
        F("isPlayGameOver800m", &M::isPlayGameOver800m),
        F("isReward1Ad", &M::isReward1Ad),
        F("isReward3Ad", &M::isReward3Ad),
        F("isReward5Ad", &M::isReward5Ad),
        F("isReward7Ad", &M::isReward7Ad),
        F("isReward10Ad", &M::isReward10Ad),
        F("isReward20Ad", &M::isReward20Ad),
        F("isTop10Percent", &M::isTop10Percent),
        F("isTop20Percent", &M::isTop20Percent),
        F("isTop30Percent", &M::isTop30Percent),
        F("isTop40Percent", &M::isTop40Percent),
        F("isTop50Percent", &M::isTop50Percent),
        F("isReward", &M::isReward),
        F("first", &M::first),
        F("adAmount", &M::adAmount),
        F("allTime", &M::allTime),
        F("adnum", &M::adnum),
    };
    return fields;
}

}  // namespace

std::string SaveFileFormat::Write(UserFileData& data) {
    JsonWriter writer;
    WriteRecord(writer, data);
    return std::string(kByteOrderMark) + writer.Text();
}

// The result's data is set at the very end, so a failed read hands out no half-filled record.
SaveFileFormat::ReadResult SaveFileFormat::Read(std::string_view bytes) {
    ReadResult result;
    // Safe for input shorter than the mark, as substr shortens its range to fit. One mark is
    // removed at most; a second would reach the parser as text.
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
    // Works on the raw text before any tree is built, so nesting under keys that would later be
    // ignored counts too.
    if (eg::nestsDeeperThan(bytes, eg::kJsonNestingLimit)) {
        result.error = "nests deeper than " + std::to_string(eg::kJsonNestingLimit) + " levels";
        return result;
    }

    Json json;
    try {
        // Text left over after the JSON value is an error as well. The caught type is the base of
        // the library's exceptions, which covers both syntax and range errors.
        json = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::exception& e) {
        // A syntax error, or a number past what a double holds (the parser reports that as out of
        // range, not as a syntax error). The parser quotes the text it stopped in, which can be a
        // whole long string.
        constexpr size_t kMaxReason = 240;
        std::string reason = e.what();
        if (reason.size() > kMaxReason) {
            // Steps back over UTF-8 continuation bytes (10xxxxxx) so that the cut does not split a
            // character. With a three-byte character at 239 to 241, byte 240 is a continuation,
            // the cut moves to 239 and the whole character is dropped.
            size_t cut = kMaxReason;
            while (cut > 0 && (static_cast<unsigned char>(reason[cut]) & 0xC0) == 0x80) --cut;
            reason = reason.substr(0, cut) + "...";
        }
        result.error = "not JSON: " + reason;
        return result;
    }
    // Valid JSON of another kind, such as [] or 5, is refused here, which ReadRecord relies on.
    if (!json.is_object()) {
        result.error = "the text holds no JSON object";
        return result;
    }

    Reader reader;
    // The constructor has already built the sub-records, so the file's values land on top of
    // defaults. The text {} therefore succeeds and gives a fresh record.
    auto data = std::make_shared<UserFileData>();
    if (!ReadRecord(json, *data, reader)) {
        result.error = reader.error;
        // Warnings collected before the failure are still passed on, next to the error.
        result.warnings = std::move(reader.warnings);
        return result;
    }
    result.data = std::move(data);
    result.warnings = std::move(reader.warnings);
    return result;
}
