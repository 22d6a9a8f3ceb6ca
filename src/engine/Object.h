#pragma once
// Object: the base of everything in the scene that others may refer to across frames
// (game objects and components). Handle<T> is such a reference: an index plus a generation,
// so a handle to an object that is gone comes back empty instead of dangling.
#include <cstdint>

namespace orbavel {

struct ObjectId {
    std::uint32_t index = 0;
    std::uint32_t generation = 0;  // 0 never names a live object
    bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();
    ObjectId objectId() const { return id; }
    // The live object behind an id, or null once it is gone.
    static Object* lookup(ObjectId id);

protected:
    Object();

private:
    ObjectId id;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* object) : id(object ? object->objectId() : ObjectId{}) {}  // NOLINT: implicit by design
    Handle(T& object) : id(object.objectId()) {}                         // NOLINT
    T* get() const { return static_cast<T*>(Object::lookup(id)); }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Handle& other) const { return id == other.id; }
    void clear() { id = {}; }

private:
    ObjectId id;
};

}  // namespace orbavel
