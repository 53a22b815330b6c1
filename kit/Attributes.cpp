/*
 * Turns attribute strings into values with Qt's string helpers: comma lists for rectangles and
 * sizes, keywords for lengths and alignments, hex or named colours, and image settings given as
 * name='value' pairs. Malformed input never raises an error. Numbers that fail to parse read as 0,
 * and unknown keywords fall back to left, top or false. Only a colour reports failure, as an empty
 * optional.
 */
#include "kit/Attributes.h"

#include <QString>
#include <QStringList>

#include "kit/GlobalManager.h"

namespace ui {
namespace {

// split keeps empty parts, so "1,,3" gives three items, the middle one read as 0.
QStringList Numbers(const std::u16string& value) { return QString::fromStdU16String(value).split(u','); }

int NumberAt(const QStringList& numbers, int index) {
  // A missing or non-numeric item gives 0, because toInt returns 0 on failure; e.g. "4,5" read as
  // a rect gives 4,5,0,0.
  return index < numbers.size() ? numbers[index].trimmed().toInt() : 0;
}

}  // namespace

UiRect ParseRect(const std::u16string& value) {
  const QStringList numbers = Numbers(value);
  return {NumberAt(numbers, 0), NumberAt(numbers, 1), NumberAt(numbers, 2), NumberAt(numbers, 3)};
}

UiSize ParseSize(const std::u16string& value) {
  const QStringList numbers = Numbers(value);
  return {NumberAt(numbers, 0), NumberAt(numbers, 1)};
}

int ParseLength(const std::u16string& value) {
  if (value == u"stretch") return kSizeStretch;
  if (value == u"auto") return kSizeAuto;
  // Any other text goes through toInt, so a malformed length reads as 0.
  return QString::fromStdU16String(value).toInt();
}

bool ParseBool(const std::u16string& value) { return value == u"true"; }

std::optional<std::uint32_t> ParseColor(const std::u16string& value) {
  if (value.empty()) return std::nullopt;
  // Any value without a leading '#' is looked up as a global colour name.
  if (value[0] != u'#') return GlobalManager::GetColor(value);
  bool ok = false;
  const QString digits = QString::fromStdU16String(value.substr(1));
  std::uint32_t argb = digits.toUInt(&ok, 16);
  // The length is checked after parsing, so "#FFF" parses but is rejected for its three digits.
  if (!ok || (digits.size() != 8 && digits.size() != 6)) return std::nullopt;
  // Six digits get full opacity: "#336699" becomes 0xFF336699.
  if (digits.size() == 6) argb |= 0xFF000000u;
  return argb;
}

HorAlign ParseHorAlign(const std::u16string& value) {
  if (value == u"center") return HorAlign::kCenter;
  if (value == u"right") return HorAlign::kRight;
  return HorAlign::kLeft;
}

VerAlign ParseVerAlign(const std::u16string& value) {
  if (value == u"center") return VerAlign::kCenter;
  if (value == u"bottom") return VerAlign::kBottom;
  return VerAlign::kTop;
}

ImageSpec ParseImage(const std::u16string& value) {
  ImageSpec spec;
  const QString text = QString::fromStdU16String(value);
  // Without any quote the whole value is the file path, e.g. "icon.png".
  if (!text.contains(u'\'')) {
    spec.file = value;
    return spec;
  }
  // name='value' pairs separated by blanks
  qsizetype at = 0;
  while (at < text.size()) {
    const qsizetype equals = text.indexOf(u'=', at);
    if (equals < 0) break;
    const qsizetype open = text.indexOf(u'\'', equals);
    const qsizetype close = open < 0 ? -1 : text.indexOf(u'\'', open + 1);
    // A missing '=' or an unterminated quote ends the scan, and the pairs already read stay in the
    // spec.
    if (close < 0) break;
    // The name is all text from just past the previous closing quote up to '=', trimmed, so "
    // dest='0,0,16,16'" gives "dest".
    const QString name = text.mid(at, equals - at).trimmed();
    const std::u16string setting = text.mid(open + 1, close - open - 1).toStdU16String();
    // An unknown name is skipped, and a repeated name overwrites the earlier value.
    if (name == u"file") spec.file = setting;
    else if (name == u"dest") spec.dest = ParseRect(setting);
    else if (name == u"source") spec.source = ParseRect(setting);
    else if (name == u"corner") spec.corner = ParseRect(setting);
    else if (name == u"fade") spec.fade = QString::fromStdU16String(setting).toInt();
    else if (name == u"xtiled") spec.xtiled = ParseBool(setting);
    else if (name == u"ytiled") spec.ytiled = ParseBool(setting);
    at = close + 1;
  }
  return spec;
}

}  // namespace ui
