/*
 * Builds the layer's window buttons, chat buttons and unread dots in code, and turns their clicks
 * into UISignals or calls on the chat window slots. Its input comes from three sides: lobby state
 * changes choose the mode of the upper buttons and whether the lower group is seen, UiMsg counts
 * switch the dots, and UISignals open or close the recharge page. Child widgets are kept as raw
 * pointers in ui_ and belong to the Qt parent they were made with.
 */
#include "View/ViewSystemOperation.h"

#include "Controllers/UISignals.h"
#include "UI/Toolkit/CWAnimatedSpriteSheet.h"
#include "UI/Window/CWDialogRecharge.h"
#include "UI/Toolkit/CWSimpleButton.h"
#include "UI/Toolkit/StyleSheetUrl.h"
#include "UI/Window/CWWidgetRightUpperButtons.h"
#include "UiMsg.h"
#include "UI/Window/FrameHost.h"
#include "View/FrameParts.h"

#include <QCoreApplication>
#include <QVariant>

namespace {

CWSimpleButton* chatButton(QWidget* parent, const char* name, int x, const char* picture)
{
    CWSimpleButton* b = new CWSimpleButton(parent);
    b->setObjectName(name);
    b->setGeometry(x, 10, 24, 24);
    b->setCursor(Qt::PointingHandCursor);
    b->setContextMenuPolicy(Qt::NoContextMenu);
    // The object name is also the style selector: "chat" gives a rule for #chat, so the picture is
    // meant for this button only and the name must be set on the widget as well.
    b->setStyleSheet(QString("#%1\n{\n\tborder-image: %2;\n}").arg(name, styleSheetUrl(picture)));
    return b;
}

CWAnimatedSpriteSheet* dot(QWidget* parent, const char* name, int x)
{
    CWAnimatedSpriteSheet* d = new CWAnimatedSpriteSheet(parent);
    d->setObjectName(name);
    d->setGeometry(x, 10, 13, 13);
    return d;
}

// A dot runs its frames only while it is shown: a hidden one never wakes the program.
void showDot(CWAnimatedSpriteSheet* d, bool show)
{
    if (show) {
        d->show();
        if (!d->isRunning())
            d->start();
    } else {
        d->hide();
        d->stop();
    }
}

} // namespace

ViewSystemOperation::ViewSystemOperation(QWidget* parent)
    : ViewLayer(parent)
{
    Form& f = ui_;
    if (objectName().isEmpty())
        setObjectName("ViewSystemOperation");
    resize(1280, 730);
    setStyleSheet("background: transparent;");
    // Later siblings lie above earlier ones, so the order of creation here is the stacking order:
    // the lower group stands over the dim strip, and within it the dots over the buttons and the
    // mask over both.
    f.rightupper = new CWWidgetRightUpperButtons(this);
    f.rightupper->setObjectName("rightupper");
    f.rightupper->setGeometry(862, 0, 418, 39);
    f.rightupper->setContextMenuPolicy(Qt::NoContextMenu);
    f.rightupper->setStyleSheet("background: transparent;");
    f.disableMaskBottom = new QWidget(this);
    f.disableMaskBottom->setObjectName("disableMaskBottom");
    f.disableMaskBottom->setGeometry(0, 688, 1280, 48);
    f.disableMaskBottom->setStyleSheet("background-color: rgba(0, 0, 0, 150)");
    // The recharge page (a web page) is made when it is first opened.
    f.leftBottom = new QWidget(this);
    f.leftBottom->setObjectName("leftBottom");
    f.leftBottom->setGeometry(1145, 686, 101, 39);
    f.leftBottom->setContextMenuPolicy(Qt::NoContextMenu);
    // Three buttons 24 wide at 0, 38 and 76 end at 100, within the 101 wide group. A dot starts 13
    // to the right of its button, so the chat dot at 13 overlaps the button's right edge at 24.
    f.chat = chatButton(f.leftBottom, "chat", 0, ":/newLauncher/buttons/setup_btn_talk.png");
    f.buddy = chatButton(f.leftBottom, "buddy", 76, ":/newLauncher/buttons/setup_btn_friend.png");
    f.notify = chatButton(f.leftBottom, "notify", 38, ":/newLauncher/buttons/setup_btn_message.png");
    f.ca = dot(f.leftBottom, "ca", 13);
    f.na = dot(f.leftBottom, "na", 51);
    f.mask = new QWidget(f.leftBottom);
    f.mask->setObjectName("mask");
    // Covers the whole group and is not hidden here, so it holds the mouse off the buttons until
    // the first onLobbyStateChanged().
    f.mask->setGeometry(0, 0, 101, 39);
    // A plain widget paints nothing, so the stack's mask would not hold it: say it takes the mouse.
    f.mask->setProperty("mouseTarget", true);
    setWindowTitle(QCoreApplication::translate("ViewSystemOperation", "ViewSystemOperation"));
    QMetaObject::connectSlotsByName(this);

    f.chat->applyPreset(0, 1);
    f.buddy->applyPreset(0, 1);
    f.notify->applyPreset(0, 1);
    for (CWAnimatedSpriteSheet* d : {f.na, f.ca}) {
        d->loadSheet(":/newLauncher/buttons/dian.png");
        d->setFrameSize(13, 13);
        d->setFrameRange(0, 6);
        // Dots take no clicks: the button under each gets them.
        d->setAttribute(Qt::WA_TransparentForMouseEvents);
        showDot(d, false);
    }
    connect(f.rightupper, SIGNAL(clicked(size_t)), this, SLOT(onRightUppetClicked(size_t)));
    f.disableMaskBottom->setVisible(false);
    UISignals* hub = UISignals::instance();
    connect(hub, SIGNAL(showRechargePageSig()), this, SLOT(onShowRechargePage()));
    connect(hub, SIGNAL(closeRechargePageSig()), this, SLOT(onCloseRechargePage()));
    // Unlike Qt connections, these do not end with the receiver by themselves. The scoped
    // connections do it when connections_ is destroyed, which keeps the captured this from being
    // called afterwards.
    connections_.emplace_back(UiMsg::UnreadMessageCount_Notify.connect([this](int count) { onUnreadChatCount(count); }));
    connections_.emplace_back(
        UiMsg::UnreadNotificationCount_Notify.connect([this](int count) { onPendingNotificationCount(count); }));
    connect(f.chat, SIGNAL(clicked()), this, SLOT(onChatClick()));
    connect(f.buddy, SIGNAL(clicked()), this, SLOT(onBuddyClick()));
    connect(f.notify, SIGNAL(clicked()), this, SLOT(onNotifyClick()));
}

