#pragma once
// The match statistics tests' world: a record builder, the own account in the chat state, the
// store's heroes and artifacts, a fun-statistic section, the match-record service and spies on
// the bus signals the screens send.
#include <gtest/gtest.h>

#include <boost/signals2/connection.hpp>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <QPoint>
#include <QApplication>
#include <QTest>
#include <QWidget>

#include "Data/MatchStatStructure.h"
#include "DataResLoader/GameDataRecords.h"

namespace matchstatstest {

// Ten players: account ids "2000" to "2009", nicknames "p0" to "p9", heroes Hero_Foo and Hero_Bar
// by turns, level "12", match id "555". local(slot) gives that slot the fixture's own account.
class RecordBuilder
{
public:
    RecordBuilder();
    // The own account plays at this slot; its team (0-4 or 5-9) is the local team.
    RecordBuilder& local(int slot);
    RecordBuilder& emptySeat(int slot);
    RecordBuilder& matchClass(int value);
    RecordBuilder& won(bool value);
    RecordBuilder& liked(int accountId);
    // The local player's performance texts.
    RecordBuilder& performance(const std::string& field, const std::string& value);
    Data::MatchPlayerStat& player(int slot) { return record_.players[slot]; }
    Data::MatchStatStructure& get() { return record_; }

private:
    Data::MatchStatStructure record_;
};

// Bus and hub spies: each seen signal as a text, in order.
class Spies
{
public:
    Spies();
    ~Spies();
    std::vector<std::string> seen;

private:
    std::vector<boost::signals2::scoped_connection> bus_;
    std::vector<QMetaObject::Connection> hub_;
};

class MatchStatsFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // The own account id the chat state holds.
    static std::string ownId() { return "1001"; }

    // A shown top-level window holding w at (0, 0).
    QWidget* host(QWidget* w, QSize size = QSize(1280, 800));
    void click(QWidget* target, QPoint local = QPoint(-1, -1));
    void moveMouse(QWidget* target, QPoint local);

    QWidget window;
    Spies* spies = nullptr;

private:
    std::map<std::string, FunStatInfo> savedFunStats_;
    std::map<std::string, FunStatInfo> savedSpecialFunStats_;
};

// Runs events until pred holds or the deadline passes.
bool waitFor(const std::function<bool()>& pred, int ms = 3000);

} // namespace matchstatstest
