/*
 * Holds the hub as a function static, destroyed at program exit.
 */
#include "Controllers/UISignals.h"

UISignals* UISignals::instance()
{
    static UISignals hub;
    return &hub;
}
