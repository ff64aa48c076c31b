#pragma once

#include <functional>
#include <utility>

namespace kernel {

template <typename Signature>
class Seam;

/// An operation that waits for a person or reaches outside the process, and that a test or a host
/// can therefore answer in its place:
///
///     const auto fixed = kernel::clockSeam.Override([] { return kernel::Instant{}; });
///
/// A seam is defined once, in the shared library that owns the operation.
template <typename Result, typename... Arguments>
class Seam<Result(Arguments...)> {
 public:
  using Function = std::function<Result(Arguments...)>;

  /// Keeps a replacement in force for its own lifetime. Scopes may nest.
  class [[nodiscard]] Scope {
   public:
    Scope(Seam& seam, Function replacement)
        : seam_(seam),
          replacement_(std::move(replacement)),
          outer_(std::exchange(seam.replacement_, &replacement_)) {}
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;
    ~Scope() { seam_.replacement_ = outer_; }

   private:
    Seam& seam_;
    Function replacement_;
    const Function* outer_;
  };

  constexpr explicit Seam(Result (*real)(Arguments...)) : real_(real) {}

  Result operator()(Arguments... arguments) const {
    if (replacement_) return (*replacement_)(std::forward<Arguments>(arguments)...);
    return real_(std::forward<Arguments>(arguments)...);
  }

  Scope Override(Function replacement) { return Scope(*this, std::move(replacement)); }

 private:
  Result (*real_)(Arguments...);
  const Function* replacement_ = nullptr;
};

}  // namespace kernel
