// Component types known to templates: each registers its type name, its fields and its bindable
// methods once, next to its declaration:
//
//   EG_COMPONENT(Blinker) {
//       type.field("interval", &Blinker::interval).method("Toggle", &Blinker::Toggle);
//   }
//
// Template field values: numbers, strings, bools, [x, y(, z)] vectors, [r, g, b(, a)] colours,
// asset paths for sprites/templates/clips ("Local/UI/coin", or "atlas/path#sprite" for a sprite
// of an atlas), and {"ref": "child/path"} for objects and components of the same template tree
// ("" is the template's root). References are resolved after the whole tree has been built.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/resources/Assets.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace eg {

/// State of one template instantiation: the tree's root and the fix-ups waiting for the whole tree.
struct BuildContext {
    Object* root = nullptr;
    std::string templatePath;
    std::vector<std::function<void()>> fixups;
    /// Resolves a path from the template root; logs an error naming the template when missing.
    Object* resolve(const std::string& path) const;
};

template <class V, class Enable = void>
struct FieldCodec;

template <class V>
void readField(const nlohmann::json& j, V& out, BuildContext& ctx) {
    FieldCodec<V>::read(j, out, ctx);
}

/// A method a template can bind (a button press, an animation event): no argument or one.
using BoundMethod = std::function<void(Component&, const nlohmann::json& arg)>;

struct ComponentType {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Component>()> make;
    std::map<std::string, std::function<void(Component&, const nlohmann::json&, BuildContext&)>> fields;
    std::map<std::string, BoundMethod> methods;
    /// Finds the component of this type on an object.
    std::function<Component*(Object&)> findOn;
};

class TypeRegistry {
  public:
    static TypeRegistry& instance();
    ComponentType& add(ComponentType type);
    const ComponentType* find(const std::string& name) const;
    const ComponentType* find(std::type_index type) const;
    /// The registered name of a component's type, or "" when unregistered.
    std::string nameOf(const Component& c) const;
    std::vector<std::string> names() const;

  private:
    std::map<std::string, ComponentType> byName_;
    std::map<std::type_index, std::string> byType_;
};

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(ComponentType& t) : type_(t) {}
    template <class V>
    TypeBuilder& field(const std::string& name, V T::*member) {
        type_.fields[name] = [member](Component& c, const nlohmann::json& j, BuildContext& ctx) {
            readField(j, static_cast<T&>(c).*member, ctx);
        };
        return *this;
    }
    /// A field written through a setter (for values that need work when set).
    template <class V>
    TypeBuilder& property(const std::string& name, void (T::*setter)(V)) {
        type_.fields[name] = [setter](Component& c, const nlohmann::json& j, BuildContext& ctx) {
            std::decay_t<V> v{};
            readField(j, v, ctx);
            (static_cast<T&>(c).*setter)(v);
        };
        return *this;
    }
    TypeBuilder& method(const std::string& name, void (T::*fn)()) {
        type_.methods[name] = [fn](Component& c, const nlohmann::json&) { (static_cast<T&>(c).*fn)(); };
        return *this;
    }
    template <class A>
    TypeBuilder& method(const std::string& name, void (T::*fn)(A)) {
        type_.methods[name] = [fn](Component& c, const nlohmann::json& arg) {
            std::decay_t<A> v{};
            BuildContext none;
            if (!arg.is_null()) readField(arg, v, none);
            (static_cast<T&>(c).*fn)(v);
        };
        return *this;
    }

  private:
    ComponentType& type_;
};

template <class T>
ComponentType& registerComponent(const std::string& name, void (*describe)(TypeBuilder<T>&)) {
    ComponentType t;
    t.name = name;
    t.type = typeid(T);
    if constexpr (std::is_default_constructible_v<T>) t.make = [] { return std::make_shared<T>(); };
    t.findOn = [](Object& o) -> Component* { return o.getComponent<T>(); };
    auto& added = TypeRegistry::instance().add(std::move(t));
    TypeBuilder<T> b(added);
    if (describe) describe(b);
    return added;
}

