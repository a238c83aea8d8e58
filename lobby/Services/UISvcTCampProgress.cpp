/*
 * Carries a training level from its start to its bonus. startTutGame records the level and starts
 * a game or opens the hero pick, onMatchStart resets the state of the match, onMatchEnd reports a
 * win, and the bonus answer marks the level as played. The steps are tied together by
 * currentLevel_, an index into levels_, so a win counts for the level last given to startTutGame.
 * No win is reported while there is no level list.
 */
#include "Services/UISvcTCampProgress.h"

#include <boost/bind/bind.hpp>
#include <log4cxx/logger.h>

#include "Data/LevelBonusStructure.h"
#include "Data/LevelStatusStructures.h"
#include "DataPool/LogicState.h"
#include "Msg/GameStatMsg.h"
#include "Msg/HeroPick.h"
#include "Msg/Lobby.h"
#include "Services/StoreAccess.h"
#include "UiMsg.h"
#include "process/lobby/LobbyProcess.h"
#include "SingletonT.h"

using namespace boost::placeholders;

namespace {

log4cxx::LoggerPtr uISvcTCampProgressLogger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("UISvcTCampProgress");
    return l;
}

void startWithLobbyProcess(const std::wstring& mapName)
{
    // Without a lobby process the start is dropped with a warning; it is not queued, and the
    // caller gets no result.
    if (!SingletonT<process::LobbyProcess>::isCreated()) {
        LOG4CXX_WARN(uISvcTCampProgressLogger(), "no lobby process: training game not started");
        return;
    }
    SingletonT<process::LobbyProcess>::getInstance()->requestTrainingCampGame(mapName);
}

// The level entry at index, or null when the kept list has none there.
Data::LevelStatus* levelAt(const boost::shared_ptr<Data::LevelStatusStructures>& levels, int32_t index)
{
    // A missing list gives null silently, while a bad index is also logged. With 5 entries, index
    // 4 is the last one accepted; 5 and -1 both give null.
    if (!levels || index < 0 || size_t(index) >= levels->levels.size()) {
        if (levels)
            LOG4CXX_WARN(uISvcTCampProgressLogger(),
                         "level " << index << " is not in the list of " << levels->levels.size());
        return nullptr;
    }
    // The pointer leads into the list itself, so a change made through it is kept, and it must not
    // be held after the list is replaced.
    return &levels->levels[size_t(index)];
}

} // namespace

UISvcTCampProgress::UISvcTCampProgress(boost::shared_ptr<StoreAccess> store)
    : store_(requireStore(store, "the training-camp service")), gameStarter_(&startWithLobbyProcess)
{
}

void UISvcTCampProgress::startTrainingGame(const std::wstring& mapName)
{
    gameStarter_(mapName);
}

void UISvcTCampProgress::setGameStarter(const GameStarter& starter)
{
    // gameStarter_ is kept non-empty because both start methods call it unchecked, and calling an
    // empty boost::function throws.
    gameStarter_ = starter ? starter : GameStarter(&startWithLobbyProcess);
}

void UISvcTCampProgress::init()
{
    typedef UISvcTCampProgress S;
    isTrainingMatch_ = false;
    currentLevel_ = 0;
    link_.keep(Msg::GameStatMsg::NotifyMatchStart.connect(boost::bind(&S::onMatchStart, this, _1)));
    link_.keep(Msg::GameStatMsg::NotifyMatchEnd.connect(boost::bind(&S::onMatchEnd, this, _1, _2)));
    link_.keep(Msg::Lobby::UITrainingLevel_Return_Notify.connect(
        boost::bind(&S::onUITrainingLevel_Return_Notify, this, _1)));
    link_.keep(Msg::Lobby::UIFinishTraining_Return_Notify.connect(
        boost::bind(&S::onUIFinishTraining_Return_Notify, this, _1)));
}

