/*
 * Keeps the tables of window classes and live windows, and ties a window's record to the Qt widget
 * that shows it. CreateWindow finds the class, enters and links the record, attaches a peer if the
 * class has a factory, and then sends WM_CREATE; DestroyWindow sends the last messages, takes the
 * dependents down and unlinks the record. The functions share one table that lasts as long as the
 * process. A peer can outlive its record: it waits in the retired list until no DispatchScope is
 * open, since frames of its widget may still be on the stack.
 */
#include "platform/os/user/window_table.h"

#include <QCoreApplication>
#include <QVariant>
#include <algorithm>
#include <unordered_map>
#include <utility>

#include "kernel/ascii.h"
#include "platform/os/gdi/qt/bridge.h"
#include "platform/os/user/canvas.h"
#include "platform/os/user/input.h"
#include "platform/os/user/qt/widgets.h"
#include "user/message_loop.h"

namespace user {
namespace {

constexpr const char* kHandleProperty = "windowHandle";

struct WindowTable {
  std::vector<ClassRecord> classes = BuiltInClasses();
  std::unordered_map<HWND, std::shared_ptr<Window>> windows;
  std::vector<std::unique_ptr<Peer>> retired;
  // Raised before use, so the first window gets 1 and not the null handle.
  uint32_t lastHandle = 0;
  int dispatchDepth = 0;
};

WindowTable& Table() { return Lasting<WindowTable>(); }

auto FindClass(std::string_view name) {
  return std::ranges::find_if(Table().classes, [name](const ClassRecord& record) {
    return kernel::EqualsIgnoringCase(record.name, name);
  });
}

bool AddClass(const WindowClass& windowClass, PeerFactory makePeer) {
  if (windowClass.name.empty() || windowClass.procedure == nullptr) return false;
  if (FindClass(windowClass.name) != Table().classes.end()) return false;
  Table().classes.push_back(
      {std::string(windowClass.name), windowClass.procedure, std::move(makePeer)});
  return true;
}

void Unlink(Window& window) {
  if (const auto parent = FindWindow(window.parent)) std::erase(parent->dependents, window.handle);
  window.parent = nullptr;
}

void Link(Window& window, HWND parent) {
  window.parent = parent;
  if (const auto record = FindWindow(parent)) record->dependents.push_back(window.handle);
}

// A window whose parent has no widget stands alone on the screen.
void ParentWidget(const Window& window) {
  QWidget* widget = window.peer->widget();
  QWidget* parent = qt::ClientWidgetOf(window.parent);
  // A child goes inside the client widget, and setParent with one argument also clears the window
  // type from its flags. Another window is owned by the top-level widget around the parent, as a
  // dialog if it has WS_POPUP.
  if (parent != nullptr && window.Has(WS_CHILD)) {
    widget->setParent(parent);
  } else {
    widget->setParent(parent != nullptr ? parent->window() : nullptr,
                      window.Has(WS_POPUP) ? Qt::Dialog : Qt::Window);
  }
  // Hidden explicitly, so that showing the parent does not show it.
  widget->hide();
}

void AttachPeer(Window& window, const PeerFactory& makePeer, const WindowSpec& spec) {
  StartToolkit();
  window.peer = makePeer(window.handle, spec);
  QWidget* widget = window.peer->widget();
  // WindowOf reads this property to get from a widget back to its window.
  widget->setProperty(kHandleProperty, QVariant::fromValue(static_cast<void*>(window.handle)));
  widget->setEnabled(!window.Has(WS_DISABLED));
  if (!widget->testAttribute(Qt::WA_SetCursor)) widget->setCursor(Qt::ArrowCursor);
  // Comes before the text, since ShowText asks whether the widget is a window, and before the
  // position, which Qt takes relative to the parent of a child.
  ParentWidget(window);
  window.peer->ShowText(spec.text);
  window.peer->Place(gdi::qt::ToRect(spec.rect));
}

void DestroyDependents(const Window& window) {
  // Walks a copy, because DestroyWindow unlinks the dependent from the very list that is being
  // read.
  for (HWND dependent : std::vector(window.dependents)) DestroyWindow(dependent);
}

}  // namespace

// Qt takes "[*]" in a caption for a mark of its own, unless it is doubled.
void Peer::ShowText(std::string_view text) {
  const QString shown = gdi::qt::ToQString(text);
  widget_->setWindowTitle(widget_->isWindow() ? shown.simplified().replace("[*]", "[*][*]")
                                              : shown);
}

std::shared_ptr<Window> FindWindow(HWND handle) {
  const auto found = Table().windows.find(handle);
  return found == Table().windows.end() ? nullptr : found->second;
}

HWND GetTopLevelWindow(HWND handle) {
  auto window = FindWindow(handle);
  while (window && window->IsChild()) window = FindWindow(window->parent);
  return window ? window->handle : nullptr;
}

bool IsWithin(HWND handle, HWND ancestor) {
  // Ownership does not count: the climb ends at the first window that is not a child, so a dialog
  // is not within its owner.
  for (auto window = FindWindow(handle); window; window = FindWindow(window->parent)) {
    if (window->handle == ancestor) return true;
    if (!window->IsChild()) break;
  }
  return false;
}

DispatchScope::DispatchScope() { ++Table().dispatchDepth; }
DispatchScope::~DispatchScope() { --Table().dispatchDepth; }

void DeleteRetiredPeers() {
  if (Table().dispatchDepth > 0 || Table().retired.empty()) return;
  // Keeps a nested call, made while a peer is being destroyed, from deleting as well. Peers
  // retired meanwhile go into the emptied list and wait for a later call.
  const DispatchScope scope;
  for (auto& peer : std::exchange(Table().retired, {})) peer.reset();
  // Carries out the deletions that deleteLater has posted, without waiting for the event loop.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool RegisterClass(const WindowClass& windowClass) {
  return AddClass(windowClass, windowClass.messageOnly ? nullptr : Canvas::Factory(windowClass));
}

void UnregisterClass(std::string_view name) {
  const auto found = FindClass(name);
  if (found == Table().classes.end()) return;
  // Collected first, since DestroyWindow erases from the map that is walked here.
  std::vector<HWND> survivors;
  for (const auto& [handle, window] : Table().windows) {
    if (window->className == found->name) survivors.push_back(handle);
  }
  // Goes before the windows, so that their handlers cannot create another of this class during the
  // last messages. The windows hold their own copy of the procedure.
  Table().classes.erase(found);
  for (HWND handle : survivors) DestroyWindow(handle);
}

HWND CreateWindow(const WindowSpec& spec) {
  const auto found = FindClass(spec.className);
  if (found == Table().classes.end()) return nullptr;
  if (spec.parent != nullptr) {
    const auto parent = FindWindow(spec.parent);
    if (!parent || parent->dying) return nullptr;
  }
  // A copy, since a class registered while the peer is made could move the records of the vector.
  const ClassRecord windowClass = *found;
  const auto handle = FromParam<HWND>(WPARAM{++Table().lastHandle});
  const auto window = std::make_shared<Window>();
  window->handle = handle;
  window->className = windowClass.name;
  window->procedure = windowClass.procedure;
  window->style = spec.style & ~uint32_t{WS_VISIBLE};
  window->id = spec.id;
  window->text = spec.text;
  window->rect = spec.rect;
  Table().windows.emplace(handle, window);
  Link(*window, spec.parent);
  if (windowClass.makePeer) AttachPeer(*window, windowClass.makePeer, spec);

  // The procedure refuses the window by answering -1. It may also have destroyed it itself, so the
  // steps below go by the handle again, and the result is null when the window is gone.
  if (SendMessage(handle, WM_CREATE, 0, ToParam(&spec)) == -1) DestroyWindow(handle);
  if (auto* canvas = FindPeer<Canvas>(handle)) canvas->StartReportingSize();
  if ((spec.style & WS_VISIBLE) != 0) ShowWindow(handle, SW_SHOW);
  return IsWindow(handle) ? handle : nullptr;
}

bool DestroyWindow(HWND handle) {
  const auto window = FindWindow(handle);
  if (!window || window->dying) return false;
  // Set before the first message, so that a handler that calls DestroyWindow again gets false and
  // CreateWindow refuses this window as a parent.
  window->dying = true;
  {
    // Holds back the peers of the dependents, which retire before that of their parent. The scope
    // ends before DeleteRetiredPeers below, which then deletes them together unless an outer scope
    // is still open.
    const DispatchScope scope;
    ForgetFocusWithin(handle);
    ShowWindow(handle, SW_HIDE);
    SendMessage(handle, WM_DESTROY);
    DestroyDependents(*window);
    SendMessage(handle, WM_NCDESTROY);
  }
  Unlink(*window);
  Table().windows.erase(handle);
  if (window->peer) Table().retired.push_back(std::move(window->peer));
  DeleteRetiredPeers();
  return true;
}

HWND SetParent(HWND handle, HWND parent) {
  const auto window = FindWindow(handle);
  if (!window || (parent != nullptr && !IsWindow(parent))) return nullptr;
  // Meeting the window itself above its new parent would close a circle, and the walks up the
  // parents would not end.
  for (HWND above = parent; above != nullptr; above = GetParent(above)) {
    if (above == handle) return nullptr;
  }
  HWND previous = window->parent;
  Unlink(*window);
  Link(*window, parent);
  if (window->peer) {
    ParentWidget(*window);
    // ParentWidget has hidden the widget, so its visibility is restored from the style.
    window->peer->widget()->setVisible(window->Has(WS_VISIBLE));
  }
  return previous;
}

namespace qt {

bool RegisterWidgetClass(const WindowClass& windowClass, WidgetFactory factory) {
  return AddClass(windowClass, [factory](HWND window, const WindowSpec& spec) {
    return std::make_unique<Peer>(window, factory(window, spec));
  });
}

QWidget* WidgetOf(HWND window) {
  const Peer* peer = FindPeer(window);
  return peer != nullptr ? peer->widget() : nullptr;
}

QWidget* ClientWidgetOf(HWND window) {
  const Peer* peer = FindPeer(window);
  return peer != nullptr ? peer->client() : nullptr;
}

HWND WindowOf(const QWidget* widget) {
  // Finds the nearest enclosing widget that carries a handle. The climb ends at a top-level
  // widget, whose parentWidget would be its owner and not something that contains it.
  for (; widget != nullptr; widget = widget->parentWidget()) {
    const QVariant handle = widget->property(kHandleProperty);
    if (handle.isValid()) return static_cast<HWND>(handle.value<void*>());
    if (widget->isWindow()) break;
  }
  return nullptr;
}

}  // namespace qt
}  // namespace user
