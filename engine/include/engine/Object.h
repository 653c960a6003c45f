#pragma once

#include <cassert>
#include <cstddef>
#include <memory>
#include <utility>

namespace engine {

/// Base of every reference-counted engine object. A new object has no owner; the first
/// `Ref` that takes it owns it. Game code never calls retain/release by hand.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Adds one owner.
    void retain() { ++referenceCount_; }
    /// Drops one owner; deletes the object when the last one goes.
    void release()
    {
        assert(referenceCount_ > 0 && "release() on an object nobody owns: a Ref released twice?");
        if (--referenceCount_ == 0) delete this;
    }
    /// Number of owners.
    int referenceCount() const { return referenceCount_; }
    /// Engine objects alive in the process: made and not yet deleted (leak and soak checks).
    static long liveCount();
    /// A flag that stays true while this object lives and turns false in its destructor; what
    /// `WeakRef` watches. Made on first use; game thread only.
    const std::shared_ptr<bool>& aliveFlag() const
    {
        if (!alive_) alive_ = std::make_shared<bool>(true);
        return alive_;
    }

private:
    int referenceCount_ = 0;
    mutable std::shared_ptr<bool> alive_;
};

/// Non-owning handle that notices when its object is destroyed: `get()` is null from then on.
template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* object) : object_(object), alive_(object ? object->aliveFlag() : nullptr) {}
    T* get() const { return alive_ && *alive_ ? object_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* object_ = nullptr;
    std::shared_ptr<bool> alive_;
};

/// Smart handle that owns one reference of a T (T derives from Object). Empty when default-made.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    /// Takes a reference of `object`, which may be null.
    Ref(T* object) : object_(object)
    {
        if (object_) object_->retain();
    }
    Ref(const Ref& other) : Ref(other.object_) {}
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get()))
    {
    }
    ~Ref() { reset(); }

    Ref& operator=(const Ref& other)
    {
        Ref copy(other);
        std::swap(object_, copy.object_);
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept
    {
        if (this != &other) {
            reset();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }

    void reset()
    {
        if (T* old = std::exchange(object_, nullptr)) old->release();
    }

    T* get() const { return object_; }
    T* operator->() const
    {
        assert(object_ && "dereferencing an empty Ref: did create() fail?");
        return object_;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const Ref& other) const { return object_ == other.object_; }
    bool operator==(const T* other) const { return object_ == other; }

private:
    T* object_ = nullptr;
};

/// Allocates a T, runs its two-phase `init(args...)` and returns it, or an empty Ref when
/// `init` returns false.
template <class T, class... Args>
Ref<T> makeInitialised(Args&&... args)
{
    Ref<T> object(new T());
    if (!object->init(std::forward<Args>(args)...)) return {};
    return object;
}

template <class T, class U>
Ref<T> refCast(const Ref<U>& ref)
{
    return Ref<T>(dynamic_cast<T*>(ref.get()));
}

}  // namespace engine
