/*
 * Runs copies whose select names retrieval arguments and checks, by the ids that reach the
 * destination, what each name stood for. A definition is made from a condition and its ARG
 * declarations; Run then takes the values either from those that Give has put on the pipeline or
 * from a dialog that a script answers. Values carry no names, so those given must stand in the
 * order of the declarations. A refusal is read from the result code and the message.
 */
#include "kxcore/date_time.h"
#include "kxgrid/grid.h"
#include "tests/kxdata/pipeline/pipeline_fixture.h"
#include "tests/support/window_driver.h"

namespace kxdata {
namespace {

using testing::ElementsAre;

constexpr int kGridId = 101;

class Arguments : public PipelineTest {
 protected:
  /// A definition whose arguments are declared as a select description declares them.
  std::string DefineWith(const std::string& condition, const std::string& declarations) {
    std::string text = '\1' + declarations;
    const DpArgList* arguments = DBI_KXTOARGS(text.data(), pipe_->storage, pipe_->pool);
    return Define("type=replace", "select id from emp where " + condition, "emp", arguments);
  }

  void Give(const std::vector<DpArgValue>& values) {
    pipe_->argumentValues = static_cast<DpArgValues*>(NewBlock(
        {pipe_->storage, pipe_->pool}, sizeof(DpArgValues) + values.size() * sizeof(DpArgValue)));
    // The count must start at zero in the new block: it is the index of the next value and, after
    // the loop, their number.
    for (const DpArgValue& value : values) {
      pipe_->argumentValues->values[pipe_->argumentValues->count++] = value;
    }
  }

  Texts Ids() const { return Copy("select id from emp order by id"); }

  support::DialogScript script_;
};

TEST_F(Arguments, TheUserTypesThemIntoTheDialog) {
  const std::string definition = DefineWith(
      "id in (:ids) or name in (:Names) or hired = :day",
      "ARG(NAME=ids TYPE=numberlist) ARG(NAME=names TYPE=stringlist) ARG(NAME=day TYPE=date)");
  Source(
      "update emp set name = 'red apple' where id = 10; update emp set name = 'pear' where id = "
      "11");
  // Queued before Run, since the dialog opens and closes within that call.
  script_.Next([](HWND dialog) {
    HWND grid = user::GetDlgItem(dialog, kGridId);
    EXPECT_EQ(user::GetWindowText(dialog), "Specify Retrieval Arguments");
    EXPECT_EQ(kxgrid::GetCellText(grid, 2, 1).value, "names");
    // Blanks and commas both part numbers: this gives 1, 2 and 3.
    support::TypeText(grid, "1 2,3");
    support::PressKey(grid, user::VK_DOWN);
    // The last quote is left open, yet the list still gives red apple and pear, rows 10 and 11.
    support::TypeText(grid, "'red apple', 'pear");
    support::PressKey(grid, user::VK_DOWN);
    support::TypeText(grid, "1990-01-44");
    support::Click(dialog, user::IDOK);
    ASSERT_TRUE(user::IsWindowVisible(dialog)) << "that is no date";

    kxgrid::SetCellText(grid, 3, 3, "1990-01-14");
    support::PressKey(grid, user::VK_TAB);
    EXPECT_EQ(user::GetFocus(), user::GetDlgItem(dialog, user::IDOK));
    support::Click(dialog, user::IDOK);
  });
  EXPECT_EQ(Run(definition), kDpSuccess);
  EXPECT_THAT(Ids(), ElementsAre("1", "2", "3", "10", "11", "20"));

  script_.Next([](HWND dialog) { support::Click(dialog, user::IDOK); });
  EXPECT_EQ(Run(definition), kDpSuccess);
  EXPECT_THAT(Ids(), ElementsAre()) << "empty cells are null";

  script_.Next([](HWND dialog) { support::Click(dialog, user::IDCANCEL); });
  EXPECT_EQ(Run(definition), kDpInvalidArguments);
}

TEST_F(Arguments, ValuesOfTheCallerStayValuesWhereverTheyStand) {
  char name[] = "O'Brien 1";
  double number = -5.5;
  DateTimeValue day = kxcore::MakeDateTime(1990, kxcore::kJanuary, 14, 9, 30);
  Give({{kDpValueText, kDpSingleValue, name},
        {kDpValueNumber, kDpSingleValue, &number},
        {kDpValueDate, kDpSingleValue, &day}});
  // A colon in a comment or a literal names no argument. With n = -5.5, 0.5-:n must come to 6 and
  // find row 6; pasted in bare it would read 0.5--5.5, where -- opens an SQL comment.
  EXPECT_EQ(
      Run(DefineWith("/* it's :no */ name = :who or id = 0.5-:n or note = ':n' or hired = :d",
                     "ARG(NAME=who TYPE=string) ARG(NAME=n TYPE=number) ARG(NAME=d TYPE=date)")),
      kDpSuccess);
  EXPECT_THAT(Ids(), ElementsAre("1", "6", "20"));
}

TEST_F(Arguments, AnUndeclaredNameIsRefused) {
  EXPECT_EQ(DP_GENSQLDATA(pipe_, " select :what", nullptr), nullptr);
  EXPECT_EQ(pipe_->result, kDpInvalidArguments);
  EXPECT_STREQ(pipe_->message, "Invalid retrieval arguments.\r\n\r\n'select :what'");

  Give({{kDpValueNumber, kDpSingleValue, nullptr}});
  std::string definition = DefineWith("id = :low", "ARG(NAME=low TYPE=number)");
  // Only the use is renamed, so :high has no declaration although a value is given.
  EXPECT_EQ(Run(definition.replace(definition.find(":low"), 4, ":high")), kDpInvalidArguments);
}

}  // namespace
}  // namespace kxdata
