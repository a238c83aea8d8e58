#include "Services/UISvcRegistry.h"

// One line per service as the services arrive, e.g.
//   case SvcUserData: return boost::shared_ptr<UISvcBase>(new UISvcUserData());
boost::shared_ptr<UISvcBase> makeUISvc(int id)
{
    switch (id) {
    default:
        return boost::shared_ptr<UISvcBase>();
    }
}
