/*
 * Keeps one current task, at first 1; switching returns the previous task, and 0 changes nothing.
 */
#include "kernel/task.h"

#include <utility>

namespace kernel {
namespace {

HTASK currentTask = 1;

}  // namespace

HTASK GetCurrentTask() { return currentTask; }

HTASK SwitchTask(HTASK task) { return task == 0 ? currentTask : std::exchange(currentTask, task); }

}  // namespace kernel
