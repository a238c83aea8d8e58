#pragma once
// The master-server response processors by class name. Each processor enters its one instance
// when the module loads; the master connection looks them up per request.
#include "SingletonT.h"
#include "logic/IProcessor.h"

#include <string>

namespace protocol {
namespace TzHttp {
namespace processors {

// Null when no processor of that name is entered.
logic::IProcessor* findProcessor(const std::string& name);
// The first registration of a name wins.
bool registerProcessor(const std::string& name, logic::IProcessor* processor);

template <class P>
struct ProcessorRegistrar
{
    explicit ProcessorRegistrar(const char* name) { registerProcessor(name, SingletonT<P>::getInstance().get()); }
};

} // namespace processors
} // namespace TzHttp
} // namespace protocol
