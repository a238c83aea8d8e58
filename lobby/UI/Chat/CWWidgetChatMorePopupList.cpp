/*
 * A small popup around a list widget that closes itself when focus goes elsewhere. Two paths lead
 * there: the event filter hides it as soon as the list loses focus, while the popup's own focus
 * handler hides it only if the cursor is outside its rectangle. Neither path swallows the event.
 */
#include "UI/Chat/CWWidgetChatMorePopupList.h"

#include "UI/Chat/ChatLinks.h"

#include <QCursor>
#include <QEvent>
#include <QListWidget>

CWWidgetChatMorePopupList::CWWidgetChatMorePopupList(QWidget* parent)
    : QWidget(parent)
{
    setObjectName("WidgetChatMorePopupList");
    resize(168, 134);
    list_ = new QListWidget(this);
    list_->setObjectName("ChatPopupMoreChats");
    list_->setGeometry(0, 0, 151, 121);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setMovement(QListView::Free);
    list_->setBatchSize(100);
    list_->setStyleSheet(
        "QListWidget {background: rgb(16,16,16); border: 1px solid rgb(55,55,55); border-radius: 2px; "
        "color: transparent; outline: none;}\n"
        "QListWidget::item {background: transparent; color: transparent; outline: none;}\n"
        "QListWidget::item:focus {background: #333333; border: none; outline: none;}\n"
        "QListWidget::item:hover {background: #666666; border: none; outline: none;}\n"
        "QScrollBar:vertical {width: 13px; margin-right: 5px; "
        "background: url(:/newRes/lobby_ui/background_image/scroll_line.png) repeat-y top center;}\n"
        "QScrollBar::handle:vertical {border-image: url(:/newRes/lobby_ui/background_image/scroll_bar.png) 2 0 2 0 "
        "stretch stretch;}\n"
        "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical {height: 0px;}\n"
        "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical {background: none;}");
    // The list's focus events go to the list, not to this widget, so without the filter the popup
    // would miss them.
    list_->installEventFilter(this);
    list_->setAutoScrollMargin(5);
    list_->setAutoScroll(true);
}

bool CWWidgetChatMorePopupList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == list_ && event->type() == QEvent::FocusOut && isVisible())
        hide();
    return QWidget::eventFilter(watched, event);
}

// Clicking into the list takes focus from the popup while the cursor is inside, and must not close
// it. geometry() is relative to the parent, so the cursor is mapped to the main form, which works
// when the parent has the same origin as that form. At x 100 and width 168, 267 is inside and 268
// outside.
void CWWidgetChatMorePopupList::focusOutEvent(QFocusEvent* event)
{
    QWidget* form = chatlinks::mainForm();
    const QPoint cursor = form ? form->mapFromGlobal(QCursor::pos()) : QCursor::pos();
    const QRect area = geometry();
    // Left and top edges count as inside, right and bottom as outside.
    const bool inside = cursor.x() >= area.x() && cursor.x() < area.x() + area.width() && cursor.y() >= area.y() &&
                        cursor.y() < area.y() + area.height();
    if (!inside && isVisible())
        hide();
    QWidget::focusOutEvent(event);
}
