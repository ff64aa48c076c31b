#pragma once

#include "kxrun/type_queries.h"

namespace kxrun {

/// Walks from a class to its ancestors, or to the classes around it:
///
///     for (Lineage at(run, type); at; at.Next()) ...
class Lineage {
 public:
  Lineage(RunObject& run, TypeRef type, Type TypeDefinition::*link = &TypeDefinition::ancestor)
      : run_(run), link_(link) {
    MoveTo(type);
  }

  explicit operator bool() const { return definition_ && distance_ < kLongestChain; }
  void Next() {
    MoveTo({type_.record, definition_->*link_});
    ++distance_;
  }

  /// Resolved.
  TypeRef type() const { return type_; }
  TypeDefinition& definition() const { return *definition_; }
  /// The steps taken so far.
  int distance() const { return distance_; }

 private:
  /// Entries that are compiled again one by one can come to name each other in a ring.
  static constexpr int kLongestChain = 1024;

  void MoveTo(TypeRef type) {
    type_ = Resolve(run_, type);
    definition_ = type_.record ? type_.record->Definition(type_.type) : nullptr;
  }

  RunObject& run_;
  Type TypeDefinition::*link_;
  TypeRef type_;
  TypeDefinition* definition_ = nullptr;
  int distance_ = 0;
};

/// From a class outward through the classes that it lies within.
inline Lineage Surroundings(RunObject& run, TypeRef type) {
  return {run, type, &TypeDefinition::within};
}

}  // namespace kxrun
