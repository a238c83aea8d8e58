/*
 * Builds the hero overview tab in code and fills it from one hero at a time. setHero writes the
 * texts, bars, roles and skills and remembers the hero; updateBuyState and the buy button later
 * work from that remembered pointer. The pointer is not owned, so the hero must stay alive as long
 * as this tab may use it. The usual order is setHero, then updateBuyState, since the first brings
 * back the owned mark at most and leaves price and button hidden.
 */
#include "UI/HeroPick/CWHeroIntroOverview.h"
#include "UI/Toolkit/UICommonFun.h"

#include "Controllers/UISignals.h"
#include "UI/HeroPick/CWidgetSkillPresentation.h"
#include "Products/HeroProduct.h"
#include "UI/Toolkit/Forms/HeroRoles.h"
#include "UI/Toolkit/CWGeneralButton.h"
#include "UI/Toolkit/CWWidgetPrice.h"

#include <QLabel>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const char* const kLabelStyle = "color: #785b44;\nfont: 12px \"微软雅黑\";";

// Geometry and style are set after the shared labelFormat, so the values given here are applied
// last. The style is decoded as UTF-8 because several callers name a Chinese font family in it.
QLabel* heroIntroOverviewLabel(QWidget* parent, const char* name, const QRect& geometry, const char* style)
{
    QLabel* l = new QLabel(parent);
    l->setObjectName(name);
    labelFormat(l);
    l->setGeometry(geometry);
    l->setStyleSheet(QString::fromUtf8(style));
    return l;
}

} // namespace

QString heroReligionText(int index)
{
    static const char* const texts[] = {"全部", "黄道", "希腊", "北欧", "埃及", "圣传", "奇幻", "未知"};
    // The eighth entry is the fallback: 2 gives "希腊", while -1 and 9 both read entry 7.
    return QString::fromUtf8(texts[index >= 0 && index <= 6 ? index : 7]);
}

CWHeroIntroOverview::CWHeroIntroOverview(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    // Taken while the bars still have their built width of 129. setAttribute shrinks them
    // afterwards, so a bar's current width can not serve as the full length.
    barWidth_ = ui_.attriBar[0]->width();
    // In order from left to right (x 99, 150 and 200), so that the first role name lands in the
    // leftmost label.
    typeLabels_[0] = ui_.typeLabel1;
    typeLabels_[1] = ui_.typeLabel2;
    typeLabels_[2] = ui_.typeLabel3;
    ui_.purchaseButton->setupButton(":/newLauncher/heroIntro/pay_idel.png", QString(), false);
    // A string-based connection is matched by name at run time: renaming the slot still compiles,
    // but the button would stop working.
    connect(ui_.purchaseButton, SIGNAL(clicked()), this, SLOT(clickBuyHeroBtn()));
    ui_.skill->setBackgroundVisible(false);
    ui_.skill->setMode(2);
    ui_.price->alignment = 2;
}

CWHeroIntroOverview::~CWHeroIntroOverview() = default;

