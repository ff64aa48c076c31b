#include "kxrun/variables.h"

namespace kxrun {

std::vector<TemplateArgument> ArgumentsOf(const AccessorTemplate& accessor, const DataArea& data) {
  std::vector<TemplateArgument> arguments;
  std::string_view bytes = data.From(accessor.arguments);
  while (arguments.size() < accessor.argumentCount) {
    const auto argument = RecordFrom<TemplateArgument>(bytes);
    if (!argument) break;
    arguments.push_back(*argument);
    bytes.remove_prefix(sizeof(TemplateArgument));
  }
  return arguments;
}

}  // namespace kxrun
