// Event slots: an object and one of its member functions, comparable with another closure,
// so that "is the button's OnClick the action's OnExecute" can be answered.
#pragma once

#include <bit>

#include "rtl/Object.h"

namespace System {

/// A closure with its signature erased, as the type information reads and writes event properties.
struct TMethod {
    TObject* Data = nullptr;
    void (TObject::*Code)() = nullptr;
    bool operator==(const TMethod&) const = default;
};

/// An event slot: an object and one of its member functions, comparable with another closure (is the button's
/// OnClick the action's OnExecute?).
template <class... Args>
class TClosure {
public:
    using Code = void (TObject::*)(Args...);

    TClosure() = default;
    TClosure(std::nullptr_t) {}
    template <class C>
    TClosure(C* object, void (C::*method)(Args...))
        : FData(object), FCode(static_cast<Code>(method)) {}

    explicit operator bool() const { return FData != nullptr && FCode != nullptr; }
    void operator()(Args... args) const { (FData->*FCode)(args...); }
    bool operator==(const TClosure&) const = default;

    TObject* Data() const { return FData; }
    TMethod ToMethod() const { return {FData, std::bit_cast<void (TObject::*)()>(FCode)}; }
    static TClosure FromMethod(const TMethod& m) {
        TClosure c;
        c.FData = m.Data;
        c.FCode = std::bit_cast<Code>(m.Code);
        return c;
    }

private:
    TObject* FData = nullptr;
    Code FCode = nullptr;
};

using TNotifyEvent = TClosure<TObject*>;

}  // namespace System
