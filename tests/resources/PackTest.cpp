// The built packs, registered the way the lobby registers them: every listed picture loads,
// the odd spellings of the widgets resolve, and the sprite sheet and the movie work from them.
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QMovie>
#include <QPixmap>
#include <QResource>
#include <gtest/gtest.h>

#include "PackPainter.h"
#include "UI/Toolkit/CWAnimatedSpriteSheet.h"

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
