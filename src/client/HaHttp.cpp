#include "HaHttp.h"

#include <QUrl>

QString HaHttp::NormalizeBaseUrl(const QString& url)
{
    if (url.trimmed().isEmpty())
        return url;
    QString result = url.trimmed();
    while (result.endsWith(u'/'))
        result.chop(1);
    return result;
}

std::unique_ptr<HttpClient> HaHttp::CreateHttpClient(bool ignoreCertificateErrors)
{
    return std::make_unique<HttpClient>(ignoreCertificateErrors);
}

QString HaHttp::PathSegment(const QString& text)
{
    // A segment made only of dots would be read as "this folder" or "the folder above".
    if (text == u"." || text == u"..")
        return QString(text).replace(u'.', QStringLiteral("%2E"));
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
