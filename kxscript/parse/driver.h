// The LALR(1) parse loop and its error recovery. A template over the client, so that the loop calls
// the lexer and the actions directly rather than through the client's table of virtual functions.
#pragma once

#include <algorithm>
#include <optional>
#include <type_traits>
#include <utility>

#include "kxscript/parse/grammar_parser.h"

namespace kxscript {
namespace parse_driver {

/// Pushing is the commonest step of a parse, and a pmr vector's is too costly for it.
class StateStack {
 public:
  explicit StateStack(Subpool& pool)
      : pool_(pool),
        bottom_(static_cast<int16_t*>(pool.allocate(kUsualDepth * sizeof(int16_t)))),
        next_(bottom_),
        end_(bottom_ + kUsualDepth) {}
  StateStack(const StateStack&) = delete;
  StateStack& operator=(const StateStack&) = delete;
  ~StateStack() { pool_.cm_free(bottom_); }

  void Push(int state) {
    if (next_ == end_) [[unlikely]] {
      Grow();
    }
    *next_++ = static_cast<int16_t>(state);
  }

  void Pop(size_t count = 1) { next_ -= count; }
  int top() const { return next_[-1]; }
  /// Counted from the bottom.
  int at(size_t index) const { return bottom_[index]; }
  size_t size() const { return static_cast<size_t>(next_ - bottom_); }
  bool empty() const { return next_ == bottom_; }

 private:
  static constexpr size_t kUsualDepth = 150;

  void Grow() {
    const size_t capacity = static_cast<size_t>(end_ - bottom_);
    const size_t used = size();
    bottom_ = static_cast<int16_t*>(pool_.cm_realloc(bottom_, 2 * capacity * sizeof(int16_t)));
    next_ = bottom_ + used;
    end_ = bottom_ + 2 * capacity;
  }

  Subpool& pool_;
  int16_t* bottom_;
  int16_t* next_;  ///< Where the next state goes.
  int16_t* end_;
};

/// The loop is compiled twice, so that it pays nothing for its many trace lines while they are off.
template <bool kTraced, typename Client>
class Driver {
 public:
  Driver(GrammarParser& parser, Client& client)
      : parser_(parser), tables_(*parser.tables), client_(client), stack_(parser.temp_pool) {}

  ParseResult Run() {
    Push(0);
    if constexpr (!kTraced) return RunUntraced();
    while (!result_) Step(stack_.top());
    return *result_;
  }

 private:
  static constexpr int kNoToken = -1;
  static constexpr int kNoState = -1;
  /// After an error, this many tokens must be shifted, or one production reduced, before another
  /// is reported.
  static constexpr int kQuietTokens = 3;

  template <typename... Arguments>
  void TraceStep(std::string_view format, Arguments... arguments) const {
    if constexpr (kTraced)
      kxcore::Trace(parser_.debug, TraceLevel::ParserSteps, format, arguments...);
  }

  template <typename... Arguments>
  void TraceLookup(std::string_view format, Arguments... arguments) const {
    if constexpr (kTraced)
      kxcore::Trace(parser_.debug, TraceLevel::TableLookups, format, arguments...);
  }

  void Push(int state) {
    stack_.Push(state);
    TraceStep("state = %d\n", state);
    TraceLookup("Stack pointer (yyps) at %d = %d\n", stack_.size() - 1, state);
  }

