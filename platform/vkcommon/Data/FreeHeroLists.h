#pragma once
// Heroes free for everybody and for each kind of membership or internet cafe.
#include <string>
#include <vector>

namespace Data {

struct FreeHeroLists
{
    std::vector<std::string> free;
    std::vector<std::string> vipFree;
    std::vector<std::string> blueFree;
    std::vector<std::string> netcafeGoldFree;
    std::vector<std::string> netcafeSilverFree;
    std::vector<std::string> netcafeBronzeFree;
};

} // namespace Data
