/*
 * Holds the single definitions of three argument-less signals for store listeners.
 */
#include "UI/Store/StoreSignals.h"

boost::signals2::signal<void()> StoreDataChangedSignal;
boost::signals2::signal<void()> BalanceChangedSignal;
boost::signals2::signal<void()> PersonalInfoChangedSignal;