  /// Step's work without its traces, with the rows of the tables and the current state in locals,
  /// since most steps are a shift or a reduction. What is rarer is left to Step's own parts. Not
  /// inlined, so that those locals get the registers.
  [[gnu::noinline]] ParseResult RunUntraced() {
    const int16_t* const shifts = tables_[yypact].data();
    const int16_t* const reductions = tables_[yydef].data();
    const int16_t* const targets = tables_[yyact].data();
    const int16_t* const checks = tables_[yychk].data();
    const GrammarTables::Production* const productions = tables_.productions.data();
    const auto last = static_cast<unsigned>(tables_.yylast);
    int state = stack_.top();
    for (;;) {
      if (const int base = shifts[state]; base > kNoShifts) {
        if (token_ == kNoToken) {
          Token();
          // Broken input: the parse ends after this step.
          if (result_) [[unlikely]] {
            Step(state);
            break;
          }
        }
        const int token = token_;
        if (const auto slot = static_cast<unsigned>(base + token); slot < last) {
          if (const int target = targets[slot]; checks[target] == token) {
            TakeShiftedToken(token);
            stack_.Push(target);
            state = target;
            continue;
          }
        }
      }

      int reduction = reductions[state];
      if (reduction <= kSyntaxError) [[unlikely]] {
        if (reduction == kConsultExceptions) {
          reduction = FindException(state);
          if (result_) break;
        }
        if (reduction == kAccept) return ParseResult::Accepted;
        if (reduction <= kSyntaxError) {
          HandleSyntaxError(state);
          if (result_) break;
          state = stack_.top();
          continue;
        }
      }

      quietTokens_ = 0;
      const GrammarTables::Production& production = productions[reduction];
      stack_.Pop(production.length);
      int target = production.usualTarget;
      if (const auto slot = static_cast<unsigned>(production.gotoBase + stack_.top() + 1);
          slot < last) {
        if (const int other = targets[slot]; checks[other] == production.check) target = other;
      }
      if (const int action = production.action; action != kNoAction && !RunAction(action)) {
        if (result_) break;
        state = stack_.top();
        continue;
      }
      stack_.Push(target);
      state = target;
    }
    return *result_;
  }

  /// What an untraced shift does with the token besides pushing its state.
  void TakeShiftedToken(int token) {
    lastShifted_ = token;
    token_ = kNoToken;
    if (setAside_) [[unlikely]] {
      RestoreSetAside();
    }
    if (quietTokens_ > 0) --quietTokens_;
  }

  void Step(int state) {
    TraceLookup("yyn = yypact[yystate(%d)] = %d\n", state, tables_[yypact][state]);
    if (tables_[yypact][state] > kNoShifts && ShiftToken(state)) return;

    int reduction = tables_[yydef][state];
    TraceLookup("yyn = yydef[yystate(%d)] = %d\n", state, reduction);
    if (reduction == kConsultExceptions) reduction = FindException(state);
    if (result_) return;
    if (reduction == kAccept) {
      TraceStep("Exiting parser: GR_SUCCESS\n");
      result_ = ParseResult::Accepted;
    } else if (reduction == kSyntaxError) {
      HandleSyntaxError(state);
    } else {
      Reduce(reduction);
    }
  }

  /// The token that is held, after reading one if need be. Broken input ends the parse.
  int Token() {
    if (token_ != kNoToken) return token_;
    const size_t queued = parser_.values.put_count();
    token_ = client_.NextToken();
    tokenValues_ = parser_.values.put_count() - queued;
    if (token_ < 0) {
      kxcore::Trace(parser_.debug, TraceLevel::Always, "Negative token from lexer = %d\n", token_);
      result_ = ParseResult::UnexpectedEnd;
      token_ = kEndOfInput;
    }
    TraceStep("Token from lexer = %d\n", token_);
    return token_;
  }

  /// Whether a look-up is one of the loop's own, which the trace shows, or one that recovery makes
  /// ahead of it to choose where to resume, which it does not.
  enum class Lookup : bool { Shown, Unseen };

  /// The state that `state` shifts `token` to, or kNoState.
  int ShiftTarget(int state, int token, Lookup lookup = Lookup::Shown) const {
    const bool shown = lookup == Lookup::Shown;
    const int slot = tables_[yypact][state] + token;
    if (shown) TraceLookup("yyn += yychar(%d) = %d\n", token, slot);
    if (slot < 0 || slot >= tables_.yylast) return kNoState;
    const int target = tables_[yyact][slot];
    if (shown) TraceLookup("yyn = yyact[yyn] = %d\n", target);
    return tables_[yychk][target] == token ? target : kNoState;
  }

  bool ShiftToken(int state) {
    const int token = Token();
    const int target = ShiftTarget(state, token);
    if (target == kNoState) return false;
    TraceStep("shift = %d\n", target);
    lastShifted_ = token;
    token_ = kNoToken;
    if (setAside_) RestoreSetAside();
    if (quietTokens_ > 0) TraceStep("Decr. error flag on shift = %d\n", --quietTokens_);
    Push(target);
    return true;
  }

