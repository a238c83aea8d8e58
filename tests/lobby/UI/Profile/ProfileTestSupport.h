#pragma once
// The profile tests' world: the own account in the chat state, the store's test heroes, the real
// UI services 0, 1, 4 and 6 on this (the GUI) thread with a spy on every request they send, and a
// shown window that real mouse input goes through. Answer builders for user data and match
// records.
#include <gtest/gtest.h>

#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>

#include <QPoint>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "Data/MatchStatStructure.h"
#include "Data/NewUserDataStructure.h"

namespace profiletest {

// The own account: id "1001", name "Me". A friend: id "2002", name "Buddy".
const char* const kOwnId = "1001";
const char* const kOwnName = "Me";
const char* const kFriendId = "2002";
const char* const kFriendName = "Buddy";

// A user-data answer with the keys the pages read. matchIds fills mode 2 (and 5 when given).
boost::shared_ptr<Data::NewUserDataStructure> userData(const std::string& name, const std::string& accountId,
                                                      const std::string& level = "12");
// n match ids "7001", "7002", ... in a mode of the record.
void addMatches(Data::NewUserDataStructure& data, int32_t mode, int n, int firstId = 7001);
// A match record of that mode and map for the id; the player plays slot 3 with Hero_Foo.
boost::shared_ptr<Data::MatchStatStructure> matchRecord(int32_t mode, const std::string& matchId,
                                                       const std::string& player, const std::string& map = "brackmoor");

class ProfileFixture : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // w becomes a child of the shown window at (0, 0).
    void host(QWidget* w);
    // A left click of the player at the centre of w (or at local), through the window.
    void click(QWidget* w, QPoint local = QPoint(-1, -1));
    void moveMouse(QWidget* w, QPoint local);
    // The answers as the network module hands them to the UI services.
    void answerUserData(const boost::shared_ptr<Data::NewUserDataStructure>& record);
    void answerMatch(const boost::shared_ptr<Data::MatchStatStructure>& record);
    // Drops what the services were asked so far.
    void clearRequests() { requests.clear(); }

    // "userData(name)", "identifier(id)", "match(id,name)", "addBuddy(name)", in order.
    std::vector<std::string> requests;
    QWidget window;

private:
    std::vector<boost::signals2::scoped_connection> spies_;
};

bool waitFor(const std::function<bool()>& cond, int ms = 3000);

} // namespace profiletest
