// The guard's decisions over readings of the watched places.
#include "realtime/ChangeGuard.h"
#include "realtime/ChangeTexts.h"
#include "realtime/OwnEntries.h"

#include <gtest/gtest.h>

namespace {

StoredValue text(const std::string& value) { return {1, value + std::string(1, '\0')}; }

const std::string runPlace = "HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run";

class ChangeGuardTest : public ::testing::Test {
protected:
    void SetUp() override {
        guard.accept(0, {{"Existing", text("C:\\ok.exe")}});
        guard.accept(1, {});
    }
    std::vector<Decision> read(std::size_t watch, const Snapshot& reading, bool ownWork = false) {
        return guard.observe(watch, reading, [ownWork](const Change&) { return ownWork; }, memory);
    }

    ChangeGuard guard{{runPlace, "C:\\WINDOWS\\hosts"}};
    DecisionMemory memory;
};

} // namespace

TEST_F(ChangeGuardTest, AnAddedValueIsAskedAndAllowedStays) {
    const Snapshot added{{"Existing", text("C:\\ok.exe")}, {"Tool", text("C:\\tool.exe")}};
    EXPECT_TRUE(read(0, added).empty());
    ASSERT_NE(guard.front(), nullptr);
    EXPECT_EQ(guard.front()->item, "Tool");
    EXPECT_FALSE(guard.front()->before);
    EXPECT_EQ(guard.front()->after, text("C:\\tool.exe"));

    // Read again while the box is up: still one question.
    read(0, added);
    EXPECT_EQ(guard.waiting(), 1u);
    const auto decision = guard.answer(guard.front()->id, Verdict::Allowed);
    ASSERT_TRUE(decision);
    EXPECT_EQ(decision->verdict, Verdict::Allowed);
    EXPECT_TRUE(read(0, added).empty());
    EXPECT_EQ(guard.front(), nullptr) << "an allowed change was asked again";
}

TEST_F(ChangeGuardTest, DenyHandsBackTheOldStateAndKeepsIt) {
    read(0, {{"Existing", text("C:\\evil.exe")}});
    ASSERT_NE(guard.front(), nullptr);
    const auto decision = guard.answer(guard.front()->id, Verdict::Denied);
    ASSERT_TRUE(decision);
    EXPECT_EQ(decision->before, text("C:\\ok.exe"));
    EXPECT_EQ(decision->after, text("C:\\evil.exe"));
    // Once put back, nothing is left to ask; if the program writes it again, it is asked again.
    read(0, {{"Existing", text("C:\\ok.exe")}});
    EXPECT_EQ(guard.front(), nullptr);
    read(0, {{"Existing", text("C:\\evil.exe")}});
    EXPECT_NE(guard.front(), nullptr);
}

TEST_F(ChangeGuardTest, ChangesWhileABoxIsShownWaitTheirTurn) {
    read(0, {{"Existing", text("C:\\ok.exe")}, {"First", text("1")}});
    const std::uint64_t shown = guard.front()->id;
    read(1, {{"", {fileItemType, "127.0.0.1 bank.example\r\n"}}});
    read(0, {{"Existing", text("C:\\ok.exe")}, {"First", text("1b")}, {"Second", text("2")}});
    ASSERT_EQ(guard.waiting(), 3u);
    // The box in front keeps what the user is reading.
    EXPECT_EQ(guard.front()->id, shown);
    EXPECT_EQ(guard.front()->after, text("1"));

    guard.answer(shown, Verdict::Allowed);
    EXPECT_EQ(guard.front()->watch, 1u);
    guard.answer(guard.front()->id, Verdict::Denied);
    ASSERT_NE(guard.front(), nullptr);
    EXPECT_EQ(guard.front()->item, "Second");
    guard.answer(guard.front()->id, Verdict::Allowed);
    // "First" was allowed as shown ("1"); its later state is a change of its own.
    read(0, {{"Existing", text("C:\\ok.exe")}, {"First", text("1b")}, {"Second", text("2")}});
    ASSERT_NE(guard.front(), nullptr);
    EXPECT_EQ(guard.front()->item, "First");
    EXPECT_EQ(guard.front()->before, text("1"));
    EXPECT_EQ(guard.front()->after, text("1b"));
}

