/*
 * Gathers image paths from three sources into one PathTable. collect runs them in turn: literal
 * paths found in source text, attributes of game-data XML picked by a rule table, and patterns
 * from composed.txt expanded into names. Each path goes through normalise before it is stored, so
 * different spellings of one resource share an entry. Functions that can fail return false and
 * fill error if it is not null; entries added before the failure stay in the table.
 */
#include "PackScanner.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace packs {

namespace {

// These are in the form normalise returns, as they are compared with its results. The closing
// slash keeps a sibling such as ":/newResOld/" from matching.
const QString LauncherPack = QStringLiteral(":/newLauncher/");
const QString ResPack = QStringLiteral(":/newRes/");
const QString GameDataPrefix = QStringLiteral(":/newRes/game_data/");
const QString RelicPrefix = QStringLiteral(":/newRes/game_data/relic/");

// A typo such as {0..99999} should fail the build, not fill the disk.
constexpr int MaxExpansion = 10000;

bool readText(const QString& path, QString& text, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = path + QStringLiteral(": ") + file.errorString();
        return false;
    }
    text = QString::fromUtf8(file.readAll());
    return true;
}

// A size "136x1400" or "136×1400"; false when the word is not one.
bool parseSize(const QString& word, QSize& size)
{
    // Five digits at most, so toInt cannot overflow. A zero side matches here but is refused
    // below, after size has been written.
    static const QRegularExpression re(QStringLiteral("^(\\d{1,5})[x\u00d7](\\d{1,5})$"));
    const QRegularExpressionMatch m = re.match(word);
    if (!m.hasMatch())
        return false;
    size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    return size.width() > 0 && size.height() > 0;
}

// A missing or non-numeric attribute reads as 0 and gives an invalid size, which PathTable takes
// as "not given yet".
QSize sizeFromAttributes(const QXmlStreamAttributes& attrs)
{
    const int w = attrs.value(QLatin1String("width")).toInt();
    const int h = attrs.value(QLatin1String("height")).toInt();
    return w > 0 && h > 0 ? QSize(w, h) : QSize();
}

// Which attribute of which element of which section names an image, and below which prefixes
// the reading widget puts it.
struct GameDataRule
{
    const char* file;
    const char* element;
    const char* attribute;
    QStringList prefixes;
};

// scanGameData takes its list of files from these rows too, so another attribute or section needs
// only a new row. Several rows may match the same element, and each then adds its own image.
const QList<GameDataRule>& gameDataRules()
{
    static const QList<GameDataRule> rules = {
        // Hero and skin files (portraits, previews, backgrounds) and skill icons.
        {"hero_related.xml", "file", "path", {GameDataPrefix}},
        {"account_icon.xml", "icon", "path", {GameDataPrefix}},
        // The small picture is read below both prefixes: the reward image and the artifact pages.
        {"artifact.xml", "Artifact", "small", {GameDataPrefix, RelicPrefix}},
        {"artifact.xml", "Artifact", "large", {RelicPrefix}},
        {"messager.xml", "Messager", "image", {GameDataPrefix}},
        {"double_card.xml", "card", "path", {LauncherPack}},
        {"fun_stats.xml", "item", "showPNG", {LauncherPack}},
        {"zu.xml", "item", "image", {LauncherPack}},
        {"zu.xml", "posfix", "image", {LauncherPack}},
    };
    return rules;
}

// HeroProduct::getProficiencyIcon's names for every level: _L_n before the extension, and the
// small _S_n form with the extension's three letters replaced by "png".
void addProficiencyBadges(const QString& path, PathTable& table)
{
    // With "a/b.jpg" the dot is at 3, and level 1 gives "a/b_L_1.jpg" and "a/b_S_1.png". A path
    // without a dot has no place for the suffix and adds nothing.
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return;
    for (int n = 1; n <= 5; ++n) {
        QString large = path;
        large.insert(dot, QStringLiteral("_L_%1").arg(n));
        table.add(normalise(GameDataPrefix + large));
        QString small = path;
        // The extension is replaced before the insertion, while dot still points at the right
        // place.
        small.replace(dot + 1, 3, QStringLiteral("png"));
        small.insert(dot, QStringLiteral("_S_%1").arg(n));
        table.add(normalise(GameDataPrefix + small));
    }
}

