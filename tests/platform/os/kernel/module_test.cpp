#include "kernel/module.h"

#include <gmock/gmock.h>

#include "kernel/resource.h"

namespace kernel {
namespace {

TEST(Module, FindsListedExportsByNameAndOrdinal) {
  const Library library("KXSample.DLL");
  ASSERT_TRUE(library);
  EXPECT_NE(library.Find<int()>(7), nullptr);
  EXPECT_EQ(library.Find<int()>(7), library.Find<int()>("sample_loads"));
  EXPECT_EQ(library.Find<int()>(9), nullptr);
  EXPECT_EQ(library.Find<void()>("SAMPLE_UNLISTED"), nullptr);
  EXPECT_EQ(library.Find<void()>("malloc"), nullptr);
}

TEST(Module, RunsEntryAndExitAtTheFirstAndLastUse) {
  const HINSTANCE module = LoadLibrary("kxsample");
  const auto loads = reinterpret_cast<int (*)()>(GetProcAddress(module, 7));
  const auto refuse = reinterpret_cast<void (*)(bool)>(GetProcAddress(module, 8));
  EXPECT_EQ(LoadLibrary("kxsample"), module);
  FreeLibrary(module);
  EXPECT_EQ(loads(), 1);
  EXPECT_EQ(GetModuleHandle("KXSAMPLE"), module);
  FreeLibrary(module);
  EXPECT_EQ(loads(), 0);
  EXPECT_EQ(GetModuleHandle("KXSAMPLE"), nullptr);

  refuse(true);
  EXPECT_EQ(LoadLibrary("kxsample"), nullptr);
  refuse(false);
}

TEST(Module, NeverLoadsAPath) {
  for (const char* name :
       {"", ".dll", "missing", "/kxsample", "../lib/libkxsample", "x\\kxsample"}) {
    EXPECT_EQ(LoadLibrary(name), nullptr) << name;
  }
}

TEST(Module, KeepsItsOwnResources) {
  const Library library("kxsample");
  EXPECT_EQ(LoadString(library.Handle(), 100), "hundred");
  EXPECT_EQ(LoadString(library.Handle(), 101), "");
  EXPECT_EQ(LoadString(ThisModule(), 100), "");
  EXPECT_THAT(LoadResource(library.Handle(), 256, 2000).value().size(), 3);
  EXPECT_FALSE(LoadResource(library.Handle(), 256, 2001));
}

}  // namespace
}  // namespace kernel
