#include "system/SystemTools.h"

#include "components/WindowsFamily.h"
#include "system/FileSystemState.h"
#include "system/RunHidden.h"
#include "system/ToolPathText.h"

std::string SystemToolPath(std::string_view tool) {
    return toolPathIn(tool, IsNtFamily(), sysops::systemFolder(), sysops::windowsFolder());
}

int RunSystemTool(const std::string& commandLine) {
    return RunHidden(withToolPath(commandLine, SystemToolPath(toolNameOf(commandLine))));
}