  int FindException(int state) {
    const int token = Token();
    TraceStep("Look for exceptions\n");
    const int16_t* pair = tables_.ExceptionsOf(state);
    if (!pair) return kSyntaxError;
    for (; pair[0] != kExceptionDefault; pair += 2) {
      TraceStep("Searching token %d\n", pair[0]);
      if (pair[0] == token) break;
    }
    return pair[1];
  }

  int GotoTarget(int nonterminal) const {
    const int base = tables_[yypgo][nonterminal];
    const int slot = base + stack_.top() + 1;
    TraceLookup("yyj = yypgo[yyn] + *yyps + 1 (%d + %d + 1) = %d\n", base, stack_.top(), slot);
    TraceLookup("if (yyj(%d) >= yylast(%d) )\n", slot, tables_.yylast);
    const int usual = tables_[yyact][base];
    if (slot >= tables_.yylast) {
      TraceLookup("yystate = yyact[yypgo[yyn](%d)] = %d\n", base, usual);
      return usual;
    }
    const int target = tables_[yyact][slot];
    TraceLookup("yystate = yyact[yyj] = %d\n", target);
    TraceLookup("if (yychk[yystate](%d) != -yyn(%d) )\n", tables_[yychk][target], -nonterminal);
    if (tables_[yychk][target] == -nonterminal) return target;
    TraceLookup("Recalc yystate = yyact[yypgo[yyn](%d)] = %d\n", base, usual);
    return usual;
  }

  void Reduce(int production) {
    quietTokens_ = 0;
    const int length = tables_[yyr2][production];
    stack_.Pop(length);
    TraceLookup("Stack pointer (yyps) reduced by yyr2[yyn] (%d) to %d\n", length,
                stack_.size() - 1);
    TraceLookup("yyn = yyr1[yyn] (reduction at rule) = %d\n", tables_[yyr1][production]);
    const int target = GotoTarget(tables_[yyr1][production]);
    TraceStep("reduction to parse rule %d, new state %d\n", production, target);

    const int action = tables_[funmap][production];
    if (action == kNoAction || RunAction(action)) Push(target);
  }

  /// False when the parse does not go on from the production's target state.
  bool RunAction(int action) {
    TraceStep("   Calling semantic function %d\n", action);
    const bool succeeded = client_.RunAction(action);
    if (parser_.halted) {
      TraceStep("Halting parser\n");
      result_ = ParseResult::Halted;
      return false;
    }
    if (!succeeded) RecoverFromAction();
    return succeeded;
  }

  /// An action that fails after its statement's end has been read must not cost the next
  /// statement: recovery takes that end once more.
  void RecoverFromAction() {
    const int end = std::exchange(lastShifted_, kNoToken);
    if (!EndsStatement(end) || !CanResumeWith(end)) return Recover();
    setAside_ = HeldToken{token_, tokenValues_};
    token_ = end;
    tokenValues_ = 0;
    Recover(end);
  }

  bool EndsStatement(int token) const {
    return std::ranges::find(client_.StatementEnds(), token) != client_.StatementEnds().end();
  }

  /// Whether a rule for errors goes on with `end`. A rule that waits for the end of a statement is
  /// passed over, since that end has been read; one that waits for the end of a block is not.
  bool CanResumeWith(int end) const {
    for (size_t index = stack_.size(); index-- > 0;) {
      const int target = ShiftTarget(stack_.at(index), kErrorToken, Lookup::Unseen);
      if (target == kNoState) continue;
      if (Shifts(target, end)) return true;
      const auto awaits = [&](int token) { return Shifts(target, token); };
      if (std::ranges::none_of(client_.StatementEnds(), awaits)) return false;
    }
    return false;
  }

  /// Whether `state` shifts `token`, looked up ahead of the loop.
  bool Shifts(int state, int token) const {
    return ShiftTarget(state, token, Lookup::Unseen) != kNoState;
  }

