/*
 * Numbers the player's stages and the events that can reach them, and so gives StateMachine its
 * table layout. A pair's handlers sit in cell stage * Event_Count + event: hero picking (4) with
 * Event_SelectHero_INVOKE (43) is cell 4 * 66 + 43 = 307. The two count values size the arrays and
 * bound the range checks, so they have to move along with the lists.
 */
#pragma once
// The player's stages and the events of the logic core's state machine.

namespace process
{

// Real stages run from 0 to 14 without a gap because they are row numbers. Stage_Any lies outside
// that range, so lookups test for it before the range check; it is not -1 because nextStageOf
// returns -1 for a pair without an entry.
enum Stage
{
    Stage_Any = -2, // only for addHandler: the event's any-stage entry
    Stage_Login = 0,
    Stage_MainHall = 1,
    Stage_TeamFinder = 2,
    Stage_MatchMaking = 3,
    Stage_HeroPicking = 4,
    Stage_InGame = 5,
    Stage_GameProcessQuit = 6,
    Stage_BackFromGame = 7,
    Stage_DisconnectedFromGame = 8,
    Stage_MatchStat = 9,
    Stage_ReconnectOnStartup = 10,
    Stage_ReconnectFromGame = 11,
    Stage_Unused12 = 12, // never entered
    Stage_PublicRoom = 13,
    Stage_Tutorial = 14,
    Stage_Count = 15
};

// An event is the column within a stage's row and also the index into the any-stage table. The
// unused numbers still take up a cell in both.
enum Event
{
    Event_MasterLoginReturn_NOTIFY = 0,
    Event_ChatServerDisconnect_NOTIFY = 1,
    Event_ChatServerConnect_NOTIFY = 2,
    Event_LaunchGame_NOTIFY = 3,
    Event_ReconnectLaunchGame_NOTIFY = 4,
    Event_LaunchTrainingCampGame_INVOKE = 5,
    Event_BackFromGame_NOTIFY = 6,
    Event_GameDisconnected_NOTIFY = 7,
    Event_GameProcessQuit_NOTIFY = 8,
    Event_ChannelMsg_NOTIFY = 9,
    Event_FloodControl_NOTIFY = 10,
    Event_TeamfinderCreate_NOTIFY = 11,
    Event_TeamfinderKicked_NOTIFY = 12,
    Event_GroupUpdate_NOTIFY = 13,
    Event_TeamfinderPlayerJoined_NOTIFY = 14,
    Event_SelfLeft_NOTIFY = 15,
    Event_CreatorLeft_NOTIFY = 16,
    Event_LeftFromHeroPicking_NOTIFY = 17,
    Event_LeftFromMatchMaking_NOTIFY = 18,
    Event_LeaverInfo_NOTIFY = 19,
    Event_Invite_NOTIFY = 20,
    Event_FailedToJoin_NOTIFY = 21,
    Event_InitialStateSet_INVOKE = 22,
    Event_PlayerLeft_INVOKE = 23,
    Event_PlayerReady_INVOKE = 24,
    Event_NewInvite_INVOKE = 25,
    Event_AcceptInvite_INVOKE = 26,
    Event_BuddyKick_INVOKE = 27,
    Event_ResetGameMode_INVOKE = 28,
    Event_StartLoading_NOTIFY = 29,
    Event_JoinQueue_NOTIFY = 30,
    Event_LeaveQueue_NOTIFY = 31,
    Event_LeftQueue_INVOKE = 32,
    Event_QueueUpdate_NOTIFY = 33,
    Event_NoMatchesFound_NOTIFY = 34,
    Event_SinglePlayer_INVOKE = 35,
    Event_LobbyJoined_NOTIFY = 36,
    Event_LobbyLeft_NOTIFY = 37,
    Event_LobbyUpdate_NOTIFY = 38,
    Event_LobbyPlayerJoined_NOTIFY = 39,
    Event_LobbyPlayerLeft_NOTIFY = 40,
    Event_LobbyPlayerUpdate_NOTIFY = 41,
    Event_HeroProficiencyReturn_NOTIFY = 42,
    Event_SelectHero_INVOKE = 43,
    Event_SelectHeroSkin_INVOKE = 44,
    Event_Ready_INVOKE = 45,
    Event_StopCountDown_NOTIFY = 46,
    Event_MatchStatReady_NOTIFY = 47,
    Event_GameReconnectTimeLeft_NOTIFY = 48,
    Event_CheckGameReconnect_INVOKE = 49,
    Event_Unused50 = 50,
    Event_StopReconnectCheck_INVOKE = 51,
    Event_LastKnownServer_NOTIFY = 52,
    Event_AppAboutToQuit_INVOKE = 53,
    Event_CreateGameRoom_INVOKE = 54,
    Event_GameRoomCreated_NOTIFY = 55,
    Event_RoomInvitation_NOTIFY = 56,
    Event_RoomKicked_NOTIFY = 57,
    Event_Unused58 = 58,
    Event_LeaveGameRoom_INVOKE = 59,
    Event_ReturnGameRoom_INVOKE = 60,
    Event_SpectatorReady_NOTIFY = 61,
    Event_SpectatorQuit_INVOKE = 62,
    Event_AcceptRoomInvitation_INVOKE = 63,
    Event_Rematch_NOTIFY = 64,
    Event_RejectHeroPicking_NOTIFY = 65,
    // Has to stay one above the highest event. If an event numbered 66 were let in with this
    // width, stage 0 would land in cell 66, which belongs to stage 1, event 0.
    Event_Count = 66
};

} // namespace process
