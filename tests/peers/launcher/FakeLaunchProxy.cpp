/*
 * Answers launcher reads from one process-wide State instead of a real launcher. Invoke hands out
 * a single shared proxy, whose methods read their results from that State and count calls in it.
 * The exported fakeLauncher functions change the same State, so a test sets items, readiness or
 * failures first, lets the reader run, then checks the counters. Resetting replaces the whole
 * State, which undoes earlier settings as well as counts.
 */
#include "FakeLaunchProxy.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "launchproxy/ILaunchProxy.h"

#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

struct Item
{
    std::vector<unsigned char> bytes;
    int reported = 0;
};

struct State
{
    std::map<int, Item> items;
    std::set<int> failing;
    std::map<int, int> asked;
    int ready = 1;
    int blockOk = 1;
    unsigned blockValue = 0x12345678u;
    int releases = 0;
    int endReads = 0;
    int nullObject = 0;
};

// Built on first call, so g_init can fill it while the library's statics are still being
// initialized.
State& state()
{
    static State s;
    return s;
}

void put(int id, const std::string& text, int reported)
{
    Item it;
    it.bytes.assign(text.begin(), text.end());
    it.reported = reported;
    state().items[id] = it;
}

void serveDefaults()
{
    State& s = state();
    s = State();
    put(21, std::string(1, '\x0a'), 1);
    put(22, "player0042XXXXXX", 16);
    put(23, std::string(1, '\x05'), 1);
    put(24, "tokenAAAAAAAAAAA", 16);
    put(25, "0123456789abcdef", 16);
    put(7, "third-identity-item-32-bytes....", 32);
}

class FakeProxy : public ILaunchProxy
{
public:
    int readBlock(void* block) override
    {
        State& s = state();
        if (!s.blockOk)
            return 0;
        // Stored low byte first whatever the host's byte order: 0x12345678 becomes 78 56 34 12 at
        // the offset.
        unsigned char* p = static_cast<unsigned char*>(block) + kLaunchProxyBlockValueOffset;
        for (int i = 0; i < 4; ++i)
            p[i] = static_cast<unsigned char>(s.blockValue >> (8 * i));
        return 1;
    }
    int isReady() override { return state().ready; }
    int reserved2() override { return 0; }
    int reserved3() override { return 0; }
    int reserved4() override { return 0; }
    int reserved5() override { return 0; }
    void release() override { ++state().releases; }
    void endRead() override { ++state().endReads; }
    int reserved8() override { return 0; }
    int reserved9() override { return 0; }
    int getItem(int id, void* buffer, int* length) override
    {
        State& s = state();
        // Counted before the checks, so a failed or unknown item still shows up in
        // fakeLauncherAsked.
        ++s.asked[id];
        if (s.failing.count(id) || !s.items.count(id) || !length)
            return 0;
        const Item& it = s.items[id];
        // A null buffer is a pure length query: nothing is copied, but the reported length is
        // still written and the call succeeds.
        if (buffer) {
            // Like the real component: copies what fits the caller's buffer.
            int n = std::min<int>(*length, static_cast<int>(it.bytes.size()));
            // A zero or negative caller length copies nothing; a negative n would turn into a huge
            // size in memcpy.
            if (n > 0)
                std::memcpy(buffer, it.bytes.data(), n);
        }
        *length = it.reported;
        return 1;
    }
};

FakeProxy g_proxy;
struct Init
{
    Init() { serveDefaults(); }
} g_init;

} // namespace

FAKE_EXPORT int Invoke(int code, ILaunchProxy** object)
{
    if (!object)
        return 0;
    *object = (code == 1382 && !state().nullObject) ? &g_proxy : nullptr;
    return *object ? 1 : 0;
}

FAKE_EXPORT void fakeLauncherReset() { serveDefaults(); }
// Also lifts an earlier fakeLauncherFailItem for this id. The data is copied, so the caller may
// free it afterwards.
FAKE_EXPORT void fakeLauncherSetItem(int id, const void* data, int dataLength, int reportedLength)
{
    Item it;
    const unsigned char* p = static_cast<const unsigned char*>(data);
    it.bytes.assign(p, p + dataLength);
    it.reported = reportedLength;
    state().items[id] = it;
    state().failing.erase(id);
}
FAKE_EXPORT void fakeLauncherFailItem(int id) { state().failing.insert(id); }
FAKE_EXPORT void fakeLauncherSetReady(int ready) { state().ready = ready; }
FAKE_EXPORT void fakeLauncherSetBlock(int ok, unsigned value)
{
    state().blockOk = ok;
    state().blockValue = value;
}
FAKE_EXPORT int fakeLauncherReleaseCount() { return state().releases; }
FAKE_EXPORT int fakeLauncherEndReadCount() { return state().endReads; }
FAKE_EXPORT int fakeLauncherAsked(int id) { return state().asked[id]; }
FAKE_EXPORT int fakeLauncherSetNullObject(int nullObject)
{
    state().nullObject = nullObject;
    return 0;
}
