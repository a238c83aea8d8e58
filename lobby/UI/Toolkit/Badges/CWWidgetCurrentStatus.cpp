/*
 * Lays out one label per accepted bonus card, from left to right and then onto further lines. A
 * personal-info update triggers refreshIcons, which deletes the old labels and builds the row anew
 * from the service's current list. The constructor does not fill the row, so it stays empty until
 * the first refresh. The labels are held in icons_ and deleted by clearIcons, while the privilege
 * button lives as long as the widget.
 */
#include "UI/Toolkit/Badges/CWWidgetCurrentStatus.h"

#include "Controllers/UISignals.h"
#include "Services/UISvcAccess.h"
#include "Services/UISvcPersonalInfo.h"
#include "UI/Toolkit/Labels/CWWidgetMultipleLabel.h"
#include "UI/Toolkit/QPushButtonWithSound.h"
#include "UiMsg.h"

CWWidgetCurrentStatus::CWWidgetCurrentStatus(QWidget* parent) : QWidget(parent)
{
    setObjectName("WidgetCurrentStatus");
    resize(118, 54);
    setContextMenuPolicy(Qt::NoContextMenu);
    privilegeButton_ = new QPushButtonWithSound(this);
    privilegeButton_->setObjectName("privilegeButton");
    privilegeButton_->setGeometry(0, 0, 42, 22);
    privilegeButton_->setCursor(Qt::PointingHandCursor);
    privilegeButton_->setText(QString());
    privilegeButton_->setStyleSheet(
        "#privilegeButton {\n\tborder-image: url(:/newLauncher/buttons/tequan_normal.png);\n"
        "\tbackground-color: transparent;\n}\n"
        "#privilegeButton:hover {\n\tborder-image: url(:/newLauncher/buttons/tequan_over.png);\n}\n"
        "#privilegeButton:pressed {\n\tborder-image: url(:/newLauncher/buttons/tequan_down.png);\n}");
    // Scoped to the row: the profile bar and the user-data page may go before the service.
    personalInfo_ = UiMsg::PersonalInfo_Updated_Notify.connect([this] { refreshIcons(); });
    connect(privilegeButton_, SIGNAL(clicked()), this, SLOT(onClickPrivilegeButton()));
    privilegeButton_->hide();
}

CWWidgetCurrentStatus::~CWWidgetCurrentStatus()
{
    // Disconnected first, so that no update can rebuild the row while it is being torn down.
    personalInfo_.disconnect();
    clearIcons();
}

void CWWidgetCurrentStatus::clearIcons()
{
    for (CWWidgetMultipleLabel* icon : icons_)
        delete icon;
    icons_.clear();
}

void CWWidgetCurrentStatus::refreshIcons()
{
    clearIcons();
    int x = 0;
    int y = 0;
    // The flag is read only here, so a change to it takes effect at the next refresh. With the
    // button shown, the first label starts at 0 + 42 + 2 = 44.
    if (showPrivilegeButton) {
        privilegeButton_->show();
        x = privilegeButton_->x() + privilegeButton_->width() + 2;
    } else {
        privilegeButton_->hide();
    }
    const int limit = width();
    const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
    const Data::DoubleIconFlagList* cards = info ? info->getLimitedInventory() : nullptr;
    // The old labels are already gone, so without a service or a list the row is simply empty.
    if (!cards)
        return;
    for (const boost::shared_ptr<Data::DoubleIconFlag>& card : *cards) {
        if (!card || card->kind < 1 || card->kind > 5)
            continue;
        // The inventory comes from the server: a label each, but never without end.
        if (icons_.size() >= 32)
            break;
        CWWidgetMultipleLabel* label = new CWWidgetMultipleLabel(this);
        label->setCardType(card.get());
        label->move(x, y);
        // A child created after its parent was shown stays invisible until it is shown itself.
        label->show();
        icons_.push_back(label);
        x += label->width() + 2;
        // Tests where the next label would begin: with a width of 118 and labels 38 wide, x runs
        // 40, 80, 120, so the fourth label starts a new line.
        if (x > limit) {
            x = 0;
            y += label->height() + 4;
        }
    }
}

void CWWidgetCurrentStatus::onClickPrivilegeButton()
{
    UISignals::instance()->showPrivilegePage(0);
}
