#pragma once

#include "kernel/types.h"

namespace kernel {

/// The task on whose behalf the code runs. There is one thread; a host that stands for several
/// tasks switches between them.
HTASK GetCurrentTask();

/// Makes `task` current and returns the task that was. 0 is no task and changes nothing.
HTASK SwitchTask(HTASK task);

/// Runs a scope as another task.
class [[nodiscard]] TaskScope {
 public:
  explicit TaskScope(HTASK task) : previous_(SwitchTask(task)) {}
  TaskScope(const TaskScope&) = delete;
  TaskScope& operator=(const TaskScope&) = delete;
  ~TaskScope() { SwitchTask(previous_); }

 private:
  HTASK previous_;
};

}  // namespace kernel
