#pragma once
// The master-server connection: fills the URL template of each request's key and hands it with its
// response processor to the HTTP transport.
#include "Utils/UrlTemplate.h"
#include "conn/TzMasterConn.h"
#include "protocol/Http/HttpConn.h"

#include <boost/signals2/connection.hpp>

#include <atomic>
#include <memory>
#include <vector>

namespace connection {

// Called on the network message thread (the request handlers hop there first), or on the emitting
// thread for the operations bound to bus signals in init; every request then runs on the HTTP thread.
class TzMasterConnImp : public TzMasterConn, public protocol::Http::HttpConn
{
public:
    explicit TzMasterConnImp(std::unique_ptr<IHttplink> client);
    ~TzMasterConnImp() override;

    void init() override;
    void close() override;
    void sendTokenAuthRequest() override;
    void sendGetUpgradesRequest(const std::string& file, int line, const std::string& function) override;
    void sendPelagoRegisterRequest(std::string nickname) override;
    void getMatchStatInfo(const std::string& file, int line, const std::string& function) override;
    void onChatBuddy_Remove_Invoke(std::string name, const std::string& file, int line,
                                   const std::string& function) override;
    void sendUserDataRequest(std::string name, const std::string& file, int line,
                             const std::string& function) override;
    void sendNewUserDataRequest(std::string name, const std::string& file, int line,
                                const std::string& function) override;
    void sendProductionRequest(int first, int second, const char* accountId) override;
    void purchaseProduct(int first, const char* text, int third) override;
    void sendGetMatchRecord(int matchId, const std::string& context) override;
    void initializeMMR(const char* text, int value) override;
    void freeHeroes() override;
    void getDailyTasks(bool flag) override;
    void changeDailyTask(int task) override;
    void sendSelectReward(boost::shared_ptr<void> selection) override;
    void UseIconRequest(boost::shared_ptr<void> icon) override;
    void GetHeroProficiencyRequest(std::string first, std::string second) override;
    void GetHeroProficiencyRequest() override;
    void requestUserIdentifier(std::string accountId) override;
    void requestPrivilegeGift(std::string first, std::string second) override;
    void requestAddToBlock(int accountId) override;
    void requestAddToBlockByName(std::string name) override;
    void requestRemoveBlock(int accountId) override;
    void exchangeProduct(unsigned long product) override;
    void getProductPrice(int first, const std::string& second, const std::string& third) override;
    void getSystemNotification() override;
    void requestLevelUpRewards(bool flag) override;
    void sendArtifactToBuddy(const std::string& first, int second, const std::string& third) override;
    void requestAllGoods() override;
    void requestBuyGoods(int first, int second, int third) override;
    void requestGameMode() override;
    void requestTraingLevel() override;
    void sendFinishTrainingLevel(std::string level) override;

    void sendRemoveBuddyRequest(const int buddyAccountId, const int ownAccountId);

    // How long the token login waits before it is sent (the master server needs the token
    // registered first): a second unless set otherwise before the login is sent.
    void setTokenAuthDelayMs(int ms) { tokenAuthDelayMs_ = ms; }

private:
    struct Row;
    struct Waiting;
    enum Credential { None, Token, Cookie };

    // Emits fatal error 7 or 8 and returns false when the credential is not known yet.
    bool credential(Credential which, std::string& value, const char* function, int line);
    // False when nothing was sent (no address for the request).
    bool issue(const Row& row, const std::vector<UrlValue>& values, boost::shared_ptr<void> context,
               const char* function, int line);
    // Issues the row's query on the HTTP thread, in turn with the other requests, with the values
    // given last for its key: while a query of the row for that key still waits, a new one only
    // takes its place. With limit keys of the row waiting, a query for another key is dropped.
    void issueLatest(const Row& row, const std::string& key, const std::vector<UrlValue>& values, size_t limit,
                     const char* function, int line);
    void runTokenAuthRequest();
    static std::string ownId();

    int tokenAuthDelayMs_ = 1000;
    std::shared_ptr<std::atomic<bool>> alive_;
    // The queries issueLatest keeps waiting for the HTTP thread.
    std::shared_ptr<Waiting> waiting_;
    std::vector<boost::signals2::scoped_connection> wiring_;
};

} // namespace connection
