// Graph data from outside: a graph made anew or from a saved definition, whose every number is
// taken as it stands, then data imported from text, the graph drawn, hit-tested all over and its
// data saved in one of the file types.
//
// Input: one byte of options (kDefinitionBit; the file type above kFileTypeShift, headers in
// kHeadersBit); the title, the three axis labels, the value axis' format and the title's
// expression, each ended by a line feed; the fields of a definition where asked for, in their
// order; then the data, rows of series, category and value.
#include <cstddef>
#include <cstdint>
#include <string>

#include "kxchart/bgr.h"
#include "kxcore/pool.h"
#include "tests/fuzz/support/fuzz_input.h"
#include "tests/support/recording_device.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kDefinitionBit = 1;
constexpr int kHeadersBit = 2;
constexpr int kFileTypeShift = 2;
constexpr int kHitsPerSide = 12;
constexpr gdi::Size kShown{400, 300};

/// The axis' numbers as they lie in the input, and its texts.
AxisDefinition ReadAxis(fuzz::FuzzInput& input, const char* label) {
  AxisDefinition axis{.label = label};
  axis.autoScale = input.Raw<int16_t>();
  axis.minimum = input.Raw<double>();
  axis.maximum = input.Raw<double>();
  axis.roundTo = input.Raw<double>();
  axis.majorDivisions = input.Raw<int16_t>();
  axis.minorDivisions = input.Raw<int16_t>();
  axis.valueType = input.Raw<int16_t>();
  axis.scaleType = input.Raw<int16_t>();
  axis.dataType = input.Raw<int16_t>();
  axis.roundToUnit = input.Raw<int16_t>();
  axis.labelEveryN = input.Raw<int16_t>();
  axis.minimumDateTime = input.Raw<DateTimeValue>();
  axis.maximumDateTime = input.Raw<DateTimeValue>();
  return axis;
}

struct Texts {
  explicit Texts(fuzz::FuzzInput& input)
      : title(input.Until('\n')),
        labels{std::string(input.Until('\n')), std::string(input.Until('\n')),
               std::string(input.Until('\n'))},
        format(input.Until('\n')),
        expression(input.Until('\n')) {}

  std::string title;
  std::string labels[3];
  std::string format;
  std::string expression;
};

HGRAPH Recreate(StorageManager storage, fuzz::FuzzInput& input, const Texts& texts) {
  GraphDefinition definition{};
  definition.useDefaults = input.Raw<int8_t>();
  definition.type = input.Raw<int16_t>();
  definition.width = input.Raw<int16_t>();
  definition.height = input.Raw<int16_t>();
  definition.color = input.Raw<ColorValue>();
  definition.backColor = input.Raw<ColorValue>();
  for (int16_t* field :
       {&definition.border, &definition.overlap, &definition.gap, &definition.elevation,
        &definition.rotation, &definition.perspective, &definition.depth,
        &definition.legendPosition, &definition.seriesSort, &definition.categorySort}) {
    *field = input.Raw<int16_t>();
  }
  definition.seriesAxis = ReadAxis(input, texts.labels[0].c_str());
  definition.categoryAxis = ReadAxis(input, texts.labels[1].c_str());
  definition.valueAxis = ReadAxis(input, texts.labels[2].c_str());
  definition.valueAxis.valueTexts.format = texts.format.c_str();
  definition.title = texts.title.c_str();
  definition.titleText.expression = texts.expression.c_str();
  return BGR_RECREATEGRAPH(nullptr, storage, &definition);
}

HGRAPH Create(StorageManager storage, const Texts& texts) {
  const HGRAPH graph = BGR_CREATEGRAPH(nullptr, storage, nullptr, kShown.width, kShown.height);
  if (graph == nullptr) return nullptr;
  BGR_SETTITLE(graph, texts.title.c_str());
  const int16_t axes[] = {BGR_AXIS_SERIES, BGR_AXIS_CATEGORY, BGR_AXIS_VALUE};
  for (int i = 0; i < 3; ++i) BGR_SETAXISLABEL(graph, axes[i], texts.labels[i].c_str());
  return graph;
}

void DrawAndHit(HGRAPH graph) {
  const support::RecordingDC dc;
  BGR_SHOWGRAPH(graph, dc.get(), 0, 0, kShown.width, kShown.height);
  for (int row = 0; row <= kHitsPerSide; ++row) {
    for (int column = 0; column <= kHitsPerSide; ++column) {
      const POINT point{static_cast<int16_t>(column * kShown.width / kHitsPerSide),
                        static_cast<int16_t>(row * kShown.height / kHitsPerSide)};
      int16_t kind = 0;
      int32_t series = 0;
      int32_t item = 0;
      BGR_GETCLICKEDOBJECT(graph, &point, &kind, &series, &item);
      BGR_GETCLICKEDOBJECTTYPENAME(kind);
      BGR_GETPAINTEROBJECT(graph, &point, &kind);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FuzzInput input(data, size);
  const int options = input.Below(256);
  const Texts texts(input);
  const kxcore::Storage storage;
  const HGRAPH graph = (options & kDefinitionBit) != 0 ? Recreate(storage.Manager(), input, texts)
                                                       : Create(storage.Manager(), texts);
  if (graph == nullptr) return 0;

  const std::string rows(input.Rest());
  ImportRequest request{rows.c_str(), BGR_IMPORT_STRING, 1, 0, 1};
  BGR_IMPORT(graph, &request);
  DrawAndHit(graph);
  const support::TempFolder folder;
  const auto fileType = static_cast<int16_t>(BGR_FILE_EXCEL + (options >> kFileTypeShift) % 10);
  const auto headers = static_cast<int16_t>((options & kHeadersBit) != 0 ? -1 : 0);
  BGR_SAVEAS(graph, folder.Path("saved").c_str(), fileType, headers);
  BGR_DESTROYGRAPH(graph);
  return 0;
}
