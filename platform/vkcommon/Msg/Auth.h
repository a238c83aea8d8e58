/*
 * Lists the signals through which login, registration, queue and proficiency events reach their
 * handlers. Emitters and handlers share only these signatures, so changing one means changing each
 * place that emits or connects it. Some payloads travel as shared_ptr<void>, where both sides must
 * agree on the real type by themselves.
 */
#pragma once
// Bus signals of the Auth area.
#include "Msg/Bus.h"

namespace Data {
namespace Protocol {
// A forward declaration is enough for a shared_ptr parameter; code that creates or reads the
// answer needs the full type.
struct MasterLoginResponseData;
}
} // namespace Data

namespace Msg {
namespace Auth {

VK_BUS_SIGNAL(HeroProficiency_WithAcc_Required_Invoke, void(const std::string&, const std::string&));
// A handler casts the pointer back, for example with boost::static_pointer_cast, and must name the
// type the emitter stored, as the compiler cannot check it.
VK_BUS_SIGNAL(HeroProficiency_WithAcc_Return_Notify, void(boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatServer_Disconnect_Notify, void(int, boost::shared_ptr<void>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(App_Start_Notify, void(VK_LOCATION_ARGS));
// VK_LOCATION_ARGS adds three parameters, so a handler here takes four, and an emitter ends its
// call with VK_HERE.
VK_BUS_SIGNAL(GameToken_Ready_Notify, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ZuProfile_Ready_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(AuthToken_Ready_Notify, void(const std::string&, VK_LOCATION_ARGS));
// Handlers share one object, so a change made by one is seen by those called after it.
VK_BUS_SIGNAL(MasterLogin_Return_Notify, void(boost::shared_ptr<Data::Protocol::MasterLoginResponseData>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatServerLoginData_Update_Invoke, void(boost::shared_ptr<Data::Protocol::MasterLoginResponseData>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(ChatServer_Connect_Invoke, void(boost::shared_ptr<Data::Protocol::MasterLoginResponseData>, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(RegisterFailed_Notify, void(int, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(UIRegister_Failed_Notify, void(int, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(PelagoRegister_Required_Notify, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(HeroProficiency_Required_Invoke, void());
VK_BUS_SIGNAL(UserData_Required_Invoke, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(AuthQueue_Status_Request, void(const std::string&));
VK_BUS_SIGNAL(AuthQueue_Ticket_Notify, void(const std::string&));
VK_BUS_SIGNAL(AuthQueue_Status_Notify, void(unsigned int, unsigned int));
VK_BUS_SIGNAL(RespondGameMode, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(RegisterNickname_Ready_Notify, void(const std::string&, VK_LOCATION_ARGS));
VK_BUS_SIGNAL(MasterServer_Connect_Invoke, void(VK_LOCATION_ARGS));
VK_BUS_SIGNAL(MatchRecord_Required_Notify, void(int, const std::string&));
// A bare pointer does not keep its string alive, so a handler that stores the text must copy it.
VK_BUS_SIGNAL(InitializeMMR, void(const char*, int));
VK_BUS_SIGNAL(RequestGameMode, void());
VK_BUS_SIGNAL(HeroProficiency_Return_Notyfify, void(boost::shared_ptr<void>));
// A Data::UpgradeNotice.
VK_BUS_SIGNAL(UpgradeNotifyAfterLogin, void(boost::shared_ptr<void>));
} // namespace Auth
} // namespace Msg