void CWHeroIntroOverview::buildForm()
{
    setObjectName("CWHeroIntroOverview");
    resize(896, 485);
    setWindowTitle("CWHeroIntroOverview");
    setStyleSheet(QString());
    ui_.bg = new QWidget(this);
    ui_.bg->setObjectName("bg");
    ui_.bg->setGeometry(0, 0, 389, 485);
    ui_.bg->setStyleSheet("border-image: url(:/newLauncher/heroIntro/overview_back.png)");
    // Covers the same area as bg; being created later, it is stacked above the frame picture.
    QWidget* panel = ui_.panel = new QWidget(this);
    panel->setObjectName("panel");
    panel->setGeometry(0, 0, 389, 485);

    QFont font;
    font.setFamily(QString::fromUtf8("微软雅黑"));
    ui_.introSign = heroIntroOverviewLabel(panel, "introSign", QRect(22, 93, 350, 20),
                                           "font-size: 12px;\ncolor: #785b44");
    ui_.introSign->setAlignment(Qt::AlignRight | Qt::AlignTop);
    ui_.introText = heroIntroOverviewLabel(panel, "introText", QRect(22, 21, 350, 51),
                                           "color: #785b44;\nfont: 12px \"微软雅黑\";");
    QFont introFont(font);
    introFont.setWeight(50);
    ui_.introText->setFont(introFont);
    ui_.introText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ui_.introText->setWordWrap(true);
    const char* const typeStyle = "border-image: url(:/newLauncher/heroIntro/labelBackground.png);\n"
                                  "font: 12px \"微软雅黑\";\ncolor: #502c12;";
    ui_.typeLabel3 = heroIntroOverviewLabel(panel, "typeLabel3", QRect(200, 222, 43, 18), typeStyle);
    ui_.typeLabel2 = heroIntroOverviewLabel(panel, "typeLabel2", QRect(150, 222, 43, 18), typeStyle);
    ui_.typeLabel1 = heroIntroOverviewLabel(panel, "typeLabel1", QRect(99, 222, 43, 18), typeStyle);
    for (QLabel* type : {ui_.typeLabel3, ui_.typeLabel2, ui_.typeLabel1}) {
        type->setFont(font);
        type->setAlignment(Qt::AlignCenter);
        // Shown only until setRoleLabels replaces the text or hides the label.
        type->setText(QString::fromUtf8("远程"));
    }
    ui_.group = heroIntroOverviewLabel(panel, "group", QRect(321, 220, 61, 21), kLabelStyle);
    static const char* const barNames[4] = {"attriBar0", "attriBar1", "attriBar2", "attriBar3"};
    static const char* const valueNames[4] = {"attriValue0", "attriValue1", "attriValue2", "attriValue3"};
    static const char* const barStyles[4] = {"border-image:url(:/newLauncher/heroIntro/physical.jpg)",
                                             "border-image:url(:/newLauncher/heroIntro/magical.jpg)",
                                             "border-image:url(:/newLauncher/heroIntro/survival.jpg)",
                                             "border-image:url(:/newLauncher/heroIntro/master.jpg)"};
    // The bars are 21, 20 and 19 pixels apart, hence a table, while their numbers sit on an even
    // grid of 20 starting at 270. Moving a row means changing both.
    static const int barY[4] = {276, 297, 317, 336};
    for (int i = 0; i < 4; ++i) {
        ui_.attriBar[i] = heroIntroOverviewLabel(panel, barNames[i], QRect(156, barY[i], 129, 6), barStyles[i]);
        ui_.attriValue[i] = heroIntroOverviewLabel(panel, valueNames[i], QRect(300, 270 + 20 * i, 21, 16),
                                  "color: #82634a;\nfont: 12px \"微软雅黑\";");
        // Matches the bars as built: 10 is the value that fills the whole width.
        ui_.attriValue[i]->setText("10");
    }
    ui_.nickNames = heroIntroOverviewLabel(panel, "nickNames", QRect(99, 385, 291, 21), kLabelStyle);
    ui_.purchaseButton = new CWGeneralButton(panel);
    ui_.purchaseButton->setObjectName("purchaseButton");
    ui_.purchaseButton->setGeometry(246, 440, 136, 35);
    ui_.price = new CWWidgetPrice(panel);
    ui_.price->setObjectName("price");
    ui_.price->setGeometry(116, 449, 130, 18);
    ui_.ownedLabel = heroIntroOverviewLabel(panel, "ownedLabel", QRect(278, 450, 74, 17),
                           "border-image:url(:/newLauncher/heroIntro/owned.png)");
    ui_.skill = new CWidgetSkillPresentation(panel);
    ui_.skill->setObjectName("skill");
    ui_.skill->setGeometry(102, 130, 463, 55);
    // Game-data texts are shown as written, never read as markup.
    for (QLabel* text : {ui_.introText, ui_.introSign, ui_.nickNames, ui_.group})
        text->setTextFormat(Qt::PlainText);
    // Neutral stand-ins until a hero is shown.
    ui_.introText->setText(QString());
    ui_.introSign->setText(QString());
    ui_.group->setText(QString());
    ui_.nickNames->setText(QString());
    ui_.ownedLabel->hide();
    ui_.purchaseButton->hide();
    ui_.price->hide();
}

