// What scripts cannot easily reach. The compiler's tests cover the lookups and the evaluator.

#include <gtest/gtest.h>

#include <string>

#include "kxlibmgr/library.h"
#include "kxrun/evaluator.h"
#include "kxrun/lookups.h"
#include "kxrun/source_blocks.h"
#include "kxrun/system_types.h"
#include "kxrun/type_queries.h"
#include "tests/support/current_folder.h"
#include "tests/support/mutator.h"
#include "tests/support/temp_folder.h"

namespace kxrun {
namespace {

using kxlibmgr::Library;

TEST(ConstantPool, SharesEqualConstantsButNotThoseThatAreNegatedInPlace) {
  const Limits limits;
  ConstantPool pool(limits);
  const double half = 0.5;
  EXPECT_EQ(pool.AddText("abc"), pool.AddText("abc"));
  // Equal bytes are shared only within one kind, as a reference also tells the kind.
  EXPECT_NE(pool.Add(ConstantKind::Longs, BytesOf(half)),
            pool.Add(ConstantKind::Create, BytesOf(half)));

  // Doubles get a constant each because Overwrite can negate one in place; if they were shared,
  // the second would change sign too.
  const ConstantRef first = *pool.Add(ConstantKind::Double, BytesOf(half));
  const ConstantRef second = *pool.Add(ConstantKind::Double, BytesOf(half));
  ASSERT_TRUE(pool.Overwrite(first, BytesOf(-half)));
  EXPECT_EQ(RecordFrom<double>(pool.Bytes(first)), -half);
  EXPECT_EQ(RecordFrom<double>(pool.Bytes(second)), half);
  // Seven characters and a terminator fill eight bytes just like a double, so matching size must
  // not be enough to overwrite a text.
  EXPECT_FALSE(pool.Overwrite(*pool.AddText("1234567"), BytesOf(half)));
}

TEST(ConstantPool, NeitherItNorTheDataAreaHandsOutTheReferenceThatMeansNone) {
  const Limits limits;
  ConstantPool pool(limits);
  DataArea data(limits);
  // Runs past the reserved value, so a plain running index would have handed it out. The constants
  // all differ because equal ones would be shared and the pool would stop growing.
  for (uint32_t count = 0; count <= kNoReference + 1; ++count) {
    const ConstantRef reference = *pool.Add(ConstantKind::Longs, BytesOf(count));
    ASSERT_NE(reference, kNoReference);
    ASSERT_EQ(RecordFrom<uint32_t>(pool.Bytes(reference)), count);
    ASSERT_NE(data.Add("x"), kNoReference);
  }
  EXPECT_EQ(pool.KindOf(kNoReference), std::nullopt);
}

TEST(Types, ClassesThatNameEachOtherAsAncestorsEndEveryWalk) {
  RunObject run(nullptr, nullptr);
  const TypeRef first = run.AddClass("first");
  const TypeRef second = run.AddClass("second");
  // Each class names the other from its own record, which makes the loop first, second, first. A
  // walk that only stops at a missing ancestor would never end here.
  DefinitionOf(run, first)->ancestor = FindClass(run, *first.record, "second").value;
  DefinitionOf(run, second)->ancestor = FindClass(run, *second.record, "first").value;

  EXPECT_EQ(AncestorOf(run, first), second);
  EXPECT_EQ(NearestSystemClass(run, first), Type::None);
  EXPECT_FALSE(FindField(run, first, "missing", first));
}

TEST(StepValues, AreCutTowardZeroAndKeepTheirLowBits) {
  RunValue value{kRunValueHoldsLong, kRunTypeLong, {}};
  // -65537 is 0xFFFEFFFF. Its low 16 bits are 0xFFFF, which reads as -1 signed and 65535 unsigned,
  // while a double holds the whole number.
  value.content.longValue = -65537;
  EXPECT_EQ(ToInt(value), -1);
  EXPECT_EQ(ToUInt(value), 65535);
  EXPECT_EQ(ToDouble(value), -65537);

  DecimalValue decimal{};
  char text[] = "-2.75";
  CONVASCIITODECIMAL(&decimal, text);
  value = {kRunValueHoldsPointer, kRunTypeDecimal, {}};
  // The value holds just the address, so decimal has to outlive it.
  value.content.pointer = &decimal;
  // Cutting toward zero gives -2 where rounding down would give -3. The comparison as float is
  // exact because -2.75 has an exact binary form.
  EXPECT_EQ(ToLong(value), -2);
  EXPECT_EQ(ToReal(value), -2.75f);
}

TEST(SourceBlocks, AreWholeLinesAndNeverLieOutsideTheText) {
  RunObject run(nullptr, nullptr);
  const EntryIndex entry = run.AddEntry("e", "one\r\ntwo\n\nfour");
  const auto read = [&](EntryIndex index, std::vector<BlockLines> lines) {
    // The scan ignores the text and returns the lines given, so the test covers the cutting alone.
    return ReadSourceBlocks(run, index, [&](const std::string&) { return std::optional(lines); });
  };
  const SourceBlocks blocks = read(entry, {{3, 1, 2}, {5, 4, 4}});
  EXPECT_EQ(blocks.kinds, (std::vector<uint16_t>{3, 5}));
  EXPECT_EQ(blocks.texts, (std::vector<std::string>{"one\r\ntwo\n", "four"}));

  EXPECT_EQ(read(entry, {{3, 4, 5}}).status, SourceBlocks::Status::ScanFailed);
  EXPECT_EQ(read(entry, {{3, 0, 1}}).status, SourceBlocks::Status::ScanFailed);
  EXPECT_EQ(read(run.AddEntry("empty"), {}).status, SourceBlocks::Status::NoSource);
}

// Stores a small set of system types in a library file for the tests to load. The run object that
// made them is gone when the constructor ends, so what a test finds must have come from the file.
class TypeLibrary : public testing::Test {
 protected:
  TypeLibrary() {
    RunObject run(nullptr, nullptr);
    ClassRecord& record = ResetSystemTypes(run);
    TypeDefinition& window = *record.DeclareType("window", DefinitionKind::Class);
    const StaticValue list{Type::Long, StaticValue::Elements{{Type::Long, int64_t{7}}}};
    DeclareField(run, record, window, {.name = "sizes", .type = Type::Long, .initialValue = list});
    DeclareEvent(run, record, window, {"shaken", 3});
    run.OpenRoutine("shake").code.code = {0, 0, 0};
    run.PlaceAsFunction(window, {.name = "shake", .returnType = Type::Window});
    record.constants.AddText("kept");
    EXPECT_TRUE(StoreSystemTypes(run));
  }