// Reads one section as a stream and tests each start element against the rules for that file name.
bool scanSection(const QString& path, const QString& name, PathTable& table, QString* error)
{
    QString text;
    if (!readText(path, text, error))
        return false;
    QXmlStreamReader xml(text);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attrs = xml.attributes();
        const QString element = xml.name().toString();
        // The same element also matches the hero_related.xml rule below, so the unsuffixed path is
        // added as well when it is an image name.
        if (name == QLatin1String("hero_related.xml") && element == QLatin1String("file") &&
            attrs.value(QLatin1String("key")) == QLatin1String("Proficiency"))
            addProficiencyBadges(attrs.value(QLatin1String("path")).toString(), table);
        for (const GameDataRule& rule : gameDataRules()) {
            if (name != QLatin1String(rule.file) || element != QLatin1String(rule.element))
                continue;
            const QString image = attrs.value(QLatin1String(rule.attribute)).toString();
            if (image.isEmpty())
                continue;
            for (const QString& prefix : rule.prefixes) {
                // Joined first and normalised afterwards, so doubled slashes at the seam or "."
                // parts in the attribute do not create a second entry for one image.
                const QString full = normalise(prefix + image);
                if (isImageName(full))
                    table.add(full, sizeFromAttributes(attrs));
            }
        }
    }
    // A parse error also ends the loop above, so it must be told apart from a normal end of the
    // document here.
    if (xml.hasError()) {
        if (error)
            *error = QStringLiteral("%1:%2: %3").arg(path).arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    return true;
}

} // namespace

// For example, ":newRes//a/../b.png" loses its colon, is rooted as "/newRes//a/../b.png", cleaned
// to "/newRes/b.png" and returned as ":/newRes/b.png".
QString normalise(const QString& spelling)
{
    // QResource drops the colon, roots a relative name at "/" and cleans the path.
    QString path = spelling.startsWith(QLatin1Char(':')) ? spelling.mid(1) : spelling;
    if (!path.startsWith(QLatin1Char('/')))
        path.prepend(QLatin1Char('/'));
    path = QDir::cleanPath(path);
    // A double slash still leading after the cleaning would defeat the pack prefix tests.
    if (path.startsWith(QLatin1String("//")))
        path.remove(0, 1);
    return QLatin1Char(':') + path;
}

