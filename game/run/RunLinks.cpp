/*
 * Builds the process's single set of call slots on first use.
 */
#include "game/run/RunLinks.h"

namespace velkor {

RunLinks& RunLinks::Instance() {
    static RunLinks links;
    return links;
}

}  // namespace velkor
