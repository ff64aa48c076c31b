// Interfaces, counted references to them, and the base of the objects that implement them.
//
// Everything lives in one process. An interface given as a plain pointer or reference is borrowed
// for the call; one given as a Ref is owned. Texts are Windows-1252 and travel by value.
#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "ole/result.h"

namespace ole {

/// Names an interface. It is never stored, so it needs no fixed number.
enum class IID : uint8_t {
  IUnknown,
  IAdviseSink,
  IDataObject,
  IDispatch,
  IDropSource,
  IDropTarget,
  IEnumFORMATETC,
  IEnumSTATSTG,
  ILockBytes,
  IOleCache,
  IOleClientSite,
  IOleInPlaceActiveObject,
  IOleInPlaceFrame,
  IOleInPlaceObject,
  IOleInPlaceSite,
  IOleInPlaceUIWindow,
  IOleItemContainer,
  IOleLink,
  IOleObject,
  IOleUILinkContainer,
  IOleWindow,
  IPersistFile,
  IPersistStorage,
  IRunnableObject,
  IStorage,
  IStream,
  ITypeInfo,
  IViewObject,
};

class IUnknown {
 public:
  static constexpr IID kId = IID::IUnknown;

  /// Stores a new reference to the interface, or null with a failure.
  virtual HRESULT QueryInterface(IID id, IUnknown** result) = 0;

  /// Both answer the new count, which is good for diagnosis only.
  virtual uint32_t AddRef() = 0;
  virtual uint32_t Release() = 0;

 protected:
  IUnknown() = default;
  IUnknown(const IUnknown&) = delete;
  IUnknown& operator=(const IUnknown&) = delete;
  ~IUnknown() = default;
};

/// Gives an interface its identifier and the interface that it extends.
template <IID id, typename Parent = IUnknown>
class Interface : public Parent {
 public:
  static constexpr IID kId = id;
  using Extends = Parent;
};

/// One counted reference.
template <typename T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : object_(object) {
    if (object_ != nullptr) object_->AddRef();
  }
  Ref(const Ref& other) : Ref(other.object_) {}
  Ref(Ref&& other) noexcept : object_(other.Detach()) {}
  template <typename U>
  requires std::convertible_to<U*, T*> Ref(Ref<U> other) : object_(other.Detach()) {}
  ~Ref() {
    if (object_ != nullptr) object_->Release();
  }

  /// The old object is released last, so whatever that sets off already sees the new one.
  Ref& operator=(Ref other) noexcept {
    std::swap(object_, other.object_);
    return *this;
  }

  /// Takes over a reference that is already counted.
  static Ref Adopt(T* object) {
    Ref adopted;
    adopted.object_ = object;
    return adopted;
  }

  /// Hands the reference to the caller.
  T* Detach() { return std::exchange(object_, nullptr); }

  T* get() const { return object_; }
  T* operator->() const { return object_; }
  T& operator*() const { return *object_; }
  explicit operator bool() const { return object_ != nullptr; }

 private:
  T* object_ = nullptr;
};

/// Another interface of the same object; null when it has none, or for a null object.
template <typename Wanted, typename Held>
Ref<Wanted> Query(Held* object) {
  IUnknown* result = nullptr;
  if (object != nullptr) object->QueryInterface(Wanted::kId, &result);
  return Ref<Wanted>::Adopt(static_cast<Wanted*>(result));
}

template <typename Wanted, typename Held>
Ref<Wanted> Query(const Ref<Held>& object) {
  return Query<Wanted>(object.get());
}

/// Answers a QueryInterface with `found`, which may be null.
inline HRESULT HandOut(IUnknown* found, IUnknown** result) {
  *result = found;
  if (found == nullptr) return E_NOINTERFACE;
  found->AddRef();
  return S_OK;
}

/// `object` when `id` names its interface or one that this extends, otherwise null.
template <typename Implemented>
IUnknown* MatchInterface(Implemented* object, IID id) {
  if (id == Implemented::kId) return object;
  if constexpr (std::same_as<Implemented, IUnknown>) {
    return nullptr;
  } else {
    return MatchInterface<typename Implemented::Extends>(object, id);
  }
}

/// What every heap object shares, whatever its interfaces.
class Counted {
 public:
  /// How many objects exist in the process.
  static size_t LiveCount();

 protected:
  Counted();
  virtual ~Counted();

  uint32_t Retain() { return ++references_; }
  uint32_t Relinquish();

  /// Runs before the destructor, while the object is whole and may be called back.
  virtual void OnLastRelease() {}

 private:
  uint32_t references_ = 1;
  bool ending_ = false;
};

/// A heap object with these interfaces; the first is its identity. Make it with New.
template <typename... Interfaces>
class Object : public Counted, public Interfaces... {
 public:
  HRESULT QueryInterface(IID id, IUnknown** result) override {
    IUnknown* found = nullptr;
    if (Offers(id)) (void)(... || (found = MatchInterface<Interfaces>(this, id)));
    return HandOut(found, result);
  }
  uint32_t AddRef() override { return Retain(); }
  uint32_t Release() override { return Relinquish(); }

 protected:
  /// Lets an object withhold an interface that it implements.
  virtual bool Offers(IID) { return true; }
};

template <typename T, typename... Arguments>
Ref<T> New(Arguments&&... arguments) {
  return Ref<T>::Adopt(new T(std::forward<Arguments>(arguments)...));
}

}  // namespace ole
