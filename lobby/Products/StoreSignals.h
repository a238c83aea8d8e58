#pragma once
// The store's program-own signals: emitted on the GUI thread, connected once by widgets and
// services (trackable widgets connect with tracking).
#include "Msg/Bus.h"

#include <boost/signals2/signal.hpp>

// Prices, ownership or held counts of products changed (store-data, all-goods and exchange answers).
extern boost::signals2::signal<void()> StoreDataChangedSignal;
// The player's gold or cash balance changed.
extern boost::signals2::signal<void()> BalanceChangedSignal;

// The personal-info service's own signal (its "personal information updated" notice) under the
// store's name, reached through the store's hooks: connecting and emitting act on that signal.
// Before the hooks are installed a connection is empty and an emission reaches nobody.
class PersonalInfoChangedRelay
{
public:
    boost::signals2::connection connect(const Msg::Signal<void()>::slot_type& slot) const;
    void operator()() const;
};
extern const PersonalInfoChangedRelay PersonalInfoChangedSignal;
