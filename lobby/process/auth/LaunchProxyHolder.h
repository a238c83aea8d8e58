#pragma once
// The launcher component's object and the one profile record that every read refills.
#include <boost/shared_ptr.hpp>

#include "Data/ZuProfile.h"
#include "SingletonT.h"
#include "launchproxy/ILaunchProxy.h"

// Used on the logic thread (the sign-in process reads once per start).
struct LaunchProxyHolder
{
    ILaunchProxy* proxy = nullptr;
    boost::shared_ptr<Data::ZuProfile> profile{new Data::ZuProfile()};
};

typedef SingletonT<LaunchProxyHolder> LaunchProxyHolderSingleton;
