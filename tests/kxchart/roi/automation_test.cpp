/*
 * Drives a server object from the script side, through the run-time entry points and the
 * dispatcher functions, and compares what the server received with what the script got back. The
 * tests share note_, which is connected before a test body starts, and probe, which records the
 * arguments and the notes still alive. Failures show up in three forms: a run-time error number,
 * an integer returned to the script, or a pair of codes from a dispatcher call.
 */
#include "kxcore/date_time.h"
#include "kxnumber/decimal.h"
#include "tests/kxchart/roi/fixture.h"

namespace roi_test {
namespace {

using kxcore::MakeDateTime;
using enum kxcore::Month;
using kxrun::ArrayValue;
using kxrun::PointerValue;

class AutomationTest : public ControlTest {
 protected:
  // Sends a value to the server and returns its answer, so the conversion is tested in both
  // directions. A call that yields no value fails the test at value(), so use this only where the
  // call should succeed.
  RunValue Echo(RunValue value) { return script_.Invoke(note_, "Echo", {value}).value.value(); }

  // For entry points that report failure as an ordinary integer result: a code such as -2 still
  // counts as a served call. A call that raises a run-time error has no value to return here.
  int UserCode(RunEntryPoint entry, RunObjectRef object, std::vector<RunValue> arguments = {}) {
    return script_.Call(entry, object, std::move(arguments)).value.value().content.intValue;
  }

  HROIDISPATCHER DispatcherOf(RunObjectRef object) { return script_.DispatcherOf(object); }

  // Returns 0 for a served call and also for an unserved one without an error, so 0 alone does not
  // prove success.
  static int ErrorOf(const kxrun::CallResult& result) {
    return !result.served && result.error ? result.error->number : 0;
  }

