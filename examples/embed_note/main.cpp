// embed_note FILE TEXT   embeds a note with that text in the compound file FILE
// embed_note FILE        shows the file's note, to be edited in place
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "examples/command_line/command_line.h"
#include "examples/embed_note/viewer.h"
#include "examples/sample_note/registration.h"
#include "kernel/ascii.h"
#include "kernel/code_page.h"
#include "kernel/file.h"
#include "kernel/file_size_limit.h"
#include "kernel/standard_output.h"
#include "kxrun/script_call.h"
#include "ole/registry.h"
#include "ole/storage.h"
#include "user/common_dialogs.h"
#include "user/unattended.h"

namespace {

constexpr std::string_view kMember = "Note";
constexpr int kMemberOpenFailed = -6031;  // the control's member is not there
constexpr int kMemberLoadFailed = -6032;  // the member is there, but no note that loads

constexpr char kUsage[] =
    "Usage: embed_note [-h] [--] FILE [TEXT]\n"
    "Embeds a note that holds TEXT in the compound file FILE, which is made when missing. Without\n"
    "TEXT, shows the note of FILE in a window, where a double click edits it in place.\n"
    "  --          ends the options, so that FILE or TEXT may begin with -\n"
    "  -h, --help  prints this text\n";

/// What is wrong with the operands, if anything.
std::string WhatIsWrongWith(std::span<const char* const> operands) {
  if (operands.empty()) return "FILE is needed";
  if (operands.size() > 2) return std::string("one TEXT at most, not also ") + operands[2];
  return {};
}

/// The system's text for why a note cannot be embedded into `file`, or nothing when it can. The
/// file is written beside itself and renamed over, so its folder must take new files; a link is
/// written where it leads, so that is where.
std::optional<std::string> WhyUnwritable(const char* file) {
  std::error_code error;
  const std::filesystem::path path = kernel::FinalName(file, error);
  if (error) return error.message();  // such as a loop of symbolic links
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  const bool exists = std::filesystem::exists(path, error);
  if (error) return error.message();
  if (exists && access(path.c_str(), W_OK) != 0) return std::strerror(errno);
  std::error_code ignored;
  if (!std::filesystem::is_directory(folder, ignored)) {
    return std::strerror(std::filesystem::exists(folder, ignored) ? ENOTDIR : ENOENT);
  }
  if (access(folder.c_str(), W_OK | X_OK) != 0) return std::strerror(errno);
  return std::nullopt;
}

/// What a failure of the object interface means for `file`, where it says more than the message
/// box would.
std::optional<std::string> WhatFailed(RoiResult result) {
  const std::string member = '"' + std::string(kMember) + '"';
  switch (RoiFacilityCode(result)) {
    case kMemberOpenFailed: return "holds no note named " + member;
    case kMemberLoadFailed: return "its " + member + " is no note that can be read";
    default: return std::nullopt;
  }
}

/// Sets the text as a script would, through the control's automation object.
RoiResult SetText(kxrun::ScriptContext& script, const RunValue& variable, const std::string& text) {
  const RunValue* block =
      script.InstanceBlock(variable.content.object, kxrun::InstanceSelector::Object);
  const RunValue value = kxrun::PointerValue(kRunTypeString, text.c_str());
  const DispatchPropertyParams params{script.CallRecord(), &value, "Text"};
  return KXROI_DISPATCHERSETPROPERTY(static_cast<HROIDISPATCHER>(block->content.pointer), &params);
}

/// Enters the note's server in the user's registry, or says why it cannot be.
bool RegisterServer() {
  if (ole::RegisterServerClass(sample_note::Registration())) return true;
  const int why = errno;
  std::fprintf(stderr, "%s: %s\n", ole::RegistryFile().c_str(), std::strerror(why));
  return false;
}

/// The bytes of a compound file that holds nothing, with which the file of a new note is made.
std::string EmptyCompoundFile() {
  const ole::Ref<ole::ILockBytes> bytes = ole::CreateILockBytesOnHGlobal(nullptr, true);
  ole::Ref<ole::IStorage> root;
  if (ole::Failed(ole::StgCreateDocfileOnILockBytes(*bytes, ole::kCreateAnew, root))) return {};
  root = nullptr;  // a storage that is not transacted is written as it is released
  return std::string(bytes->ReadAll());
}

/// KXROI_TERM ends the storage and the control. `shown` takes the exit status of the window; a
/// note that is read but cannot be shown leaves it a failure, said on standard error, and the file
/// unwritten.
RoiResult Run(const char* file, const char* text, int& shown) {
  const kxcore::Storage memory;
  kxrun::ScriptContext script(memory.MainPool(), {KXROI_CREATE_OBJECT, KXROI_DESTROY_OBJECT});
  RunValue variable{};
  const RunVariableRef reference = &variable;
  const ControlCreateParams create{
      .applicationName = "embed_note", .call = script.CallRecord(), .variable = &reference};
  HROICONTROL control = nullptr;
  HROISTORAGE storage = nullptr;
  if (const RoiResult failure = KXROI_CONTROLCREATE(&create, &control)) return failure;
  if (const RoiResult failure = KXROI_STORAGECREATE(0, &storage)) return failure;
  KXROI_CONTROLSETDISPLAYTYPE(control, kRoiShowContent);

  StorageOpenParams open{.transacted = 1};
  kernel::CopyToField(open.name, file);
  // Opening for writing would create a file that is missing.
  if (text == nullptr && !std::filesystem::exists(file)) open.access = kRoiReadOnly;
  if (const RoiResult failure = KXROI_STORAGEOPEN(storage, &open)) return failure;

  if (text != nullptr) {
    ControlInsertClassParams insert{.progId = "Sample.Note", .storage = storage};
    kernel::CopyToField(insert.objectName, kMember);
    if (const RoiResult failure = KXROI_CONTROLINSERTCLASS(control, &insert)) return failure;
    if (const RoiResult failure = SetText(script, variable, kernel::Utf8ToAnsi(text))) {
      return failure;
    }
  } else {
    ControlOpenParams load{.storage = storage};
    kernel::CopyToField(load.name, kMember);
    if (const RoiResult failure = KXROI_CONTROLOPEN(control, &load)) return failure;
    // The file is read, and what is wrong with it said, before the screen is asked for.
    if (!ReachScreen() || !RegisterServer()) {
      shown = EXIT_FAILURE;
      return 0;  // closing never saves
    }
    shown = ShowInWindow(control, file);
  }
  return KXROI_STORAGECLOSE(storage);
}

/// The object interface's message box, as one line on the terminal: its lines, trimmed, follow one
/// another, as in "embed_note: Facility Error: 4070 - File is not a storage! User Error: -1".
user::StandardId Print(const user::MessageBoxRequest& message) {
  user::TellStandardError("", message.text);
  return user::IDOK;
}

}  // namespace

