/*
 * Swaps next into last, unless both are equal and nothing is stale.
 */
#include "app/ShownFrame.h"

#include <utility>

bool ShownFrame::takeNext() {
    if (!stale && next == last)
        return false;
    std::swap(last, next);
    stale = false;
    return true;
}
