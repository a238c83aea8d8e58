/*
 * Chooses the face picture of a reward card from the first entry of a rewards record: id 0 takes a
 * fixed picture, any other id is resolved to an artifact through the store.
 */
#include "UI/Profile/CWWidgetArtifactRwdCard.h"

#include "Data/LevelRewards.h"
#include "Products/Artifact.h"
#include "Products/StoreDataService.h"
#include "UI/Toolkit/StyleSheetUrl.h"

CWWidgetArtifactRwdCard::CWWidgetArtifactRwdCard(QWidget* parent) : CWWidgetAnimatedCard(parent)
{
    setObjectName("WidgetArtifactRwdCard");
    resize(284, 211);
    setContextMenuPolicy(Qt::NoContextMenu);
    setStyleSheet("QWidget {\n\tbackground-color: transparent;\n\tbackground-repeat: no-repeat;\n}");
}

CWWidgetArtifactRwdCard::~CWWidgetArtifactRwdCard() = default;

void CWWidgetArtifactRwdCard::setRewards(boost::shared_ptr<Data::LevelRewards> rewards)
{
    rewards_ = rewards;
    // The record is already stored here, so rewards() returns even a null or empty one while the
    // face stays unchanged.
    if (!rewards || rewards->items.empty() || !rewards->items.front())
        return;
    const int32_t id = rewards->items.front()->id;
    QString image;
    if (id == 0) {
        image = ":/newLauncher/upgrade/bx.png";
    } else {
        // The cast also gives null for a null lookup result, so one test covers both.
        const Artifact* artifact =
            dynamic_cast<const Artifact*>(StoreDataService::getInstance()->findProductOfType(id, ProductTypeArtifact));
        if (!artifact)
            return;
        image = gameDataPicture("relic/" + artifact->largeImage());
    }
    setCardStyleSheet("border-image: " + styleSheetUrl(image) + ";");
}
