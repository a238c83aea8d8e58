/*
 * Copies the questionnaire's answers into a heap record and posts it as a lobby message; addresses
 * go straight through to the statistics process for masking.
 */
#include "Services/UserStatsAccess.h"

#include "Msg/Lobby.h"
#include "logic/UserStatsData.h"
#include "logic/UserStatsProcess.h"

#include <boost/shared_ptr.hpp>

void postFirstLoginAnswers(uint32_t page, uint32_t assessment, bool finished)
{
    UserStatsData::UserStatsFirstLogin* record = new UserStatsData::UserStatsFirstLogin;
    record->currPage_ = page;
    record->selfAssesment_ = assessment;
    record->isFinished_ = finished ? 1 : 0;
    // Built from the typed pointer, so the last shared_ptr<void> to go still deletes the record as
    // a UserStatsFirstLogin.
    Msg::Lobby::UserStatsFirstLoginDataReady(boost::shared_ptr<void>(record));
}

std::string maskUrlSecrets(const std::string& url)
{
    return process::UserStatsProcess::maskSecrets(url);
}
