#pragma once
// The operating-system toolbox of repair, quarantine, restore, scan, monitoring and
// update: every routine in one include.
#include "system/AccessGrants.h"
#include "system/FileOperations.h"
#include "system/FileShredder.h"
#include "system/PathText.h"
#include "system/Privileges.h"
#include "system/ProcessOperations.h"
#include "system/RebootDelete.h"
#include "system/RegistryOperations.h"
#include "system/RegistryPathText.h"
#include "system/RunHidden.h"
#include "system/SystemQueries.h"
#include "system/SystemTools.h"
