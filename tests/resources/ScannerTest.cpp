// The pack generator's scanner: which spellings become which resource paths, composed ranges,
// the game data's image names, and a whole checkout (the fixture tree).
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

#include "PackScanner.h"

namespace {

// Order and repeats survive the copy, so a comparison with an expected vector checks sequence and
// count as well as content. Standard strings also let gtest print both sides legibly when they
// differ.
std::vector<std::string> toStd(const QStringList& list)
{
    std::vector<std::string> out;
    for (const QString& s : list)
        out.push_back(s.toStdString());
    return out;
}

// LOBBY_TEST_SOURCE_DIR must name the source root, since the fixture tree is found relative to it
// and not to the working directory.
QString fixtureRoot()
{
    return QString::fromLocal8Bit(std::getenv("LOBBY_TEST_SOURCE_DIR")) + QStringLiteral("/tests/resources/fixture");
}

// One snippet of source text with the paths it must give, in the order they occur in it; an empty
// list means the scanner must find nothing.
struct ScanCase
{
    const char* text;
    std::vector<std::string> paths;
};

} // namespace

TEST(PackScanner, SourceSpellingsBecomeThePathsQtResolves)
{
    // Raw literals hand the scanner the characters as they would stand in a file. In the \" case
    // the backslash really reaches it and has to end the path, otherwise y.png would carry a stray
    // character. Dot segments are folded: in a/./b/../c.png the "." vanishes and "b/.." cancels
    // out, leaving a/c.png. An extension matches in either case but is kept as written, as
    // icon.TGA shows.
    const ScanCase cases[] = {
        {R"(":/newLauncher/buttons/blue.png")", {":/newLauncher/buttons/blue.png"}},
        // No slash after the colon: Qt roots the name at "/".
        {R"(url(:newLauncher/userData/proficiency_chunk_bg.png);)", {":/newLauncher/userData/proficiency_chunk_bg.png"}},
        {R"(new QMovie(":newLauncher//animations//loading.gif"))", {":/newLauncher/animations/loading.gif"}},
        {R"(":/newRes/a/./b/../c.png")", {":/newRes/a/c.png"}},
        {R"(" border-image: url(:/newRes/lobby_ui/gl.png) 6 0 6 0 stretch stretch;}")", {":/newRes/lobby_ui/gl.png"}},
        // Escaped quotes of a C++ literal and of a form's XML end the path.
        {R"("QLabel{background: url(\":/newRes/x/y.png\");}")", {":/newRes/x/y.png"}},
        {R"(url(&quot;:/newLauncher/forms/frame.png&quot;))", {":/newLauncher/forms/frame.png"}},
        {R"(":/newLauncher/a.png", ":newRes/b.jpg")", {":/newLauncher/a.png", ":/newRes/b.jpg"}},
        {R"(QUrl("qrc:/newLauncher/web/logo.png"))", {":/newLauncher/web/logo.png"}},
        {R"(":/newLauncher/forms/icon.TGA")", {":/newLauncher/forms/icon.TGA"}},
        // Folders, templates, run-time compositions and other prefixes are no images of ours.
        {R"(":newLauncher/matchStats/")", {}},
        {R"(std::string(":/newRes/game_data/") + name)", {}},
        {R"(QString(":/newLauncher/praise/praise_icon_%1.png").arg(level))", {}},
        {R"(":/images/x.png" ":/newLauncherX/y.png" "QProgressBar::chunk")", {}},
        {R"(":/newLauncher/swf/movie.swf")", {}},
    };
    for (const ScanCase& c : cases)
        EXPECT_EQ(toStd(packs::scanText(QString::fromUtf8(c.text))), c.paths) << c.text;
}

TEST(PackScanner, ExpandsRangesAndChoices)
{
    // The count pins the full size of the expansion, while "some" only samples names from it,
    // chiefly the ends and the padding.
    struct Case
    {
        const char* pattern;
        int count;
        std::vector<std::string> some;
    };
    // Groups multiply: r{0..6}{0..2} gives 7 × 3 = 21 names. The written width of a bound sets the
    // padding, so {00..82} yields 07.png and not 7.png. A pattern without groups expands to
    // itself.
    const Case cases[] = {
        {"r{0..6}{0..2}.png", 21, {"r00.png", "r32.png", "r62.png"}},
        {"{00..82}.png", 83, {"00.png", "07.png", "82.png"}},
        {"{a,bb}_{1..2}", 4, {"a_1", "a_2", "bb_1", "bb_2"}},
        {"plain.png", 1, {"plain.png"}},
    };
    for (const Case& c : cases) {
        QStringList out;
        QString error;
        ASSERT_TRUE(packs::expand(QString::fromUtf8(c.pattern), out, &error)) << c.pattern << error.toStdString();
        EXPECT_EQ(out.size(), c.count) << c.pattern;
        // removeDuplicates returns how many entries it dropped, so 0 proves the names distinct.
        // Without this, a repeated name could hide a missing one behind the right count.
        EXPECT_EQ(out.removeDuplicates(), 0) << c.pattern;
        for (const std::string& s : c.some)
            EXPECT_TRUE(out.contains(QString::fromStdString(s))) << c.pattern << " lacks " << s;
    }
    // In order: a falling range, an unclosed group, a close before its open, an empty group, an
    // empty choice, and two expansions that are too large. The last has no group above 100 values,
    // yet 100 × 100 × 10 = 100000 names, so the limit has to apply to the product and not just to
    // each group.
    for (const char* bad : {"r{6..0}.png", "r{0..3.png", "r}{.png", "r{}.png", "r{a,}.png", "{0..99999}",
                            "{0..99}{0..99}{0..9}"}) {
        // Fresh for each pattern, so the check for a message cannot pass on text left by the
        // previous one.
        QStringList out;
        QString error;
        EXPECT_FALSE(packs::expand(QString::fromUtf8(bad), out, &error)) << bad;
        EXPECT_FALSE(error.isEmpty()) << bad;
    }
}

TEST(PackScanner, ComposedListGivesSizesAndNamesItsBadLine)
{
    packs::PathTable table;
    QString error;
    // Covers what a line may hold: a comment alone or after an entry, a blank line, a size written
    // with × or x, no size at all, and a path without the slash after the colon.
    ASSERT_TRUE(packs::readComposed(QStringLiteral("# comment\n\n"
                                                   ":/newLauncher/religion/r{0..6}{0..2}.png 22×20 # icons\n"
                                                   ":newLauncher/medal/{0..7}.png\n"
                                                   ":/newLauncher/animations/ok_back.png 136x1400\n"),
                                    table, &error))
        << error.toStdString();
    // 7 × 3 religion icons, 8 medals and one sheet make 30 entries.
    EXPECT_EQ(table.entries().size(), 21 + 8 + 1);
    EXPECT_EQ(table.sizeOf(QStringLiteral(":/newLauncher/religion/r62.png")), QSize(22, 20));
    // The medal line gives no size, so the default of 64x64 applies; the lookup with the slash
    // also shows that the path was normalised on reading.
    EXPECT_EQ(table.sizeOf(QStringLiteral(":/newLauncher/medal/7.png")), QSize(64, 64));
    EXPECT_EQ(table.sizeOf(QStringLiteral(":/newLauncher/animations/ok_back.png")), QSize(136, 1400));

    const char* bad[] = {
        ":/newLauncher/a.png 12x\n",        // half a size
        ":/newLauncher/a.png 0x10\n",       // empty picture
        ":/newLauncher/a.png 1x1 extra\n",  // three words
        ":/images/a.png\n",                 // neither pack
        ":/newLauncher/folder/\n",          // not an image
        ":/newLauncher/r{0..2.png\n",       // open group
    };
    for (const char* text : bad) {
        packs::PathTable t;
        QString why;
        EXPECT_FALSE(packs::readComposed(QStringLiteral("# first\n") + QString::fromUtf8(text), t, &why)) << text;
        EXPECT_TRUE(why.startsWith(QStringLiteral("composed.txt:2:"))) << why.toStdString();
    }
}

// The steps build on one another in a single table, so their order matters: an unsized add leaves
// room for a size, the first sized add fills it, a later one is ignored, and setSize overrides
// what add gave and holds against further adds.
TEST(PackScanner, AnExplicitSizeWinsOverTheGameDataAndTheDefault)
{
    packs::PathTable table;
    const QString p = QStringLiteral(":/newLauncher/zu/vip1.png");
    table.add(p);
    table.add(p, QSize(30, 20));
    EXPECT_EQ(table.sizeOf(p), QSize(30, 20));
    table.add(p, QSize(20, 20));
    EXPECT_EQ(table.sizeOf(p), QSize(30, 20)) << "the first size given stays";
    table.setSize(p, QSize(10, 10));
    table.add(p, QSize(30, 20));
    EXPECT_EQ(table.sizeOf(p), QSize(10, 10));
}

TEST(PackScanner, ACheckoutGivesEveryImageOfSourcesGameDataAndComposedList)
{
    packs::PathTable table;
    QString error;
    ASSERT_TRUE(packs::collect(fixtureRoot(), table, &error)) << error.toStdString();
    // Each line reads "path WIDTHxHEIGHT". Skipping empty parts drops the piece that a closing
    // newline would leave behind.
    QStringList lines = QString::fromUtf8(table.listing()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    std::vector<std::string> got = toStd(lines);
    // Grouped by origin for reading, not in listing order; it is sorted before the comparison. A
    // new image in the fixture tree needs its line here, because the lists must match exactly.
    std::vector<std::string> expected = {
        // sources: C++, style sheet, form
        ":/newLauncher/buttons/blue.png 64x64",
        ":/newLauncher/animations/loading.gif 64x64",
        ":/newLauncher/userData/chunk.png 64x64",
        ":/newRes/lobby_ui/escaped.png 64x64",
        ":/newRes/lobby_ui/bar.png 64x64",
        ":/newRes/lobby_ui/handle.png 64x64",
        ":/newLauncher/forms/frame.png 64x64",
        ":/newLauncher/forms/icon.tga 64x64",
        // game data, each below its reader's prefix; zu badges with their own sizes
        ":/newRes/game_data/hero/a/portrait.png 64x64",
        ":/newRes/game_data/skin/a/preview.png 64x64",
        ":/newRes/game_data/skill/a_1.png 64x64",
        ":/newRes/game_data/prof/a.tga 64x64",
        ":/newRes/game_data/relic/s.png 64x64",
        ":/newRes/game_data/relic/relic/s.png 64x64",
        ":/newRes/game_data/relic/l.png 64x64",
        ":/newLauncher/card/exp.png 64x64",
        ":/newLauncher/zu/vip1.png 30x20",
        ":/newLauncher/zu/year.png 12x20",
        // composed list
        ":/newLauncher/images/religion/r00.png 22x20",
        ":/newLauncher/images/religion/r01.png 22x20",
        ":/newLauncher/images/religion/r02.png 22x20",
        ":/newLauncher/images/religion/r10.png 22x20",
        ":/newLauncher/images/religion/r11.png 22x20",
        ":/newLauncher/images/religion/r12.png 22x20",
        ":/newLauncher/medal/0.png 64x64",
        ":/newLauncher/medal/7.png 64x64",
        ":/newLauncher/animations/ok_back.png 136x1400",
    };
    // Proficiency badges: large keep the extension, small become png.
    for (int n = 1; n <= 5; ++n) {
        // For n = 1 this expects a_L_1.tga and a_S_1.png, both derived from the single name
        // prof/a.tga.
        expected.push_back(":/newRes/game_data/prof/a_L_" + std::to_string(n) + ".tga 64x64");
        expected.push_back(":/newRes/game_data/prof/a_S_" + std::to_string(n) + ".png 64x64");
    }
    std::sort(expected.begin(), expected.end());
    std::vector<std::string> sorted = got;
    std::sort(sorted.begin(), sorted.end());
    // Content is compared on sorted copies first, so a missing or extra picture shows up apart
    // from a mere ordering error, which the next check catches.
    EXPECT_EQ(sorted, expected);
    EXPECT_EQ(got, sorted) << "the listing is sorted, so equal lists are equal files";
}

TEST(PackScanner, ABrokenCheckoutFailsWithItsReason)
{
    // An empty folder that exists, so the failure comes from what a checkout must contain and not
    // from an unreadable path.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QString error;
    packs::PathTable table;
    EXPECT_FALSE(packs::collect(dir.path(), table, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("lobby"))) << error.toStdString();

    // A malformed game-data section names its file and line.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("data/game_data")));
    QFile xml(dir.path() + QStringLiteral("/data/game_data/zu.xml"));
    ASSERT_TRUE(xml.open(QIODevice::WriteOnly));
    xml.write("<zu>\n<item image=\"a.png\">\n</zu>\n");
    // Closing flushes the buffered text; otherwise the scanner could read an empty or partial
    // file.
    xml.close();
    // Drops the message of the first failure, so the next check sees only what scanGameData
    // reports.
    error.clear();
    EXPECT_FALSE(packs::scanGameData(dir.path() + QStringLiteral("/data/game_data"), table, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("zu.xml:3"))) << error.toStdString();
}
