#pragma once
// Shared set-up of the chrome tests: the player's records and the UI bridge on this (the GUI)
// thread, so the UI services answer here; a condition wait with a deadline; a capture of every log
// line of the program.
#include "DataPool/LogicState.h"
#include "SingletonT.h"
#include "UILogic.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <boost/thread/thread.hpp>
#include <log4cxx/appenderskeleton.h>
#include <log4cxx/logger.h>
#include <log4cxx/spi/loggingevent.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace chrome_test {

// Pumps the event loop until cond holds or the deadline passes.
inline bool waitFor(const std::function<bool()>& cond, std::chrono::milliseconds deadline = std::chrono::seconds(30))
{
    QElapsedTimer clock;
    clock.start();
    while (!cond()) {
        if (clock.elapsed() > deadline.count())
            return false;
        QTest::qWait(5);
    }
    return true;
}

// The signed-in player's records and the UI bridge's thread id; undone at the end.
class PlayerSession
{
public:
    PlayerSession()
    {
        DataPool::LogicState::allocateRecords();
        DataPool::LogicState::chatState_->accountId = "0042";
        DataPool::LogicState::chatState_->level = 17;
        SingletonT<UILogic>::create();
        SingletonT<UILogic>::getInstance()->init();
        SingletonT<UILogic>::getInstance()->setUiThreadId(boost::this_thread::get_id());
    }
    ~PlayerSession()
    {
        SingletonT<UILogic>::destroy();
        DataPool::LogicState::releaseSessionRecords();
    }
    PlayerSession(const PlayerSession&) = delete;
    PlayerSession& operator=(const PlayerSession&) = delete;
};

// Every line any logger writes while it lives.
class AllLogLines
{
    class Appender : public log4cxx::AppenderSkeleton
    {
    public:
        std::vector<std::string> lines;
        void append(const log4cxx::spi::LoggingEventPtr& event, log4cxx::helpers::Pool&) override
        {
            lines.push_back(event->getLoggerName() + ": " + event->getRenderedMessage());
        }
        void close() override {}
        bool requiresLayout() const override { return false; }
    };

public:
    AllLogLines()
        : appender_(std::make_shared<Appender>())
    {
        log4cxx::Logger::getRootLogger()->addAppender(appender_);
    }
    ~AllLogLines() { log4cxx::Logger::getRootLogger()->removeAppender(appender_); }
    const std::vector<std::string>& lines() const { return appender_->lines; }
    bool contains(const std::string& text) const
    {
        for (const std::string& line : appender_->lines)
            if (line.find(text) != std::string::npos)
                return true;
        return false;
    }

private:
    std::shared_ptr<Appender> appender_;
};

} // namespace chrome_test
