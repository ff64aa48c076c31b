/*
 * Checks computed fields of a grid that is never shown: their evaluation, their types, the refusal
 * of bad expressions and the dialog that edits them. The fixture compiles kSyntax, creates the
 * grid and fills one row; tests then replace the expression of the field "shown" and read its cell
 * back. A refused expression leaves the earlier one in force, which several tests rely on.
 */
#include <gmock/gmock.h>

#include "kxcore/date_time.h"
#include "kxgrid/grid.h"
#include "tests/support/mutator.h"
#include "tests/support/window_driver.h"

namespace kxgrid {
namespace {

constexpr std::string_view kSyntax = R"(release 3;
  gridframe(units=0 print.documentname="" print.orientation = 0 )
  table( column=(type=char(255) name=title dbname="title" ) column=(type=number name=amount )
         column=(type=date name=day) column=(type=number name=unset) )
  compute(band=detail format="[General]" expression="title + ~"!~n~"" name=shown font.height="-8")
  compute(expression="nosuch + 1" name=broken))";

// Fields are numbered from 1, the table columns first and the computed fields after them, so this
// order must follow kSyntax.
enum { kTitle = 1, kAmount, kDay, kUnset, kShown, kBroken };

class ComputingGrid : public testing::Test {
 protected:
  ComputingGrid() {
    EXPECT_EQ(Send(grid_, GridMessage::InsertRow), 1);
    SetCellText(grid_, 1, kTitle, "Sales");
    SetCellNumber(grid_, 1, kAmount, 1625);
    SetCellText(grid_, 1, kDay, "1995-03-07");
  }
  ~ComputingGrid() override { user::DestroyWindow(grid_); }

  bool SetExpression(const std::string& text) {
    std::string escaped;
    // The expression is placed inside a quoted value, where a bare quote would end it; a" becomes
    // a~" there.
    for (const char c : text) escaped += c == '"' ? "~\"" : std::string(1, c);
    return Modify(grid_, "shown.expression=\"" + escaped + "\"");
  }

  std::string Shown() { return GetCellText(grid_, 1, kShown).value; }

