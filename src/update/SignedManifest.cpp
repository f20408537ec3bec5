/*
 * Fetches the manifest and then its signature, and reports how far that got as a state. Both
 * public functions run the same sequence and differ only in where the limits of each request come
 * from and whether progress is reported. The manifest is filled in only together with the Valid
 * state.
 */
#include "update/SignedManifest.h"

#include "settings/UpdateServer.h"
#include "update/PublisherSignature.h"

#include <cstdint>
#include <functional>

namespace {

// The limits of each request in turn, given its size limit.
using LimitsOfRequest = std::function<DownloadLimits(std::uint64_t maximumBytes)>;

// The limits come from a function, called anew for each of the two requests with that request's
// own size limit.
SignedManifest fetchWithin(const std::string& server, std::string_view publisherKey,
                           const LimitsOfRequest& limitsOf, const DownloadProgress& progress) {
    const std::string url = updateServerUrl(server, releaseManifestPath);
    const auto text = HttpGet(url, limitsOf(manifestMaximumBytes), progress);
    SignedManifest result;
    // The state is still its default here, Unreachable.
    if (!text)
        return result;
    // Set before the remaining checks, so that each early return below reports Refused, including
    // a signature that could not be downloaded.
    result.state = SignedManifest::State::Refused;
    // The signature first: the parser never sees text the publisher did not write.
    const auto signature = HttpGet(SignatureUrlOf(url), limitsOf(signatureMaximumBytes), progress);
    if (!signature || !IsSignedByPublisher(publisherKey, *text, *signature))
        return result;
    auto manifest = parseReleaseManifest(*text);
    if (!manifest)
        return result;
    result.state = SignedManifest::State::Valid;
    result.manifest = std::move(*manifest);
    return result;
}

} // namespace

SignedManifest fetchSignedManifest(const std::string& server, std::string_view publisherKey,
                                   const DownloadProgress& progress) {
    return fetchWithin(server, publisherKey, smallFileLimits, progress);
}

SignedManifest fetchSignedManifest(const std::string& server, std::string_view publisherKey,
                                   const DownloadBudget& budget) {
    // The lambda refers to the caller's budget without copying it, which is enough because it is
    // used only until this call returns. The empty braces pass no progress handler.
    return fetchWithin(
        server, publisherKey, [&budget](std::uint64_t maximumBytes) { return budget.limits(maximumBytes); }, {});
}
