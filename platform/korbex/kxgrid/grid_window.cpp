// The window classes of the grid.

#include <memory>
#include <unordered_map>

#include "kxgrid/grid.h"
#include "platform/korbex/kxgrid/grid_state.h"
#include "platform/korbex/kxgrid/grid_view.h"
#include "platform/os/user/qt/widgets.h"
#include "user/message_loop.h"

namespace kxgrid {
namespace {

/// For grids without a look, which must work where Qt has not started.
constexpr std::string_view kComputingClass = "kxgf040.computing";

// Keeps the high word of a style and clears the low one: 0x50000003 becomes 0x50000000.
constexpr uint32_t kWindowStyleBits = 0xFFFF0000;

auto& States() {
  // Never destroyed: the window layer may destroy windows at exit.
  static auto& states = *new std::unordered_map<HWND, std::shared_ptr<GridState>>;
  return states;
}

/// The window's state, which is made on first use. Null when the window names no definition.
std::shared_ptr<GridState> Attach(HWND window, const user::WindowSpec& spec) {
  // Both the procedure, at WM_CREATE, and MakeWidget call this for a window. Whichever comes first
  // makes the state and the other finds it, so the two share one object.
  if (const auto found = States().find(window); found != States().end()) return found->second;
  const auto* definition = static_cast<const Definition*>(spec.parameter);
  // The creation value is dereferenced only once IsLive has accepted it. Otherwise the window text
  // decides, which is how a dialog template gets its grid.
  if (IsLive(definition))
    return States()[window] = std::make_shared<GridState>(GridState{*definition});
  if (!kernel::EqualsIgnoringCase(spec.text, kRetrievalArgumentsGrid)) return nullptr;
  return States()[window] = std::make_shared<GridState>(GridState{RetrievalArgumentsDefinition()});
}

// No value means that the message is not one of the grid's own, and GridProcedure then passes it
// on to DefWindowProc.
std::optional<LRESULT> Answer(HWND window, GridState& state, GridMessage message) {
  switch (message) {
    case GridMessage::InsertRow: return state.AppendRow();
    case GridMessage::RowsLeft:
    case GridMessage::RowCount: return std::ssize(state.rows);
    // DeleteRows ignores numbers without a row, so this range covers a grid of any size, an empty
    // one included.
    case GridMessage::RemoveRows: DeleteRows(window, 1, INT32_MAX); return 1;
    // A grid without a display has no edit field that could refuse its text, so it answers 1.
    case GridMessage::AcceptText: return !state.display || state.display->AcceptText() ? 1 : -1;
  }
  return std::nullopt;
}

LRESULT GridProcedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  if (message == user::WM_CREATE) {
    // Answering -1 to WM_CREATE makes the creation of the window fail.
    return Attach(window, *user::FromParam<const user::WindowSpec*>(lParam)) ? 0 : -1;
  }
  // The entry goes before the lookup below, so this last message finds no state and goes to
  // DefWindowProc. A view that still holds its shared pointer keeps the state alive.
  if (message == user::WM_NCDESTROY) States().erase(window);
  // GridMessage has 16 bits. Without the range check the cast would cut a larger number: 66848
  // would turn into 1312 and insert a row.
  if (GridState* state = StateOf(window); state && message <= UINT16_MAX) {
    if (const auto answer = Answer(window, *state, static_cast<GridMessage>(message))) {
      return *answer;
    }
  }
  return user::DefWindowProc(window, message, wParam, lParam);
}

QWidget* MakeWidget(HWND window, const user::WindowSpec& spec) {
  std::shared_ptr<GridState> state = Attach(window, spec);
  return state ? new GridView(window, std::move(state)) : new QWidget;
}

const bool kRegistered =
    user::qt::RegisterWidgetClass({.name = kWindowClass, .procedure = GridProcedure}, MakeWidget) &&
    user::RegisterClass({.name = kComputingClass, .procedure = GridProcedure, .messageOnly = true});

}  // namespace

// The map keeps ownership. The pointer must not be kept past the window's WM_NCDESTROY.
GridState* StateOf(HWND window) {
  const auto found = States().find(window);
  return found == States().end() ? nullptr : found->second.get();
}

HWND CreateGrid(const Definition* definition, const GridPlacement& placement) {
  if (!kRegistered || !IsLive(definition)) return nullptr;
  return user::CreateWindow({
      .className = definition->hasLook ? kWindowClass : kComputingClass,
      .style = placement.style & kWindowStyleBits,
      .rect = gdi::Rect::At({placement.x, placement.y}, {placement.width, placement.height}),
      .parent = placement.parent,
      .id = placement.id,
      .parameter = const_cast<Definition*>(definition),
  });
}

int32_t Send(HWND grid, GridMessage message) {
  return static_cast<int32_t>(user::SendMessage(grid, static_cast<unsigned>(message)));
}

}  // namespace kxgrid
