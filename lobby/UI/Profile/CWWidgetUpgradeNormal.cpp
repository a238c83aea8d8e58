#include "UI/Profile/CWWidgetUpgradeNormal.h"

#include "Data/LevelRewards.h"
#include "Services/UISvcChatState.h"
#include "UI/Toolkit/CWGeneralButton.h"

#include <QLabel>

CWWidgetUpgradeNormal::CWWidgetUpgradeNormal(QWidget* parent) : QWidget(parent), ui_(new Form())
{
    setObjectName("WidgetUpgradeNormal");
    resize(474, 298);
    Form& f = *ui_;
    f.back = new QWidget(this);
    f.back->setObjectName("back");
    f.back->setGeometry(0, 0, 474, 298);
    f.back->setAttribute(Qt::WA_StyledBackground, true);
    f.back->setStyleSheet("#back { border-image: url(:/newRes/lobby_ui/levelup/normal_bg.png); }");
    f.title = new QLabel(f.back);
    f.title->setObjectName("title");
    f.title->setGeometry(0, 60, 474, 40);
    f.title->setAlignment(Qt::AlignCenter);
    f.title->setStyleSheet("color: #b9916b; font: bold 20px \"Microsoft YaHei\";");
    f.title->setText(tr("Level up"));
    f.level = new QLabel(f.back);
    f.level->setObjectName("level");
    f.level->setGeometry(0, 110, 474, 80);
    f.level->setAlignment(Qt::AlignCenter);
    f.level->setStyleSheet("color: #ffffff; font: bold 48px \"Microsoft YaHei\";");
    f.ok = new CWGeneralButton(f.back);
    f.ok->setObjectName("ok");
    f.ok->setGeometry(186, 230, 102, 35);
    f.ok->setupButton(":/newLauncher/buttons/ok.png", QString(), false);
    connect(f.ok, &CWGeneralButton::clicked, this, &CWWidgetUpgradeNormal::confirmed);
}

CWWidgetUpgradeNormal::~CWWidgetUpgradeNormal() = default;

void CWWidgetUpgradeNormal::setRewards(boost::shared_ptr<Data::LevelRewards> rewards)
{
    rewards_ = rewards;
    if (!rewards)
        return;
    int32_t level = rewards->level;
    if (level < 1) {
        const boost::shared_ptr<Data::ChatStructure> chat = uiChatState();
        level = (chat ? chat->level : 0) + 1;
    }
    ui_->level->setText(QString::number(level));
}
