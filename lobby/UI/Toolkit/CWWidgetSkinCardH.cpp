/*
 * Does all its work in the constructor: a card area holds a small badge, and a text banner lies
 * across it, at fixed positions.
 */
#include "UI/Toolkit/CWWidgetSkinCardH.h"

#include "UI/Toolkit/Labels/CWExperienceLabel.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>

CWWidgetSkinCardH::CWWidgetSkinCardH(QWidget* parent) : QWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("WidgetSkinCardH");
    resize(138, 227);
    setWindowTitle(QCoreApplication::translate("WidgetSkinCardH", "CWWidgetSkinCardH"));

    ui_.card = new QWidget(this);
    ui_.card->setObjectName("card");
    ui_.card->setGeometry(0, 0, 138, 227);
    ui_.card->setCursor(Qt::PointingHandCursor);
    ui_.card->setContextMenuPolicy(Qt::NoContextMenu);
    ui_.exp = new CWExperienceLabel(ui_.card);
    ui_.exp->setObjectName("exp");
    ui_.exp->setGeometry(80, 30, 46, 17);
    ui_.exp->setPixmap(QPixmap(":/newRes/lobby_ui/userdata/ty_bg.png"));
    ui_.exp->setAlignment(Qt::AlignCenter);
    ui_.exp->setIndent(0);
    // Without text interaction the label ignores mouse presses, so they go on to its parent, the
    // card.
    ui_.exp->setTextInteractionFlags(Qt::NoTextInteraction);
    ui_.exp->setContextMenuPolicy(Qt::NoContextMenu);
    // A child of this widget made after the card, so it is drawn on top of it.
    ui_.own = new QLabel(this);
    ui_.own->setObjectName("own");
    ui_.own->setGeometry(13, 130, 112, 28);
    ui_.own->setStyleSheet("color: white; font: 16px \"Microsoft YaHei\";"
                           " border-image: url(:/newRes/lobby_ui/background_image/skin_wyy.png);");
    ui_.own->setAlignment(Qt::AlignCenter);
    ui_.own->setIndent(0);
    ui_.own->setTextInteractionFlags(Qt::NoTextInteraction);
    ui_.own->setText(QCoreApplication::translate("WidgetSkinCardH", "未拥有"));
}

CWWidgetSkinCardH::~CWWidgetSkinCardH() = default;

// Takes any pointer, null included, as the argument is never read.
void CWWidgetSkinCardH::setProduct(const IProduct*)
{
    // The card keeps its fixed design.
}
