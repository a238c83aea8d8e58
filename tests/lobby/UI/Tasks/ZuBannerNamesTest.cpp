// The banners of the three membership pages carry each page's own object names, with their
// pictures: the newbie-gift banner (the net-bar page has none), the free-hero banner (which holds
// the free-hero count), the benefit banner and the benefit picture.
#include "PrivilegeFixtures.h"

#include "UI/Tasks/CWWidgetZuMembership.h"
#include "UI/Tasks/CWWidgetZuNetBar.h"

#include <QLabel>

#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

TEST(ZuBannerNames, EachPageNamesItsBannersItsOwnWay)
{
    privtest::PrivilegeWorld world;
    QWidget host;
    host.resize(1180, 572);
    const struct
    {
        const char* page;
        std::function<QWidget*(QWidget*)> make;
        const char* freeHero;
        const char* benefit;
        const char* picture;
        const char* benefitPicture;
        const char* newbiePicture; // null: the page shows no newbie banner
    } cases[] = {
        {"member", [](QWidget* p) { return new CWWidgetZuMember(p); }, "hintFreeHero", "hintBenefit", "widget_4",
         "zu_member_hint_4.png", "zu_member_hint_3.png"},
        {"blue", [](QWidget* p) { return new CWWidgetZuBlue(p); }, "widget", "widget_9", "widget_8",
         "zu_prismark_hint_4.png", "zu_prismark_hint_1.png"},
        {"net bar", [](QWidget* p) { return new CWWidgetZuNetBar(p); }, "widget", "widget_13", "widget_15",
         "zu_netbar_hint_4.png", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        std::unique_ptr<QWidget> page(c.make(&host));
        const CWWidgetZuPageBase::Form& f = static_cast<CWWidgetZuPageBase*>(page.get())->pageForm();
        EXPECT_EQ(f.hintFreeHero->objectName(), c.freeHero);
        EXPECT_EQ(f.hintFreeHero->parentWidget(), f.subPages[3]);
        EXPECT_NE(f.hintFreeHero->findChild<QLabel*>("lblNumber"), nullptr);
        QWidget* benefit = f.subPages[4]->findChild<QWidget*>(c.benefit, Qt::FindDirectChildrenOnly);
        ASSERT_NE(benefit, nullptr);
        EXPECT_TRUE(benefit->styleSheet().contains(c.benefitPicture));
        EXPECT_TRUE(benefit->styleSheet().startsWith(QString("#") + c.benefit));
        EXPECT_NE(f.subPages[4]->findChild<QWidget*>(c.picture, Qt::FindDirectChildrenOnly), nullptr);
        QWidget* newbie = f.subPages[1]->findChild<QWidget*>("hintNewbie", Qt::FindDirectChildrenOnly);
        EXPECT_EQ(f.hintNewbie, newbie);
        if (!c.newbiePicture) {
            EXPECT_EQ(newbie, nullptr);
            // Only the gift cards and the claim button with its mask are on the newbie page.
            EXPECT_EQ(f.subPages[1]->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).size(), 3);
            continue;
        }
        ASSERT_NE(newbie, nullptr);
        EXPECT_TRUE(newbie->styleSheet().contains(c.newbiePicture));
        EXPECT_EQ(newbie->geometry(), QRect(348, 22, 485, 46));
    }
}

} // namespace
