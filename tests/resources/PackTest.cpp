// The built packs, registered the way the lobby registers them: every listed picture loads,
// the odd spellings of the widgets resolve, the sprite sheet and the movie work from them, and
// every shipped hero's proficiency badge is in them.
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QResource>
#include <gtest/gtest.h>

#include "../lobby/DataResLoader/GameDataTestEnv.h"
#include "PackPainter.h"
#include "Products/HeroProduct.h"
#include "Products/ProductLists.h"
#include "UI/Toolkit/CWAnimatedSpriteSheet.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

QString binDir()
{
    return QString::fromLocal8Bit(std::getenv("LOBBY_TEST_BIN_DIR"));
}

class Packs : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Registered once for the whole program, as LobbyUI::init does.
        registered_ = QResource::registerResource(binDir() + QStringLiteral("/resources/newRes.rcc")) &&
                      QResource::registerResource(binDir() + QStringLiteral("/resources/newLauncher.rcc"));
    }
    void SetUp() override { ASSERT_TRUE(registered_) << "packs missing in " << binDir().toStdString() << "/resources"; }

    static bool registered_;
};
bool Packs::registered_ = false;

} // namespace

TEST_F(Packs, EveryListedPathLoadsAtItsSize)
{
    int count = 0;
    for (const char* pack : {"newLauncher", "newRes"}) {
        QFile list(QString::fromLocal8Bit(std::getenv("LOBBY_PACK_DIR")) + QLatin1Char('/') + QLatin1String(pack) +
                   QStringLiteral(".paths"));
        ASSERT_TRUE(list.open(QIODevice::ReadOnly)) << list.fileName().toStdString();
        while (!list.atEnd()) {
            const QList<QByteArray> words = list.readLine().trimmed().split(' ');
            ASSERT_EQ(words.size(), 2);
            const QString path = QString::fromUtf8(words[0]);
            EXPECT_TRUE(path.startsWith(QStringLiteral(":/%1/").arg(QLatin1String(pack)))) << path.toStdString();
            const QList<QByteArray> size = words[1].split('x');
            const QPixmap pixmap(path);
            ASSERT_FALSE(pixmap.isNull()) << path.toStdString();
            EXPECT_EQ(pixmap.size(), QSize(size[0].toInt(), size[1].toInt())) << path.toStdString();
            ++count;
        }
    }
    // Both packs, the composed list included.
    EXPECT_GT(count, 100);
    EXPECT_FALSE(QPixmap(QStringLiteral(":/newRes/game_data/skin/ashwind/preview_hover.png")).isNull());
    EXPECT_FALSE(QPixmap(QStringLiteral(":/newLauncher/images/religion/r62.png")).isNull());
}

TEST_F(Packs, OddSpellingsOfTheWidgetsResolve)
{
    for (const char* spelling : {":newLauncher//animations//loading.gif", ":newLauncher/userData/proficiency_chunk_bg.png",
                                 ":/newRes/lobby_ui/background_image/yxxz_scroll_bar.png"})
        EXPECT_FALSE(QPixmap(QString::fromLatin1(spelling)).isNull()) << spelling;

    // A style sheet with the colon-only spelling draws the picture, whose colour is its path's.
    const QString path = QStringLiteral(":/newLauncher/userData/proficiency_bar_bg.png");
    QLabel label;
    label.resize(64, 64);
    label.setStyleSheet(QStringLiteral("QLabel{border-image: url(:newLauncher/userData/proficiency_bar_bg.png);}"));
    const QImage shot = label.grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(1, 1)).name().toStdString(), packs::colourOf(path).name().toStdString());
    EXPECT_NE(packs::colourOf(path), packs::colourOf(QStringLiteral(":/newLauncher/userData/proficiency_chunk_bg.png")));
}

TEST_F(Packs, TheShineSheetHasFortyCells)
{
    CWAnimatedSpriteSheet sheet;
    sheet.loadSheet(":/newLauncher/animations/ok_back.png");
    sheet.setFrameSize(136, 35);
    ASSERT_TRUE(sheet.isLoaded());
    EXPECT_EQ(sheet.lastFrame() - sheet.firstFrame() + 1, 40);
    sheet.setFrame(39);
    EXPECT_EQ(sheet.sourceRect(), QRect(0, 39 * 35, 136, 35));
}

TEST_F(Packs, TheLoadingMovieIsValid)
{
    // PNG bytes under a .gif name: Qt reads the format from the content.
    QMovie movie(QStringLiteral(":newLauncher//animations//loading.gif"));
    EXPECT_TRUE(movie.isValid()) << movie.lastErrorString().toStdString();
    movie.jumpToFrame(0);
    EXPECT_FALSE(movie.currentPixmap().isNull());
}

// The match-record cards, the reward and statistics rows and the hero-pick rows draw a hero's
// proficiency badge: every shipped hero names one, and a pack holds it at every level, small and
// large; the hero introduction shows the hero's title beside his name.
TEST_F(Packs, EveryShippedHeroHasItsBadgeAtEveryLevelAndATitle)
{
    std::ifstream shipped(std::string(std::getenv("LOBBY_TEST_SOURCE_DIR")) + "/data/game_data/hero_related.xml");
    std::stringstream bytes;
    bytes << shipped.rdbuf();
    const std::string xml = bytes.str();
    std::vector<std::string> keys;
    const std::regex hero("<hero [^>]*\\sname=\"([^\"]+)\"");
    for (std::sregex_iterator it(xml.begin(), xml.end(), hero), end; it != end; ++it)
        keys.push_back((*it)[1]);
    ASSERT_EQ(keys.size(), 6u);
    // Before the hero list first loads.
    gamedatatest::writeFile(gamedatatest::sectionFile("hero_related.xml"), xml);
    for (const std::string& key : keys) {
        const HeroProduct* product = dynamic_cast<const HeroProduct*>(HeroProducts::instance()->findByKey(key));
        ASSERT_NE(product, nullptr) << key;
        for (int level = 0; level <= 10; ++level)
            for (bool small : {true, false}) {
                const std::string badge = product->getProficiencyIcon(level, small);
                ASSERT_FALSE(badge.empty()) << key << " has no badge";
                EXPECT_FALSE(QPixmap(QString::fromStdString(":/newRes/game_data/" + badge)).isNull())
                    << key << " level " << level << ": no pack holds " << badge;
            }
        const std::string title = product->getRecordField();
        EXPECT_TRUE(std::any_of(title.begin(), title.end(),
                                [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }))
            << key << "'s title is '" << title << "'";
    }
}
