#pragma once

namespace kxchart::text_dialog {

/// The controls that the text dialog adds to those of the font dialog.
enum ControlId : int {
  kHelpButton = 1901,
  kFormatsButton = 1902,
  kTextColorList = 1910,
  kBackColorList = 1911,
  kAlignmentList = 1912,
  kRotationList = 1913,
  kAutoSizeBox = 1914,
  kFormatList = 1915,
  kSamplePane = 1916,
  kRefreshSample = 1917,  ///< No control: the dialog posts this command to itself.
  kExpressionEdit = 1919,
  kMoreButton = 1920,
};

}  // namespace kxchart::text_dialog
