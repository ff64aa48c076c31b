/*
 * Checks how a routed command picks its handler along a chain of targets. The first target with a
 * rule for the command decides whether it may run, and the first with a handler does the work,
 * even when these are two different targets.
 */
#include "framework/commands.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace framework {
namespace {

class Target : public CommandTarget {
 public:
  using CommandTarget::AddCommands;
};

TEST(CommandRoutingTest, TheFirstHandlerRunsUnderTheFirstRule) {
  constexpr int kServed = 1;
  constexpr int kUnserved = 2;
  bool allowed = false;
  std::string ran;
  Target view;
  Target frame;
  Target application;
  view.AddCommands({{.id = kServed, .enabled = [&] { return allowed; }},
                    {.id = kUnserved, .enabled = [] { return true; }}});
  frame.AddCommands({{kServed, [&] { ran += "frame"; }}});
  application.AddCommands({{kServed, [&] { ran += "application"; }, [] { return true; }}});
  const std::array<const CommandTarget*, 4> route = {&view, nullptr, &frame, &application};

  // The view has the first rule, so its refusal stands although the application's own rule would
  // allow the command.
  EXPECT_FALSE(RoutedCommand(kServed, route).Run());
  allowed = true;
  EXPECT_TRUE(RoutedCommand(kServed, route).Run());
  EXPECT_EQ(ran, "frame");
  // A rule alone does not enable a command: no target on the route has a handler for this one.
  EXPECT_FALSE(RoutedCommand(kUnserved, route).IsEnabled());
}

}  // namespace
}  // namespace framework
