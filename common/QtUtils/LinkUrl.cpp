/*
 * Sorts links by their text and cuts names out of them. The page tests match the whole URL against
 * a regular expression built from the configured content server host, while the avatar test
 * accepts that host and its user folder anywhere in the text. Command links are cut without
 * checking the host.
 */
#include "QtUtils/LinkUrl.h"

#include "Utils/UrlEncode.h"
#include "config/CommonConfig.h"

#include <QRegularExpression>
#include <QUrl>

#include <map>

namespace {

const QRegularExpression& contentServerPattern(const char* path)
{
    // Built once per pattern from the configured host; the host's dots are literal.
    static std::map<std::string, QRegularExpression> patterns;
    auto it = patterns.find(path);
    if (it == patterns.end()) {
        // The host is read only when a path is first seen, so a later change of it does not reach
        // a pattern already kept.
        const QString host = QString::fromStdString(config::CommonConfig::getInstance().getContentServerHost());
        const QString pattern =
            QRegularExpression::anchoredPattern("http://" + QRegularExpression::escape(host) + path);
        it = patterns.emplace(path, QRegularExpression(pattern)).first;
    }
    return it->second;
}

bool matchesContentServer(const QUrl& url, const char* path)
{
    return contentServerPattern(path).match(url.toString()).hasMatch();
}

} // namespace

std::string avatarIdFromUrl(const QUrl& url)
{
    const std::string text = url.toString().toStdString();
    const std::string marker = config::CommonConfig::getInstance().getContentServerHost() + "/user/";
    if (text.find(marker) == std::string::npos)
        return std::string();
    const std::size_t slash = text.rfind('/');
    const std::size_t dot = text.rfind('.');
    // At least one character must lie between slash and dot: with the slash at 10, a dot at 11
    // gives nothing.
    if (slash == std::string::npos || dot == std::string::npos || dot < slash + 2)
        return std::string();
    return text.substr(slash + 1, dot - slash - 1);
}

bool isAvatarUrl(const QUrl& url)
{
    return !avatarIdFromUrl(url).empty();
}

bool isHeroPageUrl(const QUrl& url)
{
    return matchesContentServer(url, "/Hero.*");
}

bool isHeroInfoXmlUrl(const QUrl& url)
{
    return matchesContentServer(url, "/hi/\\w+\\.xml");
}

bool isActivityPageUrl(const QUrl& url)
{
    return matchesContentServer(url, "/aa.*");
}

QStringList parseLinkUrl(const QUrl& url)
{
    const QString text = QString::fromUtf8(urlDecode(url.toString(QUrl::FullyEncoded).toStdString()).c_str());
    const int slash = text.lastIndexOf('/');
    const int dot = text.lastIndexOf('.');
    if (slash < 0 || dot < 0 || dot < slash + 2)
        return QStringList();
    QString name = text.mid(slash + 1, dot - slash - 1);
    // Done before the split, so it reaches every piece; a name without a bar gives a list of one.
    name.replace('-', '_');
    return name.split('|');
}
