#pragma once
// The update site's release manifest, downloaded with its signature and accepted only
// when the publisher's key verifies it and it reads as a manifest.
#include <optional>
#include <string>
#include <string_view>

#include "update/HttpDownload.h"
#include "update/ReleaseManifest.h"

struct SignedManifest {
    enum class State {
        Unreachable, // the manifest could not be downloaded
        Refused,     // no signature, one that does not verify, or no manifest text
        Valid
    };
    State state = State::Unreachable;
    ReleaseManifest manifest; // when Valid
};

// `server` is the site's address ("http://host[:port]"). The manifest and its signature
// (the file SignatureUrlOf names) are small files, each within smallFileLimits;
// `progress` is called as a download's is (a window that processes its messages there
// stays alive, and the handler may end the fetch by throwing).
SignedManifest fetchSignedManifest(const std::string& server, std::string_view publisherKey,
                                   const DownloadProgress& progress = {});

// The same with both requests inside `budget`, such as the start-up's.
SignedManifest fetchSignedManifest(const std::string& server, std::string_view publisherKey,
                                   const DownloadBudget& budget);
