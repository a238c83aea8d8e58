#pragma once
// Picture paths in style sheets. A path pasted bare into url(...) ends the url at its first ")",
// and what follows becomes rules of its own; a key that is an absolute path or climbs out with
// ".." names a file anywhere on the disk. A picture path a screen passes into a style sheet goes
// through here.
#include <QString>

#include <string>

// url("path"), its quote, backslash and control characters escaped: Qt's parser reads the path
// back as it was, and nothing in it ends the url.
QString styleSheetUrl(const QString& path);

// folder + key when the key is a plain relative path (no leading slash, drive or scheme, no ".."
// step, no backslash or control character); fallback otherwise, and for an empty key (no picture).
// folder is where such pictures live: a resource pack folder (":/newRes/game_data/") or the
// game-data folder. For keys read from data files and answers: they pick a picture, never where
// it is read from.
QString confinedPicture(const QString& folder, const std::string& key, const QString& fallback);

// styleSheetUrl(confinedPicture(folder, key, fallback)).
QString confinedPictureUrl(const QString& folder, const std::string& key, const QString& fallback);

// The same two under the game data pack (":/newRes/game_data/"); an empty fallback leaves the
// place blank, as a product without a picture does.
QString gameDataPicture(const std::string& key, const QString& fallback = QString());
QString gameDataPictureUrl(const std::string& key, const QString& fallback = QString());
