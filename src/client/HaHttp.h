#pragma once

#include "HttpClient.h"

#include <QString>
#include <memory>

// The one HTTP policy of every server request, and the base-URL rules.
class HaHttp
{
public:
    // Blank text stays as it is; otherwise white space around it and trailing "/" are removed.
    static QString NormalizeBaseUrl(const QString& url);

    static std::unique_ptr<HttpClient> CreateHttpClient(bool ignoreCertificateErrors);

    // One path segment: percent-encoded so that "/", "?", "#" or "%" cannot change which resource
    // is addressed; Home Assistant's own ids pass unchanged. Fails for the dot segments.
    static QString PathSegment(const QString& text);
};
