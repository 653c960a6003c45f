#pragma once

#include <utility>
#include <vector>

#include "engine/Log.h"

/// The configuration's sort by priority, ascending: n passes of neighbour comparisons that
/// swap only when the earlier priority is greater, so equal priorities keep document order.
/// Logs every comparison and swap as the configuration client always has. `priorityOf(entry)`
/// gives an entry's priority; entries must not be null.
template <class Entry, class PriorityOf>
std::vector<Entry>& sortByPriorityLogged(std::vector<Entry>& list, PriorityOf priorityOf)
{
    const int count = static_cast<int>(list.size());
    for (int x = 0; x < count; ++x) {
        for (int y = 0; y + 1 < count; ++y) {
            int priority = priorityOf(list[y]);
            int nextPriority = priorityOf(list[y + 1]);
            engine::log("Sorted Array y==%d x==%d", y, x);
            engine::log("Sorted Array obj==%d obj1==%d", priority, nextPriority);
            if (priority > nextPriority) {
                std::swap(list[y], list[y + 1]);
                engine::log("Sorted Array Count %d", count);
            }
        }
    }
    engine::log("Sorted Array Count End %d", count);
    return list;
}
