#pragma once
// The style sheets and forms name Windows families; these map them to faces installed from
// Debian (scripts/install-deps). Called once, after the application object and before the
// first widget. A missing face only degrades the look: Qt falls back to another font.
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace LobbyFonts {

// fonts-wqy-microhei: CJK and Latin in one face.
extern const char* const CjkFace;
// fonts-dejavu-core: digits, Latin labels and dialogs.
extern const char* const LatinFace;

// Family as the sheets spell it, and the face it is drawn with.
const std::vector<std::pair<QString, QString>>& substitutions();

// Installs the substitutions; logs a warning for each face that is not installed.
void install();

} // namespace LobbyFonts
