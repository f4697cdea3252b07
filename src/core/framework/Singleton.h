#pragma once

#include <memory>

#include "platform/scene/Component.h"

/// Base of the manager, system and screen-root components: each is reached through `Instance`.
///
/// The component registers itself when the engine wakes it; the one woken last wins, and an
/// earlier one goes on running, reachable only by a direct reference. Nothing is ever created or
/// searched for. `T` is the derived class itself.
template <class T>
class Singleton : public eg::Component {
  public:
    /// The component of type `T` woken most recently and not destroyed since; null while there
    /// is none (also once the engine that held it is gone).
    static T* Instance() { return m_instance.lock().get(); }

  protected:
    /// Registers this component as `Instance`. A derived class that overrides it calls it first.
    void onWake() override { m_instance = std::static_pointer_cast<T>(shared_from_this()); }

    /// Clears `Instance` when it is still this component, so a destroyed manager is never handed
    /// out. A derived class that overrides it calls it too.
    void onDestroy() override {
        if (m_instance.lock().get() == static_cast<T*>(this)) m_instance.reset();
    }

  private:
    // Weak: the scene owns its components, and a torn-down engine must not leave a dangling one.
    static inline std::weak_ptr<T> m_instance;
};
