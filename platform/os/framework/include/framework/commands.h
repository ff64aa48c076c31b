// Commands, and the objects that serve them.
#pragma once

#include <functional>
#include <initializer_list>
#include <span>
#include <vector>

namespace framework {

/// The commands that the framework serves or names. A command's id is also that of its prompt in
/// the program's string table.
enum StandardCommand : int {
  kFileNew = 57600,
  kFileOpen = 57601,
  kFileClose = 57602,
  kFileSaveAs = 57604,
  kPrintSetup = 57606,
  kPrint = 57607,
  kPrintPreview = 57608,
  kAbout = 57664,
  kExit = 57665,
  kHelpIndex = 57666,
  kHelpUsing = 57667,
  kContextHelp = 57669,
  kHelp = 57670,
  kViewToolBar = 59392,  ///< Also the id of the toolbar's window.
  kViewStatusBar = 59393,
};

/// Texts that the framework expects in the program's string table.
enum StandardText : int {
  kIdleText = 57345,
  kFileOpenTitle = 61440,
  kFileSaveTitle = 61441,
};

/// One row of a command table. Any of the three functions may be left to a later target.
struct CommandRule {
  int id = 0;
  std::function<void()> run;
  std::function<bool()> enabled;
  std::function<bool()> checked;
};

class CommandTarget {
 public:
  CommandTarget() = default;
  CommandTarget(const CommandTarget&) = delete;
  CommandTarget& operator=(const CommandTarget&) = delete;
  virtual ~CommandTarget() = default;

  const CommandRule* FindRule(int id) const;

 protected:
  void AddCommands(std::initializer_list<CommandRule> rules);

  /// A command that flips a flag, and whose check mark follows it.
  void AddToggle(int id, bool& flag);

 private:
  std::vector<CommandRule> rules_;
};

/// What a chain of targets makes of a command: each function from the first target that has it.
class RoutedCommand {
 public:
  /// Null targets are passed over.
  RoutedCommand(int id, std::span<const CommandTarget* const> route);

  /// A command that nobody serves is disabled.
  bool IsEnabled() const { return rule_.run && (!rule_.enabled || rule_.enabled()); }
  bool IsChecked() const { return rule_.checked && rule_.checked(); }

  /// False when it is disabled.
  bool Run() const;

 private:
  CommandRule rule_;
};

}  // namespace framework
