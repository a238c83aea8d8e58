// The skill strip: mythology icon, name line with roles, placement, mode 2, the skill tips under a
// real pointer, and a skin without a hero.
#include "lobby/UI/HeroPick/HeroPickTestSupport.h"
#include "lobby/View/WindowTestSupport.h"
#include "support/ResourcePacks.h"

#include "Controllers/UISignals.h"
#include "UI/HeroPick/CWidgetSkillPresentation.h"
#include "UI/Toolkit/QClickableLabel.h"

#include <QLabel>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using heropicktest::TestHero;

// Checks the strip that presents a hero's or a skin's mythology, name, roles and four skills.
// Pictures are compared pixel by pixel with the resource files, texts by fragments of their rich
// text, and the tips through the signals that a moving pointer sets off on the shared UISignals
// object. The later tests follow what the strip keeps when it is given a skin without a hero,
// another hero, or null.
bool shows(const QLabel* label, const QString& path)
{
    const QImage shown = label->pixmap(Qt::ReturnByValue).toImage();
    const QImage expected(path);
    // Both images are brought to one format first, as equal pixels in different formats would not
    // compare equal. A missing file or an empty label gives false, so two null images never pass
    // as a match.
    return !shown.isNull() && !expected.isNull() &&
           shown.convertToFormat(QImage::Format_ARGB32) == expected.convertToFormat(QImage::Format_ARGB32);
}

class SkillStrip : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(testsupport::registerResourcePacks()); }
};

TEST_F(SkillStrip, MythologyOutsideOneToSevenShowsTheFirstPictureOfTheMode)
{
    // Mode 0 takes the "r" pictures, modes 1 and 2 the "br" ones. Religion 4 keeps its number in
    // both sets, while 0, 9 and -3 fall back to 1.
    const struct
    {
        int religion;
        int mode;
        const char* picture;
    } cases[] = {
        {0, 0, ":/newLauncher/images/r1.png"},  {9, 0, ":/newLauncher/images/r1.png"},
        {4, 0, ":/newLauncher/images/r4.png"},  {0, 1, ":/newLauncher/images/br1.png"},
        {9, 2, ":/newLauncher/images/br1.png"}, {4, 1, ":/newLauncher/images/br4.png"},
        {7, 2, ":/newLauncher/images/br7.png"}, {-3, 0, ":/newLauncher/images/r1.png"},
    };
    for (const auto& c : cases) {
        TestHero hero(1, c.religion);
        CWidgetSkillPresentation strip;
        strip.setMode(c.mode);
        strip.setHero(hero.product.get());
        EXPECT_TRUE(shows(strip.form().type, c.picture)) << c.religion << " mode " << c.mode;
    }
}

TEST_F(SkillStrip, TheNameLineJoinsRolesWithNonBreakingSpacesAndSitsLeftOfTheIcons)
{
    // The roles 1, 8 and 128 give three names to join, and the markup in the hero's name shows
    // whether it is escaped.
    TestHero hero(1 | 8 | 128, 1, L"<b>Ash</b>");
    CWidgetSkillPresentation strip;
    strip.setHero(hero.product.get());
    const CWidgetSkillPresentation::Form& f = strip.form();
    const QString text = f.desc->text();
    // The closing tag directly after the last role shows that the spaces stand between names and
    // not behind the last one.
    EXPECT_TRUE(text.contains(QString::fromWCharArray(L"近战&nbsp;&nbsp;&nbsp;&nbsp;坦克&nbsp;&nbsp;&nbsp;&nbsp;辅助</span>")))
        << text.toStdString();
    EXPECT_TRUE(text.contains("color:#dbf8ff;\">&lt;b&gt;Ash&lt;/b&gt;&nbsp;")) << "the name stays plain text";
    EXPECT_TRUE(text.contains("&nbsp;Title</span>"));
    // The name line ends 16 pixels left of the first icon, the mythology icon 5 pixels before it.
    EXPECT_EQ(f.desc->geometry().right() + 1 + 15, 243);
    EXPECT_EQ(f.desc->y(), 7);
    EXPECT_EQ(f.type->geometry(), QRect(f.desc->x() - 30, 7, 25, 25));
    // The icons count from 0 and the picture files from 1.
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(shows(f.icons[i], QString(":/newRes/game_data/skill/ashwind_%1.png").arg(i + 1))) << i;
}

