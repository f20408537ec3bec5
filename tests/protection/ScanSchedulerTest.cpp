#include "protection/ScanScheduler.h"

#include "ProtectionTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::string twoDigits(int number) { return (number < 10 ? "0" : "") + std::to_string(number); }

class ScanSchedulerTest : public ::testing::Test {
protected:
    ScanSchedulerTest() {
        for (const char* day : {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"})
            comboDay.addItem(day);
        for (int hour = 0; hour < 24; ++hour)
            comboHour.addItem(twoDigits(hour));
        for (int minute = 0; minute < 60; ++minute)
            comboMin.addItem(twoDigits(minute));
        comboPerform.addItem("Quick scan");
        comboPerform.addItem("Full scan");
    }

    void choose(int day, int hour, int minute, int perform) {
        comboDay.setItemIndex(day);
        comboHour.setItemIndex(hour);
        comboMin.setItemIndex(minute);
        comboPerform.setItemIndex(perform);
    }

    PageHost host;
    ui::CheckBox chkScheduledScans{host.startPage, "chkScheduledScans", "Activate scheduler", {10, 10, 150, 17}};
    ui::ComboBox comboDay{host.startPage, "comboDay", {10, 40, 100, 21}};
    ui::ComboBox comboHour{host.startPage, "comboHour", {120, 40, 45, 21}};
    ui::ComboBox comboMin{host.startPage, "comboMin", {175, 40, 45, 21}};
    ui::ComboBox comboPerform{host.startPage, "comboPerform", {230, 40, 100, 21}};
    ClockReading now;
    bool windowIdle = true;
    std::vector<bool> scansStarted; // the fullScan argument of each start
    ui::Timer ScheduleTimer{1000, false};
    ScanScheduler scheduler{ScheduleTimer,
                            {chkScheduledScans, comboDay, comboHour, comboMin, comboPerform},
                            [this](bool fullScan) { scansStarted.push_back(fullScan); },
                            [this] { return windowIdle; },
                            [this] { return now; }};
};

constexpr ClockReading sundayAt(int hour, int minute) { return {1, hour, minute}; }

} // namespace

TEST_F(ScanSchedulerTest, SundayMidnightStartsOneFullScanInThatMinute) {
    choose(6, 0, 0, 1);
    SendMessageA(chkScheduledScans.hwnd(), BM_CLICK, 0, 0);
    ASSERT_TRUE(ScheduleTimer.enabled());

    now = {7, 23, 59};
    scheduler.ScheduleTimerTimer();
    EXPECT_TRUE(scansStarted.empty());
    EXPECT_TRUE(ScheduleTimer.enabled());
    EXPECT_EQ(ScheduleTimer.interval(), ScanScheduler::pollInterval);

    now = sundayAt(0, 0);
    scheduler.ScheduleTimerTimer();
    EXPECT_EQ(scansStarted, std::vector<bool>{true});
    EXPECT_FALSE(ScheduleTimer.enabled()) << "the scan's end resumes the scheduler";
    // Resumed after the scan, its next tick comes a minute later: never in the same minute.
    EXPECT_EQ(ScheduleTimer.interval(), 60'000u);

    ScheduleTimer.setEnabled(true);
    now = sundayAt(0, 1);
    scheduler.ScheduleTimerTimer();
    EXPECT_EQ(scansStarted.size(), 1u);
    EXPECT_TRUE(ScheduleTimer.enabled());
    EXPECT_EQ(ScheduleTimer.interval(), ScanScheduler::pollInterval);
}

TEST_F(ScanSchedulerTest, DayHourMinuteAndKindOfScanFollowTheCombos) {
    struct Case {
        int day, hour, minute, perform;
        ClockReading now;
        std::vector<bool> expected;
    };
    const Case cases[] = {
        {0, 8, 30, 0, {2, 8, 30}, {false}},  // Monday, quick scan
        {5, 23, 59, 1, {7, 23, 59}, {true}}, // Saturday
        {6, 12, 0, 1, {7, 12, 0}, {}},       // Sunday chosen, Saturday now
        {0, 8, 30, 0, {2, 8, 31}, {}},
        {0, 8, 30, 0, {2, 9, 30}, {}},
        {-1, 0, 0, 0, {1, 0, 0}, {}},        // no day chosen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << " " << c.hour << ":" << c.minute);
        choose(c.day, c.hour, c.minute, c.perform);
        scansStarted.clear();
        now = c.now;
        scheduler.ScheduleTimerTimer();
        EXPECT_EQ(scansStarted, c.expected);
    }
}

TEST_F(ScanSchedulerTest, SchedulerOffStaysOffWhenTheScanResumesTheTimer) {
    choose(6, 0, 0, 1);
    ASSERT_FALSE(chkScheduledScans.checked());
    ScheduleTimer.setEnabled(true); // the navigation comes back after the results
    scheduler.chkScheduledScansClick();       // the settings are shown again on the start page
    EXPECT_FALSE(ScheduleTimer.enabled());
}

TEST_F(ScanSchedulerTest, ABusyWindowKeepsTheTimerOffAndATickStartsNothing) {
    choose(6, 0, 0, 1);
    now = sundayAt(0, 0);
    chkScheduledScans.setChecked(true);
    windowIdle = false;
    scheduler.chkScheduledScansClick(); // a page change during the scan shows the settings again
    EXPECT_FALSE(ScheduleTimer.enabled());
    ScheduleTimer.setEnabled(true);     // a tick that was already on its way
    scheduler.ScheduleTimerTimer();
    EXPECT_TRUE(scansStarted.empty());
    EXPECT_FALSE(ScheduleTimer.enabled());

    windowIdle = true;
    scheduler.chkScheduledScansClick();
    EXPECT_TRUE(ScheduleTimer.enabled());
    scheduler.ScheduleTimerTimer();
    EXPECT_EQ(scansStarted, std::vector<bool>{true});
}

TEST_F(ScanSchedulerTest, TheRunningTimerStartsTheScanWhenItsMinuteComes) {
    choose(6, 0, 0, 0);
    now = sundayAt(0, 0);
    chkScheduledScans.setChecked(true);
    scheduler.chkScheduledScansClick();
    EXPECT_TRUE(pumpUntil([&] { return !scansStarted.empty(); }, 30'000));
    EXPECT_EQ(scansStarted, std::vector<bool>{false});
    EXPECT_FALSE(ScheduleTimer.enabled()) << "the scan's end resumes the timer, nothing else";
}
