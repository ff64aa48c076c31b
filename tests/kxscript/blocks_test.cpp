// Compiling an object's source block by block.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kernel/clock.h"
#include "kernel/scope.h"
#include "tests/kxscript/compiler_fixture.h"
#include "tests/kxscript/listing.h"
#include "tests/kxscript/object_source.h"

namespace kxscript::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::IsNull;
using ::testing::NotNull;
using ::testing::Optional;
using ::testing::StartsWith;

// Puts an object's source through the compiler, either split into blocks or as one whole entry,
// and checks what the class record, the caller's text pointers and the message list hold
// afterwards. CompileBlocks turns pairs of kind and text into the parallel arrays that the block
// export takes, while the group tests hand over one string that the compiler splits itself. Where
// a test calls an export directly, it must call CollectMessages before it reads host.messages. The
// staged tests run the declarations mode before the routines mode on the same record, and hold the
// result against a compile in one pass in a second host.
struct Block {
  uint16_t kind;
  std::string text;
};

/// Returns what the compile has left of the caller's texts.
std::vector<char*> CompileBlocks(Host& host, const std::vector<Block>& blocks, int16_t mode) {
  std::vector<char*> texts;
  std::vector<uint16_t> kinds;
  for (const Block& block : blocks) {
    // The compile wants a writable char*, which the const text of a block cannot give. The copy
    // lies in the host's pool, so the pointers returned below stay good after this function ends.
    texts.push_back(host.storage.MainPool().CopyText(block.text));
    kinds.push_back(block.kind);
  }
  const bool compiled =
      CM_SRC_BLOCK_COMPILE(host.target.record->index(), texts.data(), kinds.data(),
                           static_cast<uint16_t>(blocks.size()), mode);
  host.CollectMessages();
  // Failure and messages must go together: a compile that fails silently, or one that succeeds
  // with a message, is caught here for each test that uses this helper.
  EXPECT_EQ(compiled, host.messages.empty());
  return texts;
}

TEST(Blocks, AGroupCompileStoresEveryTextAndAllCode) {
  // A clock that stands at 77 seconds lets compileTime be compared exactly below. The override is
  // kept in a variable so that it lasts through the compile.
  const auto now =
      kernel::clockSeam.Override([] { return kernel::Instant(std::chrono::seconds(77)); });
  FakeDatabase database;
  Host host({.connection = &database.context});
  // The message is indexed only when the assertion fails. After a success the list may be empty.
  ASSERT_TRUE(host.CompileGroup("mainwin", kObjectSource)) << host.messages[0];

  const kxrun::ClassRecord& record = *host.target.record;
  EXPECT_EQ(record.stage, kxrun::CompileStage::Complete);
  EXPECT_EQ(record.compileTime, 77u);
  EXPECT_THAT(record.Definition("_initsrc")->sources.declarations,
              Optional(StartsWith("forward\n")));
  EXPECT_EQ(record.Definition("_sharsrc")->sources.declarations,
            "shared variables\nlong calls = 2\nend variables\n");
  const kxrun::TypeSources& sources = record.Definition("mainwin")->sources;
  // The type block and the global declarations are joined in one text, with nothing put between
  // them.
  EXPECT_EQ(sources.declarations,
            "global type mainwin from window\nint level = 1\nend type\n"
            "global mainwin mainwin\nglobal integer a, b\n");
  EXPECT_THAT(sources.externalFunctions, Optional(HasSubstr("clock.dll")));
  EXPECT_THAT(sources.instanceVariables, Optional(HasSubstr("string note")));
  EXPECT_THAT(sources.forwardPrototypes, Optional(StartsWith("forward prototypes")));

  EXPECT_THAT(host.Routine("clicked").source, StartsWith("on clicked\n"));
  EXPECT_EQ(host.Routine("report").source,
            "subroutine report()\n  b = twice(Ticks())\nend subroutine");
  EXPECT_EQ(ListByLine(record, host.Routine("twice"))[2], "AddressOfShared(calls) IncrementLong");
  for (const kxrun::Routine* routine : host.Routines()) EXPECT_EQ(FindFlaw(routine->code), "");

  // ElementsAre also shows that the statement was checked once and that no other was sent.
  EXPECT_THAT(database.checked, ElementsAre("select text from notes where level =0 "));
  EXPECT_EQ(host.connectionsLent, 1);
  EXPECT_EQ(host.connectionsReturned, 1);
}

