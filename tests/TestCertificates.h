#pragma once
// Throw-away certificates for the TLS tests, made with OpenSSL when the test runs and written
// as PEM files into a folder of the test's own: a CA and the server certificates a client
// must trust or refuse (signed by that CA for 127.0.0.1 and localhost, signed by it for
// another name, signed by a CA nobody trusts, self-signed). Valid from an hour ago for a day.

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace testcerts {

using KeyPtr = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using CertPtr = std::unique_ptr<X509, decltype(&X509_free)>;

// A certificate file and the key file that goes with it.
struct Pair {
    std::filesystem::path cert, key;
};

class TestCertificates {
public:
    explicit TestCertificates(const std::filesystem::path& folder) : folder_(folder) {
        std::filesystem::create_directories(folder_);
        auto caKey = NewKey();
        auto caCert = Make("Morvanta Test CA", caKey.get(), nullptr, nullptr, "");
        ca = Write("ca", caCert.get(), caKey.get()).cert;
        auto strangerKey = NewKey();
        auto strangerCert = Make("Stranger CA", strangerKey.get(), nullptr, nullptr, "");
        Write("stranger-ca", strangerCert.get(), strangerKey.get());

        // The game servers' names under .localhost too, which curl resolves to loopback.
        const std::string loopback = "IP:127.0.0.1,DNS:localhost,DNS:*.morvanta.localhost";
        trusted = Leaf("trusted", loopback, caCert.get(), caKey.get());
        otherName = Leaf("other-name", "DNS:elsewhere.example", caCert.get(), caKey.get());
        untrusted = Leaf("untrusted", loopback, strangerCert.get(), strangerKey.get());
        selfSigned = Leaf("self-signed", loopback, nullptr, nullptr);
    }

    std::filesystem::path ca;  // the CA a client is told to trust
    Pair trusted, otherName, untrusted, selfSigned;

private:
    static KeyPtr NewKey() {
        KeyPtr key(EVP_EC_gen("P-256"), EVP_PKEY_free);
        if (!key) throw std::runtime_error("cannot make a test key");
        return key;
    }

    static void Extend(X509* cert, X509* issuer, int nid, const std::string& value) {
        X509V3_CTX context;
        X509V3_set_ctx_nodb(&context);
        X509V3_set_ctx(&context, issuer, cert, nullptr, nullptr, 0);
        X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
        if (!extension) throw std::runtime_error("cannot make the test extension " + value);
        X509_add_ext(cert, extension, -1);
        X509_EXTENSION_free(extension);
    }

    // A CA when altNames is empty, else a server certificate for them; self-signed when
    // there is no issuer.
    CertPtr Make(const std::string& commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey,
                 const std::string& altNames) {
        CertPtr cert(X509_new(), X509_free);
        X509_set_version(cert.get(), 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), ++serial_);
        X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
        X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
        X509_set_pubkey(cert.get(), key);
        X509_NAME* name = X509_get_subject_name(cert.get());
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                                   -1, -1, 0);
        X509* signer = issuer ? issuer : cert.get();
        X509_set_issuer_name(cert.get(), X509_get_subject_name(signer));
        Extend(cert.get(), signer, NID_subject_key_identifier, "hash");
        if (altNames.empty()) {
            Extend(cert.get(), signer, NID_basic_constraints, "critical,CA:TRUE");
            Extend(cert.get(), signer, NID_key_usage, "critical,keyCertSign,cRLSign");
        } else {
            Extend(cert.get(), signer, NID_basic_constraints, "critical,CA:FALSE");
            Extend(cert.get(), signer, NID_key_usage, "critical,digitalSignature");
            Extend(cert.get(), signer, NID_ext_key_usage, "serverAuth");
            Extend(cert.get(), signer, NID_subject_alt_name, altNames);
        }
        if (!X509_sign(cert.get(), issuerKey ? issuerKey : key, EVP_sha256()))
            throw std::runtime_error("cannot sign the test certificate " + commonName);
        return cert;
    }

    Pair Leaf(const std::string& name, const std::string& altNames, X509* issuer, EVP_PKEY* issuerKey) {
        auto key = NewKey();
        auto cert = Make(name, key.get(), issuer, issuerKey, altNames);
        return Write(name, cert.get(), key.get());
    }

    Pair Write(const std::string& name, X509* cert, EVP_PKEY* key) const {
        Pair files{folder_ / (name + ".pem"), folder_ / (name + ".key")};
        std::unique_ptr<FILE, decltype(&std::fclose)> certOut(std::fopen(files.cert.c_str(), "w"), std::fclose);
        std::unique_ptr<FILE, decltype(&std::fclose)> keyOut(std::fopen(files.key.c_str(), "w"), std::fclose);
        if (!certOut || !keyOut || !PEM_write_X509(certOut.get(), cert) ||
            !PEM_write_PrivateKey(keyOut.get(), key, nullptr, nullptr, 0, nullptr, nullptr))
            throw std::runtime_error("cannot write the test certificate " + files.cert.string());
        return files;
    }

    std::filesystem::path folder_;
    long serial_ = 0;
};

}  // namespace testcerts
