#pragma once

#include <deque>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>

#include "gdi/color.h"
#include "zorvan/html/flow_state.h"
#include "zorvan/html/form.h"
#include "zorvan/html/table.h"

namespace zorvan {

inline constexpr COLORREF kDefaultBackground = gdi::kLightGray;
inline constexpr COLORREF kDefaultTextColor = gdi::kBlack;
inline constexpr COLORREF kDefaultLinkColor = gdi::Rgb(0, 0, 255);

/// A page that has been read: the engine's part of a document. The records are in the order of the
/// source, those inside tables included, and keep their addresses until the page is freed.
class HtmlPage {
 public:
  ElementList m_elements;
  std::deque<HtmlAnchor> m_anchors;
  std::deque<HtmlImage> m_images;
  std::deque<HtmlForm> m_forms;
  std::deque<HtmlTable> m_tables;

  std::string m_title;
  /// The source was UTF-8, so the reader converted it: the records hold Windows-1252 as always.
  bool m_readAsUtf8 = false;
  COLORREF m_bgColor = kDefaultBackground;
  COLORREF m_textColor = kDefaultTextColor;
  COLORREF m_linkColor = kDefaultLinkColor;
  std::string m_backgroundName;
  std::shared_ptr<DibImage> m_backgroundImage;  ///< Loaded by the document.

  PositionTable m_lineTable;
  std::optional<PaintCache> m_paintCache;  ///< None until the first full paint.

  /// Empties the page, apart from its title and its colours.
  void FreeDocumentElements();

  /// A copy of the text that lasts until the page is freed.
  std::string_view Keep(std::string_view text);

 private:
  std::pmr::monotonic_buffer_resource texts_;
};

}  // namespace zorvan
