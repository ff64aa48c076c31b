// A host of the OLE object interface: its task, its scripts, and its windows with their controls.
#pragma once

#include <gmock/gmock.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kernel/ascii.h"
#include "kxchart/roi.h"
#include "kxrun/script_call.h"
#include "tests/support/canvas.h"
#include "tests/support/probe_note.h"
#include "tests/support/temp_folder.h"
#include "tests/support/window_driver.h"

namespace roi_test {

using support::probe;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

/// A result by its facility code and its user code.
using Codes = std::pair<int, int>;
inline Codes Of(RoiResult result) { return {RoiFacilityCode(result), RoiUserCode(result)}; }

inline constexpr COLORREF kYellow = sample_note::kColors[0];
inline constexpr COLORREF kBlue = sample_note::kColors[1];

inline RunValue Text(const char* text) { return kxrun::PointerValue(kRunTypeString, text); }
inline RunValue Int(int16_t value) { return kxrun::ShortValue(kRunTypeInt, value); }

/// The record with a text in one of its fields.
template <typename Record, size_t size>
Record With(Record record, char (Record::*field)[size], std::string_view text) {
  kernel::CopyToField(record.*field, text);
  return record;
}

/// The items of a list box.
std::vector<std::string> ItemsOf(HWND box);

/// Calls entry points as a script does.
class Script {
 public:
  kxrun::ScriptContext& context() { return context_; }

  /// An OLEOBJECT, connected to a new object of that class unless that is null.
  RunObjectRef NewObject(const char* progId = support::kNoteClass);

  /// A script object for a storage, a stream or a control.
  RunObjectRef Wrap(void* handle, kxrun::InstanceSelector selector = {});

  /// The dispatcher behind an OLEOBJECT.
  HROIDISPATCHER DispatcherOf(RunObjectRef object);

  kxrun::CallResult Call(RunEntryPoint entry, RunObjectRef object,
                         std::vector<RunValue> arguments = {});
  kxrun::CallResult Invoke(RunObjectRef object, const char* method,
                           std::vector<RunValue> arguments);

  /// The text that a call returns, or a remark on why it returned none.
  std::string TextFrom(RunEntryPoint entry, RunObjectRef object,
                       std::vector<RunValue> arguments = {});

  std::string GetText(RunObjectRef note) {
    return TextFrom(KXROI_GET_PROPERTY, note, {Text("Text")});
  }
  void Set(RunObjectRef note, const char* property, RunValue value);
  void SetA1(RunObjectRef note, const char* text);

 private:
  kxcore::Storage memory_;
  kxrun::ScriptContext context_{memory_.MainPool(), {KXROI_CREATE_OBJECT, KXROI_DESTROY_OBJECT}};
};

/// A top-level window with a menu bar and a document window.
class Frame {
 public:
  static constexpr int kHostCommand = 1;  ///< The sample server uses this number too.

  explicit Frame(bool isMdi = false);
  ~Frame();

  /// The texts of the menu bar that shows now.
  std::vector<std::string> Menus() const;

  bool isMdi;
  HWND window = nullptr;
  HWND document = nullptr;
  HMENU bar = nullptr;
  std::vector<MenuGroupEntry> groups;
  std::vector<int> commands;  ///< Those that reached the frame's own procedure.
};

/// A control in a frame's document window, whose requests are answered and logged.
class Site {
 public:
  static constexpr gdi::Rect kPosition{10, 10, 202, 106};

  Site(Frame& frame, Script& script, const gdi::Rect& position = kPosition);
  ~Site() { Destroy(); }
  void Destroy();

  operator HROICONTROL() const { return control_; }

  RoiResult InsertClass(const char* progId = support::kNoteClass, HROISTORAGE storage = nullptr,
                        std::string_view member = "o1");
  RoiResult InsertFile(std::string_view file, bool link, std::string_view item = "",
                       HROISTORAGE storage = nullptr);
  RoiResult Open(HROISTORAGE storage, std::string_view name = "o1", int16_t fileKind = 0);
  RoiResult Activate(int16_t code, int16_t verb = 0);

  /// Inserts a note with that text.
  void Fill(const char* text, HROISTORAGE storage = nullptr);

  bool HasObject() const;
  std::string GetText() { return script_.GetText(variable.content.object); }
  void Set(const char* property, RunValue value) {
    script_.Set(variable.content.object, property, value);
  }

  /// What a script entry point of the control returns.
  std::string Ask(RunEntryPoint entry);

  /// What the control draws at its object's own size.
  support::Canvas Picture() const;

  /// Those of the wanted requests that came since the last call, in their order.
  std::vector<int> Take(std::vector<int> wanted);

  HWND window = nullptr;
  RunValue variable{};
  bool followsSize = false;
  std::map<int, int32_t> answers;                     ///< In place of 0.
  std::map<int, std::function<void()>> reactions;     ///< Each runs once.
  std::map<int, decltype(NotifyRequest::data)> seen;  ///< The last data of each request.
  std::string status;

 private:
  static int32_t Notify(NotifyRequest* request, void* self);
  void Answer(NotifyRequest& request);

  Frame& frame_;
  Script& script_;
  HROICONTROL control_ = nullptr;
  std::vector<int> log_;
};

/// Ends the task after each test, and then expects no OLE object to be left.
class TaskTest : public testing::Test {
 protected:
  TaskTest() { probe.Reset(); }
  ~TaskTest() override;

  static HROISTORAGE NewStorage();

  /// A file of the test's folder or, with a parent, a member of that.
  RoiResult Open(HROISTORAGE storage, std::string_view name, StorageOpenParams params = {}) const;
  HROISTORAGE Opened(std::string_view name, const StorageOpenParams& params = {}) const;

  static HROISTREAM OpenedStream(HROISTORAGE storage, std::string_view name, int16_t access = 0);
  static void Write(HROISTORAGE storage, std::string_view name, std::string bytes);
  static std::string Read(HROISTORAGE storage, std::string_view name);
  static bool Has(HROISTORAGE storage, const char* name);

  support::TempFolder folder_;
};

class ControlTest : public TaskTest {
 protected:
  /// Writes a note file with that item A1, or with no item for null, through the server, and
  /// answers its path.
  std::string WriteNoteFile(std::string_view name, const char* itemA1, COLORREF color = kYellow);

  Script script_;
  Frame frame_;
  Site site_{frame_, script_};
};

}  // namespace roi_test
