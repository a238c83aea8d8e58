#pragma once
// The launcher component's object. The slot order is the component's binary interface:
// the lobby calls slots 0, 1, 6, 7 and 10 only. No virtual destructor: it would move the slots.

class ILaunchProxy
{
public:
    // Fills the 72,832-byte identity block; non-zero when it was filled.
    virtual int readBlock(void* block) = 0;
    // Non-zero when the component holds an identity.
    virtual int isReady() = 0;
    virtual int reserved2() = 0;
    virtual int reserved3() = 0;
    virtual int reserved4() = 0;
    virtual int reserved5() = 0;
    // Called once after every read attempt that obtained the object.
    virtual void release() = 0;
    // Called at the end of a successful item read, before release().
    virtual void endRead() = 0;
    virtual int reserved8() = 0;
    virtual int reserved9() = 0;
    // In: buffer and its size in *length; out: the item's bytes and its length. A null buffer asks
    // for the length only. Non-zero on success.
    virtual int getItem(int id, void* buffer, int* length) = 0;

protected:
    ~ILaunchProxy() = default;
};

// The component's one exported entry point, looked up by this name.
extern "C" typedef int (*LaunchProxyInvokeFn)(int code, ILaunchProxy** object);
#define LAUNCHPROXY_ENTRY_NAME "Invoke"

// Size of the identity block and the offset of the one value the lobby reads from it.
const int kLaunchProxyBlockSize = 72832;
const int kLaunchProxyBlockValueOffset = 16;
