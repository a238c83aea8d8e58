#include "Controllers/MouseMaskKeeper.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QTabBar>
#include <QWidget>

const char* const MouseMaskKeeper::kMouseTarget = "mouseTarget";

namespace {

bool takesMouse(const QWidget* w)
{
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
        qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSlider*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
        qobject_cast<const QTabBar*>(w) || qobject_cast<const QDialog*>(w) || w->inherits("QWebView"))
        return true;
    // The toolkit's own buttons and clickable labels derive from plain widgets but say so.
    if (w->metaObject()->indexOfSignal("clicked()") >= 0)
        return true;
    return (w->focusPolicy() & Qt::ClickFocus) != 0;
}

bool paintsSurface(const QWidget* w)
{
    if (w->autoFillBackground() || w->testAttribute(Qt::WA_StyledBackground))
        return true;
    // Pictures that draw their frames themselves (the logo, the unread dots).
    if (w->inherits("CWSpriteSheet"))
        return true;
    if (const QLabel* label = qobject_cast<const QLabel*>(w)) {
        const QPixmap* pixmap = label->pixmap();
        return !label->text().isEmpty() || (pixmap && !pixmap->isNull()) || label->movie();
    }
    return false;
}

void collect(const QWidget* parent, const QPoint& offset, const QRect& clip, QRegion& out)
{
    for (QObject* object : parent->children()) {
        QWidget* child = qobject_cast<QWidget*>(object);
        if (!child || child->isWindow() || child->isHidden())
            continue;
        const QRect rect = child->geometry().translated(offset) & clip;
        if (rect.isEmpty())
            continue;
        // A widget that passes the mouse on is still drawn: the mask clips painting too. Qt then
        // hands a press there to what lies below it in the same window, never to the widget.
        const bool counts = child->testAttribute(Qt::WA_TransparentForMouseEvents)
                                ? (child->property(MouseMaskKeeper::kMouseTarget).isValid()
                                       ? child->property(MouseMaskKeeper::kMouseTarget).toBool()
                                       : paintsSurface(child))
                                : MouseMaskKeeper::counts(child);
        if (counts) {
            const QRegion own = child->mask();
            out += own.isEmpty() ? QRegion(rect) : (own.translated(offset + child->pos()) & rect);
            continue;
        }
        collect(child, offset + child->pos(), rect, out);
    }
}

} // namespace

MouseMaskKeeper::MouseMaskKeeper(QWidget* host)
    : QObject(host)
    , host_(host)
{
    setObjectName("mouseMaskKeeper");
    watch(host);
    schedule();
}

bool MouseMaskKeeper::counts(const QWidget* w)
{
    const QVariant forced = w->property(kMouseTarget);
    if (forced.isValid())
        return forced.toBool();
    return takesMouse(w) || paintsSurface(w);
}

QRegion MouseMaskKeeper::targetRegion(const QWidget* host)
{
    QRegion region;
    collect(host, QPoint(0, 0), host->rect(), region);
    return region;
}

void MouseMaskKeeper::refreshNow()
{
    pending_ = false;
    ++refreshCount_;
    QRegion region = targetRegion(host_);
    // An empty region would clear the mask and make the whole host catch the mouse; a pixel
    // outside the host catches nothing.
    if (region.isEmpty())
        region = QRegion(-1, -1, 1, 1);
    host_->setMask(region);
}

void MouseMaskKeeper::watch(QObject* object)
{
    if (!object->isWidgetType())
        return;
    object->installEventFilter(this);
    for (QObject* child : object->children())
        watch(child);
}

void MouseMaskKeeper::schedule()
{
    if (pending_)
        return;
    pending_ = true;
    QMetaObject::invokeMethod(this, [this]() {
        if (pending_)
            refreshNow();
    }, Qt::QueuedConnection);
}

bool MouseMaskKeeper::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded:
        watch(static_cast<QChildEvent*>(event)->child());
        schedule();
        break;
    case QEvent::ChildRemoved:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Polish:
    case QEvent::StyleChange:
    case QEvent::DynamicPropertyChange:
        // The host's own place, look and hiding do not change what its children cover.
        if (watched != host_ || event->type() == QEvent::ChildRemoved || event->type() == QEvent::Show ||
            event->type() == QEvent::Resize)
            schedule();
        break;
    default:
        break;
    }
    return false;
}
