#include "platform/core/Ref.hpp"

#include <vector>

namespace platform {

namespace {

// Objects whose creator's reference was handed over; each entry owns one reference.
std::vector<Ref*>& pendingObjects() {
    static std::vector<Ref*> objects;
    return objects;
}

}  // namespace

Ref::~Ref() = default;

void Ref::release() {
    assert(m_refs > 0 && "released more often than retained");
    if (--m_refs == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance() {
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) {
    if (object) pendingObjects().push_back(object);
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others; those stay for the
    // next drain, so one drain never loops on its own output.
    std::vector<Ref*> draining;
    draining.swap(pendingObjects());
    for (Ref* object : draining) object->release();
}

std::size_t AutoreleasePool::size() const {
    return pendingObjects().size();
}

}  // namespace platform
