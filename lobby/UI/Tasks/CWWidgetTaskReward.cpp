/*
 * Turns one task reward into a caption and a value label. setReward empties both labels and then
 * writes gold or experience directly, while store products go through setProductReward, which
 * looks the product up and words the value by product type.
 */
#include "UI/Tasks/CWWidgetTaskReward.h"

#include "Data/SubTask.h"
#include "Products/IProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/UITranslation.h"

#include <QLabel>

CWWidgetTaskReward::CWWidgetTaskReward(QWidget* parent) : QWidget(parent), ui_(new Form())
{
    setObjectName("WidgetTaskReward");
    resize(546, 441);
    Form& f = *ui_;
    f.l0 = new QLabel(this);
    f.l0->setObjectName("l0");
    f.l0->setGeometry(0, 2, 70, 20);
    f.l0->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    f.l0->setStyleSheet("color: #bb956c; font: 14px \"Microsoft YaHei\";");
    f.l1 = labelFormat(new QLabel(this));
    f.l1->setObjectName("l1");
    // The labels sit side by side: 70 + 140 = 210, the width the reward dialog gives this widget.
    f.l1->setGeometry(70, 0, 140, 20);
    f.l1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    f.l1->setWordWrap(true);
    f.l1->setStyleSheet("color: #bb956c; font: 16px \"Microsoft YaHei\";");
}

CWWidgetTaskReward::~CWWidgetTaskReward() = default;

void CWWidgetTaskReward::clear()
{
    ui_->l0->clear();
    ui_->l1->clear();
}

void CWWidgetTaskReward::setReward(const Data::TaskReward* reward)
{
    clear();
    // A -1 in any one field marks the slot empty, so even a gold reward, whose id is not otherwise
    // used, needs an id other than -1.
    if (!reward || reward->id == -1 || reward->type == -1 || reward->quantity == -1)
        return;
    const UITranslation& t = *SingletonT<UITranslation>::getInstance();
    switch (reward->type) {
    case 1:
        ui_->l0->setText(t.goldText);
        // A quantity of 200 reads "+200".
        ui_->l1->setText("+" + QString::number(reward->quantity));
        break;
    case 2:
        ui_->l0->setText(t.experienceText);
        ui_->l1->setText("+" + QString::number(reward->quantity));
        break;
    case 3:
        setProductReward(reward->id, reward->quantity);
        break;
    default:
        break;
    }
}

// Does not clear the labels itself. On an early return they keep what they had, so the empty
// result depends on setReward having cleared them first.
void CWWidgetTaskReward::setProductReward(int productId, int quantity)
{
    const IProduct* product = StoreDataService::getInstance()->findProductById(productId);
    if (!product)
        return;
    const UITranslation& t = *SingletonT<UITranslation>::getInstance();
    const wchar_t* wide = product->displayName();
    const QString name = wide ? QString::fromWCharArray(wide) : QString();
    // Used for the countable types, where 3 of a product reads as its name followed by " x3". The
    // other types show the name alone and drop the quantity.
    const QString counted = name + " x" + QString::number(quantity);
    QString kind;
    QString value;
    switch (product->productType()) {
    case ProductTypeHero:
        kind = t.heroText;
        value = name;
        break;
    case ProductTypeSkin:
        kind = t.altHeroText;
        value = name;
        break;
    case ProductTypeIcon:
        kind = t.portraitText;
        value = name;
        break;
    case ProductTypeArtifact:
        kind = t.artifactText;
        value = counted;
        break;
    case ProductTypeMessager:
        kind = t.messagerText;
        value = name;
        break;
    case ProductTypeAdditionalCard:
        kind = t.additionCardText;
        value = counted;
        break;
    case ProductTypeExperienceCard:
        kind = t.experienceCardText;
        value = counted;
        break;
    default:
        return;
    }
    // Written only after the type is recognised, so a caption never appears without its value
    // being set too.
    ui_->l0->setText(kind);
    ui_->l1->setText(value);
}
