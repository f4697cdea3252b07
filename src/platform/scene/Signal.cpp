/*
 * Keeps template bindings and run-time handlers in two lists and runs them from copies, so that
 * handlers can change the signal while it runs. Reading a template only queues fixups; these later
 * look up the target and method and add a binding.
 */
#include "platform/scene/Signal.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace eg {

Signal::Id Signal::add(std::function<void()> fn) {
    // Ids count up from 1 and clearing does not reset them, so an old id cannot remove a newer
    // handler.
    const Id id = ++nextId_;
    runtime_.emplace_back(id, std::move(fn));
    return id;
}

void Signal::remove(Id id) {
    runtime_.erase(std::remove_if(runtime_.begin(), runtime_.end(), [id](auto& p) { return p.first == id; }),
                   runtime_.end());
}

void Signal::removeRuntime() { runtime_.clear(); }

void Signal::clear() {
    bound_.clear();
    runtime_.clear();
}

void Signal::invoke() {
    // Handlers added during the run wait for the next invoke. Only run-time handlers are checked
    // again before their turn; a binding cleared meanwhile still runs.
    auto bound = bound_;
    auto runtime = runtime_;
    for (auto& fn : bound) fn();
    for (auto& [id, fn] : runtime) {
        const bool stillThere =
            std::any_of(runtime_.begin(), runtime_.end(), [id = id](auto& p) { return p.first == id; });
        if (stillThere) fn();
    }
}

void FieldCodec<Signal>::read(const nlohmann::json& j, Signal& v, BuildContext& ctx) {
    if (!j.is_array()) return;
    for (const auto& b : j) {
        if (!b.is_object()) continue;
        const std::string target = b.value("target", "");
        const std::string typeName = b.value("component", "");
        const std::string methodName = b.value("method", "");
        const nlohmann::json arg = b.contains("arg") ? b["arg"] : nlohmann::json();
        Signal* slot = &v;
        const std::string label = ctx.templatePath;
        // The fixup keeps the address of the signal and a reference to the context, so neither may
        // move or die before it has run.
        ctx.fixups.push_back([slot, target, typeName, methodName, arg, label, &ctx] {
            const ComponentType* type = TypeRegistry::instance().find(typeName);
            auto method = type ? type->methods.find(methodName) : decltype(type->methods.end()){};
            if (!type || method == type->methods.end()) {
                Log::error("template \"" + label + "\": no method " + typeName + "." + methodName +
                           " to bind");
                return;
            }
            Object* o = ctx.resolve(target);
            Component* c = o ? type->findOn(*o) : nullptr;
            if (!c) {
                Log::error("template \"" + label + "\": no " + typeName + " at \"" + target + "\" to bind " +
                           methodName);
                return;
            }
            // Held as a Ref so that a press after the component has gone does nothing.
            Ref<Component> ref(c);
            BoundMethod call = method->second;
            slot->bind([ref, call, arg] {
                if (Component* live = ref.get()) call(*live, arg);
            });
        });
    }
}

}  // namespace eg
