/*
 * Builds a small host application around the KXROI entry points, for tests to drive. A frame
 * supplies the windows and menus, a site holds one control in it, a script calls entry points on
 * runtime objects, and the task fixtures make storages and streams. The control calls back into
 * its site through Notify, which logs the request and answers it from the site and its frame. Many
 * helpers check the status of a call themselves and then carry on, so a failure is reported in the
 * test while the helper still returns. The task's destructor closes the interface down and expects
 * no counted object to be left alive.
 */
#include "tests/kxchart/roi/fixture.h"

#include <algorithm>

namespace roi_test {
namespace {

constexpr std::string_view kWindowClass = "RoiTestHost";

// Records the commands that reach a frame and leaves the handling of every message to the default.
// Windows without data, such as the children and the frame itself until its constructor has set
// the data, give a null frame and are only passed on.
LRESULT Procedure(HWND window, unsigned message, WPARAM wParam, LPARAM lParam) {
  auto* frame = static_cast<Frame*>(user::GetWindowData(window));
  if (frame != nullptr && message == user::WM_COMMAND) frame->commands.push_back(int(wParam));
  return user::DefWindowProc(window, message, wParam, lParam);
}

HWND AddChild(HWND parent, const gdi::Rect& rect, std::string_view className = kWindowClass) {
  return user::CreateWindow({className, "", user::WS_CHILD | user::WS_VISIBLE, rect, parent});
}

// The interface's rectangles have 16-bit sides, so coordinates have to stay between -32768 and
// 32767.
RECT ToRecord(const gdi::Rect& rect) {
  return {int16_t(rect.left), int16_t(rect.top), int16_t(rect.right), int16_t(rect.bottom)};
}

}  // namespace

std::vector<std::string> ItemsOf(HWND box) {
  std::vector<std::string> items;
  for (int i = 0; i < user::GetItemCount(box); ++i) items.push_back(user::GetItemText(box, i));
  return items;
}

// A null `progId` gives an object on which no server has been started. Otherwise the call must
// yield 0, and a call that yields no value at all throws at value() instead of being compared.
RunObjectRef Script::NewObject(const char* progId) {
  const RunObjectRef object = context_.CreateObject(kRunTypeOleObject, context_.ClassGroup());
  if (progId != nullptr) {
    EXPECT_EQ(Call(KXROI_NEW_OBJECT, object, {Text(progId)}).value.value().content.intValue, 0);
  }
  return object;
}

// Writes the handle straight into the object's instance block for `selector`, so that entry points
// find it where they would for a script's own object.
RunObjectRef Script::Wrap(void* handle, kxrun::InstanceSelector selector) {
  const RunObjectRef object = context_.CreateObject(kRunTypeHandle, context_.ClassGroup());
  *context_.InstanceBlock(object, selector) = kxrun::PointerValue(kRunTypeHandle, handle);
  return object;
}

// Reads the block of the default selector and casts without a check, so `object` must be one that
// keeps its dispatcher there.
HROIDISPATCHER Script::DispatcherOf(RunObjectRef object) {
  return static_cast<HROIDISPATCHER>(context_.InstanceBlock(object, {})->content.pointer);
}

kxrun::CallResult Script::Call(RunEntryPoint entry, RunObjectRef object,
                               std::vector<RunValue> arguments) {
  return context_.Call(entry, object, arguments);
}

// Packs the arguments into one array value, so the entry point gets two values whatever their
// number: the method's name and the array, which is empty for a method without arguments.
kxrun::CallResult Script::Invoke(RunObjectRef object, const char* method,
                                 std::vector<RunValue> arguments) {
  const kxrun::ValueList list{arguments};
  return Call(KXROI_INVOKE_METHOD, object, {Text(method), kxrun::ArrayValue(kRunTypeAny, list)});
}

// Turns each outcome into text, so that a test can compare one string. An error goes first, with
// number 7 giving "error 7". A call not served, without a value or with a value of another type
// gives "no text". The characters are copied into the returned string while the result that points
// to them still lives.
std::string Script::TextFrom(RunEntryPoint entry, RunObjectRef object,
                             std::vector<RunValue> arguments) {
  const kxrun::CallResult result = Call(entry, object, std::move(arguments));
  if (result.error) return "error " + std::to_string(result.error->number);
  if (!result.served || !result.value || result.value->type != kRunTypeString) return "no text";
  return static_cast<const char*>(result.value->content.pointer);
}

void Script::Set(RunObjectRef note, const char* property, RunValue value) {
  EXPECT_TRUE(Call(KXROI_SET_PROPERTY, note, {Text(property), value}).served) << property;
}

// Cells count from one, so A1 is the index pair (1, 1). The pair travels as an array value between
// the property's name and the new text.
void Script::SetA1(RunObjectRef note, const char* text) {
  const RunValue cell[] = {Int(1), Int(1)};
  const kxrun::ValueList list{cell};
  EXPECT_TRUE(Call(KXROI_SET_PROPERTY_ITEM, note,
                   {Text("Cell"), kxrun::ArrayValue(kRunTypeAny, list), Text(text)})
                  .served);
}

Frame::Frame(bool isMdi) : isMdi(isMdi), bar(user::CreateMenu()) {
  user::RegisterClass({.name = kWindowClass, .procedure = Procedure});
  window = user::CreateWindow(
      {kWindowClass, "Host", user::WS_OVERLAPPEDWINDOW | user::WS_VISIBLE, {0, 0, 480, 300}});
  // Set before the menus and children are made, so the window procedure can find the frame from
  // here on. The window keeps this address, and the frame must not move while the window exists.
  user::SetWindowData(window, this);
  const gdi::Rect area{0, 20, 480, 260};
  document = AddChild(isMdi ? AddChild(window, area, user::kMdiClientClass) : window, area);

  // The order here is the order in the bar and in `groups`. The file and container groups have two
  // menus each, so `groups` gets five entries and not one for each kind.
  const std::pair<const char*, RoiMenuGroup> menus[] = {{"Window", kRoiWindowGroup},
                                                        {"File", kRoiFileGroup},
                                                        {"Second File", kRoiFileGroup},
                                                        {"View", kRoiContainerGroup},
                                                        {"Tools", kRoiContainerGroup}};
  for (const auto& [text, group] : menus) {
    const HMENU popup = user::CreateMenu();
    // Every popup carries the same command, so a recorded kHostCommand tells that a host item was
    // chosen but not from which menu.
    user::AppendMenu(popup, {"Host Item", kHostCommand});
    user::AppendMenu(bar, {.text = text, .popup = popup});
    groups.push_back(With({.popup = popup, .group = int16_t(group)}, &MenuGroupEntry::text, text));
  }
  user::SetMenu(window, bar);
  support::Settle();
}

Frame::~Frame() {
  user::DestroyWindow(window);
  user::DestroyMenu(bar);
}

// Reads the menu that the window has at the moment and not `bar`, so menus that a control has put
// in its place are seen.
std::vector<std::string> Frame::Menus() const {
  std::vector<std::string> texts;
  for (const user::MenuItem& item : user::GetMenuItems(user::GetMenu(window))) {
    texts.push_back(item.text);
  }
  return texts;
}

Site::Site(Frame& frame, Script& script, const gdi::Rect& position)
    : window(AddChild(frame.document, position)), frame_(frame), script_(script) {
  const RunVariableRef reference = &variable;
  // The control gets this site's address for its notifications, so the site must stay where it is
  // until the control is destroyed. The parameters point to the local `reference` and are good
  // only for this call.
  const ControlCreateParams params{
      0, "Place", "Host", Notify, this, script.context().CallRecord(), &reference};
  EXPECT_EQ(KXROI_CONTROLCREATE(&params, &control_), 0);
  KXROI_CONTROLSETDISPLAYTYPE(control_, kRoiShowContent);
}

void Site::Destroy() {
  if (control_ == nullptr) return;
  // The handle is cleared before the call, so notifications during the destruction no longer find
  // it in the site, and a second Destroy does nothing.
  EXPECT_EQ(KXROI_CONTROLDESTROY(std::exchange(control_, nullptr)), 0);
}

int32_t Site::Notify(NotifyRequest* request, void* self) {
  Site& site = *static_cast<Site*>(self);
  site.log_.push_back(request->code);
  // Kept before the site answers, so `seen` holds what the control sent and not what the site
  // filled in.
  site.seen[request->code] = request->data;
  site.Answer(*request);
  // The reaction is taken out of the map before it runs. It therefore runs once, and may itself
  // cause the same notification without being entered again.
  if (const auto reaction = site.reactions.extract(request->code)) reaction.mapped()();
  // Looked up after the reaction, which can thus still change the answer.
  return site.answers[request->code];
}

void Site::Answer(NotifyRequest& request) {
  auto& data = request.data;
  switch (request.code) {
    // The only case that takes something from the request; the others fill in what the control
    // asks for.
    case kNotifyStatusText: status = kernel::View(data.text); break;
    case kQueryFollowsSize: data.flag = followsSize; break;
    case kQueryWindow: data.window = window; break;
    case kQueryFrameWindow: data.window = frame_.window; break;
    case kQueryPosition: data.rect = ToRecord(user::GetRectInParent(window)); break;
    case kQueryIsMdi: data.flag = frame_.isMdi; break;
    case kQueryFrameBorder: data.rect = ToRecord(user::GetClientRect(frame_.window)); break;
    case kQueryMenuGroupCount: data.count = int16_t(frame_.groups.size()); break;
    // Copies every entry without a bound, so the control's buffer must have room for the number
    // given for kQueryMenuGroupCount.
    case kQueryMenuGroups: std::ranges::copy(frame_.groups, data.menuGroups); break;
    default: break;
  }
}

// Returns the wanted codes in the order they came, repeats included, and empties the whole log.
// With 5, 7, 5 in the log, Take({5}) gives 5, 5, and the 7 is gone for later calls too.
std::vector<int> Site::Take(std::vector<int> wanted) {
  std::vector<int> taken = std::exchange(log_, {});
  std::erase_if(taken, [&](int code) { return std::ranges::count(wanted, code) == 0; });
  return taken;
}

RoiResult Site::InsertClass(const char* progId, HROISTORAGE storage, std::string_view member) {
  ControlInsertClassParams params{.storage = storage};
  kernel::CopyToField(params.progId, progId);
  kernel::CopyToField(params.objectName, member);
  return KXROI_CONTROLINSERTCLASS(control_, &params);
}

// The object is stored under the name "o1" whatever the file, so a test opens it again by that
// name.
RoiResult Site::InsertFile(std::string_view file, bool link, std::string_view item,
                           HROISTORAGE storage) {
  ControlInsertParams params{
      .owner = frame_.window, .link = link, .storage = storage, .objectName = "o1"};
  kernel::CopyToField(params.fileName, file);
  kernel::CopyToField(params.itemName, item);
  return KXROI_CONTROLINSERT(control_, &params);
}

RoiResult Site::Open(HROISTORAGE storage, std::string_view name, int16_t fileKind) {
  const auto params =
      With({.storage = storage, .fileKind = fileKind}, &ControlOpenParams::name, name);
  return KXROI_CONTROLOPEN(control_, &params);
}

RoiResult Site::Activate(int16_t code, int16_t verb) {
  ActivateParams params{code, verb, frame_.document};
  // The result is kept before the pending messages are handled, so it is that of the call alone,
  // while the test then sees windows that have settled.
  const RoiResult result = KXROI_CONTROLACTIVATE(control_, &params);
  support::Settle();
  return result;
}

void Site::Fill(const char* text, HROISTORAGE storage) {
  // A failed assertion leaves only this function: the text is not set, but the calling test goes
  // on.
  ASSERT_EQ(InsertClass(support::kNoteClass, storage), 0);
  Set("Text", Text(text));
}

bool Site::HasObject() const {
  int16_t has = -1;
  EXPECT_EQ(KXROI_CONTROLHASBINARY(control_, &has), 0);
  return has != 0;
}

// Puts the control's handle into a new script object, so that the entry point is called as from a
// script and its answer comes back as text.
std::string Site::Ask(RunEntryPoint entry) {
  return script_.TextFrom(entry, script_.Wrap(control_, kxrun::InstanceSelector::Control));
}

support::Canvas Site::Picture() const {
  // The canvas has the size of kPosition, also for a site placed elsewhere, and the control draws
  // into the canvas's own area. Points in the picture thus count from the control's corner and not
  // from the frame's.
  support::Canvas canvas(kPosition.Extent());
  DrawParams params{canvas.dc(), ToRecord(canvas.Area())};
  EXPECT_EQ(KXROI_CONTROLSHOW(control_, &params), 0);
  return canvas;
}

// The order counts: the clipboard and the probe's arguments may still hold objects, so both are
// emptied before the live ones are counted. Members of a derived fixture are already destroyed
// when this body runs.
TaskTest::~TaskTest() {
  EXPECT_EQ(KXROI_TERM(), 0);
  ole::OleSetClipboard(nullptr);
  probe.arguments.clear();
  EXPECT_EQ(ole::Counted::LiveCount(), 0);
}

HROISTORAGE TaskTest::NewStorage() {
  HROISTORAGE storage = nullptr;
  EXPECT_EQ(KXROI_STORAGECREATE(0, &storage), 0);
  return storage;
}

RoiResult TaskTest::Open(HROISTORAGE storage, std::string_view name,
                         StorageOpenParams params) const {
  kernel::CopyToField(params.name,
                      params.parent != nullptr ? std::string(name) : folder_.Path(name));
  return KXROI_STORAGEOPEN(storage, &params);
}

// The storage comes back open even when the check fails, and it stays open until the test closes
// it.
HROISTORAGE TaskTest::Opened(std::string_view name, const StorageOpenParams& params) const {
  const HROISTORAGE storage = NewStorage();
  EXPECT_EQ(Of(Open(storage, name, params)), Codes(0, 0)) << name;
  return storage;
}

// The caller destroys the stream, as Write and Read do.
HROISTREAM TaskTest::OpenedStream(HROISTORAGE storage, std::string_view name, int16_t access) {
  HROISTREAM stream = nullptr;
  EXPECT_EQ(KXROI_STREAMCREATE(&stream), 0);
  const auto params = With({.storage = storage, .access = access}, &StreamOpenParams::name, name);
  EXPECT_EQ(Of(KXROI_STREAMOPEN(stream, &params)), Codes(0, 0)) << name;
  return stream;
}

// Takes the bytes by value, since the transfer needs a pointer that is not to const. The count is
// checked besides the status, so a short write is noticed.
void TaskTest::Write(HROISTORAGE storage, std::string_view name, std::string bytes) {
  const HROISTREAM stream = OpenedStream(storage, name);
  StreamTransfer transfer{uint32_t(bytes.size()), bytes.data()};
  EXPECT_EQ(KXROI_STREAMWRITE(stream, &transfer), 0);
  EXPECT_EQ(transfer.done, bytes.size());
  KXROI_STREAMDESTROY(stream);
}

std::string TaskTest::Read(HROISTORAGE storage, std::string_view name) {
  const HROISTREAM stream = OpenedStream(storage, name, kRoiReadOnly);
  uint32_t size = 0;
  KXROI_STREAMLENGTH(stream, &size);
  // Asks for one byte more than the stream's stated length, so a stream that holds more than it
  // says shows up. For a length of 5 it asks for 6, and a correct stream gives 5, which cuts off
  // the spare byte.
  std::string bytes(size + 1, '\0');
  StreamTransfer transfer{size + 1, bytes.data()};
  KXROI_STREAMREAD(stream, &transfer);
  KXROI_STREAMDESTROY(stream);
  return bytes.substr(0, transfer.done);
}

bool TaskTest::Has(HROISTORAGE storage, const char* name) {
  int16_t exists = -1;
  EXPECT_EQ(KXROI_STORAGEMEMBEREXISTS(storage, name, &exists), 0);
  return exists != 0;
}

// Makes the file through the note's own SaveAs and not through a storage of the test. A null
// `itemA1` leaves the cell unset. SaveAs yields 1 on success, unlike the entry points, whose
// success is 0.
std::string ControlTest::WriteNoteFile(std::string_view name, const char* itemA1, COLORREF color) {
  const std::string path = folder_.Path(name);
  const RunObjectRef note = script_.NewObject();
  script_.Set(note, "Text", Text("whole"));
  script_.Set(note, "Color", kxrun::LongValue(int32_t(color)));
  if (itemA1 != nullptr) script_.SetA1(note, itemA1);
  EXPECT_EQ(script_.Invoke(note, "SaveAs", {Text(path.c_str())}).value.value().content.intValue, 1);
  // Discarded only now, as every call above still needs the note.
  script_.context().Discard(kxrun::ObjectValue(kRunTypeOleObject, note));
  return path;
}

}  // namespace roi_test
