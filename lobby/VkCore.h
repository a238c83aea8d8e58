#pragma once
// The logic core: the state machine, the logic thread domain and the process singletons.
// Owned by the logic thread once startMessageThread ran; created, initialised, cleaned up and
// destroyed on the main thread while the logic thread does not run.
#include "StateMachine/StateMachine.h"

#include <boost/asio/io_service.hpp>
#include <boost/asio/strand.hpp>
#include <boost/function.hpp>

class VkCore : public process::StateMachine
{
public:
    VkCore();
    ~VkCore();

    // Creates the process singletons in their fixed order, registers the state handlers and
    // allocates the shared logic state records.
    void init();
    void connectHandlers();
    void startMessageThread();
    void stopMessageThread();
    void cleanUP();

    // The logic thread domain. Made by the constructor, kept until the program's statics go.
    static boost::asio::io_service &ioService();
    static boost::asio::io_service::strand &strand();

    // The logic thread rule. True when the caller may run its body now: no logic thread is
    // running, or the caller is on it. Otherwise hop() posts the bound copy to the logic strand.
    static bool onLogicThread();
    // Returns true when the call was posted and the caller must return at once.
    static bool hop(const boost::function<void()> &boundCopy);
    // False before startMessageThread and after stopMessageThread.
    static bool isRunning();
    // True once stopMessageThread ran; completions that arrive later are dropped.
    static bool hasStopped();
};