#define EG_COMPONENT(T)                                         \
    static void egDescribe_##T(::eg::TypeBuilder<T>& type);     \
    [[maybe_unused]] static const bool egRegistered_##T =       \
        (::eg::registerComponent<T>(#T, egDescribe_##T), true); \
    static void egDescribe_##T([[maybe_unused]] ::eg::TypeBuilder<T>& type)

// --- field codecs ---

template <>
struct FieldCodec<bool> {
    static void read(const nlohmann::json& j, bool& v, BuildContext&) {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number())
            v = j.get<double>() != 0;
    }
};
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_arithmetic_v<V> && !std::is_same_v<V, bool>>> {
    static void read(const nlohmann::json& j, V& v, BuildContext&) {
        if (j.is_number())
            v = j.get<V>();
        else if (j.is_boolean())
            v = j.get<bool>() ? 1 : 0;
    }
};
template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_enum_v<V>>> {
    static void read(const nlohmann::json& j, V& v, BuildContext&) {
        if (j.is_number_integer()) v = static_cast<V>(j.get<int>());
    }
};
template <>
struct FieldCodec<std::string> {
    static void read(const nlohmann::json& j, std::string& v, BuildContext&) {
        if (j.is_string()) v = j.get<std::string>();
    }
};
template <>
struct FieldCodec<Vec2> {
    static void read(const nlohmann::json& j, Vec2& v, BuildContext&);
};
template <>
struct FieldCodec<Vec3> {
    static void read(const nlohmann::json& j, Vec3& v, BuildContext&);
};
template <>
struct FieldCodec<Color> {
    static void read(const nlohmann::json& j, Color& v, BuildContext&);
};
template <class V>
struct FieldCodec<std::vector<V>> {
    static void read(const nlohmann::json& j, std::vector<V>& v, BuildContext& ctx) {
        if (!j.is_array()) return;
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) readField(j[i], v[i], ctx);
    }
};

// Assets by path.
template <>
struct FieldCodec<std::shared_ptr<Sprite>> {
    static void read(const nlohmann::json& j, std::shared_ptr<Sprite>& v, BuildContext&);
};
template <>
struct FieldCodec<std::shared_ptr<SpriteAtlas>> {
    static void read(const nlohmann::json& j, std::shared_ptr<SpriteAtlas>& v, BuildContext&);
};
template <>
struct FieldCodec<std::shared_ptr<Template>> {
    static void read(const nlohmann::json& j, std::shared_ptr<Template>& v, BuildContext&);
};
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static void read(const nlohmann::json& j, std::shared_ptr<AudioClip>& v, BuildContext&);
};
template <>
struct FieldCodec<std::shared_ptr<TextAsset>> {
    static void read(const nlohmann::json& j, std::shared_ptr<TextAsset>& v, BuildContext&);
};
template <>
struct FieldCodec<std::shared_ptr<FontAsset>> {
    static void read(const nlohmann::json& j, std::shared_ptr<FontAsset>& v, BuildContext&);
};
template <>
struct FieldCodec<std::shared_ptr<VideoClip>> {
    static void read(const nlohmann::json& j, std::shared_ptr<VideoClip>& v, BuildContext&);
};

std::string refPath(const nlohmann::json& j, bool& ok);

// References into the tree, resolved once the whole tree exists.
template <>
struct FieldCodec<Object*> {
    static void read(const nlohmann::json& j, Object*& v, BuildContext& ctx) {
        bool ok = false;
        std::string path = refPath(j, ok);
        if (!ok) return;
        Object** slot = &v;
        ctx.fixups.push_back([slot, path, &ctx] { *slot = ctx.resolve(path); });
    }
};
template <>
struct FieldCodec<Ref<Object>> {
    static void read(const nlohmann::json& j, Ref<Object>& v, BuildContext& ctx) {
        bool ok = false;
        std::string path = refPath(j, ok);
        if (!ok) return;
        Ref<Object>* slot = &v;
        ctx.fixups.push_back([slot, path, &ctx] { *slot = Ref<Object>(ctx.resolve(path)); });
    }
};
template <class C>
struct FieldCodec<C*, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void read(const nlohmann::json& j, C*& v, BuildContext& ctx) {
        bool ok = false;
        std::string path = refPath(j, ok);
        if (!ok) return;
        C** slot = &v;
        ctx.fixups.push_back([slot, path, &ctx] {
            Object* o = ctx.resolve(path);
            *slot = o ? o->getComponent<C>() : nullptr;
        });
    }
};
template <class C>
struct FieldCodec<Ref<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
    static void read(const nlohmann::json& j, Ref<C>& v, BuildContext& ctx) {
        bool ok = false;
        std::string path = refPath(j, ok);
        if (!ok) return;
        Ref<C>* slot = &v;
        ctx.fixups.push_back([slot, path, &ctx] {
            Object* o = ctx.resolve(path);
            *slot = Ref<C>(o ? o->getComponent<C>() : nullptr);
        });
    }
};

}  // namespace eg
