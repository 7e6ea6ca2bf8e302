#pragma once
// Intrusive reference counting. An object starts with one reference, held by its creator;
// autorelease() hands that reference to the pool, which drops it at the end of the frame.
#include <cassert>
#include <cstddef>
#include <utility>

namespace platform {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++m_refs; }
    void release();
    Ref* autorelease();
    unsigned referenceCount() const { return m_refs; }

protected:
    Ref() = default;

private:
    unsigned m_refs = 1;
};

// Owning pointer for objects counted by reference; used inside the platform layer.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    explicit RefPtr(T* p) : m_p(p) {
        if (m_p) m_p->retain();
    }
    RefPtr(const RefPtr& o) : m_p(o.m_p) {
        if (m_p) m_p->retain();
    }
    RefPtr(RefPtr&& o) noexcept : m_p(std::exchange(o.m_p, nullptr)) {}
    ~RefPtr() {
        if (m_p) m_p->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(m_p, o.m_p);
        return *this;
    }
    void reset(T* p = nullptr) { RefPtr(p).swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(m_p, o.m_p); }
    T* get() const { return m_p; }
    T* operator->() const { return m_p; }
    T& operator*() const { return *m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    bool operator==(const RefPtr& o) const { return m_p == o.m_p; }
    bool operator==(const T* p) const { return m_p == p; }

private:
    T* m_p = nullptr;
};

// Objects handed over with autorelease(); drained once a frame by the director.
class AutoreleasePool {
public:
    static AutoreleasePool& instance();
    void add(Ref* object);
    void drain();
    std::size_t size() const;
};

// Two-phase creation: allocate, construct, initialise, autorelease; on failed initialisation
// the object is deleted and nothing is returned.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace platform
