// Invoice-sized arithmetic through the shared library, against the compiler's decimal128.
#include <benchmark/benchmark.h>

#include <decimal/decimal>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bench/support/ratio.h"
#include "kxnumber/decimal.h"

namespace {

using std::decimal::decimal128;

// The two lists run in parallel: the same index holds the same amount in both.
struct Amounts {
  std::vector<DecimalValue> ours;
  std::vector<decimal128> theirs;
};

/// The same amounts in both forms: 1 to 10 digits, 0 to 4 decimals, either sign.
Amounts MakeAmounts() {
  // The fixed seed gives the same sequence of random numbers on every run.
  std::mt19937_64 random(1);
  Amounts amounts;
  for (int i = 0; i < 1024; ++i) {
    long long limit = 10;
    // The limit ends between 10 and 10,000,000,000, so the amounts run from 1 to 9,999,999,999.
    // Zero never occurs, so no division has a zero divisor.
    for (auto digits = random() % 10; digits > 0; --digits) limit *= 10;
    const long long size = std::uniform_int_distribution(1LL, limit - 1)(random);
    const long long digits = random() % 4 == 0 ? -size : size;
    const int scale = static_cast<int>(random() % 5);
    // Digits 1234 with scale 2 become "1234e-2" here and 1234 with exponent -2 below, both 12.34.
    std::string text = std::to_string(digits) + "e-" + std::to_string(scale);
    CONVASCIITODECIMAL(&amounts.ours.emplace_back(), text.data());
    amounts.theirs.push_back(std::decimal::make_decimal128(digits, -scale));
  }
  return amounts;
}

// Built before main, so no benchmark's time includes it.
const Amounts kAmounts = MakeAmounts();

template <auto operation>
void Ours(benchmark::State& state) {
  DecimalValue result;
  for (auto _ : state) {
    // Pairs each amount with the one before it, which makes 1,023 operations per iteration, here
    // and in the counterpart below.
    for (size_t i = 1; i < kAmounts.ours.size(); ++i) {
      benchmark::DoNotOptimize(operation(&result, &kAmounts.ours[i - 1], &kAmounts.ours[i]));
    }
  }
}

template <typename Operation>
void Theirs(benchmark::State& state) {
  for (auto _ : state) {
    for (size_t i = 1; i < kAmounts.theirs.size(); ++i) {
      decimal128 result = Operation()(kAmounts.theirs[i - 1], kAmounts.theirs[i]);
      // Passing the address and then clobbering memory forces the result to be stored, as the
      // library's functions store theirs through a pointer.
      benchmark::DoNotOptimize(&result);
      benchmark::ClobberMemory();
    }
  }
}

// Each takes the least of several runs, since a run of a few microseconds a call is easily slowed.
constexpr int kRepetitions = 5;
// The short names replace those with template arguments, and the reports below look for exactly
// these.
BENCHMARK(Ours<ADDDECIMAL>)->Name("Add")->Repetitions(kRepetitions);
BENCHMARK(Ours<MULTIPLYDECIMAL>)->Name("Multiply")->Repetitions(kRepetitions);
BENCHMARK(Ours<DIVIDEDECIMAL>)->Name("Divide")->Repetitions(kRepetitions);
BENCHMARK(Theirs<std::plus<>>)->Name("Add128")->Repetitions(kRepetitions);
BENCHMARK(Theirs<std::multiplies<>>)->Name("Multiply128")->Repetitions(kRepetitions);
BENCHMARK(Theirs<std::divides<>>)->Name("Divide128")->Repetitions(kRepetitions);

const bool kReported = bench::Report({"add / decimal128", "Add", "Add128", 1.0}) &&
                       bench::Report({"multiply / decimal128", "Multiply", "Multiply128", 1.0}) &&
                       bench::Report({"divide / decimal128", "Divide", "Divide128", 1.0});

}  // namespace
