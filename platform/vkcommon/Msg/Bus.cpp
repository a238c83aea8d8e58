/*
 * Implements the one signals2 signal type that the bus signals run on; the signal header stays out
 * of Bus.h, so its includers need not compile it.
 */
#include "Msg/Bus.h"

#include <boost/signals2/signal.hpp>

namespace Msg {
namespace detail {

struct ErasedSignal::Impl
{
    boost::signals2::signal<void(void*)> signal;
};

ErasedSignal::ErasedSignal() : impl_(new Impl) {}
// Defined here because unique_ptr can delete Impl only where it is complete.
ErasedSignal::~ErasedSignal() {}

boost::signals2::connection ErasedSignal::connect(const slot_type& slot) { return impl_->signal.connect(slot); }
void ErasedSignal::call(void* args) { impl_->signal(args); }
void ErasedSignal::disconnectAll() { impl_->signal.disconnect_all_slots(); }
bool ErasedSignal::empty() const { return impl_->signal.empty(); }
std::size_t ErasedSignal::numSlots() const { return impl_->signal.num_slots(); }

} // namespace detail
} // namespace Msg
