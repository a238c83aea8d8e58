#pragma once
// Service 9: the training camp. Starts the tutorial and training games of its levels, keeps the
// level status list, reports a won level once and tells the page of new lists and bonuses.
#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>
#include <cstdint>
#include <string>

#include "Services/UISvcBase.h"
#include "Services/UISvcLink.h"

class StoreAccess;

namespace Data {
struct LevelStatusStructures;
}

// GUI thread only; the bus handlers hop there first.
class UISvcTCampProgress : public UISvcBase
{
public:
    // The store whose banned heroes a tutorial game clears; none throws std::invalid_argument.
    explicit UISvcTCampProgress(boost::shared_ptr<StoreAccess> store);
    void init() override;

    // Levels 0 and 1: a tutorial game at once; 2, 3, 4 and 7: the hero pick first.
    void startTutGame(int level);
    void requestTrainingLevelStatus();

    void onMatchStart(bool training);
    void onMatchEnd(unsigned int matchId, bool won);
    void onUITrainingLevel_Return_Notify(boost::shared_ptr<void> list);
    void onUIFinishTraining_Return_Notify(boost::shared_ptr<void> bonus);

    bool isTrainingMatch() const { return isTrainingMatch_; }
    const std::string& trainingMapName() const { return trainingMapName_; }
    const boost::shared_ptr<Data::LevelStatusStructures>& levels() const { return levels_; }
    int32_t currentLevel() const { return currentLevel_; }

    // Starts the training game of that map through the game starter below (the hero pick of a
    // training level confirms its hero here).
    void startTrainingGame(const std::wstring& mapName);

    // How a tutorial game starts: the lobby process's training-camp request unless set otherwise
    // (an empty function sets that back).
    typedef boost::function<void(const std::wstring& mapName)> GameStarter;
    void setGameStarter(const GameStarter& starter);

private:
    boost::shared_ptr<StoreAccess> store_;
    GameStarter gameStarter_;
    bool isTrainingMatch_ = false;
    // Set once this match's win is reported: the game client may repeat its match end.
    bool winReported_ = false;
    std::string trainingMapName_;
    boost::shared_ptr<Data::LevelStatusStructures> levels_;
    int32_t currentLevel_ = 0;
    UISvcLink link_;
};
