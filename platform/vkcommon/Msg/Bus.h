#pragma once
// The message bus: every signal is one global Msg::Signal, defined once in VkCommon.
// An area header declares its signals with VK_BUS_SIGNAL; the area's .cpp defines VK_BUS_DEFINE
// before including it, so the header is the only list of names and signatures.
// Area headers must not include each other (a .cpp would define the other area's signals too).
//
// Msg::Signal keeps boost::signals2's calling syntax (Name.connect(slot), Name(args...),
// disconnect_all_slots, empty, num_slots) and its semantics (synchronous, connection order, tracked
// slots, connections), but every signal runs on one signals2 signal type over a packed argument list,
// compiled once in Bus.cpp. A source that connects or emits makes one virtual call; the per-signature
// glue is compiled only where the signal is defined (VK_BUS_DEFINE).
// Code that passes a bus signal by reference names it Msg::Signal<Signature>.
#include <boost/shared_ptr.hpp>
#include <boost/signals2/connection.hpp>
#include <boost/signals2/slot.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <utility>

namespace Msg {

// Bus signals return nothing; a handler that answers emits a signal of its own.
template <class Signature>
class Signal
{
    static_assert(sizeof(Signature*) == 0, "bus signals have the form void(Args...)");
};

namespace detail {

// A boost::signals2 signal whose slots take a pointer to the emitted arguments.
class ErasedSignal
{
public:
    typedef boost::signals2::slot<void(void*), boost::function<void(void*)>> slot_type;

    ErasedSignal();
    ~ErasedSignal();
    ErasedSignal(const ErasedSignal&) = delete;
    ErasedSignal& operator=(const ErasedSignal&) = delete;

    boost::signals2::connection connect(const slot_type& slot);
    void call(void* args);
    void disconnectAll();
    bool empty() const;
    std::size_t numSlots() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

template <class Signature>
class SignalBody;

// What a defined signal does; implemented once per signature where signals are defined.
template <class... Args>
class SignalBody<void(Args...)>
{
public:
    typedef boost::signals2::slot<void(Args...), boost::function<void(Args...)>> slot_type;

    virtual ~SignalBody() {}
    virtual boost::signals2::connection connect(const slot_type& slot) = 0;
    virtual void call(Args... args) = 0;
    virtual void disconnectAll() = 0;
    virtual bool empty() const = 0;
    virtual std::size_t numSlots() const = 0;
};

} // namespace detail

// Handlers run synchronously on the emitter's thread, in connection order.
template <class... Args>
class Signal<void(Args...)>
{
public:
    typedef typename detail::SignalBody<void(Args...)>::slot_type slot_type;

    explicit Signal(detail::SignalBody<void(Args...)>* body) : body_(body) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    boost::signals2::connection connect(const slot_type& slot) { return body_->connect(slot); }
    void operator()(Args... args) const { body_->call(std::forward<Args>(args)...); }
    void disconnect_all_slots() { body_->disconnectAll(); }
    bool empty() const { return body_->empty(); }
    std::size_t num_slots() const { return body_->numSlots(); }

private:
    std::unique_ptr<detail::SignalBody<void(Args...)>> body_;
};

} // namespace Msg

#undef VK_BUS_SIGNAL
#ifdef VK_BUS_DEFINE
#include <tuple>

namespace Msg {
namespace detail {

template <class Signature>
class SignalImpl;

template <class... Args>
class SignalImpl<void(Args...)> final : public SignalBody<void(Args...)>
{
public:
    typedef typename SignalBody<void(Args...)>::slot_type slot_type;
    typedef std::tuple<Args&...> Packed;

    boost::signals2::connection connect(const slot_type& slot) override
    {
        // Each handler gets the arguments as signals2 would pass them; the wrapper keeps the
        // objects the original slot tracks, so an expired one still blocks the call.
        boost::function<void(Args...)> handler = slot.slot_function();
        ErasedSignal::slot_type wrapped([handler](void* args) { std::apply(handler, *static_cast<Packed*>(args)); });
        wrapped.track(slot);
        return signal_.connect(wrapped);
    }
    void call(Args... args) override
    {
        Packed packed(args...);
        signal_.call(&packed);
    }
    void disconnectAll() override { signal_.disconnectAll(); }
    bool empty() const override { return signal_.empty(); }
    std::size_t numSlots() const override { return signal_.numSlots(); }

private:
    ErasedSignal signal_;
};

template <class Signature>
SignalBody<Signature>* makeSignalBody()
{
    return new SignalImpl<Signature>;
}

} // namespace detail
} // namespace Msg

#define VK_BUS_SIGNAL(name, ...) ::Msg::Signal<__VA_ARGS__> name{::Msg::detail::makeSignalBody<__VA_ARGS__>()}
#else
#define VK_BUS_SIGNAL(name, ...) extern ::Msg::Signal<__VA_ARGS__> name
#endif

// The caller-location triple most signals end with: source path, line, function name.
#define VK_LOCATION_ARGS const std::string&, int, const std::string&
#define VK_HERE std::string(__FILE__), __LINE__, std::string(__FUNCTION__)
