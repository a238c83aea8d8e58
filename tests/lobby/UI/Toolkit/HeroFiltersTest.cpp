// Role and religion filters: which clicks and choices are reported, and with which value.
#include "lobby/View/WindowTestSupport.h"

#include "UI/Toolkit/CWidgetHeroRoleOption.h"
#include "UI/Toolkit/CWidgetReligionSelector.h"

#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

TEST(RoleFilter, ClicksReportANewRoleOrEveryRoleWhileAlwaysNotifyIsOn)
{
    CWidgetHeroRoleOption filter;
    QSignalSpy spy(&filter, &CWidgetHeroRoleOption::roleChanged);
    // A spy on a signal that failed to connect would count zero and let the silent steps below
    // pass without proving anything.
    ASSERT_TRUE(spy.isValid());
    filter.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&filter));
    EXPECT_TRUE(filter.button(0)->isChecked());
    EXPECT_EQ(filter.role(), HeroRole::All);

    struct Step
    {
        int button; // -1: resetRole
        bool alwaysNotify;
        int emitted; // -1: nothing
    };
    // Starting from All, button 2 reports Ranged. A second click reports nothing with the flag off
    // and Ranged again with it on. Reset after Warrior goes back to All in silence, so the next
    // click on button 0 is no change and stays quiet until the flag is on.
    const Step steps[] = {
        {2, false, HeroRole::Ranged},  {2, false, -1},           {2, true, HeroRole::Ranged},
        {8, true, HeroRole::Support},  {3, false, HeroRole::Warrior}, {-1, false, -1},
        {0, false, -1},                {0, true, HeroRole::All},  {5, false, HeroRole::Mage},
    };
    int i = 0;
    for (const Step& s : steps) {
        filter.setAlwaysNotify(s.alwaysNotify);
        // Cleared after the flag is set and before the action, so each count belongs to the click
        // or reset of its own step alone.
        spy.clear();
        if (s.button < 0) {
            filter.resetRole();
            EXPECT_TRUE(filter.button(0)->isChecked());
            EXPECT_EQ(filter.role(), HeroRole::All);
        } else {
            window_test::clickWidget(filter.button(s.button));
            EXPECT_TRUE(filter.button(s.button)->isChecked());
        }
        if (s.emitted < 0) {
            EXPECT_EQ(spy.count(), 0) << "step " << i;
        } else {
            ASSERT_EQ(spy.count(), 1) << "step " << i;
            EXPECT_EQ(spy.at(0).at(0).value<HeroRole::Role>(), s.emitted) << "step " << i;
        }
        ++i;
    }
}

TEST(RoleFilter, ACallWithoutASendingButtonReportsNothing)
{
    CWidgetHeroRoleOption filter;
    QSignalSpy spy(&filter, &CWidgetHeroRoleOption::roleChanged);
    // With the flag on even an unchanged role would be reported, so silence here can only come
    // from the missing button.
    filter.setAlwaysNotify(true);
    // Called directly rather than through a signal, the slot has no sender().
    filter.onRoleChange();
    QObject stranger;
    // This sender does carry a role property but is no button, so the property alone must not be
    // enough. Setting a new object name emits the signal that makes it the sender.
    stranger.setProperty("role", "melee");
    QObject::connect(&stranger, &QObject::objectNameChanged, &filter, &CWidgetHeroRoleOption::onRoleChange);
    stranger.setObjectName("x");
    EXPECT_EQ(spy.count(), 0);
}

TEST(RoleFilter, FormLaysNineButtonsSideBySide)
{
    CWidgetHeroRoleOption filter;
    EXPECT_EQ(filter.objectName(), "WidgetHeroRoleOption");
    for (int i = 0; i < 9; ++i) {
        // Each button is 72 wide and starts where the last one ends, so button 4 is at x = 288.
        EXPECT_EQ(filter.button(i)->geometry(), QRect(72 * i, 0, 72, 35));
        EXPECT_EQ(filter.button(i)->property("role").toInt(), i);
        // Both sides are booleans: button 2 is the one that may take focus, and the other eight
        // must have NoFocus.
        EXPECT_EQ(filter.button(i)->focusPolicy() == Qt::NoFocus, i != 2) << i;
    }
    EXPECT_TRUE(filter.button(4)->styleSheet().contains(":/newLauncher/buttons/shop/hero/42.png"));
    EXPECT_TRUE(filter.button(0)->styleSheet().contains(":/newLauncher/buttons/shop/01.png"));
    EXPECT_EQ(filter.button(3)->text(), QString::fromUtf8("战士"));
}

TEST(ReligionFilter, ItemsMapToReligionValuesAndNoItemReportsNothing)
{
    CWidgetReligionSelector filter;
    QSignalSpy spy(&filter, &CWidgetReligionSelector::sgIndexChanged);
    EXPECT_EQ(filter.combo()->count(), 7);
    EXPECT_EQ(filter.combo()->currentIndex(), 0);
    // Item 0 is already current, so the combo box sees no change and nothing is reported.
    filter.setCurrentIndex(0);
    EXPECT_EQ(spy.count(), 0);

    struct Case
    {
        const char* text;
        int religion;
    };
    // Neighbouring rows name different items, and the first row is not the current item 0, so each
    // choice is a real change. The values are not in row order, which shows that the text decides
    // the value.
    const Case cases[] = {{"希腊", 2}, {"黄道", 1}, {"全部", 0}, {"圣传", 5}, {"北欧", 3}, {"奇幻", 6}, {"埃及", 4}};
    for (const Case& c : cases) {
        spy.clear();
        // A text the combo box lacks gives index -1, which reports nothing, so the assertion below
        // then stops the test and names the text.
        filter.setCurrentIndex(filter.combo()->findText(QString::fromUtf8(c.text)));
        ASSERT_EQ(spy.count(), 1) << c.text;
        EXPECT_EQ(spy.at(0).at(0).toInt(), c.religion) << c.text;
    }
    // An index the combo box does not hold leaves it on no item (-1): no value, no table read.
    spy.clear();
    filter.setCurrentIndex(9);
    EXPECT_EQ(filter.combo()->currentIndex(), -1);
    // The slot is called directly with 7, the first index past the seven items (0 to 6).
    filter.slIndexChanged(7);
    EXPECT_EQ(spy.count(), 0);
}

TEST(ReligionFilter, OnlyTheTwoKnownBackgroundStylesApply)
{
    CWidgetReligionSelector filter;
    filter.setBackgroundStyle(1);
    const QString light = "QComboBox {background-color: rgba(120, 122, 137, 76);}";
    EXPECT_EQ(filter.combo()->styleSheet(), light);
    // Values on both sides of the known 0 and 1 must leave the light sheet in place rather than
    // clear it.
    for (int other : {2, -1}) {
        filter.setBackgroundStyle(other);
        EXPECT_EQ(filter.combo()->styleSheet(), light);
    }
    filter.setBackgroundStyle(0);
    EXPECT_EQ(filter.combo()->styleSheet(), "QComboBox {background-color: rgba(0, 0, 0, 76);}");
}

} // namespace