  // Created before the constructor's body runs, which already sends messages to it. The compiled
  // syntax is a temporary that lives only until CreateGrid has returned.
  HWND grid_ = CreateGrid(CompileSyntax(kSyntax).get(), {.style = user::WS_POPUP});
};

TEST_F(ComputingGrid, FieldsFollowTheColumnsAndABadOneShowsItsText) {
  EXPECT_EQ(FindField(grid_, "SHOWN"), kShown);
  EXPECT_EQ(Shown(), "Sales!~n");
  // A field whose expression cannot be compiled does not spoil the grid; it shows the expression
  // itself.
  EXPECT_EQ(GetCellText(grid_, 1, kBroken).value, "nosuch + 1");
  EXPECT_EQ(GetCellNumber(grid_, 1, kUnset).status, CellStatus::Unset);
  EXPECT_EQ(GetCellNumber(grid_, 2, kAmount).status, CellStatus::NoSuchCell);

  // A date put into a text column is stored as its text, and the computed field follows without a
  // further call.
  SetCellDateTime(grid_, 1, kTitle,
                  kxcore::DateOnly(kxcore::MakeDateTime(1996, kxcore::kJanuary, 2)));
  EXPECT_EQ(Shown(), "1996-01-02!~n");
}

TEST_F(ComputingGrid, EvaluatesTypedExpressions) {
  using enum ValueType;
  const struct {
    const char* expression;
    const char* expected;
    ValueType type;
  } kCases[] = {
      {"1 + 2 * -3 - (4 - 6) / 4", "-4.5", Number},
      {"AMOUNT / unset", "0", Number},
      {"not 1 > 2 and 'a' <> 'b' or 0", "1", Number},
      {"title + \" \" + string(amount,\"#,##0\")", "Sales 1,625", Text},
      {"if(amount >= 1625, day, day)", "1995-03-07", Date},
      {"if(day < day, title, amount)", "1625", Text},
      {"string(day, 'mmm') + string(.5)", "Mar0.5", Text},
  };
  for (const auto& [expression, expected, type] : kCases) {
    ASSERT_TRUE(SetExpression(expression)) << expression;
    EXPECT_EQ(Shown(), expected) << expression;
    EXPECT_EQ(GetColumnType(grid_, kShown), type) << expression;
  }
}

TEST_F(ComputingGrid, ARefusedSettingChangesNothing) {
  for (const std::string expression : {"", "nosuch", "title + 1", "-title", "day + day", "(1",
                                       "1 2", "if(title,1,2)", "string(1,2)", "\"open"}) {
    EXPECT_FALSE(SetExpression(expression)) << expression;
  }
  // Deep nesting must be refused and not exhaust the stack.
  EXPECT_FALSE(SetExpression(std::string(100'000, '(')));
  // The first setting is valid, but there is no ninth field. The whole string is refused, so the
  // valid part must not take effect either.
  EXPECT_FALSE(Modify(grid_, "shown.expression=\"1\" #9.width=5"));
  EXPECT_EQ(Shown(), "Sales!~n");
}

TEST_F(ComputingGrid, EvaluatesAVeryLongExpression) {
  std::string sum = "0";
  // In contrast to nested parentheses, a long chain on one level is allowed, so a limit on depth
  // must not count its terms.
  for (int term = 0; term < 100'000; ++term) sum += "+1";
  ASSERT_TRUE(SetExpression(sum));
  EXPECT_EQ(Shown(), "100000");
}

TEST_F(ComputingGrid, SurvivesDamagedSyntax) {
  std::string nested;
  for (int depth = 0; depth < 100'000; ++depth) nested += "a(";
  EXPECT_EQ(CompileSyntax(nested), nullptr);

  support::Mutator mutator(1);
  for (int round = 0; round < 2000; ++round) {
    CompileSyntax(mutator.Mutate(std::string(kSyntax)));
    SetExpression(
        mutator.Mutate("if(amount > 1 and not day = day, title, string(-amount, '0.0%'))"));
    // Whether the altered expression was taken or refused, the cell must remain readable.
    EXPECT_EQ(GetCellText(grid_, 1, kShown).status, CellStatus::Ok);
  }
}

TEST_F(ComputingGrid, TheEditorStaysOpenUntilTheExpressionIsValid) {
  constexpr int kExpressionEdit = 100;
  constexpr int kColumnList = 101;
  ASSERT_TRUE(Modify(grid_, "gridframe.message.title='For O~'Neil'"));
  support::MessageBoxLog messages;
  support::DialogScript script;
  // The steps are queued beforehand because EditExpression returns only when its dialog has
  // closed.
  script.Next([&](HWND dialog) {
    EXPECT_EQ(user::GetWindowText(dialog), "For O'Neil");
    support::ReplaceText(dialog, kExpressionEdit, "2 *");
    support::PressKey(dialog, user::VK_RETURN);
    EXPECT_THAT(messages.Take(), testing::ElementsAre(testing::HasSubstr("ends too early")));
    // List items count from 0 and fields from 1. The double click adds the column's name to the
    // unfinished "2 *", which makes it valid.
    support::DoubleClickItem(user::GetDlgItem(dialog, kColumnList), kAmount - 1);
    support::Click(dialog, user::IDOK);
  });
  script.Next([](HWND dialog) { support::Click(dialog, user::IDCANCEL); });

  EXPECT_EQ(EditExpression(grid_, nullptr, "title"), "2 * amount");
  // Cancelling gives no value, which differs from an empty expression.
  EXPECT_EQ(EditExpression(grid_, nullptr, "title"), std::nullopt);
}

}  // namespace
}  // namespace kxgrid
