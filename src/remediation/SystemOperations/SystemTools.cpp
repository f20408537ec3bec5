/*
 * Finds the full path of a system tool for the running Windows family and runs command lines with
 * that path put in.
 */
#include "remediation/SystemOperations/SystemTools.h"

#include "components/WindowsFamily.h"
#include "remediation/SystemOperations/FileSystemState.h"
#include "remediation/SystemOperations/RunHidden.h"
#include "remediation/SystemOperations/ToolPathText.h"

std::string SystemToolPath(std::string_view tool) {
    return toolPathIn(tool, IsNtFamily(), sysops::systemFolder(), sysops::windowsFolder());
}

int RunSystemTool(const std::string& commandLine) {
    // The value returned is that of RunHidden.
    return RunHidden(withToolPath(commandLine, SystemToolPath(toolNameOf(commandLine))));
}
