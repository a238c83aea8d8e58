#pragma once
// The store's program-own signals: emitted on the GUI thread, connected once by widgets and
// services (trackable widgets connect with tracking).
#include <boost/signals2/signal.hpp>

// Prices, ownership or held counts of products changed (store-data, all-goods and exchange answers).
extern boost::signals2::signal<void()> StoreDataChangedSignal;
// The player's gold or cash balance changed.
extern boost::signals2::signal<void()> BalanceChangedSignal;
