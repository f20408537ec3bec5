#pragma once
// The operating-system toolbox of repair, quarantine, restore, scan, monitoring and
// update: every routine in one include.
#include "remediation/SystemOperations/AccessGrants.h"
#include "remediation/SystemOperations/FileOperations.h"
#include "remediation/SystemOperations/FileShredder.h"
#include "remediation/SystemOperations/PathText.h"
#include "remediation/SystemOperations/Privileges.h"
#include "remediation/SystemOperations/ProcessOperations.h"
#include "remediation/SystemOperations/RebootDelete.h"
#include "remediation/SystemOperations/RegistryOperations.h"
#include "remediation/SystemOperations/RegistryPathText.h"
#include "remediation/SystemOperations/RunHidden.h"
#include "remediation/SystemOperations/SystemQueries.h"
#include "remediation/SystemOperations/SystemTools.h"
