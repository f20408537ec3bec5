#pragma once
// Whether a download comes from the publisher: its detached signature (RSA, PKCS #1
// v1.5, the raw bytes openssl writes), checked with the system's CryptoAPI against the
// publisher's key. Each file of the site has two, as scripts/publish makes them:
//   FILE.sig256  over SHA-256, required wherever the system's provider offers SHA-256
//                with RSA (the AES provider, Windows XP SP3 and later);
//   FILE.sig     over SHA-1, used only where the provider has nothing better (Windows 95
//                to XP SP2), and by the copies released before FILE.sig256 existed.
// A system that checks SHA-256 never falls back to FILE.sig: an attacker who removes
// the stronger signature gains nothing.
#include <string>
#include <string_view>

#include "update/DownloadLimits.h"

// The address of the signature of `url` that this system checks: ".sig256" or ".sig" added.
std::string SignatureUrlOf(const std::string& url);

// Whether `signature`, the file SignatureUrlOf names, is the publisher's signature of `data`.
bool IsSignedByPublisher(std::string_view publisherKey, std::string_view data, std::string_view signature);

// Downloads the signature of `url` within `limits` (the start-up passes its budget's)
// and checks `data`, the body of `url`, with it.
bool DownloadedBytesAreSignedByPublisher(std::string_view publisherKey, const std::string& url,
                                         std::string_view data,
                                         const DownloadLimits& limits = smallFileLimits(signatureMaximumBytes));

// Tests stand in for a system whose provider offers SHA-1 only: with `hidden` the AES
// provider is not looked for.
void HideAesProviderForTesting(bool hidden);