TEST_F(ChangeGuardTest, AWaitingQuestionFollowsItsEntryAndGoesWhenItIsBack) {
    read(0, {{"Existing", text("C:\\ok.exe")}, {"Shown", text("s")}});
    read(0, {{"Existing", text("C:\\ok.exe")}, {"Shown", text("s")}, {"Waiting", text("1")}});
    read(0, {{"Existing", text("C:\\ok.exe")}, {"Shown", text("s")}, {"Waiting", text("2")}});
    ASSERT_EQ(guard.waiting(), 2u);
    guard.answer(guard.front()->id, Verdict::Allowed);
    EXPECT_EQ(guard.front()->after, text("2"));

    // Removed again by the program that wrote it: nothing left to decide, the box goes.
    read(0, {{"Existing", text("C:\\ok.exe")}, {"Shown", text("s")}});
    EXPECT_EQ(guard.front(), nullptr);
    EXPECT_FALSE(guard.answer(99, Verdict::Denied));
}

TEST_F(ChangeGuardTest, VarnholtsOwnWorkIsAllowedWithoutAQuestion) {
    const auto decisions = read(0, {}, true);
    ASSERT_EQ(decisions.size(), 1u);
    EXPECT_EQ(decisions[0].by, DecidedBy::OwnWork);
    EXPECT_EQ(decisions[0].verdict, Verdict::Allowed);
    EXPECT_EQ(guard.front(), nullptr);
    EXPECT_TRUE(read(0, {}).empty());
    EXPECT_EQ(guard.front(), nullptr) << "the repair's deletion was asked afterwards";
}

// Attack: a program whose Run entry the user allowed once rewrites it to start
// something else; the remembered Allow belongs to the allowed data only.
TEST_F(ChangeGuardTest, ARememberedDecisionCoversOnlyTheStateItWasGivenFor) {
    memory.remember(decisionKey(runPlace, "Tool", text("C:\\tool.exe")), Verdict::Allowed);
    memory.remember(decisionKey(runPlace, "Bad", text("C:\\bad.exe")), Verdict::Denied);
    const Snapshot base{{"Existing", text("C:\\ok.exe")}};

    Snapshot withTool = base;
    withTool["Tool"] = text("C:\\tool.exe");
    withTool["Bad"] = text("C:\\bad.exe");
    const auto decisions = read(0, withTool);
    ASSERT_EQ(decisions.size(), 2u);
    EXPECT_EQ(decisions[0].item, "Bad");
    EXPECT_EQ(decisions[0].verdict, Verdict::Denied);
    EXPECT_EQ(decisions[0].by, DecidedBy::Memory);
    EXPECT_EQ(decisions[1].verdict, Verdict::Allowed);
    EXPECT_EQ(guard.front(), nullptr);

    withTool.erase("Bad");
    withTool["Tool"] = text("C:\\other.exe");
    EXPECT_TRUE(read(0, withTool).empty());
    ASSERT_NE(guard.front(), nullptr);
    EXPECT_EQ(guard.front()->after, text("C:\\other.exe"));
}

// Attack: a program that got a remembered Allow for its Run entry in one half writes the
// same entry into the other half, where 64-bit (or 32-bit) programs start it; the
// remembered decision belongs to its half only.
TEST(HalvesDecisions, ARememberedDecisionOfOneHalfDoesNotAnswerTheOther) {
    const std::vector<Watch> watches = protectedSettings("C:\\WINDOWS\\hosts", true);
    std::vector<std::string> places;
    for (const Watch& watch : watches)
        places.push_back(watchPlace(watch));
    const auto machineRun = [&](RegistryView view) {
        for (std::size_t i = 0; i < watches.size(); ++i)
            if (watches[i].root == RegistryRoot::LocalMachine && watches[i].path.ends_with("\\Run") &&
                watches[i].view == view)
                return i;
        ADD_FAILURE() << "no machine Run watch of this half";
        return std::size_t{0};
    };
    const StoredValue tool = text("C:\\tool.exe");
    struct Case {
        RegistryView remembered;
        RegistryView changed;
        bool answeredFromMemory;
    };
    const Case cases[] = {
        {RegistryView::Native, RegistryView::Native, true},
        {RegistryView::Bits64, RegistryView::Bits64, true},
        {RegistryView::Native, RegistryView::Bits64, false},
        {RegistryView::Bits64, RegistryView::Native, false},
    };
    for (const Case& c : cases) {
        DecisionMemory memory;
        memory.remember(decisionKey(places[machineRun(c.remembered)], "Tool", tool), Verdict::Allowed);
        ChangeGuard guard(places);
        const std::size_t changed = machineRun(c.changed);
        guard.accept(changed, {});
        const auto decisions = guard.observe(changed, {{"Tool", tool}}, [](const Change&) { return false; }, memory);
        EXPECT_EQ(decisions.size(), c.answeredFromMemory ? 1u : 0u) << places[changed];
        EXPECT_EQ(guard.front() != nullptr, !c.answeredFromMemory) << places[changed];
    }
}

