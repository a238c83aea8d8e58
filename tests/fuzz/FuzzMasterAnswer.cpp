// Fuzz target: one master-server answer as the HTTP worker handles it: the body encrypted the
// way the server does, then the real decryption, the PHP-value parse inside the processor of the
// chosen request, with the context that request carries.
//   byte 0: the request (its processor); byte 1: bit 0 adds a cut block after the last whole one;
//   the rest: the answer's plain text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <boost/make_shared.hpp>
#include <openssl/evp.h>

#include "logic/master/ProcessorTable.h"
#include "utils/ResponseCipher.h"

namespace {

enum class Context { None, Text, Flag, Int32, UInt32 };

struct Request
{
    const char* processor;
    bool encrypted;
    Context context;
};

// Every request of the master connection, with what its processor reads from the context.
const Request kRequests[] = {
    {"TokenAuthProcessor", false, Context::None},        {"PelagoRegisterProcessor", true, Context::None},
    {"GetPersonalInfoProcessor", true, Context::None},   {"MatchStatProcessor", true, Context::None},
    {"RemoveBuddyProcessor", true, Context::Text},       {"UserDataProcessor", true, Context::None},
    {"NewUserDataProcessor", true, Context::None},       {"StoreRequestProcessor", true, Context::None},
    {"PurchaseProcessor", true, Context::None},          {"MatchRecordProcessor", true, Context::Text},
    {"MMRInitialProcessor", true, Context::None},        {"FreeHeroesProcessor", true, Context::None},
    {"DailyTasksProcessor", true, Context::Flag},        {"LevelRewardSelectedProcessor", true, Context::None},
    {"UseIconRequestProcessor", true, Context::None},    {"HeroProficiencyWithAccIdProcessor", true, Context::None},
    {"HeroProficiencyProcessor", true, Context::None},   {"IdentifierProcessor", true, Context::Text},
    {"PrivilegeGiftProcessor", true, Context::None},     {"AddBlockProcessor", true, Context::None},
    {"RemoveBlockProcessor", true, Context::Int32},      {"ExchangeProcessor", true, Context::UInt32},
    {"ProductPriceProcessor", true, Context::None},      {"SystemNotificationProcessor", true, Context::None},
    {"LevelUpRewardsProcessor", true, Context::Flag},    {"SendArtifactProcessor", true, Context::Text},
    {"AllGoodsProcessor", true, Context::None},          {"BuyGoodsProcessor", true, Context::None},
    {"GameModeProcessor", true, Context::None},          {"TraingLevelProcessor", true, Context::None},
    {"FinishTraingLevelProcessor", true, Context::None},
};
const std::size_t kRequestCount = sizeof kRequests / sizeof kRequests[0];

const std::string kSecret = "fuzz-secret";
const std::string kCookie = "0123456789abcdef";
const std::string kMaterial = "key-material-of-the-answer";

boost::shared_ptr<void> contextOf(Context kind)
{
    switch (kind) {
    case Context::Text: return boost::make_shared<std::string>("1001");
    case Context::Flag: return boost::make_shared<bool>(true);
    case Context::Int32: return boost::make_shared<int32_t>(1001);
    case Context::UInt32: return boost::make_shared<uint32_t>(1001u);
    case Context::None: break;
    }
    return boost::shared_ptr<void>();
}

// As the server encrypts: zero padding to whole blocks, AES-128-CBC, no padding block.
std::vector<char> encrypt(const std::string& plain)
{
    const utils::ResponseKey key = utils::deriveResponseKey(kSecret, kCookie, kMaterial);
    std::string padded = plain;
    padded.resize((plain.size() + 15) / 16 * 16, '\0');
    std::vector<char> out(padded.size());
    if (padded.empty())
        return out;
    EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.key, key.iv);
    EVP_CIPHER_CTX_set_padding(ctx, 0);
    int n = 0;
    EVP_EncryptUpdate(ctx, reinterpret_cast<unsigned char*>(out.data()), &n,
                      reinterpret_cast<const unsigned char*>(padded.data()), static_cast<int>(padded.size()));
    EVP_CIPHER_CTX_free(ctx);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const Request& request = kRequests[data[0] % kRequestCount];
    const bool cutBlock = data[1] & 1;
    const std::string plain(reinterpret_cast<const char*>(data + 2), size - 2);
    logic::IProcessor* processor = protocol::TzHttp::processors::findProcessor(request.processor);
    if (!processor)
        __builtin_trap(); // every request has its processor
    if (!request.encrypted) {
        processor->processData(plain.data(), static_cast<int>(plain.size()), contextOf(request.context));
        return 0;
    }
    std::vector<char> body = encrypt(plain);
    if (cutBlock)
        body.insert(body.end(), 1 + data[1] % 15, '\x5a');
    std::string text;
    utils::decryptResponseBody(kSecret, kCookie, kMaterial, body, text);
    processor->processData(text.data(), static_cast<int>(text.size()), contextOf(request.context));
    return 0;
}
