#include "EventDelegate.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <log4cxx/logger.h>

#include "UILogic.h"

namespace {

QEvent::Type wakeEventType()
{
    static const QEvent::Type type = QEvent::Type(QEvent::registerEventType());
    return type;
}

} // namespace

EventDelegate::EventDelegate(QObject* parent)
    : QObject(parent)
    , timer_(new QTimer())
{
    connect(timer_, SIGNAL(timeout()), this, SLOT(pollOne()));
    timer_->start(1);
    // Runs on the posting thread: posting an event is safe from any thread, and the waker is
    // removed (under the dispatcher's lock) before this object goes.
    UiDispatcher::setWaker(this, [this] { QCoreApplication::postEvent(this, new QEvent(wakeEventType())); });
}

EventDelegate::~EventDelegate()
{
    UiDispatcher::clearWaker(this);
    timer_->stop();
    delete timer_;
    static log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("UI Event");
    LOG4CXX_INFO(logger, "UI Event Loop stopped...");
}

bool EventDelegate::isTicking() const
{
    return timer_->isActive();
}

void EventDelegate::pollOne()
{
    ++ticks_;
    UILogic* ui = SingletonT<UILogic>::getInstance().get();
    if (ui->pollOne())
        return;
    if (UiDispatcher::trySleep([ui] { return ui->pollOne(); }))
        timer_->stop();
}

bool EventDelegate::event(QEvent* event)
{
    if (event->type() != wakeEventType())
        return QObject::event(event);
    if (!timer_->isActive())
        timer_->start(1);
    return true;
}