// Decisions stored before the monitor knew two halves name the native half's entries
// exactly as they always did, so they still answer.
TEST(HalvesDecisions, TheNativeHalfKeepsTheStoredNamesOfItsDecisions) {
    const Watch machineRun{WatchKind::Values, RegistryRoot::LocalMachine,
                           "Software\\Microsoft\\Windows\\CurrentVersion\\Run"};
    EXPECT_EQ(decisionKey(watchPlace(machineRun), "Tool", text("C:\\tool.exe")), "3869107f0f378abbac6aa36fa252ea51");
    Watch other = machineRun;
    other.view = RegistryView::Bits64;
    EXPECT_NE(decisionKey(watchPlace(other), "Tool", text("C:\\tool.exe")), "3869107f0f378abbac6aa36fa252ea51");
}

TEST_F(ChangeGuardTest, AFirstReadingOfAnUnreadPlaceIsAcceptedAndStopForgetsAll) {
    ChangeGuard fresh({runPlace});
    const auto nothingOwn = [](const Change&) { return false; };
    EXPECT_TRUE(fresh.observe(0, {{"Any", text("x")}}, nothingOwn, memory).empty());
    EXPECT_EQ(fresh.front(), nullptr);
    fresh.observe(0, {}, nothingOwn, memory);
    EXPECT_NE(fresh.front(), nullptr);
    fresh.clear();
    EXPECT_EQ(fresh.front(), nullptr);
    EXPECT_FALSE(fresh.hasAccepted(0));
}

TEST(DecisionKey, NamesTheEntryAndTheNewStateUnambiguously) {
    const StoredValue data{1, "x"};
    EXPECT_NE(decisionKey("ab", "c", data), decisionKey("a", "bc", data));
    EXPECT_NE(decisionKey("a", "b", std::nullopt), decisionKey("a", "b", StoredValue{1, ""}));
    EXPECT_NE(decisionKey("a", "b", StoredValue{1, "x"}), decisionKey("a", "b", StoredValue{2, "x"}));
    EXPECT_EQ(decisionKey("a", "b", data).size(), 32u);
}

// Attack: a program names its Run entry "Varnholt" to pass unasked; only Varnholt's own
// data under the user's Run key counts.
TEST(OwnRunEntry, IsTheExactDataVarnholtWritesUnderTheUsersRunKey) {
    const std::string folder = "C:\\Program Files\\Varnholt\\";
    const Watch userRun{WatchKind::Values, RegistryRoot::CurrentUser, "Software\\Microsoft\\Windows\\CurrentVersion\\Run"};
    const Watch machineRun{WatchKind::Values, RegistryRoot::LocalMachine, userRun.path};
    const StoredValue mainEntry = text("\"C:\\Program Files\\Varnholt\\Varnholt.exe\" /s");
    const StoredValue monitorEntry = text("\"c:\\program files\\varnholt\\Varnholt Active Monitor.exe\"");
    struct Case {
        const Watch& watch;
        Change change;
        bool own;
    };
    const Case cases[] = {
        {userRun, {"Varnholt", std::nullopt, mainEntry}, true},
        {userRun, {"Varnholt", mainEntry, std::nullopt}, true},
        {userRun, {"Varnholt Active Monitor", std::nullopt, monitorEntry}, true},
        {userRun, {"Varnholt Active Monitor", monitorEntry, std::nullopt}, true},
        {userRun, {"Varnholt", std::nullopt, text("C:\\evil.exe")}, false},
        {userRun, {"Varnholt", mainEntry, text("\"C:\\Program Files\\Varnholt\\Varnholt.exe\" /s & evil")}, false},
        {userRun, {"Varnholt", std::nullopt, StoredValue{2, mainEntry.bytes}}, false},
        {userRun, {"Other", std::nullopt, mainEntry}, false},
        {machineRun, {"Varnholt", std::nullopt, mainEntry}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isOwnRunEntry(c.watch, c.change, folder), c.own) << c.change.item << " " << stateText(c.change.after);
}
