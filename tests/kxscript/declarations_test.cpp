// What declarations leave in the object model, and the constants that code refers to.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "kernel/format.h"
#include "kernel/number_text.h"
#include "kxnumber/decimal.h"
#include "kxrun/instruction.h"
#include "kxrun/lookups.h"
#include "kxrun/type_queries.h"
#include "tests/kxscript/compiler_fixture.h"

namespace kxscript::testing {
namespace {

using kxrun::Opcode;
using kxrun::StaticValue;
using kxrun::Type;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// A name that is not in the table makes value() throw, so a missing variable fails its test
// instead of giving a wrong index.
const kxrun::Variable& Named(const kxrun::VariableTable& table, std::string_view name) {
  return table[table.Find(name).value()];
}

// Elements are shown in brackets by calling this again for each, so {1, 2+3} reads as [1][5].
std::string Show(const StaticValue& value) {
  if (const auto* integer = std::get_if<int64_t>(&value.content)) return std::to_string(*integer);
  if (const auto* number = std::get_if<double>(&value.content)) {
    return kernel::ShortestText(*number);
  }
  if (const auto* bytes = std::get_if<std::string>(&value.content)) {
    if (value.type != Type::Decimal) return *bytes;
    char text[DECIMAL_TEXT_SIZE];
    // A decimal is stored as the raw bytes of its record, so it is read back into one before it
    // can be shown as digits.
    const DecimalValue decimal = kxrun::RecordFrom<DecimalValue>(*bytes).value();
    return CONVDECIMALTOASCII(text, &decimal);
  }
  std::string text;
  for (const StaticValue& element : std::get<StaticValue::Elements>(value.content)) {
    text += "[" + Show(element) + "]";
  }
  return text;
}

/// The constant that the first instruction with that opcode refers to.
template <typename Constant>
Constant ConstantOf(const Host& host, std::string_view routine, Opcode opcode) {
  std::optional<Constant> constant;
  ForEachInstruction(host.Routine(routine).code, [&](const kxrun::Instruction& instruction) {
    // The walk cannot be broken off from in here, so later matches are skipped once the first
    // constant is held.
    if (constant || instruction.opcode != opcode) return;
    // The operand names a place in the constants of the target's record, so the routine has to
    // belong to the class that `target` names at the time.
    constant = kxrun::RecordFrom<Constant>(
        host.target.record->constants.Bytes(instruction.wide_operand()));
  });
  // Throws when the routine has no instruction with that opcode.
  return constant.value();
}

TEST(InitialValues, AreComputedAndBroughtToTheVariablesType) {
  // Integers keep their low 16 bits in an int: 65537 * 2 is 131074, which leaves 2. Whole operands
  // are computed as whole numbers, so 7 / 2 is 3 and 2 ^ -1 is 0, while fractions are cut off on
  // conversion, -2.9 to -2. A real cannot hold 16777217 and takes 16777216. Decimals are rounded
  // to their places instead of cut: 1.25 becomes 1.3 and 2.345 becomes 2.35.
  const std::pair<std::string, std::string> cases[] = {
      {"int v = 5", "5"},
      {"int v = 65537 * 2", "2"},
      {"uint v = -1", "65535"},
      {"long v = -(7 / 2)", "-3"},
      {"long v = 2 ^ 10 - 2 ^ -1", "1024"},
      {"long v = -2.9", "-2"},
      {"double v = 1.5 * 3 + 2.5e-1", "4.75"},
      {"real v = 16777217", "16777216"},
      {"decimal v = -(1.25 + 1)", "-2.25"},
      {"decimal{1} v = 1.25", "1.3"},
      {"string v = 'a' + \"b\"", "ab"},
      {"char v = 'A'", "65"},
      {"boolean v = not 1.5 > 2 and 'a' < 'b' and 1999-12-31 < 2000-01-01", "1"},
      {"boolean v = 1 <> 1 or false", "0"},
      {"windowstate v = maximized!", "2"},
      {"any v = 'text'", "text"},
      {"long v[] = {1, 2+3}", "[1][5]"},
      {"int v[] = {1.9, 65539}", "[1][3]"},
      {"decimal{2} v[] = {1, 2.345}", "[1.00][2.35]"},
      {"char v[] = 'hi'", "[104][105]"},
      {"char v[] = {'h', 'i'}", "[104][105]"},
  };
  for (const auto& [declaration, expected] : cases) {
    SCOPED_TRACE(declaration);
    Host host;
    // The same declaration is compiled as a shared variable, as a field of the type and as a
    // local, since each of these keeps an initial value of its own.
    ASSERT_TRUE(host.Compile(declaration + "\ntype variables\n" + declaration +
                             "\nend variables\n" + InSubroutine(declaration)))
        << ::testing::PrintToString(host.messages);
    const kxrun::VariableTable* scopes[] = {&host.target.record->variables,
                                            &kxrun::DefinitionOf(host.run, host.target)->fields,
                                            &host.Routine("s").variables};
    for (const auto* scope : scopes) {
      EXPECT_EQ(Show(Named(*scope, "v").initialValue.value()), expected);
    }
  }
}

TEST(InitialValues, ThatCannotBeComputedAreRefused) {
  for (const char* declaration :
       {"long v = len('')", "long v = n", "long v = width", "long v = 1 / 0",
        "decimal v = 1.0 / 0.0", "real v = 1e300", "long v[] = {1, n}"}) {
    Host host;
    // `n` is declared ahead, so it is a known variable and is refused for not being constant
    // rather than for being undefined.
    EXPECT_FALSE(host.Compile("long n\n" + InSubroutine(declaration))) << declaration;
    EXPECT_THAT(host.messages, ElementsAre(HasSubstr("C0085"))) << declaration;
  }
}

TEST(Variables, GetTheDescriptorsAndBoundsOfTheirKind) {
  Host host;
  ASSERT_TRUE(host.Compile(R"(
      long own
      global decimal{3} exported
      int upper[10], pairs[-1 to 1, 2], growing[]
      external real outside
      type variables
        protected blob{70000} bytes
      end variables
      subroutine s(ref int byref, readonly int list[], windowstate plain)
      end subroutine)"));
  const kxrun::VariableTable& shared = host.target.record->variables;
  const kxrun::VariableTable& arguments = host.Routine("s").variables;
  const kxrun::Variable& field = Named(kxrun::DefinitionOf(host.run, host.target)->fields, "bytes");
  // The pairs hold references into the tables, so nothing may be compiled between here and the
  // loop.
  const std::pair<const kxrun::Variable&, uint16_t> words[] = {
      {Named(shared, "own"), 0x1E80},      {Named(shared, "exported"), 0x0C83},
      {Named(shared, "upper"), 0x2480},    {Named(shared, "outside"), 0x16A0},
      {Named(arguments, "byref"), 0x0CC0}, {Named(arguments, "list"), 0x2CE0},
      {Named(arguments, "plain"), 0x0481}, {field, 0x9E81}};
  for (const auto& [variable, word] : words) {
    EXPECT_EQ(variable.descriptor.Word(), word) << variable.name;
  }
  // 70000 does not fit in 16 bits; a narrower length would come back as 4464.
  EXPECT_EQ(field.blobLength, 70000u);

  EXPECT_EQ(Named(shared, "growing").bounds.kind, kxrun::BoundsKind::Unbounded);
  EXPECT_EQ(Named(shared, "upper").bounds.kind, kxrun::BoundsKind::UpperBound);
  EXPECT_EQ(Named(shared, "upper").bounds.value, 10u);
  // With an upper bound alone, the bounds hold the number itself, 10 for `upper`. For `pairs` they
  // hold a place in the constants, where each dimension has its lower and upper bound: -1 to 1,
  // and [2] as 1 to 2.
  const int32_t pairs[] = {-1, 1, 1, 2};
  EXPECT_EQ(host.target.record->constants.Bytes(Named(shared, "pairs").bounds.value),
            kxrun::BytesOf(pairs));
}

TEST(Arguments, KeepTheirPositionsWhenTwoShareAName) {
  Host host;
  // The second `twice` still takes position 1, or `third` would move to 1 and calls would pass it
  // the wrong value. A lookup by name finds the first of the two.
  ASSERT_TRUE(host.Compile("subroutine s(int twice, long twice, int third)\nend subroutine\n"));
  EXPECT_EQ(host.Routine("s").variables.Find("twice"), 0);
  EXPECT_EQ(host.Routine("s").variables.Find("third"), 2);
}

TEST(Prototypes, SayWhereTheirCodeLiesAndGiveABodyTheirIndex) {
  Host host;
  ASSERT_TRUE(host.Compile(R"(
      type prototypes
        subroutine MixedCase() library "A.dll"
        subroutine renamed() library "a.dll" alias for "Entry" is prior alias
        subroutine remote() rpcfunc
        subroutine native() system library "b.dll"
      end prototypes
      forward prototypes
        protected subroutine f(int n)
        subroutine f(string text)
      end prototypes
      subroutine f(string text)
      end subroutine
      subroutine f(int n)
      end subroutine)"));
  const kxrun::FunctionTable& functions = kxrun::DefinitionOf(host.run, host.target)->functions;
  // The bodies of f come in the opposite order of their prototypes, so the name of a body's first
  // argument shows which prototype it was joined to: n at index 4, text at 5. Each routine with a
  // body needs an argument for this. Function names are put in lower case, and the alias of
  // MixedCase keeps the spelling that the library needs.
  Texts shown;
  for (const kxrun::Function& function : functions) {
    shown.push_back(kernel::Format("%s %d %s %s %s", function.name, function.kind, function.library,
                                   function.alias,
                                   function.body ? function.body->variables[0].name : "-"));
  }
  EXPECT_THAT(shown, ElementsAre("mixedcase 2 A.dll MixedCase -", "renamed 2 a.dll Entry -",
                                 "remote 4   -", "native 5 b.dll  -", "f 0   n", "f 0   text"));
  EXPECT_TRUE(functions[1].obsolete);
  EXPECT_EQ(functions[4].access, kxrun::Access::Protected);
}

TEST(Calls, NameTheirFunctionItsIndexAndTheQualifier) {
  Host host;
  ASSERT_TRUE(host.Compile(R"(
      global type main from window
        event shaken
      end type
      subroutine earlier()
      end subroutine
      function any second()
        return 0
      end function
      global subroutine everywhere()
      end subroutine)"));
  // CompileGroup moves the target on to `heir`, so the base class has to be remembered first.
  const kxrun::TypeRef base = host.target;
  ASSERT_TRUE(host.CompileGroup("heir", R"(global type heir from main
      end type
      subroutine qualified()
        super::second()
      end subroutine
      subroutine plain()
        main opened
        second()
        everywhere()
        open(opened)
      end subroutine
      on shaken
        call super::shaken
      end on)"));
  const auto qualified =
      ConstantOf<kxrun::RoutineConstant>(host, "qualified", Opcode::CallMethodAny);
  // `earlier` takes index 0 in the base class, so a number that was merely left at zero would not
  // pass for `second`.
  EXPECT_EQ(qualified.number, 1);
  // The qualifier is a type code that has meaning only within the record of `heir`; resolved
  // there, it leads back to the base class.
  EXPECT_EQ(kxrun::Resolve(host.run, {host.target.record, qualified.qualifier}), base);
  EXPECT_EQ(ConstantOf<kxrun::RoutineConstant>(host, "plain", Opcode::CallMethodAny).qualifier,
            Type::None);

  const auto global = ConstantOf<kxrun::RoutineConstant>(host, "plain", Opcode::CallGlobal);
  // A global function is called through an entry of the caller's own function table: the number is
  // an index there, and the entry only refers to the function that `main` declared.
  const kxrun::Function& entry =
      kxrun::DefinitionOf(host.run, host.target)->functions[global.number];
  EXPECT_EQ(entry.name, "everywhere");
  EXPECT_EQ(entry.kind, kxrun::FunctionKind::Reference);

  constexpr int kEventsOfWindow = 4;
  const auto event = ConstantOf<kxrun::RoutineConstant>(host, "shaken", Opcode::CallEvent);
  // A window brings four declared events of its own, so `shaken`, the first that `main` adds, is
  // numbered right after them.
  EXPECT_EQ(event.number, kxrun::kFirstDeclaredEvent + kEventsOfWindow);
  EXPECT_EQ(event.qualifier, qualified.qualifier);
  // `main` is marked by the open(opened) in `heir`, although its own script opens nothing.
  EXPECT_TRUE(kxrun::DefinitionOf(host.run, base)->opened);
}

TEST(OutOfDateEntries, AreRefusedUntilTheyAreCompiledAgain) {
  Host host;
  // The target is about to become another class, so the index is kept to reach the entry of `main`
  // later.
  const kxrun::EntryIndex old = host.target.record->index();
  const std::string source = R"(global type main from window
      int kept
      end type
      global int counter
      global subroutine tick()
      end subroutine)";
  ASSERT_TRUE(host.Compile(source));
  host.target = host.run.AddClass("user");
  // `held` is declared while `main` is still up to date; the last compile of this test uses it
  // after `main` has been compiled again.
  ASSERT_TRUE(host.Compile("main held"));

  host.run.Entry(old)->outOfDate = true;
  EXPECT_FALSE(host.Compile(InSubroutine("main m\ncounter = 1\ntick()")));
  // Each of the three ways to refer to the entry, by type, by variable and by function, gets its
  // own message, and none ends the compile.
  EXPECT_THAT(host.messages, ElementsAre(HasSubstr("C0101: Referenced object main"),
                                         HasSubstr("C0101: Referenced object counter"),
                                         HasSubstr("C0101: Referenced object tick")));

  // The class gets another code in its new record; what was declared with it still finds it.
  host.run.Entry(old)->source = "type other from menu\nend type\n" + source;
  ASSERT_TRUE(CM_GROUP_COMPILE(host.compiler, old));
  EXPECT_TRUE(host.Compile(InSubroutine("held.kept = counter\ntick()")));
}

TEST(Types, DefinedAgainKeepOnlyTheirNewMembers) {
  Host host;
  const std::string prototypes = "forward prototypes\nsubroutine f()\nend prototypes\n";
  ASSERT_TRUE(
      host.Compile("type e enumerated\ngone\nend type\ntype t\nint a, b\nend type\n" + prototypes));
  EXPECT_FALSE(host.Compile("type e enumerated\nnew\nend type\ntype t\nint a\nend type\n" +
                            prototypes + InSubroutine("a = b\ne v = new!\nv = gone!")));
  // Only `b` and `gone` are missed. `a` and `new` were given again and draw no message, nor does
  // the repeated prototype.
  EXPECT_THAT(host.messages, ElementsAre(HasSubstr("Undefined variable: b"),
                                         HasSubstr("Illegal enumerated constant: gone")));
}

TEST(Routines, NeedNoClassOfTheirOwn) {
  for (const Type type : {Type::None, Type::Untyped, Type::Window}) {
    Host host;
    const std::string source =
        "subroutine t()\nend subroutine\nglobal subroutine g()\nend subroutine\n" +
        InSubroutine("t()\ng()");
    // The same source is compiled twice, for no entry at all and then for the class, and must
    // succeed in both.
    for (const kxrun::EntryIndex entry : {kxrun::kNoEntry, host.target.record->index()}) {
      EXPECT_TRUE(
          CM_RUN_SCRIPT_COMPILER(host.compiler, kxrun::CodeOf(type), entry, ReaderOf(source)));
    }
    // Another class calls `g` without declaring it, which works only if the global function was
    // made known beyond the record it was compiled into.
    host.target = host.run.AddClass("other");
    EXPECT_TRUE(host.Compile(InSubroutine("g()")));
  }
}

TEST(FullTables, EndTheCompileWithTheOverflowMessage) {
  // Each source overfills one kind of table that is limited to 2 entries: variables, arguments,
  // types, fields, enumerated values, prototypes and events. Two types are enough because the
  // class already has `main` as its first.
  const char* sources[] = {
      "int a, b, c",
      "subroutine s(int a, int b, int c)\nend subroutine",
      "type a\nend type\ntype b\nend type",
      "type a\nint x, y, z\nend type",
      "type a enumerated\nx\ny\nz\nend type",
      "forward prototypes\nsubroutine a()\nsubroutine b()\nsubroutine c()\nend prototypes",
      "on open\nend on\non close\nend on\non clicked\nend on",
  };
  for (const char* source : sources) {
    Host host;
    host.run.limits().tableEntries = 2;
    EXPECT_FALSE(host.Compile(source)) << source;
    // There is one message and no more, since a fatal error ends the compile at the entry that no
    // longer fits.
    EXPECT_THAT(host.messages, ElementsAre(HasSubstr("Fatal C0022"))) << source;
  }
}

}  // namespace
}  // namespace kxscript::testing
