/*
 * Looks up a help topic in a fixed table and shows its page in a message box.
 */
#include <algorithm>
#include <string_view>

#include "kernel/guarded.h"
#include "kxbase/kxbase.h"
#include "user/common_dialogs.h"
#include "user/window.h"

namespace {

using kxbase::HelpTopic;

struct HelpPage {
  HelpTopic topic;
  std::string_view caption;
  std::string_view text;
};

// Pages are found by their topic, so their order is free, but a second page for the same topic
// would never be shown. Adjacent literals are joined with nothing between them, so a piece that
// goes on in the next line has to end with its own space.
constexpr HelpPage kPages[] = {
    {HelpTopic::GraphText, "Help: Graph Text",
     "Choose how this text looks. With Auto Size it grows and shrinks with the graph.\n\n"
     "The display expression gives the text, such as: series + \" \" + string(sumforseries). "
     "More... lists the names that it can use. The display format says how its result is written."},
    {HelpTopic::GraphDefinition, "Help: Graph",
     "Choose how series and categories are sorted and where the legend goes. Overlap and spacing "
     "are percentages of the width of a bar.\n\n"
     "The buttons lead to the graph's type, view, texts and axes. The picture shows each change; "
     "the graph itself changes when you press OK."},
    {HelpTopic::Graph3DOptions, "Help: 3D Graph Options",
     "Elevation tilts the graph, rotation turns it, and perspective makes its far side smaller.\n\n"
     "Depth is a percentage of the graph's width, from 10 to 500."},
    {HelpTopic::GraphAxis, "Help: Axis",
     "With Autoscale the axis fits the data, and ends at a multiple of the rounding value. Without "
     "it, give a minimum and a maximum. 0 major divisions lets the graph choose.\n\n"
     "Changing the data type removes the data that the axis shows."},
    {HelpTopic::GraphType, "Help: Graph Type",
     "Pick a type with the mouse or the arrow keys.\n\n"
     "Stacked types put the series on top of each other; solid types give their bars depth."},
};

}  // namespace

int16_t KX_HelpForDialogEx(void* /*host*/, HelpTopic topic) {
  // The projection compares only the topic of each page. A topic without a page leads to the
  // answer 0, and no box appears.
  const auto* page = std::ranges::find(kPages, topic, &HelpPage::topic);
  if (page == std::end(kPages)) return 0;
  // The box belongs to the window that has the focus, and the host is not used.
  kernel::Guarded([&] { user::MessageBox(user::GetFocus(), page->text, page->caption); });
  // Says that there is a page for the topic; what became of the box does not change the answer.
  return 1;
}
