// What the peer tests of the local world ask it with: a plain GET on its HTTP servers and the
// request-and-answers exchange of a chat client signed in to its chat server.
#pragma once

#include <gtest/gtest.h>

#include "ChatCommands.h"
#include "FakeGameClient.h"

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <string>
#include <vector>

namespace worldtest {

// The body of a GET on 127.0.0.1:port; false when the exchange failed.
inline bool httpGet(unsigned short port, const std::string& target, std::string& body)
{
    namespace http = boost::beast::http;
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    boost::system::error_code error;
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), port}, error);
    if (error)
        return false;
    http::request<http::empty_body> request(http::verb::get, target, 11);
    request.set(http::field::host, "127.0.0.1");
    http::write(socket, request, error);
    boost::beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(socket, buffer, response, error);
    if (error)
        return false;
    body = response.body();
    return true;
}

// Sends one request and reads the frames that answer it.
inline std::vector<std::vector<char>> ask(peers::FakeGameClient& client, uint16_t command,
                                          const std::vector<char>& payload, size_t answers)
{
    EXPECT_TRUE(client.sendFrame(command, payload));
    std::vector<std::vector<char>> out;
    for (size_t i = 0; i < answers; ++i)
        out.push_back(client.readFrame());
    return out;
}

// No answer to the request: the next frame answers the request after it.
inline void expectNoAnswer(peers::FakeGameClient& client, uint16_t command, const std::vector<char>& payload)
{
    EXPECT_TRUE(client.sendFrame(command, payload));
    EXPECT_EQ(peers::FakeChatServer::commandOf(ask(client, 0x000A, {}, 1)[0]), peers::chat::kLastKnownServer)
        << std::hex << command;
}

// A member of a group frame as the world sends it: his slot, whether he is ready, and the icon
// he has in use.
inline peers::chat::GroupMember groupMember(uint32_t id, const std::string& nickname, uint8_t slot, bool ready,
                                            const std::string& icon)
{
    peers::chat::GroupMember m;
    m.accountId = id;
    m.nickname = nickname;
    m.byteA = slot;
    m.status[1] = ready ? 1 : 0;
    m.profileText[0] = icon;
    return m;
}

} // namespace worldtest
