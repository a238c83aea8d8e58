// Picture paths in style sheets: the quoted url Qt reads back as written, and keys from data
// or answers kept inside their folder.
#include "UI/Toolkit/StyleSheetUrl.h"

#include "StyleSheetShape.h"

#include <QLabel>

#include <gtest/gtest.h>

namespace {

using sheettest::sheetShape;

TEST(StyleSheetUrl, QuotesAndEscapesSoNoPathEndsTheUrl)
{
    struct Case
    {
        const char* path;
        const char* written;
    };
    const Case cases[] = {
        {":/newLauncher/shop/purchase_back.png", R"(url(":/newLauncher/shop/purchase_back.png"))"},
        {"", R"(url(""))"},
        {":/newRes/game_data/a b.png", R"(url(":/newRes/game_data/a b.png"))"},
        {":/x/a);b}c.png", R"(url(":/x/a);b}c.png"))"},
        {":/x/a\"b.png", R"(url(":/x/a\"b.png"))"},
        {":/x/a\\b.png", R"(url(":/x/a\\b.png"))"},
        {":/x/a\\\".png", R"(url(":/x/a\\\".png"))"},
        {":/x/a\nb.png", "url(\":/x/a\\\nb.png\")"},
    };
    for (const Case& c : cases) {
        const QString path = QString::fromUtf8(c.path);
        const QString url = styleSheetUrl(path);
        EXPECT_EQ(QString::fromUtf8(c.written), url) << c.path;
        // Read back whole, in one url, with nothing after it.
        const sheettest::SheetShape shape = sheetShape("border-image: " + url + ";");
        EXPECT_EQ(QStringList{path}, shape.urls) << c.path;
        EXPECT_EQ("border-image: url();", shape.skeleton) << c.path;
    }
}

TEST(StyleSheetUrl, KeysStayInTheirFolder)
{
    const QString folder = QStringLiteral(":/newRes/game_data/");
    const QString fallback = QStringLiteral(":/newLauncher/matchStats/default.png");
    struct Case
    {
        const char* key;
        bool kept;
    };
    const Case cases[] = {
        {"hero_related/hero_elise/hero_avatar.png", true},
        {"prof/foo_S_2.png", true},
        {"icons/a b.png", true},
        {"relic/sword.png", true},
        {"", false}, // no picture: what the place shows for one it does not know
        {"a);b}c.png", true}, // odd but inside the folder; the url keeps it whole
        {"a\"b.png", true},
        {"./a.png", true},
        {"a..b.png", true},
        {"/etc/passwd", false},
        {"//host/share/x.png", false},
        {"../x.png", false},
        {"relic/../../x.png", false},
        {"a/..", false},
        {"..", false},
        {"file:///etc/x.png", false},
        {"http://example.invalid/x.png", false},
        {"qrc:/x.png", false},
        {":/newLauncher/x.png", false},
        {"C:/x.png", false},
        {"a\\..\\..\\x.png", false},
        {"\\\\host\\x.png", false},
        {"a\nb.png", false},
        {"a\tb.png", false},
    };
    for (const Case& c : cases) {
        const std::string key = c.key;
        const QString expected = c.kept ? folder + QString::fromStdString(key) : fallback;
        EXPECT_EQ(expected, confinedPicture(folder, key, fallback)) << c.key;
        EXPECT_EQ(styleSheetUrl(expected), confinedPictureUrl(folder, key, fallback)) << c.key;
    }
    // The game data pack's own pair; an empty fallback leaves the place blank.
    EXPECT_EQ(":/newRes/game_data/prof/a.png", gameDataPicture("prof/a.png"));
    EXPECT_EQ(R"(url(":/newRes/game_data/prof/a.png"))", gameDataPictureUrl("prof/a.png"));
    EXPECT_EQ(R"(url(""))", gameDataPictureUrl("../a.png"));
    EXPECT_EQ(styleSheetUrl(fallback), gameDataPictureUrl("/a.png", fallback));
}

TEST(StyleSheetUrl, HostileKeysLeaveOneRuleSetAndNoPictureOutsideThePacks)
{
    for (const QString& key : sheettest::hostilePictureKeys()) {
        const QString sheet = "#card {border-image: " + gameDataPictureUrl(key.toStdString()) + ";}";
        const sheettest::SheetShape shape = sheetShape(sheet);
        EXPECT_EQ("#card {border-image: url();}", shape.skeleton) << key.toStdString();
        ASSERT_EQ(1, shape.urls.size()) << key.toStdString();
        EXPECT_TRUE(sheettest::insidePacks(shape.urls.front())) << key.toStdString();
    }
}

// Qt itself reads the quoted url: a path with a bracket, a quote and a semicolon adds no
// declaration Qt applies, whichever way it tries to end the url.
TEST(StyleSheetUrl, QtAppliesNothingAPathCarries)
{
    for (const char* path : {":/x.png); background: rgb(255, 0, 0); border-image: url(x.png",
             ":/x.png\"); background: rgb(255, 0, 0); border-image: url(\"x.png"}) {
        QLabel label;
        label.resize(20, 20);
        label.setStyleSheet("background: rgb(0, 0, 255); border-image: " + styleSheetUrl(path) + ";");
        const QImage shown = label.grab().toImage();
        EXPECT_EQ(qRgb(0, 0, 255), shown.pixel(10, 10)) << path;
    }
}

} // namespace
