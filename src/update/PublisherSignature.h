#pragma once
// Whether a download comes from the publisher: its detached signature, the file of the
// same address with ".sig" added (RSA, PKCS #1 v1.5 over SHA-1, as scripts/publish makes
// it), checked with the system's CryptoAPI against the publisher's key.
//
// SHA-1 because it is the only hash besides MD5 that the RSA providers of every Windows
// from 95 to XP offer (PROV_RSA_FULL); SHA-256 comes with the AES provider of XP SP3 only.
// The publisher signs only files of its own making, so a collision, which needs the
// signer to sign a file the attacker prepared, opens no way in; a second preimage for
// SHA-1 is out of reach.
#include <string>
#include <string_view>

bool IsSignedByPublisher(std::string_view publisherKey, std::string_view data, std::string_view signature);

// Downloads the signature of `url` and checks the file at `path` (the download of `url`) with it.
bool DownloadIsSignedByPublisher(std::string_view publisherKey, const std::string& url, const std::string& path);
