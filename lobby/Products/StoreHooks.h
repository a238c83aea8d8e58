#pragma once
// What the product model takes from the layers above it: the GUI thread, the general pop-up, the
// artifact pages, the UI services and the personal-info signal. The store's wiring in Services
// (StoreServiceLinks.cpp) fills them and hands them to each store data service it makes.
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

    // Throws std::logic_error naming the first hook missing: without one the store would answer
    // on the network thread or drop its pop-ups unseen.
    void requireAll() const;
};
