#pragma once
// Base of everything that lives in a world (game objects and components),
// and `Ref<T>`, the weak handle that reads as null once its target is destroyed.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace eng {

// Shared between an object and every Ref to it; outlives the object.
struct ObjectLife {
    bool alive = true;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    std::uint64_t instanceId() const { return id_; }

    // True from the moment Destroy is called; the memory stays until the frame ends.
    bool IsDestroyed() const { return !life_->alive; }
    const std::shared_ptr<ObjectLife>& life() const { return life_; }

    // Destroys a game object (with its children) or a single component at the end of the frame.
    // Safe on null and on objects already destroyed.
    static void Destroy(Object* object);

    // How many objects have been destroyed so far in the process: a holder of many handles
    // looks for dead ones only when this moved.
    static std::uint64_t DestroyedCount() { return destroyed_.load(std::memory_order_relaxed); }

protected:
    explicit Object(std::string name);
    void MarkDestroyed() {
        if (!life_->alive) return;
        life_->alive = false;
        destroyed_.fetch_add(1, std::memory_order_relaxed);
    }
    friend class World;

private:
    std::string name_;
    std::uint64_t id_;
    std::shared_ptr<ObjectLife> life_ = std::make_shared<ObjectLife>();
    static inline std::atomic<std::uint64_t> destroyed_{0};
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* target) : ptr_(target) {  // NOLINT(google-explicit-constructor)
        if (target) life_ = target->life();
    }
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT(google-explicit-constructor)

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(const T* other) const { return get() == other; }
    void reset() {
        ptr_ = nullptr;
        life_.reset();
    }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<ObjectLife> life_;
};

}  // namespace eng
