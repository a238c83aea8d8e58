#include "Products/StoreSignals.h"

#include "UiMsg.h"

boost::signals2::signal<void()> StoreDataChangedSignal;
boost::signals2::signal<void()> BalanceChangedSignal;
Msg::Signal<void()>& PersonalInfoChangedSignal = UiMsg::PersonalInfo_Updated_Notify;
