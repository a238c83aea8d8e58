/*
 * Declares the team finder signals in two groups: CoreTeamfinder names ending in _Invoke, then
 * UITeamfinder names ending in _Notify. Every signal here takes location arguments last, so a
 * handler with no other parameters still has to accept them.
 */
#pragma once
// Bus signals of the TeamFinder area.
#include "Msg/Bus.h"
#include <vector>

namespace Msg {
namespace TeamFinder {

VK_BUS_SIGNAL(CoreTeamfinder_InitialStateSet_Invoke, void(unsigned int, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(CoreTeamfinder_PlayerLeft_Invoke, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(CoreTeamfinder_PlayerReady_Invoke, void(VK_LOCATION_ARGS));
// The vector lets one signal hold several entries, and its type also allows an empty one. It is
// passed by reference, so a handler that needs the list later should copy it.
VK_BUS_SIGNAL(CoreTeamfinder_NewInvite_Invoke, void(const std::vector<std::string>&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(CoreTeamfinder_AcceptInvite_Invoke, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(CoreTeamfinder_BuddyKick_Invoke, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(CoreTeamfinder_LeftQueue_Invoke, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(CoreTeamfinder_onSinglePlayer_Invoke, void(unsigned int, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(CoreTeamfinder_StopBannerTimer_Invoke, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(CoreTeamfinder_ResetGameMode_Invoke, void(bool, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITeamfinder_SysMsg_Notify, void(int, const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITeamfinder_ShowCountDown_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITeamfinder_HideCountDown_Notify, void(VK_LOCATION_ARGS));
// Both counters are unsigned int, so their order matters and the compiler will not notice a swap.
VK_BUS_SIGNAL(UITeamfinder_CountDownUpdate_Notify, void(unsigned int, unsigned int, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITeamfinder_FailedToJoin_BannedTime_Notify, void(int, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITeamfinder_NoMatchesFound_Notify, void(VK_LOCATION_ARGS));
// Takes two ints, while the BannedTime variant above takes one, so the two cannot share a handler
// signature.
VK_BUS_SIGNAL(UITeamfinder_FailedToJoin_Notify, void(int, int, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITeamfinder_SoloTeamFormed_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITeamfinder_UpdateStatus_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITeamfinder_TeamFormed_Notify, void(unsigned int, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITeamfinder_SwitchUIToTF_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITeamfinder_BuddyKick_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITeamfinder_TeamDismiss_Notify, void(bool, VK_LOCATION_ARGS));
// The pointee type is erased; the handler must cast to the type the sender stored.
VK_BUS_SIGNAL(UITeamfinder_Leaver_Notify, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITeamfinder_NewInvite_Notify, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITeamfinder_AcceptInvite_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UITeamfinder_SetGameMode_Notify, void(bool, VK_LOCATION_ARGS));
} // namespace TeamFinder
} // namespace Msg
