/*
 * Picks one item out of a note's content, draws the content, and turns it into bytes and back.
 * Encode writes the text, color, extent and then the items, and nothing in the bytes names a
 * field. Decode must therefore read them in the same order.
 */
#include "examples/sample_note/content.h"

#include "gdi/shapes.h"
#include "gdi/text.h"
#include "ole/record.h"

namespace sample_note {

Content Content::Part(const std::string& item) const {
  if (item.empty()) return *this;
  const auto found = items.find(item);
  return {found == items.end() ? "" : found->second, color, extent};
}

void Content::Paint(HDC dc, const gdi::Rect& box) const {
  constexpr int kMargin = 8;
  const gdi::Owned paper(gdi::CreateSolidBrush(color));
  const gdi::Selection selected(dc, paper.get());
  gdi::Rectangle(dc, box);

  gdi::SetBkMode(dc, gdi::BkMode::Transparent);
  gdi::Point line{box.left + kMargin, box.top + kMargin};
  gdi::TextOut(dc, line, text);
  for (const auto& [name, value] : items) {
    line.y += gdi::GetTextMetrics(dc).height;
    gdi::TextOut(dc, line, name + ": " + value);
  }
}

ole::Bytes Content::Encode() const {
  kernel::ByteWriter out;
  ole::PutCounted(out, text);
  out.Put<COLORREF>(color);
  ole::PutSize(out, extent);
  // No count is written: the pairs run to the end of the bytes, so nothing else may follow them.
  for (const auto& [name, value] : items) {
    ole::PutCounted(out, name);
    ole::PutCounted(out, value);
  }
  return out.Take();
}

std::optional<Content> Content::Decode(std::string_view bytes) {
  kernel::ByteReader in(bytes);
  // Braces evaluate their parts from left to right, which keeps these reads in the order of
  // Encode.
  Content content{std::string(ole::GetCounted(in)), in.Get<COLORREF>(), ole::GetSize(in)};
  while (in.Ok() && in.Remaining() > 0) {
    const std::string name(ole::GetCounted(in));
    content.items[name] = ole::GetCounted(in);
  }
  return in.Ok() ? std::optional(content) : std::nullopt;
}

}  // namespace sample_note
