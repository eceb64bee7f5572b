#include "HaHttp.h"

#include "UserError.h"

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
    // A segment "." or ".." would be read as "this folder" or "the folder above", and no escaping
    // survives URL handling; no Home Assistant id or service is named so.
    if (text == u"." || text == u"..")
        throw UserError(QStringLiteral("\"%1\" cannot be sent as part of an address.").arg(text));
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}
