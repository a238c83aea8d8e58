/*
 * Builds the rows of extra rewards together with one opening animation per row. setRewards() drops
 * the old rows, then makes a row per entry, fills it through setReward() and passes its animation
 * to the list's sequential group. A filled row has its container shrunk to nothing, so it stays
 * blank until the group, run by its user, grows it. That handover also decides who deletes an
 * animation: the row before it, the group after it.
 */
#include "UI/MatchStats/CWRewardItemList.h"

#include <cstddef>

namespace {
const std::size_t kMaxRewardRows = 16;
}

#include <QLabel>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

#include "Controllers/UISignals.h"
#include "Products/Artifact.h"
#include "Products/IProduct.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/QClickableLabel.h"
#include "UI/Toolkit/UICommonFun.h"
#include "UI/Toolkit/StyleSheetUrl.h"

namespace {

const char* const kRewardItemListLabelStyle = "color: #adb0bd; font-size: 12px; font-family: \"Microsoft YaHei\";";

} // namespace

CWRewardItem::CWRewardItem(QWidget* parent) : QWidget(parent)
{
    container_ = new QWidget(this);
    container_->setObjectName("container");
    icon_ = new QClickableLabel(container_);
    icon_->setObjectName("icon");
    icon_->move(0, 4);
    name_ = labelFormat(new QLabel(container_));
    name_->setObjectName("name");
    name_->move(0, 6);
    name_->setStyleSheet(kRewardItemListLabelStyle);
    amount_ = new QLabel(container_);
    amount_->setObjectName("amount");
    amount_->move(0, 6);
    amount_->setStyleSheet(kRewardItemListLabelStyle);
    appearAnimation_ = new QPropertyAnimation(container_, "geometry");
    // The animation has no QObject parent, so handedOver_ alone tells the destructor whether to
    // delete it.
    appearAnimation_->setParent(nullptr);
}

CWRewardItem::~CWRewardItem()
{
    // Until the list's group takes it over the animation is the row's.
    if (!handedOver_)
        delete appearAnimation_;
}

// Fills the row from left to right and then measures it for the animation. A null entry gives a
// row with just "+0"; an unknown product gives the amount without name or picture.
void CWRewardItem::setReward(const RewardEntry* entry)
{
    icon_->setCursor(Qt::ArrowCursor);
    QString name;
    QString image;
    if (entry && entry->kind == 3) {
        const IProduct* product = StoreDataService::getInstance()->findProductById(entry->productId);
        if (product && product->productType() == ProductTypeArtifact) {
            // The cast relies on the product type tested just above.
            artifact_ = static_cast<const Artifact*>(product);
            icon_->setCursor(Qt::PointingHandCursor);
            connect(icon_, SIGNAL(clicked()), this, SLOT(onArtifactClicked()), Qt::UniqueConnection);
            name = QString::fromWCharArray(product->displayName());
            image = gameDataPicture("relic/" + artifact_->smallImage());
        } else if (product) {
            name = QString::fromWCharArray(product->displayName());
            image = QString::fromStdString(product->iconPath());
        }
    } else if (entry && entry->kind == 2) {
        image = ":/newLauncher/matchStats/wangba.png";
        name = QString::fromUtf8("网吧积分");
    }
    if (!image.isEmpty()) {
        icon_->setStyleSheet("border-image: " + styleSheetUrl(image) + ";");
        icon_->resize(24, 24);
    }
    // Each x follows from the width before it: with the 24 pixel icon the name starts at 28, and
    // the amount 4 pixels after the name's end.
    name_->move(icon_->width() + 4, name_->y());
    name_->setText(name);
    name_->adjustSize();
    amount_->setText("+" + QString::number(entry ? entry->amount : 0));
    amount_->move(name_->x() + name_->width() + 4, amount_->y());
    amount_->adjustSize();
    container_->adjustSize();
    adjustSize();

    // Measured after adjustSize(), since the animation needs the final size: a 100 by 24 container
    // opens from the point (50, 12).
    const QRect full(0, 0, container_->width(), container_->height());
    appearAnimation_->setStartValue(QRect(full.width() / 2, full.height() / 2, 0, 0));
    appearAnimation_->setEndValue(full);
    appearAnimation_->setDuration(300);
    // Only the container collapses; the row keeps its full size, which setRewards() needs for
    // stacking.
    container_->setGeometry(0, 0, 0, 0);
}

void CWRewardItem::onArtifactClicked()
{
    if (artifact_)
        UISignals::instance()->showArtifactIntro(artifact_);
}

CWRewardItemList::CWRewardItemList(QWidget* parent) : QWidget(parent)
{
    setObjectName("CWRewardItemList");
    group_ = new QSequentialAnimationGroup(this);
}

CWRewardItemList::~CWRewardItemList()
{
    // The group (a child) deletes the rows' animations; the rows are children too.
    clearRows();
}

void CWRewardItemList::clearRows()
{
    // Deletes the animations handed over, before the rows whose containers they target.
    group_->clear();
    for (CWRewardItem* item : items_)
        delete item;
    items_.clear();
}

void CWRewardItemList::setRewards(const std::vector<RewardEntry>& rewards)
{
    clearRows();
    int y = 0;
    for (const RewardEntry& entry : rewards) {
        // The dropped items come from the match answer: a row each, but never without end.
        if (items_.size() >= kMaxRewardRows)
            break;
        CWRewardItem* item = new CWRewardItem(this);
        item->move(0, y);
        item->setReward(&entry);
        item->show();
        // Valid only after setReward(), which gives the row its height.
        y += item->height() + 4;
        items_.push_back(item);
        group_->addAnimation(item->appearAnimation_);
        // From here the group owns the animation, and the row's destructor must leave it alone.
        item->handedOver_ = true;
    }
    adjustSize();
}