bool isImageName(const QString& path)
{
    // A character other than a slash must stand before the dot, so ":/newRes/.png" is not an image
    // name.
    static const QRegularExpression re(QStringLiteral("[^/]\\.(png|jpg|jpeg|gif|tga|bmp)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re.match(path).hasMatch();
}

// Finds candidates by pattern, then filters them in normalised form. An image spelled twice is
// listed twice; PathTable merges the repeats.
QStringList scanText(const QString& text)
{
    // Path characters only: a quote, an escaping backslash, a bracket, a '%' of a template or
    // a blank ends the spelling.
    static const QRegularExpression re(QStringLiteral(":/?(?:newLauncher|newRes)/[A-Za-z0-9_./\\-]*"));
    QStringList found;
    QRegularExpressionMatchIterator it = re.globalMatch(text);
    while (it.hasNext()) {
        const QString path = normalise(it.next().captured(0));
        // The prefix is tested again because ".." can lead out of a pack: ":/newRes/../x.png"
        // normalises to ":/x.png".
        if (isImageName(path) &&
            (path.startsWith(LauncherPack) || path.startsWith(ResPack)))
            found << path;
    }
    return found;
}

// Builds the names from left to right, multiplying the list by each group: "a{1,2}b{x,y}" gives
// a1bx, a1by, a2bx, a2by. The names are appended to out, and only when the whole pattern is good.
bool expand(const QString& pattern, QStringList& out, QString* error)
{
    // Starts with one empty name, not an empty list; otherwise there would be nothing to append
    // literals or choices to.
    QStringList results{QString()};
    int pos = 0;
    while (pos < pattern.size()) {
        const int open = pattern.indexOf(QLatin1Char('{'), pos);
        const int stray = pattern.indexOf(QLatin1Char('}'), pos);
        // A '}' that comes before the next '{' closes nothing.
        if (stray >= 0 && (open < 0 || stray < open)) {
            if (error)
                *error = QStringLiteral("'}' without '{' in ") + pattern;
            return false;
        }
        const QString literal = pattern.mid(pos, open < 0 ? -1 : open - pos);
        for (QString& r : results)
            r += literal;
        if (open < 0)
            break;
        // Groups do not nest: the first '}' ends the group, whatever stands between.
        const int close = pattern.indexOf(QLatin1Char('}'), open);
        if (close < 0) {
            if (error)
                *error = QStringLiteral("'{' without '}' in ") + pattern;
            return false;
        }
        const QString group = pattern.mid(open + 1, close - open - 1);
        QStringList choices;
        static const QRegularExpression range(QStringLiteral("^(\\d+)\\.\\.(\\d+)$"));
        const QRegularExpressionMatch m = range.match(group);
        if (m.hasMatch()) {
            const int from = m.captured(1).toInt(), to = m.captured(2).toInt();
            // Only a leading zero asks for padding: {08..11} gives 08, 09, 10, 11, while {8..11}
            // gives 8, 9, 10, 11.
            const int width = m.captured(1).startsWith(QLatin1Char('0')) ? m.captured(1).size() : 0;
            // Tested before the numbers are built. {0..9999} has exactly 10000 choices and passes;
            // {0..10000} is refused.
            if (to < from || to - from >= MaxExpansion) {
                if (error)
                    *error = QStringLiteral("bad range {%1} in %2").arg(group, pattern);
                return false;
            }
            for (int v = from; v <= to; ++v)
                choices << QStringLiteral("%1").arg(v, width, 10, QLatin1Char('0'));
        } else {
            // Anything that is not a range is a list, so {x} is a list of one, while {} and {a,,b}
            // are errors.
            choices = group.split(QLatin1Char(','));
            if (group.isEmpty() || choices.contains(QString())) {
                if (error)
                    *error = QStringLiteral("empty choice in {%1} in %2").arg(group, pattern);
                return false;
            }
        }
        // Each group may be within the limit and the product still too large: 200 names times 60
        // choices is 12000. Checking first avoids building that list, and the 64-bit product
        // cannot overflow.
        if (qint64(results.size()) * choices.size() > MaxExpansion) {
            if (error)
                *error = QStringLiteral("more than %1 names from ").arg(MaxExpansion) + pattern;
            return false;
        }
        QStringList next;
        for (const QString& r : results)
            for (const QString& c : choices)
                next << r + c;
        results = next;
        pos = close + 1;
    }
    out += results;
    return true;
}

void PathTable::add(const QString& path, QSize size)
{
    // A new path is stored even without a size. Later calls can only fill in a missing size: no
    // size, then 32x32, then 48x48 leaves 32x32.
    auto it = entries_.find(path);
    if (it == entries_.end())
        entries_.insert(path, size);
    else if (!it->isValid() && size.isValid() && !explicit_.value(path))
        *it = size;
}

void PathTable::setSize(const QString& path, QSize size)
{
    // Replaces whatever size is there, so among several explicit sizes the last one wins.
    entries_[path] = size;
    explicit_[path] = true;
}

QSize PathTable::sizeOf(const QString& path) const
{
    // value() gives an invalid size for an unknown path too, so that also yields the default.
    const QSize size = entries_.value(path);
    return size.isValid() ? size : QSize(DefaultSide, DefaultSide);
}

QStringList PathTable::packPaths(const QString& pack) const
{
    QStringList paths;
    for (auto it = entries_.constBegin(); it != entries_.constEnd(); ++it)
        if (it.key().startsWith(pack))
            paths << it.key();
    return paths; // QMap keeps them sorted
}

QByteArray PathTable::listing(const QString& pack) const
{
    QByteArray out;
    for (auto it = entries_.constBegin(); it != entries_.constEnd(); ++it) {
        if (!it.key().startsWith(pack))
            continue;
        // Goes through sizeOf, so an image without a size is listed as 64x64. The map's key order
        // makes equal tables give equal bytes.
        const QSize size = sizeOf(it.key());
        out += it.key().toUtf8() + ' ' + QByteArray::number(size.width()) + 'x' +
               QByteArray::number(size.height()) + '\n';
    }
    return out;
}

bool readComposed(const QString& text, PathTable& table, QString* error)
{
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        // The comment is cut before the line is split, so a pattern cannot contain '#'.
        const int hash = line.indexOf(QLatin1Char('#'));
        if (hash >= 0)
            line.truncate(hash);
        // simplified() also removes tabs and the '\r' of Windows line ends.
        const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            continue;
        auto fail = [&](const QString& why) {
            if (error)
                *error = QStringLiteral("composed.txt:%1: %2").arg(i + 1).arg(why);
            return false;
        };
        QSize size;
        if (words.size() > 2 || (words.size() == 2 && !parseSize(words[1], size)))
            return fail(QStringLiteral("expected a pattern and an optional size WxH"));
        QStringList names;
        QString why;
        // The reason goes into a local string so that fail can put the line number in front of it.
        if (!expand(words[0], names, &why))
            return fail(why);
        for (const QString& name : names) {
            const QString path = normalise(name);
            if (!path.startsWith(LauncherPack) && !path.startsWith(ResPack))
                return fail(name + QStringLiteral(" is in neither :/newLauncher/ nor :/newRes/"));
            if (!isImageName(path))
                return fail(name + QStringLiteral(" is not an image name"));
            // Without a size on the line, add leaves a size from the game data in place; setSize
            // would overwrite it with an invalid one.
            if (size.isValid())
                table.setSize(path, size);
            else
                table.add(path);
        }
    }
    return true;
}

bool scanGameData(const QString& gameDataDir, PathTable& table, QString* error)
{
    // A set, because artifact.xml and zu.xml have several rules but must be parsed once.
    QSet<QString> files;
    for (const GameDataRule& rule : gameDataRules())
        files.insert(QLatin1String(rule.file));
    QStringList sorted = files.values();
    // The order of a QSet is not fixed. As the first size given to a path is kept, files read in
    // varying order could give varying sizes.
    sorted.sort();
    for (const QString& name : sorted) {
        const QString path = gameDataDir + QLatin1Char('/') + name;
        // A section the game data does not ship yet names no image.
        if (QFileInfo::exists(path) && !scanSection(path, name, table, error))
            return false;
    }
    return true;
}

bool collect(const QString& root, PathTable& table, QString* error)
{
    static const QStringList sourceSuffixes = {QStringLiteral("cpp"), QStringLiteral("h"), QStringLiteral("hpp"),
                                               QStringLiteral("ui"),  QStringLiteral("qss"), QStringLiteral("css"),
                                               QStringLiteral("html"), QStringLiteral("js")};
    QStringList sources;
    QDirIterator it(root + QStringLiteral("/lobby"), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // suffix() is the part after the last dot and the comparison is case-sensitive: "a.min.js"
        // is read, "A.CPP" is not.
        if (sourceSuffixes.contains(it.fileInfo().suffix()))
            sources << path;
    }
    // A wrong root ends here with an error instead of giving a table that lacks the source images.
    if (sources.isEmpty()) {
        if (error)
            *error = root + QStringLiteral("/lobby holds no sources");
        return false;
    }
    // Directory order is not fixed; sorting makes the same unreadable file be reported first on
    // each run.
    sources.sort();
    for (const QString& path : sources) {
        QString text;
        if (!readText(path, text, error))
            return false;
        // Source text gives no sizes, so these entries wait for one from the game data or
        // composed.txt.
        for (const QString& image : scanText(text))
            table.add(image);
    }
    if (!scanGameData(root + QStringLiteral("/data/game_data"), table, error))
        return false;
    QString composed;
    // Unlike a game-data section, composed.txt must exist: a missing file is an error.
    if (!readText(root + QStringLiteral("/data/resources/composed.txt"), composed, error))
        return false;
    // An explicit size here overrides the game data: an image at 48x48 there and 136x1400 here
    // ends as 136x1400.
    return readComposed(composed, table, error);
}

} // namespace packs
