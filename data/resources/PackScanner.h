#pragma once
// Which images the two resource packs must hold: literal paths in the lobby's sources, images
// named by the game data, and the paths that widgets compose at run time (composed.txt).
#include <QMap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace packs {

// The size of an image nobody gives a size for.
constexpr int DefaultSide = 64;

// A resource spelling as Qt resolves it: ":newLauncher//a//b.png" is ":/newLauncher/a/b.png".
QString normalise(const QString& spelling);

// True for names the packs hold pictures for (.png, .jpg, .gif, .tga, ...).
bool isImageName(const QString& path);

// The normalised image paths of both packs that appear literally in one source text, style
// sheets and escaped string literals included. Bare folders and templates are not images.
QStringList scanText(const QString& text);

// Expands "{a..b}" (numbers, zero-padded to the width of a) and "{x,y,z}" groups, left to right.
// Returns false with a reason for an unbalanced or empty group or a runaway expansion.
bool expand(const QString& pattern, QStringList& out, QString* error);

// Every image path with its size; sizes not given are DefaultSide square.
class PathTable
{
public:
    // A path seen again keeps the first size it was given; an explicit size always wins.
    void add(const QString& path, QSize size = QSize());
    void setSize(const QString& path, QSize size);
    const QMap<QString, QSize>& entries() const { return entries_; }
    QSize sizeOf(const QString& path) const;
    // The paths of one pack, ":/newLauncher/" or ":/newRes/", sorted.
    QStringList packPaths(const QString& pack) const;
    // One "path WxH" line per image, sorted: what the build compares to rerun rcc. An empty
    // pack gives all images of both packs.
    QByteArray listing(const QString& pack = QString()) const;

private:
    QMap<QString, QSize> entries_; // null size: not given yet
    QMap<QString, bool> explicit_;
};

// composed.txt: one pattern per line, an optional size "W×H" (or "WxH"), '#' starts a comment.
// Errors name the line; the table is left with the lines before it.
bool readComposed(const QString& text, PathTable& table, QString* error);

// The images the game-data sections under gameDataDir name, with the prefix each reader uses.
bool scanGameData(const QString& gameDataDir, PathTable& table, QString* error);

// All three sources under a checkout: root/lobby, root/data/game_data, root/data/resources/composed.txt.
bool collect(const QString& root, PathTable& table, QString* error);

} // namespace packs
