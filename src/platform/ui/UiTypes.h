// Small value types shared by the UI widgets: nine-way alignment, padding, and their template codecs.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/scene/Registry.h"

namespace eg {

/// Where content sits inside a rectangle (text in a label, children in a layout group).
enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// 0 (left), 0.5 (centre) or 1 (right).
float alignmentX(Alignment a);
/// 0 (upper), 0.5 (middle) or 1 (lower): measured down from the top, as layout groups place.
float alignmentFromTop(Alignment a);

/// Space kept free inside a layout group's rectangle, in canvas units.
struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    constexpr bool operator==(const Padding&) const = default;
};

/// Template form: an index (0 = UpperLeft ... 8 = LowerRight) or the name, "MiddleCenter".
template <>
struct FieldCodec<Alignment> {
    static void read(const nlohmann::json& j, Alignment& v, BuildContext& ctx);
};
/// Template form: [left, right, top, bottom].
template <>
struct FieldCodec<Padding> {
    static void read(const nlohmann::json& j, Padding& v, BuildContext& ctx);
};
/// Template form: [x, y, w, h].
template <>
struct FieldCodec<Rect> {
    static void read(const nlohmann::json& j, Rect& v, BuildContext& ctx);
};

namespace ui {
void warnBadEnum(const nlohmann::json& j, const BuildContext& ctx);
/// Reads an enum given as an index or as one of `names` (in value order); anything else leaves v
/// as it was and logs a warning naming the template.
template <class E, size_t N>
void readNamedEnum(const nlohmann::json& j, E& v, const char* const (&names)[N], const BuildContext& ctx) {
    if (j.is_number_integer()) {
        const int i = j.get<int>();
        if (i >= 0 && i < static_cast<int>(N)) {
            v = static_cast<E>(i);
            return;
        }
    } else if (j.is_string()) {
        const std::string s = j.get<std::string>();
        for (size_t i = 0; i < N; ++i)
            if (s == names[i]) {
                v = static_cast<E>(i);
                return;
            }
    }
    warnBadEnum(j, ctx);
}
}  // namespace ui

}  // namespace eg