  RunObjectRef note_ = script_.NewObject();
};

// Data has to match the value's type code, because the cast does not check it.
template <typename Data>
Data DataOf(const RunValue& value) {
  return *static_cast<const Data*>(kxrun::ValueData(value));
}

TEST_F(AutomationTest, EveryScalarComesBackAsItWent) {
  for (const RunValue& value : {Int(-5), kxrun::LongValue(-70000), kxrun::RealValue(1.5F),
                                kxrun::ShortValue(kRunTypeBoolean, 1), kxrun::kNullValue}) {
    const RunValue back = Echo(value);
    EXPECT_EQ(back.flags, value.flags);
    EXPECT_EQ(back.type, value.type);
    EXPECT_EQ(back.content.longValue, value.content.longValue);
  }
  const double number = 0.1;
  EXPECT_EQ(DataOf<double>(Echo(PointerValue(kRunTypeDouble, &number))), number);
  DecimalValue decimal{};
  CONVASCIITODECIMAL(&decimal, std::string("-12.25").data());
  // The decimal comes back as a double. Plain equality works because -12.25 has an exact binary
  // form.
  EXPECT_EQ(DataOf<double>(Echo(PointerValue(kRunTypeDecimal, &decimal))), -12.25);
  EXPECT_STREQ(static_cast<const char*>(Echo(Text("caf\xE9")).content.pointer), "caf\xE9");

  const ole::Ref<ole::IDispatch> object = probe.notes.at(0);
  script_.Set(note_, "Text", Text("itself"));
  // The script object that comes back leads to the same server object, so it shows the text that
  // was set through note_.
  EXPECT_EQ(script_.GetText(Echo(PointerValue(kRunTypeDispatch, object.get())).content.object),
            "itself");
}

// Day 0 is 30 December 1899, so 1 January 1900 is day 2. The fraction counts forward from midnight
// even when the day is negative: 29 December at 6:00 is day -1 with a quarter day written after
// it, -1.25, and not -0.75.
TEST_F(AutomationTest, DatesCountFromTheEndOf1899WithAnUnsignedTime) {
  const DateTimeValue afternoon = MakeDateTime(1995, kMarch, 1, 18, 0, 0);
  // The server has to see days, and the script has to get back. A date loses its time, so 18:00 on
  // 1 March 1995 is sent as 34759. A time loses its date, is sent as 18/24 = 0.75 and returns on
  // day 0.
  const struct {
    RunTypeCode type;
    DateTimeValue sent;
    double days;
    DateTimeValue back;
  } cases[] = {
      {kRunTypeDateTime, MakeDateTime(1900, kJanuary, 1), 2, MakeDateTime(1900, kJanuary, 1)},
      {kRunTypeDateTime, MakeDateTime(1899, kDecember, 29, 6), -1.25,
       MakeDateTime(1899, kDecember, 29, 6)},
      {kRunTypeDateTime, MakeDateTime(2024, kFebruary, 29, 23, 59, 59), 45351.999988425923,
       MakeDateTime(2024, kFebruary, 29, 23, 59, 59)},
      {kRunTypeDate, afternoon, 34759, MakeDateTime(1995, kMarch, 1)},
      {kRunTypeTime, afternoon, 0.75, MakeDateTime(1899, kDecember, 30, 18)},
  };
  for (const auto& [type, sent, days, back] : cases) {
    const auto returned = DataOf<DateTimeValue>(Echo(PointerValue(type, &sent)));
    EXPECT_DOUBLE_EQ(std::get<ole::DATE>(probe.arguments.at(0)).days, days);
    // A second has no exact form as a fraction of a day, so the way back has to round to the whole
    // second and leave no microseconds.
    EXPECT_EQ(kxcore::SecondsBetween(returned, back), 0) << days;
    EXPECT_EQ(returned.microseconds, 0);
  }
}

TEST_F(AutomationTest, AnArrayArrivesInOrderWithItsBounds) {
  const RunValue elements[] = {Int(1), Int(2), Int(3), Int(4), Int(5), Int(6)};
  // Returns the array the server received, or null when the call did not reach it, which is why
  // the old arguments are cleared first. The shared pointer keeps the array alive after the next
  // clearing.
  const auto send = [&](RunTypeCode type, std::vector<kxrun::ArrayBounds> bounds) {
    probe.arguments.clear();
    const kxrun::ValueList list{elements, bounds};
    script_.Invoke(note_, "Echo", {ArrayValue(type, list)});
    using Array = std::shared_ptr<const ole::SAFEARRAY>;
    return probe.arguments.empty() ? nullptr : std::get<Array>(probe.arguments[0]);
  };
  // Bounds are given as upper, then lower: 1 to 2 holds 2 elements and -1 to 1 holds 3, which
  // together use all 6 values.
  const auto array = send(kRunTypeInt, {{2, 1}, {1, -1}});
  ASSERT_TRUE(array);
  EXPECT_EQ(array->ElementType(), ole::VT_I2);
  EXPECT_EQ(array->Bounds()[1].lower, -1);
  EXPECT_EQ(array->Bounds()[1].count, 3);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(std::get<int16_t>(array->Elements()[i]), i + 1);

  // An upper bound one below the lower one makes a valid empty array. The next two ask for more
  // than the 6 elements supplied, and the last has the right count but a type that is refused.
  EXPECT_TRUE(send(kRunTypeInt, {{0, 1}})->Elements().empty());
  EXPECT_FALSE(send(kRunTypeInt, {{7, 1}}));
  EXPECT_FALSE(send(kRunTypeInt, {{32767, 1}, {32767, 1}}));
  EXPECT_FALSE(send(kRunTypeBlob, {{6, 1}}));
}

TEST_F(AutomationTest, ArgumentsAreReversedAndSubscriptsAreNot) {
  script_.Set(note_, "text", Text("ad"));
  // Automation passes arguments last to first. Only in the right order does "bc" go in after 1
  // character of "ad".
  const kxrun::CallResult withoutResult = script_.Invoke(note_, "Insert", {Int(1), Text("bc")});
  EXPECT_TRUE(withoutResult.served && kxrun::IsNull(withoutResult.value.value()));
  EXPECT_EQ(script_.GetText(note_), "abcd");

  // The subscripts mix an integer with a long, as 70000 does not fit in 16 bits. Column 2 and row
  // 70000 have to reach the server in that order to name B70000.
  const RunValue cell[] = {Int(2), kxrun::LongValue(70000)};
  const kxrun::ValueList list{cell};
  const RunValue subscripts = ArrayValue(kRunTypeAny, list);
  EXPECT_TRUE(
      script_.Call(KXROI_SET_PROPERTY_ITEM, note_, {Text("Cell"), subscripts, Text("x")}).served);
  EXPECT_TRUE(probe.notes.at(0)->content().items.contains("B70000"));
  EXPECT_EQ(script_.TextFrom(KXROI_GET_PROPERTY_ITEM, note_, {Text("Cell"), subscripts}), "x");
}

TEST_F(AutomationTest, AReturnedObjectIsAScriptObjectOfItsOwn) {
  const RunValue child = script_.Call(KXROI_GET_PROPERTY, note_, {Text("Child")}).value.value();
  EXPECT_EQ(child.type, kRunTypeOleObject);
  script_.Set(child.content.object, "Text", Text("young"));
  EXPECT_EQ(script_.GetText(note_), "");
  // The child holds its own reference, so it has to outlive the object it was read from.
  script_.context().Discard(kxrun::ObjectValue(kRunTypeOleObject, note_));
  EXPECT_EQ(script_.GetText(child.content.object), "young");
  script_.context().Discard(child);
  EXPECT_THAT(probe.notes, IsEmpty());
}

TEST_F(AutomationTest, FailuresRaiseTheirRunTimeErrors) {
  const RunBlob blob{};
  const RunValue cell[] = {Int(1), Text("A")};
  const kxrun::ValueList notNumbers{cell};
  EXPECT_EQ(ErrorOf(script_.Invoke(note_, "None", {})), 532);
  EXPECT_EQ(ErrorOf(script_.Invoke(note_, "Insert", {Text("a"), Text("b")})), 533);
  EXPECT_EQ(ErrorOf(script_.Invoke(note_, "Echo", {})), 534);
  EXPECT_EQ(ErrorOf(script_.Invoke(note_, "Echo", {PointerValue(kRunTypeBlob, &blob)})), 535);
  // An object is refused as an argument under this type, although its dispatch pointer is accepted
  // under kRunTypeDispatch.
  EXPECT_EQ(ErrorOf(script_.Invoke(note_, "Echo", {kxrun::ObjectValue(kRunTypeOleObject, note_)})),
            535);
  const struct {
    RunEntryPoint entry;
    std::vector<RunValue> arguments;
    int error;
  } cases[] = {
      {KXROI_GET_PROPERTY, {Text("None")}, 536},
      {KXROI_SET_PROPERTY, {Text("None"), Int(1)}, 536},
      {KXROI_SET_PROPERTY, {Text("Text"), Int(1)}, 537},
      {KXROI_GET_PROPERTY, {Text("Cell")}, 538},
      {KXROI_SET_PROPERTY, {Text("Cell"), Text("x")}, 538},
      {KXROI_GET_PROPERTY_ITEM, {Text("Cell"), ArrayValue(kRunTypeAny, notNumbers)}, 538},
      {KXROI_GET_PROPERTY, {Text("Price")}, 539},
      {KXROI_SET_PROPERTY, {Text("Price"), Int(1)}, 539},
  };
  for (const auto& [entry, arguments, error] : cases) {
    const kxrun::CallResult result = script_.Call(entry, note_, arguments);
    EXPECT_EQ(ErrorOf(result), error);
    EXPECT_EQ(result.error.value().name, static_cast<const char*>(arguments[0].content.pointer));
  }
}

TEST_F(AutomationTest, OpensByClassByFileAndByBoth) {
  const std::string path = WriteNoteFile("note.nt", "item");
  const std::string plainText = folder_.Write("plain", "text");
  const RunValue file = Text(path.c_str());
  const RunValue noteClass = Text(support::kNoteClass);
  const RunObjectRef first = script_.NewObject(nullptr);
  const RunObjectRef second = script_.NewObject(nullptr);
  script_.Set(note_, "Text", Text("running"));
  EXPECT_EQ(UserCode(KXROI_OPEN_OBJECT, first, {Text(""), noteClass}), 0);
  EXPECT_EQ(script_.GetText(first), "running");

  EXPECT_EQ(UserCode(KXROI_OPEN_OBJECT, first, {file}), 0);
  script_.Set(first, "Text", Text("shared"));
  EXPECT_EQ(UserCode(KXROI_OPEN_OBJECT, second, {file}), 0);
  EXPECT_EQ(script_.GetText(second), "shared");
  EXPECT_EQ(UserCode(KXROI_OPEN_OBJECT, second, {file, noteClass}), 0);
  // Opening by file alone joins the object that is already running, hence "shared" above. Adding
  // the class makes a new object from the file, which has not seen that change.
  EXPECT_EQ(script_.GetText(second), "whole");

  const std::string item = path + "!A1";
  const std::pair<DispatchOpenParams, Codes> failures[] = {
      {{"No.Such", nullptr}, {-4119, -2}},
      {{nullptr, ""}, {-4120, -3}},
      {{nullptr, item.c_str()}, {-4121, -4}},
      {{support::kPlainClass, nullptr}, {-4122, -5}},
      {{nullptr, "no file"}, {-4123, -6}},
      {{nullptr, plainText.c_str()}, {-4124, -7}},
      {{support::kPlainClass, path.c_str()}, {-4125, -8}},
      {{support::kNoteClass, plainText.c_str()}, {-6122, -9}},
  };
  for (const auto& [params, expected] : failures) {
    EXPECT_EQ(Of(KXROI_DISPATCHEROPEN(DispatcherOf(second), &params)), expected);
  }
  EXPECT_EQ(UserCode(KXROI_NEW_OBJECT, first, {Text("No.Such")}), -2);
  EXPECT_EQ(script_.GetText(first), "shared");
  EXPECT_EQ(UserCode(KXROI_NEW_OBJECT, first, {Text(support::kPlainClass)}), -4);
  EXPECT_FALSE(script_.Call(KXROI_NEW_OBJECT, first, {kxrun::kNullValue}).served);
  EXPECT_EQ(UserCode(KXROI_CLEAR_OBJECT, note_), 0);
  // Only note_ is cleared here, yet no note may be left. The unknown class let first keep its
  // object, so a later refusal must have released it, as the failed opens did for second.
  EXPECT_THAT(probe.notes, IsEmpty());
}

TEST_F(AutomationTest, AControlsDispatcherServesItsObjectAndNoOther) {
  const RunObjectRef object = site_.variable.content.object;
  site_.Fill("own");
  EXPECT_EQ(UserCode(KXROI_CLEAR_OBJECT, object), -1);
  EXPECT_EQ(UserCode(KXROI_NEW_OBJECT, object, {Text(support::kNoteClass)}), -1);
  const DispatchPropertyParams params{script_.context().CallRecord(), nullptr, "Text"};
  ASSERT_EQ(KXROI_DISPATCHERGETPROPERTY(DispatcherOf(object), &params), 0);
  EXPECT_STREQ(static_cast<const char*>(script_.context().TakeReturnValue()->content.pointer),
               "own");

  ASSERT_EQ(site_.InsertClass(support::kPlainClass), 0);
  // The plain class cannot be automated, so the dispatcher gives the same codes as one without an
  // object.
  EXPECT_EQ(Of(KXROI_DISPATCHERGETPROPERTY(DispatcherOf(object), &params)), Codes(-4076, -9));
  EXPECT_TRUE(script_.Call(KXROI_DESTROY_OBJECT, object).served);
  EXPECT_FALSE(script_.Call(KXROI_DESTROY_OBJECT, object).served);
}

TEST_F(AutomationTest, AMissingObjectIsReportedBeforeAMissingRecord) {
  const HROIDISPATCHER empty = DispatcherOf(script_.NewObject(nullptr));
  // The checks run in a fixed order: the handle, then its object, then the record. The null record
  // is reported only in the last call, where the other two are present.
  EXPECT_EQ(Of(KXROI_DISPATCHERCALLMETHOD(nullptr, nullptr)), Codes(-4072, -9));
  EXPECT_EQ(Of(KXROI_DISPATCHERCALLMETHOD(empty, nullptr)), Codes(-4076, -9));
  EXPECT_EQ(Of(KXROI_DISPATCHERLISTBOX(empty, nullptr)), Codes(-6101, -9));
  EXPECT_EQ(Of(KXROI_DISPATCHERCALLMETHOD(DispatcherOf(note_), nullptr)), Codes(-4074, -9));
}

TEST_F(AutomationTest, MembersAndClassesAreListed) {
  const HWND box = user::CreateWindow(
      {user::kComboBoxClass, "", user::WS_CHILD | user::CBS_DROPDOWNLIST, {}, frame_.window});
  const auto list = [&](int16_t kind) {
    const MemberListParams params{box, 1, kind};
    EXPECT_EQ(KXROI_DISPATCHERLISTBOX(DispatcherOf(note_), &params), 0);
    return ItemsOf(box);
  };
  // The same box is filled for each kind, so an exact match also shows that the former entries are
  // gone.
  EXPECT_THAT(list(kRoiListMethods),
              ElementsAre("Echo(variant)", "Insert(long,string)", "SaveAs(string)"));
  EXPECT_THAT(list(kRoiListProperties),
              ElementsAre("Cell(long,long)", "Child", "Price", "Text", "Color"));
  EXPECT_THAT(list(kRoiListAll), Contains("Cell(long,long,string)"));

  EXPECT_EQ(KXROI_DISPATCHERCLASSNAMELISTBOX(0, box, 1), 0);
  EXPECT_THAT(ItemsOf(box), testing::IsSupersetOf({"Probe.Note", "Probe.Old", "Probe.Plain"}));
  EXPECT_THAT(ItemsOf(box), Not(Contains("CLSID")));
  EXPECT_EQ(user::GetSelectedItem(box), 0);
}

}  // namespace
}  // namespace roi_test
