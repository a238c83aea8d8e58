/*
 * Reads the login identity from the launcher's component and hands it on as the one shared profile
 * record. readLaunchProxyProfile gets the component's object through getLaunchProxy, has the items
 * read into local buffers, releases the object and then returns the record. The record is written
 * only after each needed item has arrived, so a failed read leaves its earlier contents in place.
 */
#include "process/auth/LaunchProxyReader.h"

#include <algorithm>
#include <log4cxx/logger.h>
#include <vector>

#include "process/auth/LaunchProxyModule.h"
#include "config/CommonConfig.h"
#include "launchproxy/LaunchProxyLoader.h"

namespace {

log4cxx::LoggerPtr launchProxyReaderLogger()
{
    static log4cxx::LoggerPtr l = log4cxx::Logger::getLogger("LaunchProxy");
    return l;
}

// Items 21 and 23 are one-byte lengths for items 22 and 24; item 25 is taken at its full size.
const int kItemAccountLen = 21;
const int kItemAccount = 22;
const int kItemSecondLen = 23;
const int kItemSecond = 24;
const int kItemKey = 25;
const int kItemThird = 7;

const int kAccountSize = 16;
const int kSecondSize = 128;
const int kKeySize = 16;
const int kThirdSize = 256;

void copyInto(std::vector<unsigned char>& out, const unsigned char* from, int length, int capacity)
{
    // The reported length can exceed the buffer: 40 for the 16-byte account gives 16 bytes, and a
    // negative length gives an empty vector.
    int n = std::max(0, std::min(length, capacity));
    out.assign(from, from + n);
}

} // namespace

ILaunchProxy* getLaunchProxy()
{
    // A reference to the static slot, so a successful load is remembered and later calls skip it.
    void*& module = LaunchProxyModule::handle();
    if (!module) {
        std::string error;
        module = launchproxy::loadLibrary(config::CommonConfig::getInstance().getLaunchProxyLibrary(), &error);
        if (!module) {
            LOG4CXX_WARN(launchProxyReaderLogger(), "Launcher component not loaded: " << error);
            return nullptr;
        }
    }
    LaunchProxyInvokeFn invoke = launchproxy::findInvoke(module);
    if (!invoke)
        return nullptr;
    ILaunchProxy* proxy = nullptr;
    invoke(config::CommonConfig::getInstance().getLaunchProxyCode(), &proxy);
    return proxy;
}

bool readLaunchProxyItems(LaunchProxyHolder& holder)
{
    holder.proxy = getLaunchProxy();
    ILaunchProxy* proxy = holder.proxy;
    if (!proxy || !proxy->isReady())
        return false;

    unsigned char accountLen[1] = {0};
    unsigned char account[kAccountSize] = {0};
    unsigned char secondLen[1] = {0};
    unsigned char second[kSecondSize] = {0};
    unsigned char key[kKeySize] = {0};
    struct Item
    {
        int id;
        unsigned char* buffer;
        int size;
    };
    const Item items[] = {{kItemAccountLen, accountLen, 1},
                          {kItemAccount, account, kAccountSize},
                          {kItemSecondLen, secondLen, 1},
                          {kItemSecond, second, kSecondSize},
                          {kItemKey, key, kKeySize}};
    for (const Item& item : items) {
        int length = item.size;
        if (!proxy->getItem(item.id, item.buffer, &length))
            return false;
    }

    std::vector<unsigned char> third(kThirdSize, 0);
    int thirdLen = kThirdSize;
    if (proxy->getItem(kItemThird, nullptr, &thirdLen)) {
        // Never ask for more than the buffer, whatever length the component reported.
        thirdLen = std::max(0, std::min(thirdLen, kThirdSize));
        proxy->getItem(kItemThird, third.data(), &thirdLen);
    }
    // A length of zero falls back to all 256 bytes, which hold zeros wherever the component wrote
    // nothing.
    if (thirdLen <= 0)
        thirdLen = kThirdSize;
    // The second getItem may have changed the length, so it is cut again.
    thirdLen = std::min(thirdLen, kThirdSize);

    Data::ZuProfile& profile = *holder.profile;
    std::vector<unsigned char> block(kLaunchProxyBlockSize, 0);
    if (proxy->readBlock(block.data())) {
        // Little-endian: bytes 01 02 00 00 give 513. If the block can't be read, the shared record
        // keeps its earlier blockValue.
        const unsigned char* p = block.data() + kLaunchProxyBlockValueOffset;
        profile.blockValue = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
    proxy->endRead();

    copyInto(profile.accountBytes, account, accountLen[0], kAccountSize);
    copyInto(profile.item24Bytes, second, secondLen[0], kSecondSize);
    copyInto(profile.keyBytes, key, kKeySize, kKeySize);
    copyInto(profile.item7Bytes, third.data(), thirdLen, kThirdSize);
    return true;
}

bool readLaunchProxyProfile(boost::shared_ptr<Data::ZuProfile>& profile)
{
    LaunchProxyHolder& holder = *SingletonT<LaunchProxyHolder>::getInstance();
    bool ok = readLaunchProxyItems(holder);
    // Success and failure both release the object; the values have been copied by then.
    if (holder.proxy)
        holder.proxy->release();
    if (!ok)
        return false;
    profile = holder.profile;
    return true;
}
