#include "framework/commands.h"

#include <algorithm>

namespace framework {

const CommandRule* CommandTarget::FindRule(int id) const {
  const auto found = std::ranges::find(rules_, id, &CommandRule::id);
  return found != rules_.end() ? &*found : nullptr;
}

void CommandTarget::AddCommands(std::initializer_list<CommandRule> rules) {
  rules_.insert(rules_.end(), rules);
}

void CommandTarget::AddToggle(int id, bool& flag) {
  rules_.push_back({id, [&flag] { flag = !flag; }, {}, [&flag] { return flag; }});
}

RoutedCommand::RoutedCommand(int id, std::span<const CommandTarget* const> route) {
  for (const CommandTarget* target : route) {
    const CommandRule* rule = target != nullptr ? target->FindRule(id) : nullptr;
    if (rule == nullptr) continue;
    if (!rule_.run) rule_.run = rule->run;
    if (!rule_.enabled) rule_.enabled = rule->enabled;
    if (!rule_.checked) rule_.checked = rule->checked;
  }
}

bool RoutedCommand::Run() const {
  if (!IsEnabled()) return false;
  rule_.run();
  return true;
}

}  // namespace framework
