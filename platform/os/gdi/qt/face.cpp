/*
 * Turns a font description into an installed font and its measurements. ToFont chooses the family,
 * then the style, then the size and last the stretch, because each step measures the font as the
 * earlier ones left it. LoadFace rounds the results to whole pixels, and FindFace caches them
 * under the fields that affect them. Measuring and drawing both use these cached faces, so their
 * widths agree.
 */
#include "platform/os/gdi/qt/face.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

#include "gdi/device.h"
#include "platform/os/gdi/qt/bridge.h"

namespace gdi {
namespace qt {
namespace {

constexpr int kLargestPixelSize = 2048;
constexpr int kDefaultPixelSize = 16;
constexpr int kLightestBoldWeight = 600;
constexpr size_t kCacheCapacity = 512;
constexpr uint8_t kPitchMask = 0x03;
constexpr uint8_t kFamilyMask = 0xF0;

struct Substitute {
  const char* family;
  QFont::StyleHint hint;  ///< For when even that family is missing.
};

constexpr Substitute kSerif{"Liberation Serif", QFont::Serif};
constexpr Substitute kSans{"Liberation Sans", QFont::SansSerif};
constexpr Substitute kFixed{"Liberation Mono", QFont::Monospace};

struct ClassicFace {
  const char* name;
  Substitute substitute;
};

constexpr ClassicFace kClassicFaces[] = {
    {"Arial", kSans},
    {"Courier", kFixed},
    {"Courier New", kFixed},
    {"Fixedsys", kFixed},
    {"Helv", kSans},
    {"MS Sans Serif", kSans},
    {"MS Serif", kSerif},
    {"System", kSans},
    {"Terminal", kFixed},
    {"Tms Rmn", kSerif},
    {"Times New Roman", kSerif},
};

// A known name decides before the flags do. Otherwise fixed pitch or the modern family gives the
// fixed font, the roman family the serif one, and everything else, unknown families included, the
// sans one.
Substitute ChooseSubstitute(const QString& face, uint8_t pitchAndFamily) {
  for (const ClassicFace& classic : kClassicFaces) {
    if (face.compare(QLatin1String(classic.name), Qt::CaseInsensitive) == 0) {
      return classic.substitute;
    }
  }
  const int family = pitchAndFamily & kFamilyMask;
  if ((pitchAndFamily & kPitchMask) == kFixedPitch || family == kModernFamily) return kFixed;
  return family == kRomanFamily ? kSerif : kSans;
}

/// Qt lists a family that several foundries supply once for each, as "Family [Foundry]".
QStringList InstalledFamilies(QFontDatabase::WritingSystem script = QFontDatabase::Any) {
  QStringList families = QFontDatabase::families(script);
  // Without a bracket indexOf gives -1, and left(-1) returns the whole name.
  for (QString& family : families) family = family.left(family.indexOf(u" ["));
  return families;
}

QFont ChooseFamily(const LOGFONT& description) {
  const QString face = ToQString(FaceName(description));
  const Substitute substitute = ChooseSubstitute(face, description.lfPitchAndFamily);
  // The requested face is used if it is installed, in any letter case. An empty or missing name
  // falls to the substitute.
  const bool installed = InstalledFamilies().contains(face, Qt::CaseInsensitive);
  QFont font(installed ? face : QLatin1String(substitute.family));
  font.setStyleHint(substitute.hint, QFont::NoSubpixelAntialias);
  return font;
}

// Zero means the default size, and a negative height is the character size itself: -12 gives 12. A
// positive height is that of the whole cell, so the font is measured at 256 pixels and scaled: if
// that cell is 294 high, a height of 16 gives 16 * 256 / 294, rounded to 14. The font is passed by
// value, so the probe size does not reach the caller.
int PixelSize(QFont font, int height) {
  if (height == 0) return kDefaultPixelSize;
  if (height < 0) return -height;
  constexpr int kProbeSize = 256;
  font.setPixelSize(kProbeSize);
  return qRound(height * kProbeSize / std::max(QFontMetricsF(font).height(), 1.0));
}

/// The 256 bytes as Unicode, with a blank for each that has no picture.
QString Repertoire() {
  std::string bytes(256, ' ');
  // Every byte must stay one character, in order, because MeasureCharacters uses the position in
  // this string as the byte's index.
  for (size_t code = 0; code < bytes.size(); ++code) bytes[code] = static_cast<char>(code);
  QString characters = ToQString(bytes);
  for (QChar& character : characters) {
    if (character.category() == QChar::Other_Control) character = u' ';
    if (character == QChar::SoftHyphen) character = u'-';
  }
  return characters;
}

void MeasureCharacters(Face& face) {
  const QList<quint32> glyphs = face.font.glyphIndexesForString(Repertoire());
  if (glyphs.size() != std::ssize(face.glyphs)) return;  // the machine has no fonts at all
  const QList<QPointF> advances = face.font.advancesForGlyphIndexes(glyphs);
  std::ranges::copy(glyphs, face.glyphs.begin());
  // Widths are rounded one by one, so the width of a text is a sum of whole pixels, and glyphs are
  // placed by the same sums.
  std::ranges::transform(advances, face.metrics.widths.begin(),
                         [](const QPointF& advance) { return qRound(advance.x()); });
}

std::shared_ptr<const Face> LoadFace(const LOGFONT& description) {
  const QFont font = ToFont(description);
  auto face = std::make_shared<Face>();
  face->font = QRawFont::fromFont(font);
  // Must come before the average and maximum widths below, which are taken from the measured
  // characters.
  MeasureCharacters(*face);

  constexpr std::string_view kTypicalText = "abcdefghijklmnopqrstuvwxyz";
  const QFontMetricsF exact(font);
  TextMetrics& text = face->metrics.text;
  text.ascent = std::max(qRound(exact.ascent()), 1);
  text.descent = qRound(exact.descent());
  // Added from the rounded parts so that they always agree: 14.4 and 3.4 give 14 + 3 = 17,
  // although 17.8 would round to 18.
  text.height = text.ascent + text.descent;
  text.internalLeading = std::max(text.height - font.pixelSize(), 0);
  text.externalLeading = std::max(qRound(exact.leading()), 0);
  text.averageCharWidth =
      std::max(qRound(1.0 * face->metrics.Width(kTypicalText) / kTypicalText.size()), 1);
  text.maxCharWidth = std::ranges::max(face->metrics.widths);

  face->lineThickness = std::max(qRound(exact.lineWidth()), 1);
  // Keeps the underline inside the descent: with a descent of 3 and a thickness of 1 it starts at
  // most 2 below the base line. If the line is as thick as the descent, it starts at 0.
  face->underlineOffset =
      std::clamp(qRound(exact.underlinePos()), 0, std::max(text.descent - face->lineThickness, 0));
  face->strikeOutOffset = qRound(exact.strikeOutPos());
  return face;
}

}  // namespace

QFont ToFont(const LOGFONT& description) {
  // Qt's fonts need the application object, so it has to exist before the family is looked up.
  EnsureApplication();
  QFont font = ChooseFamily(description);
  font.setBold(description.lfWeight >= kLightestBoldWeight);
  font.setItalic(description.lfItalic != 0);
  font.setUnderline(description.lfUnderline != 0);
  font.setStrikeOut(description.lfStrikeOut != 0);
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferFullHinting);
  // Comes after the style, since bold and italic can change the cell height that PixelSize
  // measures.
  font.setPixelSize(std::clamp(PixelSize(font, description.lfHeight), 1, kLargestPixelSize));
  if (description.lfWidth > 0) {
    // The width asked for is compared with that of an x: 10 against a natural 8 gives a stretch of
    // 125 percent, within Qt's limits of 50 and 200. A width of zero or less leaves the natural
    // proportions.
    const double natural = std::max(QFontMetricsF(font).horizontalAdvance(u'x'), 1.0);
    const int percent = qRound(100 * description.lfWidth / natural);
    font.setStretch(std::clamp<int>(percent, QFont::UltraCondensed, QFont::UltraExpanded));
  }
  return font;
}

LOGFONT ToLogFont(const QFont& font) {
  constexpr double kPixelsPerPoint = kScreenDpi / 72.0;
  // A font set in points reports no pixel size, so it is converted: at 96 dpi, 12 points are 16
  // pixels. The height is passed on negated, so that PixelSize returns this same size.
  const int pixels =
      font.pixelSize() > 0 ? font.pixelSize() : qRound(font.pointSizeF() * kPixelsPerPoint);
  LOGFONT description = MakeLogFont(FromQString(font.family()), -pixels);
  description.lfWeight = font.bold() ? kBoldWeight : kNormalWeight;
  description.lfItalic = font.italic();
  description.lfUnderline = font.underline();
  description.lfStrikeOut = font.strikeOut();
  return description;
}

std::shared_ptr<const Face> FindFace(const LOGFONT& description) {
  using Key = std::tuple<int16_t, int16_t, bool, bool, uint8_t, std::string>;
  // Never destroyed, because Qt's font engines may have gone before it at exit.
  static auto& cache = *new std::map<Key, std::shared_ptr<const Face>>;

  // Weight counts only as bold or not, so 400 and 500 share a face. Underline and strike-out are
  // left out because the renderer draws them itself from the description. A further field that
  // changes the glyphs or their measurements would have to join the key.
  Key key{description.lfHeight,
          description.lfWidth,
          description.lfWeight >= kLightestBoldWeight,
          description.lfItalic != 0,
          description.lfPitchAndFamily,
          FaceName(description)};
  if (const auto found = cache.find(key); found != cache.end()) return found->second;
  // Emptying the cache drops only its own references; callers that still hold a face keep it
  // alive.
  if (cache.size() >= kCacheCapacity) cache.clear();
  return cache.emplace(std::move(key), LoadFace(description)).first->second;
}

}  // namespace qt

std::shared_ptr<const FontMetrics> Device::Measure(const LOGFONT& font) const {
  const std::shared_ptr<const qt::Face> face = qt::FindFace(font);
  // Points at the metrics but shares ownership of the whole face, so the metrics outlive their
  // removal from the cache.
  return {face, &face->metrics};
}

std::vector<std::string> FontFaceNames() {
  qt::EnsureApplication();
  std::set<std::string> names;
  // The classic names are offered even when they are not installed, since ChooseFamily finds a
  // substitute. The set sorts the names and merges duplicates.
  for (const qt::ClassicFace& classic : qt::kClassicFaces) names.insert(classic.name);
  for (const QString& family : qt::InstalledFamilies(QFontDatabase::Latin)) {
    // Strictly shorter than the field, to leave room for the closing zero.
    if (family.size() < kFaceNameSize) names.insert(qt::FromQString(family));
  }
  return {names.begin(), names.end()};
}

}  // namespace gdi
