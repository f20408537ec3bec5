#pragma once
// The Update page: downloads the server's signature database next to the installed one
// and puts it in place for the next start when it is a database the program can load
// and is new. With the publisher's key, new means a higher serial number than the
// installed database's, as the site's signed release manifest states it, and the
// download must be the file that manifest describes; without a key, a size other than
// the installed database's.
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
        // Whether these bytes are a loadable signature database.
        std::function<bool(std::string fileBytes)> isSignatureDatabase;
        // The publisher's key ([Update] PublicKey). When there is one, the site's release
        // manifest must carry the publisher's signature and name the download; without
        // one the size comparison and the format check alone decide.
        std::function<std::string()> publisherKey;
    };

    LiveUpdatePage(ui::Panel& page, Sources sources);

    void btnStartUpdateClick();
    void UpdateProgress(std::uint64_t received, std::uint64_t total);

private:
    void refuse(const std::string& text);

    Sources sources_;
    pagelayout::Heading lblUpdateHeading;
    ui::Label Label20;
    pagelayout::Heading Label21;

public:
    ui::Label lblUpdateStatus;
    ui::ProgressBar PBar;
    pagelayout::PageButton btnStartUpdate;
};