ViewSystemOperation::~ViewSystemOperation() = default;

void ViewSystemOperation::onLobbyStateChanged(int state)
{
    Form& f = ui_;
    // Hidden for each state first, so that only state 1 turns it on again.
    f.mask->hide();
    switch (state) {
    case 1:
        f.rightupper->setMode(4);
        // The mask is a child of leftBottom and stays unseen with it. If showLeftBottom() is
        // called in this state, the buttons appear but the mask on top takes their clicks.
        f.leftBottom->hide();
        f.mask->show();
        break;
    case 3:
        f.rightupper->setMode(1);
        f.leftBottom->hide();
        break;
    case 4:
        f.rightupper->setMode(2);
        f.leftBottom->show();
        break;
    default:
        f.rightupper->setMode(0);
        f.leftBottom->show();
    }
}

void ViewSystemOperation::setBottomMaskVisible(bool visible)
{
    ui_.disableMaskBottom->setVisible(visible);
}

bool ViewSystemOperation::bottomMaskVisible() const
{
    // Asks whether the strip would be visible if this layer were, so the answer does not change
    // while the layer or the window is hidden.
    return ui_.disableMaskBottom->isVisibleTo(const_cast<ViewSystemOperation*>(this));
}

void ViewSystemOperation::showLeftBottom()
{
    ui_.leftBottom->show();
}

bool ViewSystemOperation::leftBottomShown() const
{
    return !ui_.leftBottom->isHidden();
}

void ViewSystemOperation::onUnreadChatCount(int count)
{
    showDot(ui_.ca, count > 0);
}

void ViewSystemOperation::onPendingNotificationCount(int count)
{
    showDot(ui_.na, count > 0);
}

void ViewSystemOperation::onRightUppetClicked(size_t index)
{
    switch (index) {
    case 0:
        UISignals::instance()->showSetting(true);
        break;
    case 1:
        UISignals::instance()->showMinimized(true);
        break;
    case 2:
        if (QWidget* main = window())
            main->close();
        break;
    default:
        break;
    }
}

void ViewSystemOperation::onShowRechargePage()
{
    if (!ui_.rechargePage) {
        // A new page loads its address itself.
        ui_.rechargePage = new CWDialogRecharge(this);
        ui_.rechargePage->setObjectName("rechargePage");
        ui_.rechargePage->setGeometry(0, 0, 1280, 730);
        // Where it stood in the form: over the bottom strip, under the chat buttons.
        ui_.rechargePage->stackUnder(ui_.leftBottom);
    } else {
        // A kept page may show old content, so reopening loads it again.
        ui_.rechargePage->reloadPage();
    }
    ui_.rechargePage->show();
}

void ViewSystemOperation::onCloseRechargePage()
{
    if (ui_.rechargePage)
        ui_.rechargePage->hide();
}

void ViewSystemOperation::onChatClick()
{
    // Cleared on the click, without waiting for a new count; the next count above zero shows it
    // again.
    showDot(ui_.ca, false);
    if (FrameParts* ui = FrameHost::installedParts())
        ui->slotsChatWindow_.messageButtonClicked();
}

void ViewSystemOperation::onBuddyClick()
{
    if (FrameParts* ui = FrameHost::installedParts())
        ui->slotsChatWindow_.friendlistButtonClicked();
}

void ViewSystemOperation::onNotifyClick()
{
    showDot(ui_.na, false);
    if (FrameParts* ui = FrameHost::installedParts())
        ui->slotsChatWindow_.notificationButtonClicked();
}
