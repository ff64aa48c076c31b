/*
 * Empties a page for reuse and stores the texts that Keep hands out as views.
 */
#include "zorvan/html/page.h"

namespace zorvan {

void HtmlPage::FreeDocumentElements() {
  m_elements = ElementList();
  m_readAsUtf8 = false;
  m_anchors.clear();
  m_images.clear();
  m_forms.clear();
  m_tables.clear();
  m_backgroundName.clear();
  m_backgroundImage.reset();
  m_lineTable = PositionTable();
  m_paintCache.reset();
  // Frees all kept texts at once, which leaves every view from Keep dangling, so the records are
  // dropped before it.
  texts_.release();
}

std::string_view HtmlPage::Keep(std::string_view text) {
  if (text.empty()) return {};
  auto* copy = static_cast<char*>(texts_.allocate(text.size(), 1));
  return {copy, text.copy(copy, text.size())};
}

}  // namespace zorvan
