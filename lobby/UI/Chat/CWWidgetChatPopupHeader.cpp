#include "UI/Chat/CWWidgetChatPopupHeader.h"

#include "UI/Toolkit/QPushButtonWithSound.h"

#include <QRadioButton>
#include <QStyle>
#include <QVariant>

namespace {

void repolish(QWidget* w)
{
    w->style()->unpolish(w);
    w->style()->polish(w);
    w->update();
}

} // namespace

CWWidgetChatPopupHeader::CWWidgetChatPopupHeader(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetChatPopupHeader");
    resize(140, 36);
    nameBtn_ = new QRadioButton(this);
    nameBtn_->setObjectName("nameBtn");
    nameBtn_->setGeometry(0, 0, 140, 36);
    QFont font(QString::fromUtf8("微软雅黑"));
    font.setPointSize(14);
    nameBtn_->setFont(font);
    nameBtn_->setChecked(false);
    closeBtn_ = new QPushButtonWithSound(this);
    closeBtn_->setObjectName("closeBtn");
    closeBtn_->setGeometry(119, 1, 20, 33);
    closeBtn_->setCursor(Qt::PointingHandCursor);
    closeBtn_->setStyleSheet("QPushButton, QPushButton:hover, QPushButton:pressed, QPushButton:disabled "
                             "{image: url(:/newLauncher/chat/chat_tab_close.png); border: none;}");
    closeBtn_->raise();

    setMouseTracking(true);
    closeBtn_->hide();
    nameBtn_->setProperty("highlightBtn", false);
    connect(nameBtn_, SIGNAL(clicked()), this, SLOT(selectOneBuddyTab()));
    connect(closeBtn_, SIGNAL(clicked()), this, SLOT(closeOnBuddyTab()));
}

void CWWidgetChatPopupHeader::selectOneBuddyTab()
{
    emit BuddyChatTabSelect(this);
}

void CWWidgetChatPopupHeader::closeOnBuddyTab()
{
    emit BuddyChatTabClose(this);
}

void CWWidgetChatPopupHeader::setHighlight(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(nameBtn_), static_cast<QWidget*>(closeBtn_)}) {
        w->setProperty("highlightBtn", on);
        repolish(w);
    }
}

bool CWWidgetChatPopupHeader::highlighted() const
{
    return nameBtn_->property("highlightBtn").toBool();
}

void CWWidgetChatPopupHeader::setStatusIcon(bool online, bool inGame)
{
    // In a game first: a player in a game is online too, and would otherwise never show it.
    const int icon = inGame ? 1 : online ? 0 : 2;
    // One icon per status for every tab, made once and never freed: a new QIcon for each change
    // would add its scaled pixmaps to Qt's pixmap cache under a new key, so a status storm on an
    // open tab filled that cache (up to its 10 MB) instead of reusing three entries.
    static const QIcon* const icons = new QIcon[3]{QIcon(":/newLauncher/chat/chat_tab_online.png"),
                                                   QIcon(":/newLauncher/chat/chat_tab_ingame.png"),
                                                   QIcon(":/newLauncher/chat/chat_tab_offline.png")};
    if (icon == statusIcon_ && !nameBtn_->icon().isNull())
        return;
    statusIcon_ = icon;
    nameBtn_->setIcon(icons[icon]);
}

void CWWidgetChatPopupHeader::enterEvent(QEvent* event)
{
    closeBtn_->show();
    QWidget::enterEvent(event);
}

void CWWidgetChatPopupHeader::leaveEvent(QEvent* event)
{
    closeBtn_->hide();
    QWidget::leaveEvent(event);
}

void CWWidgetChatPopupHeader::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    nameBtn_->resize(size());
    closeBtn_->move(nameBtn_->x() + nameBtn_->width() - closeBtn_->width(), 1);
}
