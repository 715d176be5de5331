#include "DialogResources.h"

#include <map>

#include "Resource.h"

namespace {

std::map<int, platform::DialogTemplate> BuildTable()
{
    std::map<int, platform::DialogTemplate> table;
    for (platform::DialogTemplate t : {OperationDialogTemplate(), IntroDialogTemplate(), Intro2DialogTemplate(),
                                       TempFileDialogTemplate(), SplitSettingDialogTemplate(),
                                       NewAudioDialogTemplate(), FxParametersDialogTemplate()})
        table.emplace(t.id, std::move(t));
    return table;
}

} // namespace

const platform::DialogTemplate& LoadDialogResource(int id)
{
    static const std::map<int, platform::DialogTemplate> table = BuildTable();
    static const platform::DialogTemplate missing;
    auto found = table.find(id);
    return found != table.end() ? found->second : missing;
}
