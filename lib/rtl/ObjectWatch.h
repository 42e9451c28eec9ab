// A pointer to an object that knows when the object is gone: code that calls into user code (an
// OnClick may free its own control, its form or its action) watches what it touches afterwards.
#pragma once

namespace System {

class TObject;

/// Cleared when the watched object is freed; a component counts as freed once its destruction has
/// begun. Each watch is one node of a list that the object holds, so watching costs no look-up.
class TObjectWatch {
public:
    TObjectWatch() = default;
    explicit TObjectWatch(TObject* object) { Watch(object); }
    TObjectWatch(const TObjectWatch& other) : TObjectWatch(other.FObject) {}
    TObjectWatch& operator=(const TObjectWatch& other) {
        Watch(other.FObject);
        return *this;
    }
    ~TObjectWatch() { Watch(nullptr); }

    // Watches another object (nullptr: none); an object already being destroyed is not watched.
    void Watch(TObject* object);
    bool Alive() const { return FObject != nullptr; }
    TObject* Object() const { return FObject; }

private:
    friend class TObject;
    TObject* FObject = nullptr;
    TObjectWatch* FPrevious = nullptr;
    TObjectWatch* FNext = nullptr;
};

/// A watch that hands back the type it was given.
template <class T>
class TWatch : public TObjectWatch {
public:
    TWatch() = default;
    explicit TWatch(T* object) : TObjectWatch(object) {}
    void Watch(T* object) { TObjectWatch::Watch(object); }
    T* Get() const { return static_cast<T*>(Object()); }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Alive(); }
};

}  // namespace System
