#pragma once
// Feeding answers to the master-server processors by their table names, and recording what
// they emit, in order.
#include <gtest/gtest.h>

#include "logic/master/ProcessorTable.h"
#include "net/protocol/records/PhpText.h"

#include <boost/signals2/connection.hpp>
#include <boost/shared_ptr.hpp>

#include <string>
#include <vector>

namespace mastertest {

using namespace phptext;

// Connections end with the recorder, so no slot outlives the test that made it.
struct Recorder
{
    template <class Signal, class Slot>
    void on(Signal& signal, Slot slot)
    {
        wiring.emplace_back(signal.connect(slot));
    }
    std::vector<std::string> journal;
    std::vector<boost::signals2::scoped_connection> wiring;
};

inline logic::IProcessor* processor(const std::string& name)
{
    return protocol::TzHttp::processors::findProcessor(name);
}

// The answer body as the HTTP worker hands it over.
inline void feed(const std::string& name, const std::string& body,
                 boost::shared_ptr<void> context = boost::shared_ptr<void>())
{
    logic::IProcessor* p = processor(name);
    ASSERT_NE(p, nullptr) << name;
    p->processData(body.empty() ? nullptr : body.data(), static_cast<int>(body.size()), context);
}

template <class T>
boost::shared_ptr<void> contextOf(const T& value)
{
    return boost::shared_ptr<void>(new T(value));
}

template <class T>
const T& as(const boost::shared_ptr<void>& p)
{
    return *static_cast<const T*>(p.get());
}

} // namespace mastertest
