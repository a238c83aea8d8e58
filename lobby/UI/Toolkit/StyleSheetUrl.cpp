/*
 * Builds url(...) text for style sheets and chooses picture paths from keys. A key is first
 * checked as a plain relative path, then joined to its folder or replaced by the fallback, and
 * last quoted and escaped. The game data functions take the same route with GameDataResourcePrefix
 * as the folder.
 */
#include "UI/Toolkit/StyleSheetUrl.h"

#include "Products/IProduct.h"

#include <QStringList>

namespace {

bool isControl(QChar c)
{
    return c.unicode() < 0x20 || c.unicode() == 0x7f;
}

bool isPlainRelativePath(const QString& key)
{
    if (key.isEmpty() || key.startsWith(QLatin1Char('/')))
        return false;
    for (const QChar c : key) {
        // A colon starts a scheme, a drive or a resource root; a backslash is a Windows separator.
        if (c == QLatin1Char(':') || c == QLatin1Char('\\') || isControl(c))
            return false;
    }
    // Whole steps are compared, so "a..b/c.png" passes while "a/../c.png" does not.
    const QStringList steps = key.split(QLatin1Char('/'));
    return !steps.contains(QStringLiteral(".."));
}

} // namespace

QString styleSheetUrl(const QString& path)
{
    QString url;
    url.reserve(path.size() + 8);
    url += QLatin1String("url(\"");
    // A path a"b comes out as url("a\"b").
    for (const QChar c : path) {
        // Qt's scanner takes a backslash and the character after it as that character.
        if (c == QLatin1Char('"') || c == QLatin1Char('\\') || isControl(c))
            url += QLatin1Char('\\');
        url += c;
    }
    url += QLatin1String("\")");
    return url;
}

QString confinedPicture(const QString& folder, const std::string& key, const QString& fallback)
{
    const QString text = QString::fromStdString(key);
    // The two are joined as they stand, so folder must end with its own slash; fallback is
    // returned unchecked.
    return isPlainRelativePath(text) ? folder + text : fallback;
}

QString confinedPictureUrl(const QString& folder, const std::string& key, const QString& fallback)
{
    return styleSheetUrl(confinedPicture(folder, key, fallback));
}

QString gameDataPicture(const std::string& key, const QString& fallback)
{
    return confinedPicture(QString::fromLatin1(GameDataResourcePrefix), key, fallback);
}

QString gameDataPictureUrl(const std::string& key, const QString& fallback)
{
    return styleSheetUrl(gameDataPicture(key, fallback));
}
