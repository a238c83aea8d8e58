/*
 * Defines the two signals that announce store changes to the screens.
 */
#include "Products/StoreSignals.h"

boost::signals2::signal<void()> StoreDataChangedSignal;
boost::signals2::signal<void()> BalanceChangedSignal;