  support::TempFolder folder_;
  // Must follow folder_: the working folder is switched before the constructor stores the library,
  // and is released before the temporary folder goes.
  support::CurrentFolder current_{folder_.Root()};
};

TEST_F(TypeLibrary, GivesAnotherRunObjectWhatWasStored) {
  RunObject run(nullptr, nullptr);
  ASSERT_TRUE(LoadSystemTypes(run));
  // A null record marks a system type.
  const TypeRef window{nullptr, Type::Window};
  const auto field = FindField(run, window, "sizes", window);
  ASSERT_TRUE(field);
  EXPECT_EQ(field->field->initialValue,
            (StaticValue{Type::Long, StaticValue::Elements{{Type::Long, int64_t{7}}}}));
  EXPECT_EQ(FindEvent(run, window, "shaken"), kFirstDeclaredEvent);

  const FunctionTable& functions = DefinitionOf(run, window)->functions;
  ASSERT_EQ(functions.Overloads("shake").size(), 1u);
  EXPECT_EQ(functions[0].returnType, Type::Window);
  // The length counts bytes: three code units of two bytes each.
  EXPECT_EQ(functions[0].body->code.code_length(), 6);
  EXPECT_EQ(run.SystemRecord().constants.AddText("kept"), 0u);
}

TEST_F(TypeLibrary, ADamagedFileIsRefusedAndADamagedGroupDoesNoHarm) {
  // Both are read before the loop, which overwrites the library in each round.
  const std::string file = folder_.Read(kSystemLibrary);
  const std::string group = *Library::Open(kSystemLibrary)->Find(kSystemGroup);
  support::Mutator mutator(1);
  for (int round = 0; round < 300; ++round) {
    const std::string damaged = mutator.Mutate(file);
    // Opening must fail for any altered byte; the comparison allows for a mutation that leaves the
    // file as it was.
    EXPECT_EQ(Library::Open(folder_.Write("damaged", damaged)).has_value(), damaged == file);

    Library library = Library::Create(kSystemLibrary);
    // The altered group is written into a properly built library, so the damage gets past the
    // check on the file and reaches the loader.
    library.Put(kSystemGroup, mutator.Mutate(group));
    ASSERT_TRUE(library.Close());
    RunObject run(nullptr, nullptr);
    // Loading may succeed or fail. Whatever definitions it leaves must still be fit to walk, so
    // the fields of each are collected.
    LoadSystemTypes(run);
    for (const TypeDefinition* definition : run.SystemRecord().Definitions()) {
      FieldsOf(run, {nullptr, definition->type});
    }
  }
}

}  // namespace
}  // namespace kxrun