  /// The token read again has been shifted: the one held before comes next.
  void RestoreSetAside() {
    token_ = setAside_->token;
    tokenValues_ = setAside_->values;
    setAside_.reset();
    lastShifted_ = kNoToken;
  }

  void HandleSyntaxError(int state) {
    if (quietTokens_ == kQuietTokens) return DiscardToken();
    if (quietTokens_ > 0) {
      TraceStep("Error case %d: Incompletely recovered error\n", quietTokens_);
    } else if (const int target = ShiftTarget(state, kOtherwiseToken); target != kNoState) {
      return ShiftOtherwise(target);
    } else {
      TraceStep("Error case 0: Error detected\n");
      client_.ReportSyntaxError();
    }
    Recover();
  }

  void ShiftOtherwise(int target) {
    TraceStep("'otherwise' token found\n");
    if (!DropToken(ParseResult::UnexpectedEnd)) return;
    lastShifted_ = kOtherwiseToken;
    Push(target);
  }

  void DiscardToken() {
    TraceStep("Error case 3: Recovery discards char %d\n", token_);
    const int token = token_;
    if (DropToken(ParseResult::NoRecovery)) client_.DiscardToken(token);
  }

  /// The end of the input cannot be dropped: it ends the parse with `atEnd`.
  bool DropToken(ParseResult atEnd) {
    if (token_ == kEndOfInput) {
      result_ = atEnd;
      return false;
    }
    parser_.values.gr_discard_lex_values();
    token_ = kNoToken;
    return true;
  }

  /// Returns to the innermost state that has a rule for errors, and one that goes on with
  /// `resume` if that is given.
  void Recover(int resume = kNoToken) {
    quietTokens_ = kQuietTokens;
    // No action will take the values of the symbols that are popped here.
    const HeldToken held = setAside_.value_or(HeldToken{token_, tokenValues_});
    parser_.values.gr_discard_lex_values(held.token == kNoToken ? 0 : held.values);
    while (!stack_.empty()) {
      const int state = stack_.top();
      if (const int target = ShiftTarget(state, kErrorToken);
          target != kNoState && (resume == kNoToken || Shifts(target, resume))) {
        TraceStep("'error' token found\n");
        lastShifted_ = kErrorToken;
        return Push(target);
      }
      // A state is entered by a token, or by a nonterminal, which is kept as its negative.
      if (const int symbol = tables_[yychk][state]; symbol > 0) client_.AbandonReadToken(symbol);
      stack_.Pop();
      TraceStep("error recovery pops state %d, uncovers %d\n", state,
                stack_.empty() ? kNoState : stack_.top());
    }
    TraceStep("No error rule ... abort\n");
    TraceStep("Exiting parser: GR_ERROR_ALREADY_REPORTED\n");
    result_ = ParseResult::NoRecovery;
  }

  GrammarParser& parser_;
  const GrammarTables tables_;
  Client& client_;
  StateStack stack_;
  struct HeldToken {
    int token;
    size_t values;
  };

  int token_ = kNoToken;
  size_t tokenValues_ = 0;  ///< How many of the queued values came with the held token.
  int lastShifted_ = kNoToken;
  /// The token held while a statement's end is read once more.
  std::optional<HeldToken> setAside_;
  int quietTokens_ = 0;
  std::optional<ParseResult> result_;
};

}  // namespace parse_driver

/// Parses the text that `input` delivers, from its first line. `Client` is a final ParserClient.
template <typename Client>
ParseResult gr_parse_basic(GrammarParser& parser, ReadCharacter input, Client& client) {
  static_assert(std::is_base_of_v<ParserClient, Client> && std::is_final_v<Client>);
  const kxcore::TraceScope scope(parser.debug, TraceLevel::ParserSteps, "gr_parse_basic");
  parser.source.gr_reset_lex(input);
  parser.values.gr_discard_lex_values();
  parser.halted = false;
  return kxcore::IsTracing(parser.debug)
             ? parse_driver::Driver<true, Client>(parser, client).Run()
             : parse_driver::Driver<false, Client>(parser, client).Run();
}

}  // namespace kxscript