int main(int argc, char** argv) {
  kernel::CheckStandardOutputAtExit("embed_note");
  kernel::FailWritesBeyondFileSizeLimit();
  command_line::Arguments arguments = command_line::ReadArguments(std::span(argv, argc).subspan(1));
  if (arguments.wrong.empty() && !arguments.help) {
    arguments.wrong = WhatIsWrongWith(arguments.operands);
  }
  if (!arguments.wrong.empty()) {
    return command_line::RefuseArguments("embed_note", arguments.wrong, kUsage);
  }
  if (arguments.help) return command_line::ShowUsage(kUsage);
  const char* file = arguments.operands[0];
  const char* text = arguments.operands.size() == 2 ? arguments.operands[1] : nullptr;
  // A note is embedded into a file that is missing by making the file; one is shown only from
  // a file that is there.
  std::error_code ignored;
  if ((text == nullptr || std::filesystem::exists(file, ignored)) &&
      !command_line::CheckReadable(file)) {
    return EXIT_FAILURE;
  }
  if (text != nullptr) {
    if (const std::optional<std::string> why = WhyUnwritable(file)) {
      std::fprintf(stderr, "%s: %s\n", file, why->c_str());
      return EXIT_FAILURE;
    }
  }

  // A new note's file is made here, exclusively, so that a run that fails takes back only a file
  // that it made itself, never one that another run made meanwhile.
  std::optional<kernel::NewFile> note;
  if (text != nullptr) {
    if (!RegisterServer()) return EXIT_FAILURE;
    note.emplace(file, EmptyCompoundFile());
    if (!note->Made() && note->Error() != EEXIST) {
      std::fprintf(stderr, "%s: %s\n", file, std::strerror(note->Error()));
      return EXIT_FAILURE;
    }
  }
  int shown = EXIT_SUCCESS;
  const RoiResult result = Run(file, text, shown);
  const bool failed = RoiFacilityCode(result) < 0;
  // The file's own reason says more than the object interface's code.
  const std::optional<ole::FileFault> fault = failed ? ole::LastFileFault() : std::nullopt;
  const std::optional<std::string> what = failed ? WhatFailed(result) : std::nullopt;
  // The file that this run made is taken back before KXROI_TERM, while the run's own claim on it,
  // if it came so far, keeps every other program out. A program that opened it first is left it,
  // since that one's save writes its note there.
  const bool anotherHasIt = fault && fault->inUse;
  if (failed && note && !anotherHasIt) note->Remove();
  KXROI_TERM();
  if (fault || what) {
    std::fprintf(stderr, "%s: %s\n", file, fault ? fault->Text().c_str() : what->c_str());
    return EXIT_FAILURE;
  }
  const auto onTerminal = user::messageBoxSeam.Override(Print);
  return KXROI_ERRORMESSAGE(nullptr, result) != 0 ? EXIT_FAILURE : shown;
}
