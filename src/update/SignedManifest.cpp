#include "update/SignedManifest.h"

#include "settings/UpdateServer.h"
#include "update/HttpDownload.h"
#include "update/PublisherSignature.h"

SignedManifest fetchSignedManifest(const std::string& server, std::string_view publisherKey) {
    const std::string url = updateServerUrl(server, releaseManifestPath);
    const auto text = HttpGet(url);
    SignedManifest result;
    if (!text)
        return result;
    result.state = SignedManifest::State::Refused;
    // The signature first: the parser never sees text the publisher did not write.
    const auto signature = HttpGet(url + ".sig");
    if (!signature || !IsSignedByPublisher(publisherKey, *text, *signature))
        return result;
    auto manifest = parseReleaseManifest(*text);
    if (!manifest)
        return result;
    result.state = SignedManifest::State::Valid;
    result.manifest = std::move(*manifest);
    return result;
}
