// A Windows font request as a Qt font, with stand-ins for faces this machine lacks.
#pragma once

#include <QFont>

#include "form/form.h"

namespace form::qt {

// The face itself where it is installed. For a Shift-JIS face that is missing: its Latin
// name, then IPA's proportional Gothic (Debian's fonts-ipafont-gothic), then any other
// Japanese Gothic face, then any Japanese face.
QFont ToQFont(const Font& font);

// The stand-in for the Shift-JIS `face`, which is not installed, in the order above:
// `installed` lists every installed family, `japanese` those of them that write Japanese.
QString JapaneseStandIn(const QString& face, const QStringList& installed,
                        const QStringList& japanese);

}  // namespace form::qt
