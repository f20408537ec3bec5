#pragma once
// An owned reference to a COM interface, released on every path.
#include <windows.h>
#include <unknwn.h>

#include <utility>

template <class Interface>
class ComPointer {
public:
    ComPointer() = default;
    // Adds a reference of its own to the object.
    explicit ComPointer(Interface* object) : object_(object) {
        if (object_)
            object_->AddRef();
    }
    // Takes over a reference the caller owns, as an out parameter hands it over.
    static ComPointer adopt(Interface* object) {
        ComPointer pointer;
        pointer.object_ = object;
        return pointer;
    }
    ComPointer(const ComPointer& other) : ComPointer(other.object_) {}
    ComPointer(ComPointer&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ComPointer& operator=(ComPointer other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~ComPointer() { reset(); }

    Interface* get() const { return object_; }
    Interface* operator->() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }
    // The address an out parameter fills; what was held is let go first.
    Interface** put() {
        reset();
        return &object_;
    }
    void reset() {
        if (object_)
            std::exchange(object_, nullptr)->Release();
    }
    // Another interface of the same object; nothing when it has none.
    template <class Other>
    ComPointer<Other> as() const {
        void* other = nullptr;
        if (!object_ || FAILED(object_->QueryInterface(__uuidof(Other), &other)))
            return {};
        return ComPointer<Other>::adopt(static_cast<Other*>(other));
    }

private:
    Interface* object_ = nullptr;
};
