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

    QSslCertificate Authority() const { return authority_; }
    Identity SelfSignedForOtherHost() const { return selfSigned_; }
    Identity Expired() const { return expired_; }
    Identity NotYetValid() const { return notYetValid_; }
    Identity WrongUsage() const { return wrongUsage_; }
    Identity Valid() const { return valid_; }

private:
    void Openssl(const QStringList& arguments) const;
    Identity Issue(const QString& name, const QString& startDate, const QString& endDate, const QString& usage) const;
    Identity Load(const QString& certificate, const QString& key) const;

    QTemporaryDir dir_;
    QSslCertificate authority_;
    Identity selfSigned_, expired_, notYetValid_, wrongUsage_, valid_;
};
