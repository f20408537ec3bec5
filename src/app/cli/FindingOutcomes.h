#pragma once
// The findings of a scan as records for the reports, and after a repair what became of
// each one, judged from the system itself: whether its object is still there, whether the
// run's quarantine set holds it, and what the repair log says about it.
#include "app/cli/ScanRecord.h"
#include "findings/ReportTree.h"
#include "remediation/Quarantine/BackupFile.h"
#include "signatures/SignatureArrays.h"

#include <string>
#include <vector>

// A finding of the results (status Found) or one the ignore list skipped (Ignored).
FindingRecord findingRecord(const std::string& threat, const std::string& findingText, FindingStatus status,
                            const SignatureArrays& signatures);

struct RepairResult {
    std::string set;                 // the stamp of the set the repair wrote; empty when none
    BackupSet stored;                // what that set holds
    std::vector<std::string> log;    // the repair log's lines
};

// Sets the status, set and reason of every finding that was Found and has been repaired.
void judgeRepair(std::vector<FindingRecord>& findings, const std::vector<ReportTree::Finding>& repaired,
                 const RepairResult& result);
