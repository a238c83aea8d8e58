#pragma once
// Service 0: asks for a player's data and hands the answer to the player-data page; for the local
// player it also refreshes the favourite heroes of the chat state.
#include <boost/shared_ptr.hpp>
#include <string>

#include "Services/UISvcBase.h"
#include "Services/UISvcLink.h"

// GUI thread only; the bus handler hops there first.
class UISvcUserData : public UISvcBase
{
public:
    void init() override;

    void requestUserData(const std::string& nickname);
    void onUIUserData_Return_Notify(boost::shared_ptr<void> answer, const std::string& file, int line,
                                    const std::string& function);

private:
    UISvcLink link_;
};
