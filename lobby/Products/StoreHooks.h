#pragma once
// What the product model takes from the layers above it: the GUI thread, the general pop-up, the
// artifact pages, the UI services and the personal-info signal. The store's wiring in Services
// (StoreServiceLinks.cpp) fills them once at start; the model reads them on any thread.
#include <QString>

#include <boost/function.hpp>
#include <boost/shared_ptr.hpp>

#include "Msg/Bus.h"

struct StoreServiceLinks;

struct StoreHooks
{
    // True on the GUI thread.
    boost::function<bool()> isUiThread;
    // Queues a call to the GUI thread.
    boost::function<void(const boost::function<void()>& call)> postToUi;
    // Opens the general pop-up of that type (0 information, 1 error) with the text.
    boost::function<void(int dialogType, const QString& text)> showPopup;
    // The artifact pages show the artifact (a std::string id) again.
    boost::function<void(const boost::shared_ptr<void>& artifactId)> artifactPagesChanged;
    // The UI services a new store data service calls.
    boost::function<StoreServiceLinks()> serviceLinks;
    // The personal-info service's signal: it stored new personal information.
    Msg::Signal<void()>* personalInfoChanged = nullptr;
};

// Replaces the hooks; called before the store is used.
void installStoreHooks(const StoreHooks& hooks);
// The installed hooks; empty members before installStoreHooks.
const StoreHooks& storeHooks();
