/*
 * Declares two groups of callbacks for the custom game rooms, told apart by their parameters. Bus
 * handlers take the caller's file, line and function, some with a packet in front; state handlers
 * take the current stage, the event, the next stage, a flag to answer through and the event's
 * data. The payload travels as boost::shared_ptr<void> in both groups, so sender and receiver have
 * to agree on its type with no help from the compiler.
 */
#pragma once
// Relay of the custom game rooms between the room screens and the chat server. Requests and
// answers that change the player's stage go through the state machine (hopping to the logic
// thread first); the others are passed on at once on the emitter's thread and touch no state.
#include "process/BusConnections.h"
#include <boost/shared_ptr.hpp>

#include <string>

namespace process {

// The class has no destructor of its own: members are torn down in reverse order of declaration,
// which is why the position of bus_ matters when a member is added.
class PublicRoomProcess
{
public:
    PublicRoomProcess();
    // With the copy operations deleted no move is generated either, so an object keeps one address
    // for its whole life, and a callback bound to that address stays valid as long as the object
    // does.
    PublicRoomProcess(const PublicRoomProcess&) = delete;
    PublicRoomProcess& operator=(const PublicRoomProcess&) = delete;

    // Bus handlers that raise events (hop to the logic thread).
    void onUi2UilogicCreateGameRoom(boost::shared_ptr<void> packet, const std::string& file, int line,
                                    const std::string& func);
    void onUi2UilogicPlayerQuit(boost::shared_ptr<void> packet, const std::string& file, int line,
                                const std::string& func);
    void onServer2UilogicCreateGameRoom(boost::shared_ptr<void> packet, const std::string& file, int line,
                                        const std::string& func);
    void onServer2UilogicReceiveInvitaion(boost::shared_ptr<void> packet, const std::string& file, int line,
                                          const std::string& func);
    void onServer2UilogicIamKicked(boost::shared_ptr<void> packet, const std::string& file, int line,
                                   const std::string& func);
    void onUi2UilogicAcceptingInitvation(boost::shared_ptr<void> packet, const std::string& file, int line,
                                         const std::string& func);
    // No packet here or in the next three: the caller's location is all that comes in, so whatever
    // else a handler needs must come from elsewhere.
    void onUi2UilogicLeftGameRoom(const std::string& file, int line, const std::string& func);
    void onUi2UilogicReturnGameRoom(const std::string& file, int line, const std::string& func);
    void onServer2UilogicSpectatorReady(const std::string& file, int line, const std::string& func);
    void onUi2UilogicSpectatorQuit(const std::string& file, int line, const std::string& func);

    // State handlers.
    void Uilogic2ServerCreateGameRoom(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    // The return type is void, so *accept is the way to answer the caller. A static_cast of data
    // to a type other than the one the event was raised with still compiles and then reads foreign
    // memory.
    void Uilogic2UiShowRoomAsInviter(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void Uilogic2UiShowRoomAsInvitee(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void Uilogic2UiReturnGameRoom(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void Uilogic2UiPlayerJoined(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void Uilogic2UiPlayerChangeSlot(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void Uilogic2UiIamKicked(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void Uilogic2ServerRequestQuit(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void Uilogic2ServerNotifyLeftRoom(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void Uilogic2ServerNotifyReturnRoom(int stage, int event, int nextStage, bool* accept,
                                        boost::shared_ptr<void> data);
    void Uilogic2UiNotificationEnabled(int stage, int event, int nextStage, bool* accept,
                                       boost::shared_ptr<void> data);
    void Uilogic2UiDisableNotification(int stage, int event, int nextStage, bool* accept,
                                       boost::shared_ptr<void> data);
    void Uilogic2ServerSendInvitation(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void Uilogic2UiSpectatorReady(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void Uilogic2UiSpectatorQuit(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    // Named like a bus handler but declared with the state handlers' parameters: it gets stages
    // and an event, not a caller's location.
    void Ui2UilogicSendAcceptance(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);
    void ignoreAcceptance(int stage, int event, int nextStage, bool* accept, boost::shared_ptr<void> data);

private:
    // The caller hands in its own func and line: __LINE__ taken inside the helper would give the
    // same number whoever called.
    void addRoomInvitation(const boost::shared_ptr<void>& data, bool enabled, const char* func, int line);
    // Last member: released first, before the timers.
    BusConnections bus_;
};

} // namespace process
