/*
 * Builds a small certificate authority in a temporary folder by running the openssl program, and
 * loads the results as Qt certificate and key pairs. The constructor does all the work in a fixed
 * order: the authority's files and its own certificate come first, since Issue signs with them.
 * Any step that fails throws, so a constructed object has been through every openssl run.
 */
#include "TestCertificates.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSslConfiguration>
#include <stdexcept>

namespace {

void WriteFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// Formats a time as openssl's -startdate and -enddate take it, in UTC: 08:15:30 on 1 March 2026
// becomes 20260301081530Z.
QString OpensslTime(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")) + u'Z';
}

}

TestCertificates::TestCertificates()
{
    const QString d = m_dir.path();
    // The "openssl ca" command keeps its records in these two files and needs them to exist before
    // the first certificate is issued.
    WriteFile(d + "/index.txt", "");
    WriteFile(d + "/serial", "01\n");
    WriteFile(d + "/ca.cnf",
              "[ca]\ndefault_ca=test\n[test]\ndir=" + d.toUtf8()
                  + "\ndatabase=$dir/index.txt\nserial=$dir/serial\nnew_certs_dir=$dir\ndefault_md=sha256\n"
                    "policy=any\ncopy_extensions=copy\nunique_subject=no\n[any]\ncommonName=supplied\n");

    Openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/ca.key", "-out", d + "/ca.crt",
             "-subj", "/CN=Brindlecast Test Authority", "-days", "3"});
    m_authority = QSslCertificate::fromPath(d + "/ca.crt").value(0);

    Openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/other.key", "-out", d + "/other.crt",
             "-subj", "/CN=other.example", "-addext", "subjectAltName=DNS:other.example", "-days", "3"});
    m_selfSigned = Load(d + "/other.crt", d + "/other.key");

    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The validity runs from 30 days ago to yesterday, so the certificate is correct in all but
    // its dates.
    m_expired = Issue("expired", OpensslTime(now.addDays(-30)), OpensslTime(now.addDays(-1)), "serverAuth");
    m_notYetValid = Issue("future", OpensslTime(now.addDays(10)), OpensslTime(now.addDays(20)), "serverAuth");
    // The dates are good here, which leaves the client usage as the one reason for a server check
    // to fail.
    m_wrongUsage = Issue("usage", OpensslTime(now.addDays(-1)), OpensslTime(now.addDays(3)), "clientAuth");
    m_valid = Issue("valid", OpensslTime(now.addDays(-1)), OpensslTime(now.addDays(3)), "serverAuth");
}

void TestCertificates::Openssl(const QStringList& arguments) const
{
    QProcess process;
    // Merging the channels puts openssl's error text into the exception below.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("openssl"), arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw std::runtime_error("openssl " + arguments.join(' ').toStdString() + " failed: "
                                 + process.readAll().toStdString());
}

TestCertificates::Identity TestCertificates::Issue(const QString& name, const QString& startDate,
                                                   const QString& endDate, const QString& usage) const
{
    const QString d = m_dir.path();
    // The key and the signing request come first; the authority then turns the request into a
    // certificate with the given dates.
    Openssl({"req", "-newkey", "rsa:2048", "-nodes", "-keyout", d + "/" + name + ".key", "-out",
             d + "/" + name + ".csr", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-addext",
             "extendedKeyUsage=" + usage});
    Openssl({"ca", "-batch", "-notext", "-config", d + "/ca.cnf", "-cert", d + "/ca.crt", "-keyfile", d + "/ca.key",
             "-in", d + "/" + name + ".csr", "-out", d + "/" + name + ".crt", "-startdate", startDate, "-enddate",
             endDate});
    return Load(d + "/" + name + ".crt", d + "/" + name + ".key");
}

TestCertificates::Identity TestCertificates::Load(const QString& certificate, const QString& key) const
{
    QFile keyFile(key);
    if (!keyFile.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + key.toStdString());
    return {QSslCertificate::fromPath(certificate).value(0), QSslKey(keyFile.readAll(), QSsl::Rsa)};
}

void TestCertificates::TrustAuthority() const
{
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Setting the list replaces it, so the system's roots are put in again beside the test
    // authority. The default configuration is process-wide and stays changed after this object is
    // gone.
    configuration.setCaCertificates(QSslConfiguration::systemCaCertificates() + QList{m_authority});
    QSslConfiguration::setDefaultConfiguration(configuration);
}
