#pragma once
// Typed access to the UI services. The class of every id is fixed, so the named accessors convert
// without a type test; widgets that only hold an id use findUISvc, which tests the type.
#include <boost/pointer_cast.hpp>
#include <boost/shared_ptr.hpp>

#include "Services/UISvcRegistry.h"

class UISvcUserData;
class UISvcPersonalInfo;
class UISvcInventory;
class UISvcChat;
class UISvcZuPrivilege;
class UISvcLogin;
class UISvcMatchRecord;
class UISvcTeamFinder;
class UISvcTeamMatch;
class UISvcTCampProgress;
class UISvcStore;
class UISvcBattle;

// The service of id as class T, or an empty pointer when there is none or it is another class.
template <class T>
boost::shared_ptr<T> findUISvc(int id)
{
    return boost::dynamic_pointer_cast<T>(getUISvc(id));
}

// The service of id as class T, converted without a test: only for the id that fixes T.
template <class T>
boost::shared_ptr<T> getUISvcAs(int id)
{
    return boost::static_pointer_cast<T>(getUISvc(id));
}

// The named accessors: templates only so that this header needs no service class; the caller
// includes the service's header.
template <class T = UISvcInventory>
boost::shared_ptr<T> getUISvcInventory()
{
    return getUISvcAs<T>(SvcInventory);
}

template <class T = UISvcZuPrivilege>
boost::shared_ptr<T> getUISvcZuPrivilege()
{
    return getUISvcAs<T>(SvcZuPrivilege);
}

// Every caller passes 9; any other id yields what the registry holds there, tested.
template <class T = UISvcTCampProgress>
boost::shared_ptr<T> getUISvcTCampProgress(int id = SvcTCampProgress)
{
    return id == SvcTCampProgress ? getUISvcAs<T>(id) : findUISvc<T>(id);
}
