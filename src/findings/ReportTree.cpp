/*
 * Keeps the scan results directly in the tree control: the nodes' text, state image and data are
 * the only store, and findings() and threats() read them back as plain values. Roots are threats
 * and their children are findings. Findings should be added before AddTraceCounts runs, because
 * AddThreatNode compares the whole shown text and a name with a count appended no longer equals
 * the bare name.
 */
#include "findings/ReportTree.h"

#include "findings/ThreatNames.h"
#include "signatures/SignatureKey.h"

namespace {

std::size_t childCount(const ui::TreeView& tree, ui::TreeItem item) {
    std::size_t count = 0;
    for (ui::TreeItem child = tree.firstChild(item); child; child = tree.nextSibling(child))
        ++count;
    return count;
}

} // namespace

// Only threat nodes are compared: a finding's text never names a threat, and a
// full scan with thousands of findings must not compare each new one with all of them.
ui::TreeItem ReportTree::AddThreatNode(const std::string& threatName) {
    const std::string wanted = upperAscii(threatName);
    ui::TreeItem found = nullptr;
    // The loop runs on after a match, so the last of several equal nodes wins.
    for (ui::TreeItem threat = Report.firstRoot(); threat; threat = Report.nextSibling(threat))
        if (upperAscii(Report.text(threat)) == wanted)
            found = threat;
    return found ? found : Report.add(nullptr, threatName, threatImage, checkedState);
}

ui::TreeItem ReportTree::addFinding(const std::string& threatName, const std::string& findingText, bool resetMarker) {
    const ui::TreeItem threat = AddThreatNode(threatName);
    const ui::TreeItem finding = Report.add(threat, findingText, findingImage, checkedState);
    // The node data: a non-zero value marks a registry value to reset.
    if (resetMarker)
        Report.setData(finding, 1);
    // Expanding follows the add, since a threat without children has nothing to open.
    Report.expand(threat);
    return finding;
}

void ReportTree::AddTraceCounts() {
    for (ui::TreeItem item = Report.firstRoot(); item; item = Report.nextInOrder(item)) {
        const std::string text = Report.text(item);
        const std::string counted = withTraceCount(text, childCount(Report, item));
        // Text that did not change is not written back, which spares the control needless updates.
        if (counted != text)
            Report.setText(item, counted);
    }
}

void ReportTree::ToggleCheckState(ui::TreeItem item) {
    const int state = Report.state(item);
    if (state == uncheckedState || state == checkedState)
        Report.setState(item, state == checkedState ? uncheckedState : checkedState);
}

// Expects the item's state to be toggled already. In a threat with three findings, two of them
// ticked, ticking the third also ticks the threat; unticking any one unticks it again. A threat
// node has no parent, so for it the work ends after its findings are set.
void ReportTree::spreadCheckState(ui::TreeItem item) {
    setDescendantStates(item, Report.state(item) == checkedState ? checkedState : uncheckedState);
    const ui::TreeItem parent = Report.parent(item);
    if (!parent)
        return;
    bool allChecked = true;
    for (ui::TreeItem sibling = Report.firstChild(parent); sibling; sibling = Report.nextSibling(sibling))
        allChecked = allChecked && Report.state(sibling) == checkedState;
    Report.setState(parent, allChecked ? checkedState : uncheckedState);
}

void ReportTree::setDescendantStates(ui::TreeItem item, int state) {
    for (ui::TreeItem child = Report.firstChild(item); child; child = Report.nextSibling(child)) {
        Report.setState(child, state);
        setDescendantStates(child, state);
    }
}

void ReportTree::setEveryState(int state) {
    for (ui::TreeItem item = Report.firstRoot(); item; item = Report.nextInOrder(item))
        Report.setState(item, state);
}

// Threat nodes keep their own state, unlike in setEveryState.
void ReportTree::setFindingStates(int state) {
    for (ui::TreeItem threat = Report.firstRoot(); threat; threat = Report.nextSibling(threat))
        for (ui::TreeItem finding = Report.firstChild(threat); finding; finding = Report.nextSibling(finding))
            Report.setState(finding, state);
}

std::vector<ReportTree::Finding> ReportTree::findings() const {
    std::vector<Finding> all;
    for (ui::TreeItem threat = Report.firstRoot(); threat; threat = Report.nextSibling(threat)) {
        // Read once per threat and copied into each of its findings.
        const std::string threatText = Report.text(threat);
        for (ui::TreeItem finding = Report.firstChild(threat); finding; finding = Report.nextSibling(finding))
            all.push_back({finding, Report.text(finding), threatText, Report.state(finding) == checkedState,
                           Report.data(finding) != 0});
    }
    return all;
}

std::vector<ReportTree::Finding> ReportTree::checkedFindings() const {
    std::vector<Finding> checked;
    // The loop keeps the temporary list alive until it ends, so its elements can be moved out
    // instead of copied.
    for (Finding& finding : findings())
        if (finding.checked)
            checked.push_back(std::move(finding));
    return checked;
}

std::vector<ReportThreat> ReportTree::threats() const {
    std::vector<ReportThreat> all;
    for (ui::TreeItem threat = Report.firstRoot(); threat; threat = Report.nextSibling(threat)) {
        // The reference stays valid because nothing is added to the outer list while this threat's
        // findings are filled in.
        ReportThreat& shown = all.emplace_back(ReportThreat{Report.text(threat), {}});
        for (ui::TreeItem finding = Report.firstChild(threat); finding; finding = Report.nextSibling(finding))
            shown.findings.push_back(Report.text(finding));
    }
    return all;
}

void ReportTree::removeCheckedFindings() {
    // checkedFindings() is a finished copy, so removing nodes does not disturb a walk through the
    // tree. A threat's own tick plays no part: a ticked threat with one unticked finding stays.
    for (const Finding& finding : checkedFindings())
        Report.remove(finding.item);
    for (ui::TreeItem threat = Report.firstRoot(); threat;) {
        // The next threat must be fetched before this one is removed, as a removed node can no
        // longer lead to its sibling.
        const ui::TreeItem next = Report.nextSibling(threat);
        if (!Report.firstChild(threat))
            Report.remove(threat);
        threat = next;
    }
}
