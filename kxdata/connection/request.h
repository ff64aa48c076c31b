// Sending requests to a connection's driver.
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "driver_kit/blocks.h"
#include "kxdata/dbi.h"

namespace kxdata {

inline constexpr std::string_view kOutOfMemory = "Out of memory.";

/// Returns the entry point's value. A record without a driver keeps the error of its failed load.
inline intptr_t Send(DbiContext& context, DbiRequest request) {
  context.request = request;
  return context.entry ? context.entry(&context) : 0;
}

/// Returns the driver's answer, whatever the error code.
inline DbiValue Ask(DbiContext& context, DbiRequest request) {
  context.result = {};
  Send(context, request);
  return context.result;
}

inline bool Confirms(DbiContext& context, DbiRequest question) {
  return Ask(context, question).number != 0;
}

/// Whether the last request left the error code 0.
inline bool Succeeded(const DbiContext& context) { return context.errorCode == kDbiSuccess; }

/// Whether it left an error; the end of the data and a warning are none.
inline bool Failed(const DbiContext& context) {
  return context.errorCode < kDbiSuccess || context.errorCode > kDbiWarning;
}

/// Returns the driver's answer, or zero on an error.
inline DbiValue AskOrZero(DbiContext& context, DbiRequest request) {
  const DbiValue answer = Ask(context, request);
  return Succeeded(context) ? answer : DbiValue{};
}

/// The owner of a table whose name gives none.
inline std::string_view DefaultOwner(const DbiContext& context) {
  return context.connectString2 ? context.connectString2 : "";
}

/// An error, kept while other requests run.
struct SavedError {
  explicit SavedError(const DbiContext& context);
  void RestoreTo(DbiContext& context) const { SetError(context, code, message); }

  int32_t code;
  std::string message;
};

/// Sets one of the record's state bits until the scope ends.
class [[nodiscard]] StateBitScope {
 public:
  StateBitScope(DbiContext& context, uint8_t bit) : context_(context), bit_(bit) {
    context_.stateBits |= bit_;
  }
  StateBitScope(const StateBitScope&) = delete;
  StateBitScope& operator=(const StateBitScope&) = delete;
  ~StateBitScope() { context_.stateBits &= ~bit_; }

 private:
  DbiContext& context_;
  uint8_t bit_;
};

/// Whether the driver takes `name` for an identifier. Leaves no error.
bool IsIdentifier(DbiContext& context, std::string_view name);

/// `word` as the DBMS wants it written: delimited, or as it is.
std::string Delimited(DbiContext& context, std::string_view word);

/// Runs the body of an export. A null record gives zero; so does a failed allocation, which
/// becomes the record's error.
template <typename Body>
std::invoke_result_t<Body> Export(DbiContext* context, Body&& body) noexcept {
  if (context) {
    try {
      return body();
    } catch (...) {
      SetError(*context, kDbiInterfaceError, kOutOfMemory);
    }
  }
  return std::invoke_result_t<Body>();
}

/// A field of the record with the value that Relay is to give it.
template <typename Field>
struct Parameter {
  Field DbiContext::*field;
  Field value;
};

template <typename Field>
Parameter<Field> With(Field DbiContext::*field, std::type_identity_t<Field> value) {
  return {field, value};
}

/// The body of an export that only writes parameters and sends one request.
template <typename... Fields>
intptr_t Relay(DbiContext* context, DbiRequest request, Parameter<Fields>... parameters) noexcept {
  return Export(context, [&] {
    ((context->*parameters.field = parameters.value), ...);
    return Send(*context, request);
  });
}

}  // namespace kxdata
