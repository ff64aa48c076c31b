#pragma once

#include <cstddef>
#include <vector>

namespace kxcore {

/// A stack in a pool: `Stack<Node> nodes(pool.Resource())`.
template <typename T>
using Stack = std::pmr::vector<T>;

/// Stores a copy at `index`, growing the stack as far as that needs.
template <typename T>
void StoreAt(Stack<T>& stack, size_t index, T element) {
  if (index >= stack.size()) stack.resize(index + 1);
  stack[index] = std::move(element);
}

}  // namespace kxcore
