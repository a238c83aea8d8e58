/*
 * Builds a fixed-size window with a level number and an OK button. The constructor creates all
 * widgets, setRewards later replaces the number, and pressing OK emits confirmed() without sending
 * a request or hiding anything. When the record carries no level, the number is worked out from
 * the player's chat state.
 */
#include "UI/Profile/CWWidgetUpgradeNormal.h"

#include "Data/LevelRewards.h"
#include "Services/UISvcChatState.h"
#include "UI/Toolkit/CWGeneralButton.h"

#include <QLabel>

CWWidgetUpgradeNormal::CWWidgetUpgradeNormal(QWidget* parent) : QWidget(parent), ui_(new Form())
{
    setObjectName("WidgetUpgradeNormal");
    resize(474, 234);
    Form& f = *ui_;
    f.normal = new QWidget(this);
    f.normal->setObjectName("normal");
    f.normal->setGeometry(0, 56, 474, 178);
    f.normal->setAttribute(Qt::WA_StyledBackground, true);
    f.normal->setStyleSheet("#normal {\n\timage: url(:/newLauncher/upgrade/bg1.png);\n\tbackground-color: "
                            "transparent;\n\tbackground-repeat: no-repeat;\n}");
    f.level = new QLabel(this);
    f.level->setObjectName("level");
    f.level->setGeometry(324, 66, 50, 35);
    f.level->setStyleSheet("color: #cedbe0;\nfont: 75 20pt \"Arial\";");
    f.level->setAlignment(Qt::AlignCenter);
    f.level->setIndent(0);
    f.level->setTextInteractionFlags(Qt::NoTextInteraction);
    f.level->setText("222");
    f.headline = new QWidget(this);
    f.headline->setObjectName("headline");
    f.headline->setGeometry(108, -5, 266, 133);
    f.headline->setAttribute(Qt::WA_StyledBackground, true);
    f.headline->setStyleSheet("border-image: url(:/newLauncher/upgrade/title.png);");
    f.yes = new CWGeneralButton(this);
    f.yes->setObjectName("yes");
    f.yes->setGeometry(186, 188, 102, 36);
    f.yes->setStyleSheet("border-image: url(:/newLauncher/buttons/ok.png);");
    f.yes->setupButton(":/newLauncher/buttons/ok.png", QString(), false);
    // The headline's picture overlaps the level: the level stays readable above it.
    f.level->raise();
    connect(f.yes, SIGNAL(clicked()), this, SLOT(onConfirm()));
}

CWWidgetUpgradeNormal::~CWWidgetUpgradeNormal() = default;

void CWWidgetUpgradeNormal::setRewards(boost::shared_ptr<Data::LevelRewards> rewards)
{
    // Stored before the null test: a null call releases the record kept so far, while the number
    // on screen stays.
    rewards_ = rewards;
    if (!rewards)
        return;
    int32_t level = rewards->level;
    if (level < 1) {
        // The level just reached is taken as one above the level the chat state holds: a record
        // level of 0 with a chat level of 7 shows 8. Without a chat state the current level counts
        // as 0, so 1 is shown.
        const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
        level = (chat ? chat->getLevel() : 0) + 1;
    }
    ui_->level->setText(QString::number(level));
}

void CWWidgetUpgradeNormal::onConfirm()
{
    emit confirmed();
}
