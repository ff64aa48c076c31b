#pragma once

#include <type_traits>

namespace kernel {

/// Runs the body of an export. An exception, in practice a failed allocation, gives `failure`
/// instead of crossing into a caller that may be written in C.
template <typename Body>
std::invoke_result_t<Body> Guarded(std::invoke_result_t<Body> failure, Body&& body) noexcept {
  try {
    return body();
  } catch (...) {
    return failure;
  }
}

/// The same for an export that has no result to report by.
template <typename Body>
void Guarded(Body&& body) noexcept {
  try {
    body();
  } catch (...) {
  }
}

}  // namespace kernel
