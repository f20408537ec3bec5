#pragma once
// The results tree `Report`: one node per threat, its findings below. The node text
// is the finding; the state image is its check box (1 unchecked, 2 checked); the only
// node data is the reset marker of registry value findings whose signature named the
// data the value must hold (repair then empties the value instead of deleting it).
#include "findings/FullReport.h"
#include "ui/TreeView.h"

#include <string>
#include <vector>

class ReportTree {
public:
    static constexpr int uncheckedState = 1;
    static constexpr int checkedState = 2;
    static constexpr int findingImage = 3;
    static constexpr int threatImage = 4;

    explicit ReportTree(ui::TreeView& report) : Report(report) {}

    // The threat's node, matched without regard to a..z case; the last of several
    // equal ones; a new checked node at the end when there is none.
    ui::TreeItem AddThreatNode(const std::string& threatName);
    // Appends a checked finding below its threat's node.
    ui::TreeItem addFinding(const std::string& threatName, const std::string& findingText, bool resetMarker = false);

    // " (N trace)" / " (N traces)" after every threat that has no count yet.
    void AddTraceCounts();

    // 1 becomes 2, 2 becomes 1; other states stay.
    void ToggleCheckState(ui::TreeItem item);
    // After a click on a node's check box: its findings follow it, and its threat is
    // checked exactly when all of the threat's findings are.
    void spreadCheckState(ui::TreeItem item);
    // Every node, threats and findings alike.
    void setEveryState(int state);
    void setFindingStates(int state);

    struct Finding {
        ui::TreeItem item;
        std::string text;
        std::string threatText; // as shown, trace count included
        bool checked;
        bool resetMarker;
    };
    // Every finding in tree order; checkedFindings() only the ticked ones.
    std::vector<Finding> findings() const;
    std::vector<Finding> checkedFindings() const;
    // The threats as shown with their findings, for the full report.
    std::vector<ReportThreat> threats() const;

    // Removes every ticked finding, then every threat left without findings.
    void removeCheckedFindings();

    bool empty() const { return Report.firstRoot() == nullptr; }
    void clear() { Report.clear(); }
    int nodeCount() const { return Report.count(); }

    ui::TreeView& Report;

private:
    void setDescendantStates(ui::TreeItem item, int state);
};
