#pragma once
// Reads the player's login identity that the launcher left in its component.
#include <boost/shared_ptr.hpp>

#include "Data/ZuProfile.h"
#include "process/auth/LaunchProxyHolder.h"

// The component's object, or null (library or entry missing, or no object handed out).
// A library that failed to load is tried again on the next call.
ILaunchProxy* getLaunchProxy();

// Fills the holder's profile from the component's items; false when a needed item is missing.
// Lengths the component reports beyond the lobby's buffers are cut to the buffers.
bool readLaunchProxyItems(LaunchProxyHolder& holder);

// True and the profile pointer set to the one shared record when the identity was read;
// false and the pointer unchanged otherwise.
bool readLaunchProxyProfile(boost::shared_ptr<Data::ZuProfile>& profile);
