// Where no display is named, nobody can answer a window: every wait for a person ends at once. The
// waits run in a program of their own, since the tests themselves ask for offscreen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/program.h"

namespace {

constexpr char kWaits[] = KX_BIN_DIR "/unattended_waits";

/// Runs the program under a time limit, so that a wait that does not end fails instead of hanging.
support::ProgramStreams RunWaits(const std::string& platform, std::vector<std::string> waits) {
  std::vector<std::string> command = {
      "env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "QT_QPA_PLATFORM"};
  if (!platform.empty()) command.push_back("QT_QPA_PLATFORM=" + platform);
  command.insert(command.end(), {"timeout", "30", kWaits});
  command.insert(command.end(), waits.begin(), waits.end());
  return support::RunProgramApart(command);
}

TEST(UnattendedTest, WithoutADisplayEveryWaitEndsAtOnceAndSaysSoOnOneLine) {
  const support::ProgramStreams run =
      RunWaits("", {"message", "question", "file", "font", "print", "setup", "preview", "dialog",
                    "stubborn", "drag", "loop"});
  EXPECT_EQ(run.status, 0) << run.errors;
  // A message box answers with its first button; a dialog that takes Cancel ends as Cancel ends it.
  EXPECT_EQ(run.output,
            "message 1\nquestion 6\nfile none\nfont none\nprint none\nsetup done\npreview done\n"
            "dialog -7\nstubborn 2\ndrag cancelled\nloop 1\n");
  constexpr char kCancelled[] = ": cancelled, since there is no display to show it on\n";
  const std::string program = "unattended_waits: ";
  EXPECT_EQ(run.errors, program + "Letters: Saved.\n" +            //
                            program + "Replace the file?\n" +      //
                            program + "Save As" + kCancelled +     //
                            program + "Font" + kCancelled +        //
                            program + "Print" + kCancelled +       //
                            program + "Page Setup" + kCancelled +  //
                            program + "Print Preview" + kCancelled + program + "Settings" +
                            kCancelled +                         //
                            program + "Settings" + kCancelled +  //
                            program + "Drag" + kCancelled +      //
                            program + "cannot show a window, since no display is named\n");
}

TEST(UnattendedTest, WhereOffscreenIsAskedForDialogsAndTheMessageLoopStillWait) {
  const support::ProgramStreams run = RunWaits("offscreen", {"dialog", "stubborn", "loop"});
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.output, "dialog 42\nstubborn 42\nloop 42\n");
  EXPECT_EQ(run.errors, "");
}

}  // namespace
