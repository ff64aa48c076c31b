// KXBASE, loaded by name: help for the dialogs of the Korbex components.
#pragma once

#include <cstdint>

#include "kernel/types.h"

namespace kxbase {

enum class HelpTopic : int32_t {
  GraphText = 170,
  GraphDefinition,
  Graph3DOptions,
  GraphAxis,
  GraphType,
};

}  // namespace kxbase

KX_BEGIN_EXPORTS

/// Shows the help for a topic. Answers nonzero when there is some.
int16_t KX_HelpForDialogEx(void* host, kxbase::HelpTopic topic);

KX_END_EXPORTS