TEST(Blocks, AFailedGroupCompileLeavesTheEntryAsItWas) {
  Host host;
  ASSERT_TRUE(host.CompileGroup("mainwin", kObjectSource));
  const kxrun::EntryIndex index = host.target.record->index();
  kxrun::ClassEntry& entry = *host.run.Entry(index);
  // Set beforehand, so that a failed compile which cleared the flag would show.
  entry.outOfDate = true;

  const std::pair<std::optional<std::string>, const char*> failures[] = {
      {"int a\nunknown b\n",
       "Error C0001: Illegal data type: unknown at line 1 of object variable"},
      {"on open\n", "Error C0114: Error scanning object source entry."},
      {std::nullopt, "Error C0113: Error reading object source entry."},
  };
  for (const auto& [source, message] : failures) {
    entry.source = source;
    EXPECT_EQ(CM_GROUP_COMPILE(host.compiler, index), 0);
    host.CollectMessages();
    EXPECT_THAT(host.messages, ElementsAre(HasSubstr(message)));
    // Compares addresses: the entry must keep the very record of the good compile, not an equal
    // one built anew.
    EXPECT_EQ(entry.record.get(), host.target.record);
    EXPECT_TRUE(entry.outOfDate);
  }
  // No entry has been added at this index, so there is no source to read and the error is a
  // different one.
  EXPECT_EQ(CM_GROUP_COMPILE(host.compiler, 99), 0);
  host.CollectMessages();
  EXPECT_THAT(host.messages, ElementsAre(HasSubstr("C0022")));
}

TEST(Blocks, AMessageSaysInWhichBlockItsLineLies) {
  const std::pair<const char*, const char*> cases[] = {
      {"forward\n5 5\nend forward", "forward declarations"},
      {"shared variables\n5\nend variables", "shared variables"},
      {"global variables\n5\nend variables", "global variables"},
      {"int &\n5", "object variable declarations"},
      {"type part from window\n5\nend type", "part type declaration"},
      {"on clicked\n5\nend on", "clicked event of object mainwin"},
      {"subroutine s()\n5\nend subroutine", "function s of object mainwin"},
      {"global subroutine s()\n5\nend subroutine", "function s"},
      {"type prototypes\n5\nend prototypes", "external function declarations"},
      {"type variables\n5\nend variables", "instance variables"},
      {"forward prototypes\n5\nend prototypes", "forward prototype declarations"},
  };
  for (const auto& [block, place] : cases) {
    Host host;
    EXPECT_FALSE(host.CompileGroup(
        "mainwin", std::string("global type mainwin from window\nend type\n") + block));
    EXPECT_THAT(host.messages,
                ElementsAre(std::string("Error C0031: Syntax error at line 2 of ") + place));
  }
}

TEST(Blocks, WarningsAreNotRecorded) {
  Host host;
  // The exit has no loop round it and the cursor is never opened, yet the compile succeeds.
  EXPECT_TRUE(host.CompileGroup("w", InSubroutine("exit\ndeclare c cursor for select 1;\n"
                                                  "delete from t where current of c;")));
  EXPECT_THAT(host.messages, IsEmpty());
}

TEST(Blocks, DeclarationsAndThenRoutinesGiveTheCodeOfOnePass) {
  // The event uses total from one block and n from another, so its code depends on both
  // declarations.
  const std::vector<Block> blocks = {
      {SCN_BLOCK_TYPE, "type main from window\nend type\n"},
      {SCN_BLOCK_DECLARATION, "long total = 1\n"},
      {SCN_BLOCK_INSTANCE_VARIABLES,
       "type variables\nint n\ndeclare c cursor for select :n;\nend variables\n"},
      {SCN_BLOCK_EVENT, "on open\ntotal += n\nend on\n"},
  };
  Host whole;
  EXPECT_THAT(CompileBlocks(whole, blocks, CM_BLOCKS_ALL), ::testing::Each(IsNull()));

  Host staged;
  // The event's text stays with the caller, because this mode takes over just the declarations.
  EXPECT_THAT(CompileBlocks(staged, blocks, CM_BLOCKS_DECLARATIONS),
              ElementsAre(IsNull(), IsNull(), IsNull(), NotNull()));
  EXPECT_THAT(staged.Routines(), IsEmpty());
  EXPECT_EQ(staged.target.record->stage, kxrun::CompileStage::Declarations);
  // Names are looked up again in the next compile.
  EXPECT_FALSE(staged.Compile("long other = zz"));
  // The same blocks go in again as fresh copies, and now the event is the one that is taken. It
  // must still find total and n, although a compile has failed since they were declared.
  EXPECT_THAT(CompileBlocks(staged, blocks, CM_BLOCKS_ROUTINES),
              ElementsAre(NotNull(), NotNull(), NotNull(), IsNull()));
  EXPECT_EQ(ListByLine(*staged.target.record, staged.Routine("open")),
            ListByLine(*whole.target.record, whole.Routine("open")));
}

