#pragma once
// The Update page: downloads the server's signature database next to the installed one
// and, when it differs in size, is signed by the publisher and is a database the program
// can load, puts it in place for the next start.
#include <cstdint>
#include <functional>
#include <string>

#include "look/PageLayout.h"
#include "ui/Panel.h"
#include "ui/ProgressBar.h"

class LiveUpdatePage {
public:
    struct Sources {
        // The update server's address ("http://host[:port]").
        std::function<std::string()> serverAddress;
        // Whether the file at this path is a loadable signature database.
        std::function<bool(const std::string& path)> isSignatureDatabase;
        // The publisher's key ([Update] PublicKey). When there is one, a download must
        // carry the publisher's signature; without one the format check alone decides.
        std::function<std::string()> publisherKey;
    };

    LiveUpdatePage(ui::Panel& page, Sources sources);

    void btnStartUpdateClick();
    void UpdateProgress(std::uint64_t received, std::uint64_t total);

private:
    Sources sources_;
    pagelayout::Heading lblUpdateHeading;
    ui::Label Label20;
    pagelayout::Heading Label21;

public:
    ui::Label lblUpdateStatus;
    ui::ProgressBar PBar;
    pagelayout::PageButton btnStartUpdate;
};
