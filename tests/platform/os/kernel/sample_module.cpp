#include "kernel/module.h"
#include "kernel/resource.h"

namespace {

constexpr kernel::StringResource kTexts[] = {{103, "hundred and three"}, {100, "hundred"}};
const kernel::StringTable kTable(kTexts);
// A second table, whose line of an id that the first one has is never found.
constexpr kernel::StringResource kMoreTexts[] = {{102, "hundred and two"}, {100, "other"}};
const kernel::StringTable kMoreTable(kMoreTexts);

constexpr uint8_t kBytes[] = {1, 2, 3};
const kernel::BinaryResource kResource(256, 2000, kBytes);

int loads = 0;
bool refuse = false;

}  // namespace

KX_BEGIN_EXPORTS

int16_t LibMain(HINSTANCE module) {
  if (refuse || module != kernel::ThisModule()) return 0;
  ++loads;
  return 1;
}

int16_t WEP(int16_t) { return static_cast<int16_t>(--loads); }
int SAMPLE_LOADS() { return loads; }
void SAMPLE_REFUSE(bool value) { refuse = value; }
void SAMPLE_UNLISTED() {}

KX_END_EXPORTS
