#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>
#include <QTemporaryDir>
#include <utility>

// Server certificates made at test time with openssl: one self-signed for another host, and
// three issued for 127.0.0.1 by a test authority (expired, not yet valid, wrong key usage).
class TestCertificates
{
public:
    using Identity = std::pair<QSslCertificate, QSslKey>;

    TestCertificates();

    QSslCertificate Authority() const { return m_authority; }
    // Adds the test authority to the process's trusted roots, as an installed one would be.
    void TrustAuthority() const;
    Identity SelfSignedForOtherHost() const { return m_selfSigned; }
    Identity Expired() const { return m_expired; }
    Identity NotYetValid() const { return m_notYetValid; }
    Identity WrongUsage() const { return m_wrongUsage; }
    Identity Valid() const { return m_valid; }

private:
    void Openssl(const QStringList& arguments) const;
    Identity Issue(const QString& name, const QString& startDate, const QString& endDate, const QString& usage) const;
    Identity Load(const QString& certificate, const QString& key) const;

    QTemporaryDir m_dir;
    QSslCertificate m_authority;
    Identity m_selfSigned, m_expired, m_notYetValid, m_wrongUsage, m_valid;
};
