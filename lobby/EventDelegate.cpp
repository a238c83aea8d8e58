#include "EventDelegate.h"

#include <QTimer>
#include <log4cxx/logger.h>

#include "UILogic.h"

EventDelegate::EventDelegate(QObject* parent)
    : QObject(parent)
    , timer_(new QTimer())
{
    connect(timer_, SIGNAL(timeout()), this, SLOT(pollOne()));
    timer_->start(1);
}

EventDelegate::~EventDelegate()
{
    timer_->stop();
    delete timer_;
    static log4cxx::LoggerPtr logger = log4cxx::Logger::getLogger("UI Event");
    LOG4CXX_INFO(logger, "UI Event Loop stopped...");
}

void EventDelegate::pollOne()
{
    SingletonT<UILogic>::getInstance()->pollOne();
}
