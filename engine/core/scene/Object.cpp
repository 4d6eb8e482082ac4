/*
 * Numbers objects from 1 across the process and passes destruction to the current world, doing
 * nothing when there is none.
 */
#include "engine/core/scene/Object.h"

#include <atomic>

#include "engine/core/scene/World.h"

namespace eng {
namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

Object::Object(std::string name) : name_(std::move(name)), id_(g_nextId++) {}

Object::~Object() { MarkDestroyed(); }

void Object::Destroy(Object* object) {
    if (!object || object->IsDestroyed() || !World::HasCurrent()) return;
    World::Current().Destroy(object);
}

}  // namespace eng
