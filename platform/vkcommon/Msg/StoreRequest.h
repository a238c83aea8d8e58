/*
 * Declares the store signals, with requests and their results as separate signals whose handlers
 * must be connected on their own.
 */
#pragma once
// Bus signals of the StoreRequest area.
#include "Msg/Bus.h"

namespace Msg {
namespace StoreRequest {

VK_BUS_SIGNAL(NotifyChatServerBoughtAvatar, void());
// The const char* carries neither length nor ownership, so the sender must keep the text alive
// while handlers use it.
VK_BUS_SIGNAL(RequestStoreData, void(int, int, const char*));
VK_BUS_SIGNAL(RequestPurchase, void(int, const char*, int));
VK_BUS_SIGNAL(RequestFreeHeroes, void());
VK_BUS_SIGNAL(RequestSelectReward, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(UseIcon, void(boost::shared_ptr<void>));
// unsigned long is 32 bits wide on Windows and 64 on 64-bit Linux; ExchangeResult uses the same
// type.
VK_BUS_SIGNAL(ExchangeProduct, void(unsigned long));
VK_BUS_SIGNAL(RequestProductPrice, void(int, const std::string&, boost::shared_ptr<std::string>));
VK_BUS_SIGNAL(SendArtifactRequest, void(const std::string&, int, const std::string&));
VK_BUS_SIGNAL(RequestAllGoods, void());
VK_BUS_SIGNAL(RequestBuyGoods, void(int, int, int));
VK_BUS_SIGNAL(UiReceivePurchase, void(int));
// Both pointers are type-erased, so their order is part of the contract and a swap still compiles.
VK_BUS_SIGNAL(RespondAllGoods, void(boost::shared_ptr<void>, boost::shared_ptr<void>));
VK_BUS_SIGNAL(RespondBuyGoods, void(boost::shared_ptr<void>, boost::shared_ptr<void>));
VK_BUS_SIGNAL(ExchangeResult, void(int, unsigned long));
VK_BUS_SIGNAL(ReceiveFreeHeroes, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(ReceiveStoreData, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(ReceivePurchase, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(ReceiveProductPrice, void(boost::shared_ptr<void>));
VK_BUS_SIGNAL(SendArtifactRespond, void(boost::shared_ptr<void>, boost::shared_ptr<void>));
VK_BUS_SIGNAL(ReceiveUseIcon, void());
VK_BUS_SIGNAL(RespondSelectReward, void(boost::shared_ptr<void>));
} // namespace StoreRequest
} // namespace Msg
