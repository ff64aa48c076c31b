/*
 * Checks how a process list picks the node to drop when several records share one driver handle.
 */
#include "kxclient/process_list.h"

#include <gmock/gmock.h>

namespace kxclient {
namespace {

using testing::ElementsAre;
using testing::Field;

TEST(ProcessList, PrefersTheRecordItselfToACloneWithItsHandle) {
  int handle = 0;
  const DbiContext parent{.driverHandle = &handle};
  const DbiContext clone = parent;
  const DbiContext lookalike = parent;
  const DbiContext stranger{};
  ProcessList list;
  list.Add(parent);
  list.Add(clone);

  list.Remove(stranger);
  list.Remove(parent);
  EXPECT_THAT(list.Nodes(), ElementsAre(Field(&ProcessNode::connection, &clone)));

  // No node holds this record, yet its handle matches the clone's, so the clone goes.
  list.Remove(lookalike);
  EXPECT_TRUE(list.Nodes().empty());
}

}  // namespace
}  // namespace kxclient
