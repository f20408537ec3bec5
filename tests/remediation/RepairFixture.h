#pragma once
// What the repair tests share: a program folder of their own, planted files, a
// registry key of their own, a hidden window holding the repair log, and the answers
// given to message boxes.
#include "remediation/Quarantine/QuarantineLayout.h"
#include "remediation/Repair/RepairRun.h"
#include "settings/IniFile.h"
#include "settings/Statistics.h"
#include "support/RegistryTestKey.h"
#include "support/TempFolder.h"
#include "ui/Form.h"
#include "ui/Memo.h"
#include "ui/MessageBox.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace repairtests {

struct AskedBox {
    std::string text;
    std::string caption;
    UINT flags;
};

class RepairFixture : public ::testing::Test {
protected:
    RepairFixture();
    ~RepairFixture() override;

    // Runs one repair of these findings and returns the log without its first line
    // (which holds the date).
    std::vector<std::string> repair(const std::vector<RepairItem>& items, RepairChoices choices = {});
    bool rebootNeeded() const { return rebootNeeded_; }

    // The only set in the quarantine: its stamp (fails the test when there is none).
    std::string onlyStamp() const;
    std::string quoted(const std::string& text) const { return "\"" + text + "\""; }
    static bool explorerRunning();
    // Where a repair's set goes: by default its backup file and index entry only.
    virtual bool writeSet(const std::string& stamp, const BackupSet& set, IniFile& index);

    testsupport::TempFolder program_;
    testsupport::TempFolder planted_;
    testsupport::RegistryTestKey key_{"repair"};
    QuarantineLayout layout_;
    Statistics totals_;
    std::vector<AskedBox> asked_;
    int boxAnswer_ = IDOK;

private:
    ui::Form window_;
    ui::Memo log_;
    ui::MessageBoxResponder previousResponder_;
    std::set<unsigned long> explorersBefore_;
    bool rebootNeeded_ = false;
};

} // namespace repairtests
