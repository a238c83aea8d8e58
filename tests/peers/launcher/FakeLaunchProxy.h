#pragma once
// Control entry points of the fake launcher component, looked up with dlsym by the tests.
// Items start with a served identity; tests change them before a read.
extern "C" {
// Back to the served identity; all counters cleared.
typedef void (*FakeLauncherResetFn)();
// Sets an item's bytes and the length the component reports for it (may differ from the bytes).
typedef void (*FakeLauncherSetItemFn)(int id, const void* data, int dataLength, int reportedLength);
// Makes getItem fail for this id.
typedef void (*FakeLauncherFailItemFn)(int id);
typedef void (*FakeLauncherSetReadyFn)(int ready);
typedef void (*FakeLauncherSetBlockFn)(int ok, unsigned value);
// How often release() was called, and how often an item was asked for.
typedef int (*FakeLauncherCountFn)();
typedef int (*FakeLauncherAskedFn)(int id);
typedef int (*FakeLauncherSetNullObjectFn)(int nullObject);
}