TEST(Blocks, EntriesThatNeedEachOtherAreCompiledInTwoPasses) {
  // These blocks name part and part`piece, which only the second list declares. The two prototypes
  // of pick differ in just that parameter type.
  const std::vector<Block> first = {
      {SCN_BLOCK_TYPE, "global type main from window\nend type\n"},
      {SCN_BLOCK_FORWARD_PROTOTYPES,
       "forward prototypes\nfunction part pick(int n, part p)\n"
       "function part pick(int n, part`piece p)\nend prototypes\n"},
      {SCN_BLOCK_EVENT, "on open\npart p\np = pick(1, p)\nend on\n"},
      {SCN_BLOCK_FUNCTION, "function part pick(int n, part p)\nreturn p\nend function\n"},
      {SCN_BLOCK_TYPE, "type inner from window within main\nend type\n"},
      {SCN_BLOCK_EVENT, "on close\nend on\n"},
  };
  const std::vector<Block> second = {
      {SCN_BLOCK_TYPE, "global type part from window\nend type\n"},
      {SCN_BLOCK_TYPE, "type piece from window within part\nend type\n"},
  };
  const auto compileSecond = [&](Host& host, int16_t mode) {
    // Points the host at a new entry while the lambda runs. Afterwards the main record is the
    // target again, which the later calls with the first list rely on.
    const kernel::ScopedValue target(host.target.record,
                                     host.run.Record(host.run.AddEntry("part")));
    CompileBlocks(host, second, mode);
  };
  Host whole;
  // In one pass part has to come first, since the routines of the other entry use it.
  compileSecond(whole, CM_BLOCKS_ALL);
  CompileBlocks(whole, first, CM_BLOCKS_ALL);
  ASSERT_THAT(whole.messages, IsEmpty());

  Host staged;
  // No message may come here, although part does not exist yet. The routines, which need it, wait
  // until both entries have their declarations.
  CompileBlocks(staged, first, CM_BLOCKS_DECLARATIONS);
  ASSERT_THAT(staged.messages, IsEmpty());
  compileSecond(staged, CM_BLOCKS_DECLARATIONS);
  CompileBlocks(staged, first, CM_BLOCKS_ROUTINES);
  ASSERT_THAT(staged.messages, IsEmpty());

  const kxrun::TypeDefinition& main = *staged.target.record->Definition("main");
  EXPECT_EQ(main.functions.Overloads("pick").size(), 2u);
  EXPECT_THAT(main.functions[0].body, NotNull());
  EXPECT_TRUE(main.eventScriptIndexes.contains("open"));
  // An event belongs to the type block it follows: open comes after main, close after inner.
  EXPECT_TRUE(staged.target.record->Definition("inner")->eventScriptIndexes.contains("close"));
  EXPECT_EQ(staged.Routine("open").code.code, whole.Routine("open").code.code);
}

TEST(Blocks, AnotherModeOnlyStoresAndAFailureEndsTheCompile) {
  const std::vector<Block> blocks = {{SCN_BLOCK_DECLARATION, "int a\n"},
                                     {SCN_BLOCK_INSTANCE_VARIABLES, "not a script"},
                                     {SCN_BLOCK_EVENT, "neither"}};
  Host host;
  // The second block fails, so its text and the one behind it stay with the caller. The single
  // message shows that the third was not tried.
  EXPECT_THAT(CompileBlocks(host, blocks, CM_BLOCKS_ALL),
              ElementsAre(IsNull(), NotNull(), NotNull()));
  EXPECT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(host.target.record->stage, kxrun::CompileStage::None);

  ASSERT_TRUE(host.Compile("int b"));
  // Even the text that failed above is now taken without a message, because this mode stores the
  // blocks and does not compile them.
  EXPECT_THAT(CompileBlocks(host, blocks, 3), ::testing::Each(IsNull()));
  EXPECT_EQ(host.target.record->Definition("main")->sources.instanceVariables, "not a script");
}

TEST(Blocks, TheTextOfADeclaredCursorCanBeAskedFor) {
  Host host;
  // This cursor comes from an earlier compile than the object's own, and must still be found when
  // the object's record is asked.
  ASSERT_TRUE(
      host.Compile("global variables\ndeclare everywhere cursor for select 2;\nend variables"));
  ASSERT_TRUE(host.CompileGroup(
      "mainwin", std::string(kObjectSource) + "\ndeclare own procedure for run 3;\n"));
  const auto describe = [&](const char* name) {
    // Starts at a value other than zero, so that the check below proves the call writes it, even
    // for a name that is not found.
    uint16_t outputs = 9;
    const char* text =
        CM_DESCRIBE_STATEMENT(host.compiler, 0, host.target.record->index(), name, &outputs, 0);
    EXPECT_EQ(outputs, 0);
    // A std::string must not be built from a null pointer, so a null answer becomes a word that
    // can be compared.
    return std::string(text ? text : "none");
  };
  EXPECT_EQ(describe("notes"), "select text from notes where level =0 ");
  EXPECT_EQ(describe("own"), "execute run 3 ");
  EXPECT_EQ(describe("everywhere"), "select 2 ");
  // The beginning of a cursor's name is not enough to find it.
  EXPECT_EQ(describe("note"), "none");
}

}  // namespace
}  // namespace kxscript::testing
