/*
 * Translates UI values from template JSON and turns an alignment into fractions of the free space.
 * Alignments are numbered row by row in a grid of three columns, which the arithmetic and the name
 * table both rely on. Input that does not fit is logged and leaves the field at the value it had.
 */
#include "platform/ui/UiTypes.h"

#include "platform/core/Log.h"

namespace eg {

float alignmentX(Alignment a) {
    // The remainder is the column: 5 % 3 = 2 gives 1, the right edge.
    switch (static_cast<int>(a) % 3) {
        case 0:
            return 0;
        case 1:
            return 0.5f;
        default:
            return 1;
    }
}

float alignmentFromTop(Alignment a) {
    // The quotient is the row, counted from the top: 5 / 3 = 1 gives 0.5.
    switch (static_cast<int>(a) / 3) {
        case 0:
            return 0;
        case 1:
            return 0.5f;
        default:
            return 1;
    }
}

namespace ui {
void warnBadEnum(const nlohmann::json& j, const BuildContext& ctx) {
    Log::warning("template \"" + ctx.templatePath + "\": " + j.dump() +
                 " is not a known choice; kept the default");
}
}  // namespace ui

void FieldCodec<Alignment>::read(const nlohmann::json& j, Alignment& v, BuildContext& ctx) {
    static const char* const names[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                        "MiddleLeft", "MiddleCenter", "MiddleRight",
                                        "LowerLeft",  "LowerCenter",  "LowerRight"};
    ui::readNamedEnum(j, v, names, ctx);
}

namespace {
// Reads up to four numbers of an array; false when it is not an array of numbers.
bool readFour(const nlohmann::json& j, float (&out)[4]) {
    // Exactly four entries are required, and their types are checked before out is written, so a
    // failed read leaves it untouched.
    if (!j.is_array() || j.size() != 4) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    for (int i = 0; i < 4; ++i) out[i] = j[i].get<float>();
    return true;
}
}  // namespace

void FieldCodec<Padding>::read(const nlohmann::json& j, Padding& v, BuildContext& ctx) {
    // Left uninitialized, so it may only be read once readFour has returned true.
    float f[4];
    if (!readFour(j, f)) {
        Log::warning("template \"" + ctx.templatePath + "\": padding " + j.dump() +
                     " is not [left, right, top, bottom]");
        return;
    }
    v = {f[0], f[1], f[2], f[3]};
}

void FieldCodec<Rect>::read(const nlohmann::json& j, Rect& v, BuildContext& ctx) {
    float f[4];
    if (!readFour(j, f)) {
        Log::warning("template \"" + ctx.templatePath + "\": rectangle " + j.dump() + " is not [x, y, w, h]");
        return;
    }
    v = {f[0], f[1], f[2], f[3]};
}

}  // namespace eg
