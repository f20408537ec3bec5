#include "update/PublisherSignature.h"

#include "update/HttpDownload.h"
#include "update/PublisherKey.h"

#include <windows.h>
#include <wincrypt.h>

#include <utility>

namespace {

bool aesProviderHidden = false;

// The headers name it for programs that require XP SP3 alone; this one asks the
// provider at run time whether it has it.
constexpr ALG_ID sha256 = ALG_CLASS_HASH | ALG_TYPE_ANY | 12; // ALG_SID_SHA_256

// A provider for checks alone (no key container: only a public key is imported), with
// the hash it checks signatures over.
class CheckingProvider {
public:
    CheckingProvider() {
        // The AES provider had another name before Windows XP SP3, and that one offers
        // no SHA-256: it is taken only when it can make a SHA-256 hash.
        if (!aesProviderHidden)
            for (const char* name : {MS_ENH_RSA_AES_PROV_A, MS_ENH_RSA_AES_PROV_XP_A})
                if (acquire(name, PROV_RSA_AES) && makesHash(sha256)) {
                    hash_ = sha256;
                    return;
                }
        if (acquire(nullptr, PROV_RSA_FULL))
            hash_ = CALG_SHA1;
    }
    ~CheckingProvider() { release(); }
    CheckingProvider(const CheckingProvider&) = delete;
    CheckingProvider& operator=(const CheckingProvider&) = delete;

    HCRYPTPROV handle() const { return handle_; }
    ALG_ID hash() const { return hash_; }

private:
    bool acquire(const char* name, DWORD type) {
        release();
        if (!CryptAcquireContextA(&handle_, nullptr, name, type, CRYPT_VERIFYCONTEXT))
            handle_ = 0;
        return handle_ != 0;
    }
    bool makesHash(ALG_ID algorithm) const {
        HCRYPTHASH hash = 0;
        if (!CryptCreateHash(handle_, algorithm, 0, 0, &hash))
            return false;
        CryptDestroyHash(hash);
        return true;
    }
    void release() {
        if (handle_)
            CryptReleaseContext(std::exchange(handle_, 0), 0);
    }

    HCRYPTPROV handle_ = 0;
    ALG_ID hash_ = 0;
};

} // namespace

std::string SignatureUrlOf(const std::string& url) {
    const CheckingProvider provider;
    return url + (provider.hash() == sha256 ? ".sig256" : ".sig");
}

bool IsSignedByPublisher(std::string_view publisherKey, std::string_view data, std::string_view signature) {
    const auto key = parsePublisherKey(publisherKey);
    if (!key || signature.size() != key->modulus.size())
        return false;
    const CheckingProvider provider;
    if (!provider.handle())
        return false;
    const auto blob = publicKeyBlob(*key);
    HCRYPTKEY imported = 0;
    if (!CryptImportKey(provider.handle(), blob.data(), static_cast<DWORD>(blob.size()), 0, 0, &imported))
        return false;
    bool valid = false;
    HCRYPTHASH hash = 0;
    if (CryptCreateHash(provider.handle(), provider.hash(), 0, 0, &hash)) {
        const std::string reversed = cryptoApiSignatureOrder(signature);
        valid = CryptHashData(hash, reinterpret_cast<const BYTE*>(data.data()), static_cast<DWORD>(data.size()), 0) &&
                CryptVerifySignatureA(hash, reinterpret_cast<const BYTE*>(reversed.data()),
                                      static_cast<DWORD>(reversed.size()), imported, nullptr, 0);
        CryptDestroyHash(hash);
    }
    CryptDestroyKey(imported);
    return valid;
}

bool DownloadedBytesAreSignedByPublisher(std::string_view publisherKey, const std::string& url,
                                         std::string_view data, const DownloadLimits& limits) {
    const auto signature = HttpGet(SignatureUrlOf(url), limits);
    return signature && IsSignedByPublisher(publisherKey, data, *signature);
}

void HideAesProviderForTesting(bool hidden) { aesProviderHidden = hidden; }
