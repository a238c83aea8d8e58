/*
 * Builds a full-size layer with the reward widget made at once and the count-down dialog made on
 * demand, each owned through the layer as Qt parent and lent out as a raw pointer.
 */
#include "View/ViewWholeScreenEffect.h"

#include "UI/Toolkit/CWAnimatedProductReward.h"
#include "UI/TMM/CWWidgetCountdown.h"

#include <QCoreApplication>

ViewWholeScreenEffect::ViewWholeScreenEffect(QWidget* parent)
    : ViewLayer(parent)
{
    if (objectName().isEmpty())
        setObjectName("ViewWholeScreenEffect");
    resize(1280, 730);
    productReward_ = new CWAnimatedProductReward(this);
    productReward_->setObjectName("productReward");
    productReward_->setGeometry(0, 0, 1280, 730);
    setWindowTitle(QCoreApplication::translate("ViewWholeScreenEffect", "ViewWholeScreenEffect"));
    QMetaObject::connectSlotsByName(this);
}

CWWidgetCountdownDialog* ViewWholeScreenEffect::countdownDialog()
{
    if (!countdownDialog_) {
        // Above the reward, as when it was made with the layer.
        countdownDialog_ = new CWWidgetCountdownDialog(this);
        countdownDialog_->setObjectName("countdownDialog");
        // Without this, a dialog made before the layer is first shown would appear together with
        // it.
        countdownDialog_->hide();
    }
    return countdownDialog_;
}

ViewWholeScreenEffect::~ViewWholeScreenEffect() = default;
