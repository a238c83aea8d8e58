/*
 * Builds one reward card in code and fills it from a reward item it points to but does not own. A
 * hero item gets the button that opens the hero's page and, if the player has the hero, the owned
 * tag; an item of the second type shows neither. A left press on the tag leaves through the event
 * filter as the clicked signal, while the button has its own slot, so the two clicks stay apart.
 */
#include "UI/Message/CWWidgetLevelUpCard.h"

#include "Controllers/UISignals.h"
#include "Data/LevelRewardItem.h"
#include "Products/HeroProduct.h"
#include "Products/StoreDataService.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

const int kHeroItem = 1;
const int kOtherItem = 2;

} // namespace

CWWidgetLevelUpCard::CWWidgetLevelUpCard(QWidget* parent) : QWidget(parent), ui_(new Form())
{
    setObjectName("WidgetLevelUpCard");
    resize(138, 262);
    setCursor(Qt::PointingHandCursor);
    setContextMenuPolicy(Qt::NoContextMenu);
    Form& f = *ui_;
    f.card = new QWidget(this);
    f.card->setObjectName("card");
    f.card->setGeometry(0, 0, 138, 262);
    f.card->setCursor(Qt::PointingHandCursor);
    f.card->setContextMenuPolicy(Qt::NoContextMenu);
    f.card->setStyleSheet(QString());

    f.btn = new QPushButton(f.card);
    f.btn->setObjectName("btn");
    f.btn->setGeometry(30, 235, 77, 26);
    f.btn->setText(QString());
    f.btn->setStyleSheet(
        "#btn { border-image: url(:/newRes/lobby_ui/levelup/btn_yxzl_normal.png); }\n"
        "#btn:hover { border-image: url(:/newRes/lobby_ui/levelup/btn_yxzl_hover.png); }\n"
        "#btn:pressed { border-image: url(:/newRes/lobby_ui/levelup/btn_yxzl_press.png); }\n"
        "#btn:disabled { border-image: url(:/newRes/lobby_ui/levelup/btn_yxzl_disabled.png); }");

    f.own = new QLabel(this);
    f.own->setObjectName("own");
    f.own->setGeometry(5, 150, 128, 23);
    f.own->setText(QCoreApplication::translate("WidgetLevelUpCard", "已拥有"));
    f.own->setCursor(Qt::PointingHandCursor);
    f.own->setContextMenuPolicy(Qt::NoContextMenu);
    f.own->setAlignment(Qt::AlignCenter);
    f.own->setIndent(0);
    f.own->setTextInteractionFlags(Qt::NoTextInteraction);
    f.own->setStyleSheet("#own {\n\tborder-image: url(:/newRes/lobby_ui/levelup/reward_text_bg.png);\n"
                         "\tcolor: #989898;\n\tfont: 14px \"宋体\";\n}");

    // QLabel has no clicked signal, so eventFilter makes one from the label's presses.
    f.own->installEventFilter(this);
    connect(f.btn, SIGNAL(clicked()), this, SLOT(onBtnHeroData()));
}

CWWidgetLevelUpCard::~CWWidgetLevelUpCard() = default;

void CWWidgetLevelUpCard::setReward(const Data::LevelRewardItem* reward)
{
    // Stored before the product lookup, so getRewardHeroId answers even when the store finds no
    // product. Null clears the reward but leaves the widgets as they were.
    reward_ = reward;
    if (!reward)
        return;
    if (reward->type == kHeroItem) {
        const IProduct* product = StoreDataService::getInstance()->findProductById(reward->id);
        if (!product)
            return;
        owned = product->isOwned();
        ui_->own->setVisible(owned);
        ui_->btn->show();
    } else if (reward->type == kOtherItem) {
        owned = false;
        ui_->own->hide();
        ui_->btn->hide();
    }
}

int CWWidgetLevelUpCard::getRewardHeroId() const
{
    return reward_ && reward_->type == kHeroItem ? reward_->id : -1;
}

void CWWidgetLevelUpCard::onBtnHeroData()
{
    if (!reward_ || reward_->type != kHeroItem)
        return;
    // Looked up again on each click, not kept from setReward. The type test has to come before the
    // static_cast, which checks nothing at run time.
    const IProduct* product = StoreDataService::getInstance()->findProductById(reward_->id);
    if (product && product->productType() == ProductTypeHero)
        UISignals::instance()->showHeroIntroPage(static_cast<const HeroProduct*>(product));
}

bool CWWidgetLevelUpCard::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested before the cast, which is valid only for mouse events. The press
    // then goes on to the base filter, so the label still receives it.
    if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        emit clicked(this);
    return QWidget::eventFilter(watched, event);
}
