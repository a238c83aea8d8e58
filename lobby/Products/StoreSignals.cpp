#include "Products/StoreSignals.h"

#include "Products/StoreHooks.h"

boost::signals2::signal<void()> StoreDataChangedSignal;
boost::signals2::signal<void()> BalanceChangedSignal;
const PersonalInfoChangedRelay PersonalInfoChangedSignal{};

boost::signals2::connection PersonalInfoChangedRelay::connect(const Msg::Signal<void()>::slot_type& slot) const
{
    Msg::Signal<void()>* signal = storeHooks().personalInfoChanged;
    return signal ? signal->connect(slot) : boost::signals2::connection();
}

void PersonalInfoChangedRelay::operator()() const
{
    if (Msg::Signal<void()>* signal = storeHooks().personalInfoChanged)
        (*signal)();
}
