#include "logic/master/ProcessorTable.h"

#include <map>
#include <mutex>

namespace protocol {
namespace TzHttp {
namespace processors {

namespace {

struct Table
{
    std::mutex mutex;
    std::map<std::string, logic::IProcessor*> byName;
};

// Built on first use, so registrars in any unit may run before or after this one.
Table& table()
{
    static Table t;
    return t;
}

} // namespace

logic::IProcessor* findProcessor(const std::string& name)
{
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    auto it = t.byName.find(name);
    return it == t.byName.end() ? nullptr : it->second;
}

bool registerProcessor(const std::string& name, logic::IProcessor* processor)
{
    Table& t = table();
    std::lock_guard<std::mutex> lock(t.mutex);
    return t.byName.emplace(name, processor).second;
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