TEST_F(SkillStrip, ModeTwoLinesUpLargerIconsAndHidesTheTexts)
{
    TestHero hero(2);
    CWidgetSkillPresentation strip;
    strip.setBackgroundVisible(false);
    strip.setMode(2);
    strip.setHero(hero.product.get());
    strip.show();
    const CWidgetSkillPresentation::Form& f = strip.form();
    // Icons of 56 pixels at a step of 71 leave gaps of 15; the fourth starts at 213.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f.icons[i]->geometry(), QRect(71 * i, 0, 56, 56)) << i;
    EXPECT_FALSE(f.desc->isVisible());
    EXPECT_FALSE(f.type->isVisible());
    EXPECT_FALSE(f.background->isVisible());
    // The name line is still filled in while it is hidden, with this mode's own colour.
    EXPECT_TRUE(f.desc->text().contains("color:#c19970;"));
}

TEST_F(SkillStrip, MovingFromTheSecondIconToTheThirdHidesThenShowsTheThirdSkill)
{
    TestHero hero(2);
    QWidget window;
    window.resize(500, 80);
    CWidgetSkillPresentation strip(&window);
    strip.setHero(hero.product.get());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    QStringList seen;
    UISignals* hub = UISignals::instance();
    QMetaObject::Connection shown = QObject::connect(hub, &UISignals::showHeroSkillTipSig,
        [&](const QString& title, const QString& contents) { seen << "show " + title + "/" + contents; });
    QMetaObject::Connection hidden =
        QObject::connect(hub, &UISignals::hideHeroSkillTipSig, [&] { seen << "hide"; });
    QWindow* handle = window.windowHandle();
    const CWidgetSkillPresentation::Form& f = strip.form();
    QTest::mouseMove(handle, window_test::inWindow(f.icons[1], f.icons[1]->rect().center()));
    window_test::settle();
    // Resting on the second icon has already caused signals of its own; they are dropped so that
    // only the move to the third is recorded.
    seen.clear();
    QTest::mouseMove(handle, window_test::inWindow(f.icons[2], f.icons[2]->rect().center()));
    window_test::settle();
    // The signal object is shared and outlives this test, while the lambdas refer to the local
    // list, so they are disconnected before it goes.
    QObject::disconnect(shown);
    QObject::disconnect(hidden);
    // The order matters: a hide arriving after the show would take away the new tip. The icon at
    // index 2 belongs to skill 3.
    EXPECT_EQ(seen, (QStringList{"hide", "show skill 3/about 3"}));
}

TEST_F(SkillStrip, ASkinWithoutAHeroHidesTheStripWhichAHeroDoesNotShowAgain)
{
    // The heroes are declared before the strip, so they outlive it and the pointers it keeps stay
    // valid.
    TestHero first(1, 2, L"First");
    TestHero second(2, 3, L"Second");
    QWidget window;
    CWidgetSkillPresentation strip(&window);
    window.show();
    strip.setSkin(first.addSkin(L"Dusk"));
    EXPECT_TRUE(strip.isVisible());
    EXPECT_TRUE(strip.form().desc->text().contains(">Dusk&nbsp;"));

    strip.setSkin(second.addSkin(L"Orphan", false));
    EXPECT_FALSE(strip.isVisible());
    EXPECT_EQ(strip.hero(), first.product.get()) << "what it showed stays";
    EXPECT_TRUE(strip.form().desc->text().contains(">Dusk&nbsp;"));

    // The new hero replaces the contents and clears the skin while the strip stays hidden; showing
    // it again is left to the caller.
    strip.setHero(second.product.get());
    EXPECT_FALSE(strip.isVisible());
    EXPECT_EQ(strip.skin(), nullptr);
    EXPECT_TRUE(strip.form().desc->text().contains(">Second&nbsp;"));
    EXPECT_TRUE(shows(strip.form().type, ":/newLauncher/images/r3.png"));
    // A null hero is ignored, and the second hero remains.
    strip.setHero(nullptr);
    EXPECT_EQ(strip.hero(), second.product.get());
}

} // namespace
