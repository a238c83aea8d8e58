#pragma once
// What the master-server response processors share: the answer's tree, its log record, small
// readers over optional nodes, and the processor's entry in the processor table.
#include "SingletonT.h"
#include "logic/IProcessor.h"
#include "logic/ProcessorSupport.h"
#include "logic/master/ProcessorTable.h"
#include "utils/CPHPData.h"

#include <boost/shared_ptr.hpp>

#include <cstdint>
#include <string>

namespace protocol {
namespace TzHttp {
namespace processors {

// The answer's tree, parsed where the answer lies: valid while processData runs, and the answer
// is not copied for it.
inline utils::CPHPData answerTree(const char* data, int length)
{
    return utils::CPHPData(utils::CPHPData::Borrowed(), data, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// The body's record: its text up to the first NUL, on the named logger.
inline void logBody(const log4cxx::LevelPtr& level, const std::string& logger, const char* data, int length,
                    const char* path, const char* function, int line)
{
    logic::logRecord(level, logger, logic::payloadText(data, length), path, function, line);
}

// Absent key: false.
inline bool boolOf(const utils::CPHPData* node, const char* key)
{
    const utils::CPHPData* child = node ? node->find(key) : nullptr;
    return child && child->toBool();
}

// A context the request attached, read as T; the fallback when there is none.
template <class T>
T contextValue(const boost::shared_ptr<void>& context, const T& fallback)
{
    return context ? *static_cast<const T*>(context.get()) : fallback;
}

} // namespace processors
} // namespace TzHttp
} // namespace protocol
