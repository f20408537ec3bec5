#pragma once
// The main window on a program folder of its own, with the repair's pages at hand: from
// the Repair button on the Report page to the Quarantine page's rows.
#include "app/window/ApplicationWindow.h"
#include "app/window/MainForm.h"
#include "components/ProgramFolder.h"
#include "signatures/DatabaseCipher.h"
#include "signatures/ZlibStream.h"
#include "support/RegistryTestKey.h"
#include "support/TempFolder.h"
#include "support/UiResponders.h"
#include "support/UiWindows.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class MainWindowRepairTest : public testing::Test {
protected:
    void SetUp() override {
        SetProgramFolder(program.withSlash());
        writeSettings("");
    }
    void TearDown() override {
        close();
        MSG message;
        while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
        }
    }

    // No active monitor, an update server that refuses, and the given settings.
    void writeSettings(const std::string& more) {
        program.write("Varnholt.ini",
                      "[Settings]\r\nEnableActiveMonitor=0\r\n" + more + "[Update]\r\nServer=http://127.0.0.1:9\r\n");
    }
    // The program folder's signature database, from its text form.
    void writeDatabase(const std::string& text) {
        program.write("Varnholt.db", DatabaseCipher(DefaultDatabaseKeys).encode(deflateBuffer(text)));
    }
    TKestrumMainForm& create() {
        application = std::make_unique<ApplicationWindow>();
        form = std::make_unique<TKestrumMainForm>(CommandLine::parse("Varnholt.exe"), *application);
        form->showFirstTime();
        return *form;
    }
    void close() {
        form.reset();
        application.reset();
    }

    HWND control(const std::string& name) const { return testsupport::requireControl(form->hwnd(), name); }
    HWND onPage(TKestrumMainForm::Page page, const std::string& name) const {
        return testsupport::requireControl(form->page(page).hwnd(), name);
    }
    HWND quarantineList() const { return onPage(TKestrumMainForm::QuarantinePage, "Quarantine"); }
    // A click on a row, as the list view reports it to its page.
    void clickRow(int row) {
        const HWND list = quarantineList();
        testsupport::selectListViewRow(list, row);
        NMHDR header{list, static_cast<UINT_PTR>(GetDlgCtrlID(list)), static_cast<UINT>(NM_CLICK)};
        SendMessageA(GetParent(list), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    }
    void repairFromReportPage() {
        form->showPage(TKestrumMainForm::ReportPage);
        testsupport::MessageBoxAnswers answers;
        answers.answer(IDOK);
        testsupport::click(control("btnRepair"));
    }
    std::vector<std::string> repairLog() const {
        const HWND memo = onPage(TKestrumMainForm::RepairingPage, "RepairLog");
        std::vector<std::string> lines;
        std::string text = testsupport::windowText(memo);
        for (std::size_t start = 0; start < text.size();) {
            const auto end = text.find("\r\n", start);
            lines.push_back(text.substr(start, end - start));
            start = end == std::string::npos ? text.size() : end + 2;
        }
        return lines;
    }

    testsupport::TempFolder program;
    testsupport::TempFolder planted;
    testsupport::RegistryTestKey key{"repair-app"};
    std::unique_ptr<ApplicationWindow> application;
    std::unique_ptr<TKestrumMainForm> form;
};
