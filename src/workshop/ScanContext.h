#pragma once
// What every check of the Advanced Workshop's scan works with: the sources to read
// the system from, the start page the user wants, and the list its lines go to.
//
// A check is one function (ScanChecks.h) that reads its registry keys, INI entries or
// files afresh and calls add() once per line, in the order the system lists the
// entries. It never changes the system. An error in one entry skips that entry
// (forEachEntry); an error the check does not guard ends that check, and the scan goes
// on with the next.
#include <exception>
#include <string>
#include <utility>

#include "workshop/FindingClasses.h"
#include "workshop/RegistryReader.h"
#include "workshop/SystemSources.h"

class ScanContext {
public:
    ScanContext(const SystemSources& sources, std::string homepage, ReportLines& lines)
        : sources_(sources), homepage_(std::move(homepage)), lines_(lines) {}

    const SystemSources& sources() const { return sources_; }
    // The text of editHomepage on the Configuration page.
    const std::string& homepage() const { return homepage_; }

    // Opens a key of HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE or HKEY_CLASSES_ROOT as the
    // sources map them, in the half of the registry given.
    RegistryReader open(RegistryRoot root, const std::string& keyPath,
                        RegistryView view = RegistryView::Native) const {
        return RegistryReader(sources_.key(root), keyPath, view);
    }

    // Runs part(view) once for each half of the registry a check reads the key in
    // (SystemSources::views): under WOW64 the 64-bit half too, whose lines end with
    // its mark (withRegistryViewMark) and whose findings act in it (inRegistryView).
    // keyPath is the key whose values or subkeys the part lists: a key both halves
    // share is read once, in the native half.
    template <class Part>
    void inEachView(RegistryRoot root, const std::string& keyPath, Part&& part) const {
        for (const RegistryView view : sources_.views(root, keyPath))
            part(view);
    }

    // Adds one line of the list with the finding object it carries.
    void add(std::string line, WorkshopFinding finding) {
        lines_.push_back({std::move(line), std::move(finding)});
    }

    // Runs one part of a check (an entry, a block) so that an error skips that part only.
    template <class Part>
    void skippingErrors(Part&& part) {
        try {
            part();
        } catch (const std::exception&) {
        }
    }

    // Runs part once for each entry (a subkey, a value name); an error skips that entry only.
    template <class Entries, class Part>
    void forEachEntry(const Entries& entries, Part&& part) {
        for (const auto& entry : entries)
            skippingErrors([&] { part(entry); });
    }

private:
    const SystemSources& sources_;
    std::string homepage_;
    ReportLines& lines_;
};
