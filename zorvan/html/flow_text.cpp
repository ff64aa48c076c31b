// Runs of text: list labels, the three kinds of text, and line breaking.
#include <utility>

#include "kernel/ascii.h"
#include "zorvan/html/flow_walker.h"

namespace zorvan {
namespace {

constexpr int kCharactersPerTab = 8;
constexpr std::string_view kControlCharacters = "\r\n\t";

bool IsBlank(char character) { return character == ' ' || character == '\t'; }

/// Such as "1.2.10. ", with at most three characters for each level.
std::string NumberLabel(const ListState& list) {
  std::string label;
  for (size_t level = 0; level <= list.Level(); ++level) {
    label += (std::to_string(list.counters[level]) + '.').substr(0, 3);
  }
  return label + ' ';
}

/// The length of the longest piece that ends in a blank and fits the room; 0 when there is none.
size_t LengthToLastBlank(std::string_view text, const Font& font, Coord room) {
  size_t length = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    room -= font.metrics->Width(text[at]);
    if (room < 0) break;
    if (text[at] == ' ') length = at + 1;
  }
  return length;
}

/// The length of the piece that ends with the first character that does not fit. A byte above 127
/// may begin a two-byte character, so it is never parted from the next.
size_t LengthOfSplitWord(std::string_view text, const Font& font, Coord room) {
  size_t length = 0;
  do {
    const bool isLeadByte = static_cast<unsigned char>(text[length]) > 127;
    const std::string_view character = text.substr(length, isLeadByte ? 2 : 1);
    room -= font.Width(character);
    length += character.size();
  } while (room >= 0 && length < text.size());
  return length;
}

}  // namespace

void FlowWalker::VisitText(std::string_view text) {
  if (state_.inTitle) return;
  const Font& font = typography_.Get(state_.m_currentFont);
  BeginRun(font);
  PlaceListLabel(font);
  if (state_.inPlainText) {
    PutPlainText(text, font);
  } else if (state_.inPre) {
    PutPreformatted(text, font);
  } else {
    FlowText(FoldWhiteSpace(text), font);
  }
}

void FlowWalker::PlaceListLabel(const Font& font) {
  ListState& list = state_.list;
  if (list.kind == ListKind::None || list.ended || list.labelDone) return;
  if (list.kind == ListKind::Numbers) {
    state_.x -= dialect_.numberOutdent;
    Put(NumberLabel(list), font);
  } else {
    if (list.depth == list.lastLabelledDepth && list.Counter() == list.lastLabelledCounter) return;
    list.lastLabelledDepth = list.depth;
    list.lastLabelledCounter = list.Counter();
    if (list.Counter() != 0) ShowBullet();
    Reach(state_.x);
  }
  list.labelDone = true;
  state_.line = LineState::HasContent;
}

void FlowWalker::Put(std::string_view piece, const Font& font) {
  if (state_.m_currentFont.sizeDelta > 0) GrowLineFor(font);
  ShowText(piece, font);
  Advance(font.Width(piece));
}

void FlowWalker::PutContent(std::string_view piece, const Font& font) {
  if (piece.empty()) return;
  Put(piece, font);
  state_.line = LineState::HasContent;
}

bool FlowWalker::ObeyControlCharacter(char character, const Font& font) {
  if (character == '\n') {
    NewLine(Break::Forced);
    Reach(state_.indent);
  } else if (character == '\t') {
    const Coord step = std::max(kCharactersPerTab * font.metrics->text.averageCharWidth, 1);
    const Coord stops = state_.x < state_.indent ? 0 : (state_.x - state_.indent) / step + 1;
    Advance(std::max<Coord>(std::min(state_.indent + stops * step, TabLimit()) - state_.x, 0));
  }
  return kControlCharacters.find(character) != std::string_view::npos;
}

void FlowWalker::PutPlainText(std::string_view text, const Font& font) {
  while (!text.empty()) {
    if (ObeyControlCharacter(text.front(), font)) {
      text.remove_prefix(1);
      continue;
    }
    const std::string_view piece = text.substr(0, text.find_first_of(kControlCharacters));
    PutContent(piece, font);
    text.remove_prefix(piece.size());
  }
}

void FlowWalker::PutPreformatted(std::string_view text, const Font& font) {
  for (; !text.empty(); text.remove_prefix(1)) {
    if (text.front() == ' ') {
      Put(" ", font);
    } else if (!ObeyControlCharacter(text.front(), font)) {
      break;
    }
  }
  PutContent(text, font);
}

std::string_view FlowWalker::FoldWhiteSpace(std::string_view text) {
  if (!state_.afterFont) text = kernel::Trim(text, " \t");
  if (text.find('\t') == text.npos && text.find("  ") == text.npos) return text;
  folded_.clear();
  for (const char character : text) {
    if (!IsBlank(character)) {
      folded_ += character;
    } else if (!folded_.ends_with(' ')) {
      folded_ += ' ';
    }
  }
  return folded_;
}

void FlowWalker::FlowText(std::string_view text, const Font& font) {
  Coord width = font.Width(text);
  while (width > RightLimit() - state_.x && !(text.empty() && AtIndent())) {
    const Coord room = RightLimit() - state_.x;
    size_t length = LengthToLastBlank(text, font, room);
    if (length == 0 && AtIndent()) length = LengthOfSplitWord(text, font, room);
    if (length != 0) {
      if (!AtIndent()) Put(" ", font);
      const Coord start = state_.x;
      Put(text.substr(0, length), font);
      width -= state_.x - start;
      text.remove_prefix(length);
    }
    NewLine(Break::Wrapped);
  }
  if (!AtIndent() && !std::exchange(state_.afterFont, false)) Put(" ", font);
  PutContent(text, font);
}

}  // namespace zorvan
