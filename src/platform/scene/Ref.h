// Weak handles to objects and components: read as null once the target has been destroyed.
#pragma once

#include <memory>

namespace eg {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const std::shared_ptr<T>& p) : ptr_(p), raw_(p.get()) {}
    template <class U>
    Ref(const Ref<U>& o) : ptr_(o.weak()), raw_(o.raw()) {}
    /// From a raw pointer to a live object or component (anything created by the scene).
    Ref(T* p) {
        if (!p) return;
        if (auto s = p->weakSelf().lock()) {
            ptr_ = std::static_pointer_cast<T>(s);
            raw_ = p;
        }
    }

    /// The target, or null once it has been destroyed (at the end of the frame that destroyed it).
    T* get() const { return ptr_.expired() ? nullptr : raw_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    const std::weak_ptr<T>& weak() const { return ptr_; }
    T* raw() const { return raw_; }

  private:
    std::weak_ptr<T> ptr_;
    T* raw_ = nullptr;
};

}  // namespace eg
