/*
 * Checks how a match is turned into counter changes and calls on a FindingSink. Every recorded
 * match raises the total and the counter of its kind; the ignore list then decides between found
 * and ignored. Only a found match is added to the results. RecordIgnoredOrConfirmed differs in
 * asking the ignore list first and calling the confirmation only for an object that is not on it.
 */
#include "scanner/ScanCounters.h"

#include <set>

#include <gtest/gtest.h>

namespace {

// Keeps what it is asked and told. The lookup in ignored is exact, so a test has to insert its
// keys in upper case, the form in which they arrive.
class RecordingSink : public FindingSink {
public:
    bool isIgnored(IgnoreKind list, const std::string& key) override {
        askedKeys.push_back(key);
        return ignored.count({list, key}) != 0;
    }
    void addFinding(const Match& match) override { added.push_back(match.threat + ": " + match.text); }
    void addIgnoredToStatistics() override { ++ignoredTotal; }

    std::set<std::pair<IgnoreKind, std::string>> ignored;
    std::vector<std::string> askedKeys, added;
    int ignoredTotal = 0;
};

Match folderMatch() {
    return Match{MatchKind::Folder, IgnoreKind::Folder, "C:\\Program Files\\Bad", "Folder: C:\\Program Files\\Bad", "Bad"};
}

TEST(RecordMatchTest, AFoundMatchRaisesIdentifiedKindAndFound) {
    ScanCounters counters;
    RecordingSink sink;
    EXPECT_EQ(RecordMatch(counters, sink, folderMatch()), MatchOutcome::Found);
    EXPECT_EQ(counters.objectsIdentified, 1);
    EXPECT_EQ(counters.foldersIdentified, 1);
    EXPECT_EQ(counters.objectsFound, 1);
    EXPECT_EQ(counters.objectsIgnored, 0);
    EXPECT_EQ(sink.added, std::vector<std::string>{"Bad: Folder: C:\\Program Files\\Bad"});
    // The object is upper-cased for the ignore list only; the text added to the results keeps its
    // spelling.
    EXPECT_EQ(sink.askedKeys, std::vector<std::string>{"C:\\PROGRAM FILES\\BAD"});
}

TEST(RecordMatchTest, AnIgnoredMatchCountsInItsKindAndInThePersistentTotal) {
    ScanCounters counters;
    RecordingSink sink;
    sink.ignored.insert({IgnoreKind::Folder, "C:\\PROGRAM FILES\\BAD"});
    EXPECT_EQ(RecordMatch(counters, sink, folderMatch()), MatchOutcome::Ignored);
    EXPECT_EQ(counters.objectsIdentified, 1);
    EXPECT_EQ(counters.foldersIdentified, 1);
    EXPECT_EQ(counters.objectsIgnored, 1);
    EXPECT_EQ(counters.objectsFound, 0);
    EXPECT_EQ(sink.ignoredTotal, 1);
    EXPECT_TRUE(sink.added.empty());
}

TEST(RecordMatchTest, IgnoreFirstChecksCountAnIgnoredObjectWithoutConfirming) {
    ScanCounters counters;
    RecordingSink sink;
    Match value{MatchKind::Registry, IgnoreKind::RegistryValue, "HKEY_CURRENT_USER\\Software\\X\\Run", "text", "X"};
    int confirmations = 0;
    // Declines each time and counts its calls, so the test can see whether it was asked.
    auto refuse = [&] { ++confirmations; return false; };

    EXPECT_FALSE(RecordIgnoredOrConfirmed(counters, sink, value, refuse));
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(counters.objectsIdentified, 0);  // unconfirmed and not ignored: not counted at all

    sink.ignored.insert({IgnoreKind::RegistryValue, "HKEY_CURRENT_USER\\SOFTWARE\\X\\RUN"});
    EXPECT_TRUE(RecordIgnoredOrConfirmed(counters, sink, value, refuse));
    // Still 1 after the second call: the ignore list had already decided, so nothing was left to
    // confirm.
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(counters.registryIdentified, 1);
    EXPECT_EQ(counters.objectsIgnored, 1);
}

} // namespace
