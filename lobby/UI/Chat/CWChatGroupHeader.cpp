/*
 * Lays out a bar of picture-only radio buttons and turns mouse movement over three of them into a
 * small text tip. The buttons share one parent, so Qt keeps them mutually exclusive without a
 * button group. Enter and leave events reach the bar through an event filter installed at the end
 * of construction. Which page a tab opens is left to the owner, who reaches the buttons through
 * form(); the one click handled here is the recommendation tab's, which asks for the companion
 * list a single time.
 */
#include "UI/Chat/CWChatGroupHeader.h"

#include "Services/UISvcAccess.h"
#include "Services/UISvcPersonalInfo.h"
#include "UI/Chat/CWGroupHeaderTips.h"

#include <QEvent>
#include <QRadioButton>

namespace {

// Indicator looks: unchecked, hover, pressed, disabled, checked.
QString chatGroupHeaderIndicatorSheet(QSize size, const char* normal, const char* hover, const char* pressed,
                       const char* disabled, const char* checked)
{
    // The two single-value calls use up %1 and %2 first, then the five-string call fills %3 to %7
    // in one pass. A size of 35 by 25 gives "width: 35px" and "height: 25px", and the pictures
    // follow in the order of the parameters, so swapping two arguments swaps two looks.
    return QString("QRadioButton::indicator {\n\twidth: %1px;\n\theight: %2px;\n}\n"
                   "QRadioButton::indicator:unchecked {\n\timage: url(%3);\n}\n"
                   "QRadioButton::indicator:unchecked:hover {\n\timage: url(%4);\n}\n"
                   "QRadioButton::indicator:unchecked:pressed {\n\timage: url(%5);\n}\n"
                   "QRadioButton::indicator:unchecked:disabled {\n\timage: url(%6);\n}\n"
                   "QRadioButton::indicator:checked {\n\timage: url(%7);\n}")
        .arg(size.width())
        .arg(size.height())
        .arg(normal, hover, pressed, disabled, checked);
}

// The text stays empty because the picture is drawn by the style sheet's indicator alone. The
// parent owns the button, so nobody has to delete it.
QRadioButton* makeTab(QWidget* parent, const char* name, QRect geometry, const QString& sheet, bool hand)
{
    QRadioButton* tab = new QRadioButton(parent);
    tab->setObjectName(name);
    tab->setGeometry(geometry);
    tab->setText(QString());
    tab->setStyleSheet(sheet);
    if (hand)
        tab->setCursor(Qt::PointingHandCursor);
    return tab;
}

} // namespace

CWChatGroupHeader::CWChatGroupHeader(QWidget* parent) : QWidget(parent)
{
    setObjectName("WidgetChatGroupHeader");
    resize(529, 147);
    setWindowTitle("Form");
    // With a 0 by 0 indicator and no text this button paints nothing of its own, yet it still
    // belongs to the exclusive set.
    ui_.btnGroup = makeTab(this, "btnGroup", QRect(370, 70, 100, 35),
                           "QRadioButton::indicator {\n\twidth: 0px;\n\theight: 0px;\n}", false);
    ui_.btnRecommendation = makeTab(this, "btnRecommendation", QRect(230, 90, 103, 33),
        chatGroupHeaderIndicatorSheet(QSize(103, 33), ":/newRes/lobby_ui/buttons/tab_tj_normal.png",
                       ":/newRes/lobby_ui/buttons/tab_tj_hover.png", ":/newRes/lobby_ui/buttons/tab_tj_press.png",
                       ":/newRes/lobby_ui/buttons/tab_tj_disabled.png", ":/newRes/lobby_ui/buttons/tab_tj_hover.png"),
        true);
    ui_.btnBeauty = makeTab(this, "btnBeauty", QRect(111, 0, 35, 25),
        chatGroupHeaderIndicatorSheet(QSize(35, 25), ":/newLauncher/chat/live.png", ":/newLauncher/chat/live_hover.png",
                       ":/newLauncher/chat/live_hover.png", ":/newLauncher/chat/live.png",
                       ":/newLauncher/chat/live_selected.png"),
        true);
    ui_.btnFriend = makeTab(
        this, "btnFriend", QRect(15, 0, 35, 25),
        chatGroupHeaderIndicatorSheet(QSize(35, 25), ":/newLauncher/chat/friend.png",
                                      ":/newLauncher/chat/friend_hover.png", ":/newLauncher/chat/friend_hover.png",
                                      ":/newLauncher/chat/friend.png", ":/newLauncher/chat/friend_selected.png"),
        true);
    // From here one tab of the set is checked, and checking another one unchecks this one.
    ui_.btnFriend->setChecked(true);
    ui_.btnNetBar = makeTab(this, "btnNetBar", QRect(61, 0, 35, 25),
        chatGroupHeaderIndicatorSheet(QSize(35, 25), ":/newLauncher/chat/net.png", ":/newLauncher/chat/net_hover.png",
                       ":/newLauncher/chat/net_hover.png", ":/newLauncher/chat/net.png",
                       ":/newLauncher/chat/net_selected.png"),
        true);

    // Created before the filters are installed, because eventFilter() uses the tip without testing
    // the pointer.
    tip_ = new CWGroupHeaderTips(this);
    tip_->setFixedSize(55, 25);
    ui_.btnFriend->installEventFilter(this);
    ui_.btnBeauty->installEventFilter(this);
    ui_.btnNetBar->installEventFilter(this);
    connect(ui_.btnRecommendation, SIGNAL(clicked()), this, SLOT(onBtnRecomClicked()));
}

// Picks the tip's text by the button under the mouse, sets it on enter and hides the tip on leave.
// The event is only observed: the base class returns false, so the button still gets it and its
// hover picture keeps working.
bool CWChatGroupHeader::eventFilter(QObject* watched, QEvent* event)
{
    const char* text = nullptr;
    if (watched == ui_.btnFriend)
        text = "好 友";
    else if (watched == ui_.btnNetBar)
        text = "网 吧";
    else if (watched == ui_.btnBeauty)
        text = "直 播";
    if (text) {
        if (event->type() == QEvent::Enter) {
            tip_->setText(QString::fromUtf8(text));
            tip_->moveToCursor();
        } else if (event->type() == QEvent::Leave) {
            tip_->hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CWChatGroupHeader::refreshTabs()
{
    // Without the personal info service the player counts as being outside a net bar, the same as
    // with an id of 0.
    const boost::shared_ptr<UISvcPersonalInfo> info = findUISvc<UISvcPersonalInfo>(SvcPersonalInfo);
    if (info && info->netBarId_ > 0) {
        ui_.btnNetBar->show();
    } else {
        ui_.btnNetBar->hide();
        ui_.btnBeauty->move(ui_.btnNetBar->pos());
    }
    // Hidden whichever branch ran, so after a refresh the tab can be clicked only if someone shows
    // it again.
    ui_.btnRecommendation->hide();
}

void CWChatGroupHeader::onBtnRecomClicked()
{
    if (!recommendationArmed_)
        return;
    // Cleared before the signal goes out, so a slot that leads back here finds the request already
    // spent. Nothing in this class sets it again, so one header asks at most once, however often
    // the tab is clicked.
    recommendationArmed_ = false;
    emit getCompanionList();
}
