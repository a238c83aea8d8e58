#pragma once
// What a link names: the content server's avatar, hero and activity pages, and the command
// pieces of a web-page link.
#include <QStringList>

#include <string>

class QUrl;

// The id of a content-server avatar link ("<host>/user/.../<id>.<ext>"); empty when it is none.
std::string avatarIdFromUrl(const QUrl& url);
bool isAvatarUrl(const QUrl& url);
bool isHeroPageUrl(const QUrl& url);
bool isHeroInfoXmlUrl(const QUrl& url);
bool isActivityPageUrl(const QUrl& url);
// The command pieces of a web-page link ".../a-b|c.html": a_b, c. Empty when it has none.
QStringList parseLinkUrl(const QUrl& url);
