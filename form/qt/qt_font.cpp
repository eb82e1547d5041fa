#include "form/qt/qt_font.h"

#include <QFontDatabase>
#include <QStringList>

namespace form::qt {
namespace {

// The Latin names Windows gives its Japanese faces, for fonts installed under those names.
QString LatinName(const QString& face) {
  return face == QStringLiteral("ＭＳ Ｐゴシック") ? QStringLiteral("MS PGothic") : QString();
}

// Judges by the family name alone; "Sans" counts too, since Gothic is the Japanese term for
// sans-serif faces.
bool IsGothic(const QString& family) {
  return family.contains(QStringLiteral("Gothic"), Qt::CaseInsensitive) ||
         family.contains(QStringLiteral("ゴシック")) ||
         family.contains(QStringLiteral("Sans"), Qt::CaseInsensitive);
}

}  // namespace

QString JapaneseStandIn(const QString& face, const QStringList& installed,
                        const QStringList& japanese) {
  QStringList candidates;
  // "MS UI Gothic" has no entry in LatinName, so its search starts at IPAPGothic.
  if (const QString latin = LatinName(face); !latin.isEmpty()) candidates << latin;
  candidates << QStringLiteral("IPAPGothic");
  for (const QString& family : candidates) {
    if (installed.contains(family, Qt::CaseInsensitive)) return family;
  }
  for (const QString& family : japanese) {
    if (IsGothic(family)) return family;
  }
  // With no Japanese family installed, the requested name goes back unchanged.
  return japanese.isEmpty() ? face : japanese.front();
}

QFont ToQFont(const Font& font) {
  const QString face = QString::fromStdString(font.name);
  QFont result(QFontDatabase::hasFamily(face) || font.charset != kShiftJisCharset
                   ? face
                   : JapaneseStandIn(face, QFontDatabase::families(),
                                     QFontDatabase::families(QFontDatabase::Japanese)));
  result.setPointSizeF(font.size);
  // Windows and Qt 6 both weigh fonts on the 100 to 900 scale of OpenType.
  result.setWeight(static_cast<QFont::Weight>(font.weight));
  return result;
}

}  // namespace form::qt
