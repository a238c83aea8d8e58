/*
 * Abstract interface that lets the lobby ask the master server for something without knowing the
 * HTTP side. The requests return nothing, so a call that has returned says nothing about the
 * outcome, which has to reach the caller by another way. TzMasterConnImp connects some of these
 * methods to message signals in its init; their parameter lists have to fit what those signals
 * pass.
 */
#pragma once
// The master-server connection: every request of the lobby to the master server, each one HTTP GET.
#include <boost/shared_ptr.hpp>

#include <string>

namespace connection {

class TzMasterConn
{
public:
    virtual ~TzMasterConn() {}
    virtual void init() = 0;
    virtual void close() = 0;
    virtual void sendTokenAuthRequest() = 0;
    virtual void sendGetUpgradesRequest(const std::string& file, int line, const std::string& function) = 0;
    virtual void sendPelagoRegisterRequest(std::string nickname) = 0;
    virtual void getMatchStatInfo(const std::string& file, int line, const std::string& function) = 0;
    virtual void onChatBuddy_Remove_Invoke(std::string name, const std::string& file, int line,
                                           const std::string& function) = 0;
    virtual void sendUserDataRequest(std::string name, const std::string& file, int line,
                                     const std::string& function) = 0;
    virtual void sendNewUserDataRequest(std::string name, const std::string& file, int line,
                                        const std::string& function) = 0;
    virtual void sendProductionRequest(int first, int second, const char* accountId) = 0;
    virtual void purchaseProduct(int first, const char* text, int third) = 0;
    virtual void sendGetMatchRecord(int matchId, const std::string& context) = 0;
    virtual void initializeMMR(const char* text, int value) = 0;
    virtual void freeHeroes() = 0;
    virtual void getDailyTasks(bool flag) = 0;
    virtual void changeDailyTask(int task) = 0;
    // The pointer has lost its type: TzMasterConnImp reads it as a Data::RewardSelection, and the
    // icon below as a std::string, so callers have to pass exactly those.
    virtual void sendSelectReward(boost::shared_ptr<void> selection) = 0;
    virtual void UseIconRequest(boost::shared_ptr<void> icon) = 0;
    // Calls with the same first text are merged while one of them still waits, and the latest
    // second text wins; the overload without arguments issues a request per call.
    virtual void GetHeroProficiencyRequest(std::string first, std::string second) = 0;
    virtual void GetHeroProficiencyRequest() = 0;
    // An empty accountId asks for the player's own account.
    virtual void requestUserIdentifier(std::string accountId) = 0;
    virtual void requestPrivilegeGift(std::string first, std::string second) = 0;
    virtual void requestAddToBlock(int accountId) = 0;
    virtual void requestAddToBlockByName(std::string name) = 0;
    virtual void requestRemoveBlock(int accountId) = 0;
    virtual void exchangeProduct(unsigned long product) = 0;
    virtual void getProductPrice(int first, const std::string& second, const std::string& third) = 0;
    virtual void getSystemNotification() = 0;
    virtual void requestLevelUpRewards(bool flag) = 0;
    virtual void sendArtifactToBuddy(const std::string& first, int second, const std::string& third) = 0;
    virtual void requestAllGoods() = 0;
    virtual void requestBuyGoods(int first, int second, int third) = 0;
    virtual void requestGameMode() = 0;
    virtual void requestTraingLevel() = 0;
    virtual void sendFinishTrainingLevel(std::string level) = 0;
};

} // namespace connection