void CWHeroIntroOverview::setHero(const HeroProduct* hero)
{
    if (!hero)
        return;
    // Kept for updateBuyState and the buy button. A null hero returned above, so the earlier hero
    // and its texts stay together.
    hero_ = hero;
    for (int i = 0; i < 4; ++i)
        setAttribute(ui_.attriBar[i], ui_.attriValue[i], hero->attributeBar(i));
    ui_.group->setText(heroReligionText(hero->getRecordNumber()));
    setRoleLabels(hero);
    setNicknames(hero);
    ui_.skill->setHero(hero);
    // All three are hidden first, so the previous hero's price or owned mark can not stay beside
    // the new hero.
    ui_.ownedLabel->hide();
    ui_.purchaseButton->hide();
    ui_.price->hide();
    if (hero->isOwned())
        ui_.ownedLabel->show();
    ui_.introText->setText(QString::fromStdWString(hero->getRecordWideText1()));
    ui_.introSign->setText(QString::fromStdWString(hero->getRecordWideText2()));
}

// The number is shown as given, but the bar is limited to its full width. With 129 pixels, 7 gives
// 129 * 7 / 10 = 90, and 12 gives 154, cut to 129, beside the text "12". Multiplying before
// dividing matters: in whole numbers 7 / 10 would be 0.
void CWHeroIntroOverview::setAttribute(QLabel* bar, QLabel* valueLabel, int value)
{
    valueLabel->setText(QString::number(value));
    // A negative value from the game data gives an empty bar, not a negative width.
    const int width = std::max(0, std::min(barWidth_, barWidth_ * value / 10));
    bar->resize(width, bar->height());
}

void CWHeroIntroOverview::setRoleLabels(const HeroProduct* hero)
{
    std::vector<std::wstring> names;
    getHeroRoleNames(hero, &names, 3);
    // Visibility is set both ways on each call, so a label hidden for one hero returns for the
    // next. Two names fill the labels at x 99 and 150 and hide the one at 200.
    for (std::size_t i = 0; i < 3; ++i) {
        typeLabels_[i]->setVisible(i < names.size());
        if (i < names.size())
            typeLabels_[i]->setText(QString::fromStdWString(names[i]));
    }
}

void CWHeroIntroOverview::setNicknames(const HeroProduct* hero)
{
    QString text;
    // Each name is followed by two spaces, the last one too; a hero without nicknames clears the
    // label.
    for (const std::wstring& nickname : hero->nicknames())
        text += QString::fromStdWString(nickname) + "  ";
    ui_.nickNames->setText(text);
}

// Ownership is tested before sale, so an owned hero that is still on sale gets the mark and no
// price. A hero neither owned nor on sale matches no branch and keeps the state it had, which
// right after setHero is all three hidden.
void CWHeroIntroOverview::updateBuyState()
{
    if (!hero_) {
        ui_.ownedLabel->hide();
        ui_.purchaseButton->hide();
        ui_.price->hide();
    } else if (hero_->isOwned()) {
        ui_.ownedLabel->show();
        ui_.price->hide();
        ui_.purchaseButton->hide();
    } else if (hero_->isOnSale()) {
        ui_.ownedLabel->hide();
        ui_.price->show();
        ui_.price->setPricesAuto(hero_->goldPrice(), hero_->cashPrice());
        ui_.purchaseButton->show();
    }
}

// Only hands the hero to the hub; nothing on the tab changes here, so updateBuyState has to run
// again once the hero is owned. The check covers a call made before the first setHero.
void CWHeroIntroOverview::clickBuyHeroBtn()
{
    if (!hero_)
        return;
    UISignals::instance()->showPurchase(hero_);
}