void UISvcTCampProgress::startTutGame(int level)
{
    // Recorded before the switch, so a level without a case, such as 5, still becomes the current
    // one although nothing starts.
    currentLevel_ = level;
    store_->clearBannedHeroes();
    const wchar_t* prefix = nullptr;
    switch (level) {
    case 0:
        gameStarter_(L"tutorial_stage1_new");
        return;
    case 1:
        gameStarter_(L"tutorial");
        return;
    case 2:
        // The prefix ends in "-hero " with its space, so the hero name can be appended directly.
        // Levels 2, 3 and 4 differ only in the difficulty, which is the level minus 1.
        prefix = L"tutorial_lasthit -tutorial_difficulty 1 -hero ";
        break;
    case 3:
        prefix = L"tutorial_lasthit -tutorial_difficulty 2 -hero ";
        break;
    case 4:
        prefix = L"tutorial_lasthit -tutorial_difficulty 3 -hero ";
        break;
    case 7:
        prefix = L"training -hero ";
        break;
    default:
        return;
    }
    // Kind 1: a training-camp pick; the hero pick appends the chosen hero to the prefix.
    Msg::HeroPick::UIHeroPicking_Joined_Notify(1, prefix, UISVC_HERE("UISvcTCampProgress::startTutGame"));
}

void UISvcTCampProgress::requestTrainingLevelStatus()
{
    // A list that is already held is announced at once without asking the server. If the server's
    // answer was null, levels_ stays null and the next call asks again.
    if (levels_)
        UiMsg::TrainingLevel_Return_Notify();
    else
        Msg::Lobby::RequeseTrainingLevelStatus();
}

void UISvcTCampProgress::onMatchStart(bool training)
{
    UISVC_HOP(&UISvcTCampProgress::onMatchStart, this, training);
    isTrainingMatch_ = training;
    winReported_ = false;
    // The shared record is loaded atomically into a local pointer, so the null test and the read
    // below use the same record even if it is replaced meanwhile.
    const boost::shared_ptr<Data::MatchStatStructure> stat =
        boost::atomic_load(&DataPool::LogicState::matchStatStructure_);
    trainingMapName_ = stat ? stat->trainingMapName : std::string();
}

void UISvcTCampProgress::onMatchEnd(unsigned int matchId, bool won)
{
    UISVC_HOP(&UISvcTCampProgress::onMatchEnd, this, matchId, won);
    if (!won || !levels_ || !isTrainingMatch_ || winReported_)
        return;
    const Data::LevelStatus* level = levelAt(levels_, currentLevel_);
    // The level stays unplayed until the bonus arrives, so this test alone would let a repeated
    // match end report the win again; winReported_ closes that gap. It is set only when a report
    // really leaves.
    if (level && !level->played) {
        winReported_ = true;
        Msg::Lobby::SendFinishTrainingLevel(level->levelId);
    }
}

void UISvcTCampProgress::onUITrainingLevel_Return_Notify(boost::shared_ptr<void> list)
{
    UISVC_HOP(&UISvcTCampProgress::onUITrainingLevel_Return_Notify, this, list);
    // The cast is unchecked, so the sender must pass a LevelStatusStructures. The new list
    // replaces the old one whole, including levels marked as played here.
    levels_ = boost::static_pointer_cast<Data::LevelStatusStructures>(list);
    UiMsg::TrainingLevel_Return_Notify();
}

void UISvcTCampProgress::onUIFinishTraining_Return_Notify(boost::shared_ptr<void> bonus)
{
    UISVC_HOP(&UISvcTCampProgress::onUIFinishTraining_Return_Notify, this, bonus);
    if (!levels_ || !bonus)
        return;
    const Data::LevelBonusStructure& b = *boost::static_pointer_cast<Data::LevelBonusStructure>(bonus);
    // The amounts are compared as text. Coin "0" with exp "50" goes on to mark the level; only "0"
    // for both stops here, leaving the level unmarked and the page untold.
    if (b.coin == "0" && b.exp == "0")
        return;
    // A level outside the kept list is not marked; the bonus the server granted is still shown.
    if (Data::LevelStatus* level = levelAt(levels_, currentLevel_))
        level->played = true;
    UiMsg::FinishTraining_Return_Notify(bonus);
}
