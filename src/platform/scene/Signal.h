// A list of handlers such as a button's press: those bound in a template, and those added at run time.
//
// Template form: [{"target": "child/path", "component": "TypeName", "method": "Name", "arg": 3}].
// Run-time handlers are removed by the id that add returned; a handler may remove itself (or
// others) while the signal runs. removeRuntime leaves the template's bindings in place.
#pragma once

#include <functional>
#include <vector>

#include "platform/scene/Registry.h"

namespace eg {

class Signal {
  public:
    using Id = int;
    Id add(std::function<void()> fn);
    void remove(Id id);
    /// Removes every handler added at run time; the template's bindings stay.
    void removeRuntime();
    /// Removes all handlers, the template's too.
    void clear();
    void bind(std::function<void()> fn) { bound_.push_back(std::move(fn)); }
    /// Runs the template's bindings, then the run-time handlers, each as it was when invoke began
    /// (a handler removed meanwhile is skipped).
    void invoke();
    size_t runtimeCount() const { return runtime_.size(); }
    size_t boundCount() const { return bound_.size(); }

  private:
    std::vector<std::function<void()>> bound_;
    std::vector<std::pair<Id, std::function<void()>>> runtime_;
    Id nextId_ = 0;
};

template <>
struct FieldCodec<Signal> {
    static void read(const nlohmann::json& j, Signal& v, BuildContext& ctx);
};

}  // namespace eg
