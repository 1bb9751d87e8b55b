#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

// Shared aliveness flag: references keep it, the object clears it when destroyed,
// so a stale reference reads as empty instead of dangling.
struct LifeToken {
    bool alive = true;
};

// Base of everything that lives in a scene (game objects and components).
class Object {
public:
    Object() : token_(std::make_shared<LifeToken>()), serial_(++created_) {}
    virtual ~Object() { token_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& Token() const { return token_; }
    bool IsAlive() const { return token_->alive; }
    // Rises with every object made: orders objects (and components) by their
    // creation, as the world lists them.
    std::uint64_t serial() const { return serial_; }

protected:
    void MarkDead() { token_->alive = false; }

private:
    std::shared_ptr<LifeToken> token_;
    std::uint64_t serial_;
    static inline std::uint64_t created_ = 0;
};

// A weak reference to a scene object or component: empty once the target is
// destroyed (at the end of the frame of Destroy, or earlier if the owner goes).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p), token_(p ? p->Token() : nullptr) {}
    Ref(T& p) : Ref(&p) {}
    template <class U>
    Ref(const Ref<U>& o) : ptr_(o.Get()), token_(o.Get() ? o.Get()->Token() : nullptr) {}

    T* Get() const { return (token_ && token_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { ptr_ = nullptr; token_.reset(); }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

}  // namespace engine
