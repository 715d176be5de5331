/*
 * Collects the templates named by the list macro into one map by id, built at the first request,
 * and answers lookups and id listings from it.
 */
#include "DialogResources.h"

#include <map>
#include <string>

#include "Generic.h"
#include "Resource.h"

namespace {

// The comma after each call turns the expanded list into the elements of a braced initializer,
// where a trailing comma is allowed.
#define WENDMOOR_MAKE_DIALOG_TEMPLATE(name) name(),

std::map<int, platform::DialogTemplate> BuildTable()
{
    std::map<int, platform::DialogTemplate> table;
    // Elements of an initializer list are const, so the loop takes a copy, which can then be moved
    // into the map.
    for (platform::DialogTemplate t : {WENDMOOR_DIALOG_TEMPLATES(WENDMOOR_MAKE_DIALOG_TEMPLATE)}) {
        const int id = t.id;
        // With a duplicate id, emplace keeps the template listed first; the later one is reported
        // and dropped.
        if (!table.emplace(id, std::move(t)).second)
            ReportError(__FILE__, __LINE__, ("Two dialog templates have the id " + std::to_string(id) + ".").c_str());
    }
    return table;
}

#undef WENDMOOR_MAKE_DIALOG_TEMPLATE

const std::map<int, platform::DialogTemplate>& Table()
{
    static const std::map<int, platform::DialogTemplate> table = BuildTable();
    return table;
}

} // namespace

const platform::DialogTemplate& LoadDialogResource(int id)
{
    const std::map<int, platform::DialogTemplate>& table = Table();
    static const platform::DialogTemplate missing;
    auto found = table.find(id);
    if (found != table.end())
        return found->second;
    ReportError(__FILE__, __LINE__, ("There is no dialog template " + std::to_string(id) + ".").c_str());
    return missing;
}

std::vector<int> DialogResourceIds()
{
    // The map iterates by key, which gives the ascending order.
    std::vector<int> ids;
    for (const auto& [id, dialogTemplate] : Table())
        ids.push_back(id);
    return ids;
}
