#pragma once
// The loaded launcher component: null until it loads, then kept until the process ends.

struct LaunchProxyModule
{
    static void*& handle()
    {
        static void* h = nullptr;
        return h;
    }
};
