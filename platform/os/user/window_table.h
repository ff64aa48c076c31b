// What the layer knows of each class and each window.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/os/user/peer.h"

namespace user {

using PeerFactory = std::function<std::unique_ptr<Peer>(HWND window, const WindowSpec& spec)>;

struct ClassRecord {
  std::string name;
  WindowProc procedure = DefWindowProc;
  PeerFactory makePeer{};  ///< Empty for a message-only class.
};

struct Window {
  HWND handle = nullptr;
  std::string className;
  WindowProc procedure = nullptr;
  uint32_t style = 0;  ///< WS_VISIBLE and WS_DISABLED follow the window's state.
  int id = 0;
  std::string text;
  gdi::Rect rect;  ///< Used only while there is no peer.
  HWND parent = nullptr;
  std::vector<HWND> dependents;  ///< Children and owned windows, oldest first.
  HMENU menu = nullptr;
  void* data = nullptr;
  std::map<std::string, void*, std::less<>> properties;
  std::unique_ptr<Peer> peer;
  bool dying = false;

  bool Has(uint32_t styleBits) const { return (style & styleBits) != 0; }
  bool IsChild() const { return Has(WS_CHILD) && parent != nullptr; }
};

/// Shared, so that the record stays readable when a message destroys the window.
std::shared_ptr<Window> FindWindow(HWND handle);

/// The window's peer when it is of that type.
template <typename Type = Peer>
Type* FindPeer(HWND handle) {
  const auto window = FindWindow(handle);
  return window ? dynamic_cast<Type*>(window->peer.get()) : nullptr;
}

/// Whether `handle` is `ancestor` or lies inside it.
bool IsWithin(HWND handle, HWND ancestor);

/// The classes that exist from the start: the controls and the MDI client.
std::vector<ClassRecord> BuiltInClasses();

/// Starts Qt, and the delivery of its input as messages.
void StartToolkit();

/// Marks the stack as possibly holding frames of widgets, none of which may be deleted meanwhile.
class DispatchScope {
 public:
  DispatchScope();
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
  ~DispatchScope();
};

/// Deletes the peers of destroyed windows, unless a DispatchScope exists.
void DeleteRetiredPeers();

/// The one instance of a type. It is never destroyed, since widgets must not go after Qt has.
template <typename Type>
Type& Lasting() {
  static Type& instance = *new Type;
  return instance;
}

}  // namespace user
