#include "update/PublisherSignature.h"

#include "components/WholeFile.h"
#include "update/HttpDownload.h"
#include "update/PublisherKey.h"

#include <windows.h>
#include <wincrypt.h>

namespace {

class CryptoProvider {
public:
    CryptoProvider() {
        // No key container: only a public key is imported, for this check alone.
        if (!CryptAcquireContextA(&handle_, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT))
            handle_ = 0;
    }
    ~CryptoProvider() {
        if (handle_)
            CryptReleaseContext(handle_, 0);
    }
    CryptoProvider(const CryptoProvider&) = delete;
    CryptoProvider& operator=(const CryptoProvider&) = delete;
    HCRYPTPROV handle() const { return handle_; }

private:
    HCRYPTPROV handle_ = 0;
};

} // namespace

bool IsSignedByPublisher(std::string_view publisherKey, std::string_view data, std::string_view signature) {
    const auto key = parsePublisherKey(publisherKey);
    if (!key || signature.size() != key->modulus.size())
        return false;
    const CryptoProvider provider;
    if (!provider.handle())
        return false;
    const auto blob = publicKeyBlob(*key);
    HCRYPTKEY imported = 0;
    if (!CryptImportKey(provider.handle(), blob.data(), static_cast<DWORD>(blob.size()), 0, 0, &imported))
        return false;
    bool valid = false;
    HCRYPTHASH hash = 0;
    if (CryptCreateHash(provider.handle(), CALG_SHA1, 0, 0, &hash)) {
        const std::string reversed = cryptoApiSignatureOrder(signature);
        valid = CryptHashData(hash, reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()), 0) &&
                CryptVerifySignatureA(hash, reinterpret_cast<const BYTE*>(reversed.data()),
                                      static_cast<DWORD>(reversed.size()), imported, nullptr, 0);
        CryptDestroyHash(hash);
    }
    CryptDestroyKey(imported);
    return valid;
}

bool DownloadIsSignedByPublisher(std::string_view publisherKey, const std::string& url, const std::string& path) {
    const auto signature = HttpGet(url + ".sig");
    return signature && IsSignedByPublisher(publisherKey, readWholeFile(path).value_or(std::string()), *signature);
}
