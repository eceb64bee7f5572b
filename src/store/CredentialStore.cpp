// GLib names a struct member "signals", which Qt defines as a keyword: GLib comes first.
#include <libsecret/secret.h>

#include "CredentialStore.h"
#include "UserError.h"

// The token is found again by these two values; with either changed, a login saved earlier is no
// longer matched.
const QString CredentialStore::Resource = QStringLiteral("Brindlecast.HomeAssistant");
const QString CredentialStore::UserName = QStringLiteral("refresh_token");

namespace {

// The attribute names must match those passed in the calls below. The entry with a null name ends
// the list.
const SecretSchema* Schema()
{
    static const SecretSchema schema = {
        "Brindlecast.HomeAssistant",
        SECRET_SCHEMA_NONE,
        {
            {"resource", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"user", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SecretSchemaAttributeType(0)},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &schema;
}

}

std::optional<QString> CredentialStore::ReadRefreshToken()
{
    GError* error = nullptr;
    // The name and value pairs end with nullptr. The temporary byte arrays live until the call
    // returns, so their pointers stay valid.
    gchar* password = secret_password_lookup_sync(Schema(), nullptr, &error, "resource", Resource.toUtf8().constData(),
                                                  "user", UserName.toUtf8().constData(), nullptr);
    // A keyring failure looks the same to the caller as no saved login.
    if (error) {
        g_error_free(error);
        return std::nullopt;
    }
    if (!password)
        return std::nullopt;
    // The text is copied first, because the library's buffer is released on the next line.
    const QString token = QString::fromUtf8(password);
    secret_password_free(password);
    return token;
}

void CredentialStore::SaveRefreshToken(const QString& token)
{
    // Clearing first also drops items under other user names. If storing then fails, the previous
    // login is not brought back.
    Clear();
    GError* error = nullptr;
    const gboolean stored = secret_password_store_sync(
        Schema(), SECRET_COLLECTION_DEFAULT, "Brindlecast Home Assistant login", token.toUtf8().constData(), nullptr,
        &error, "resource", Resource.toUtf8().constData(), "user", UserName.toUtf8().constData(), nullptr);
    if (error) {
        // The message is copied before the error that owns it is freed.
        const QString message = QString::fromUtf8(error->message);
        g_error_free(error);
        throw UserError(message);
    }
    if (!stored)
        throw UserError(QStringLiteral("The login could not be saved in the keyring."));
}

void CredentialStore::Clear()
{
    GError* error = nullptr;
    // Removes every matching item, whatever its user name.
    secret_password_clear_sync(Schema(), nullptr, &error, "resource", Resource.toUtf8().constData(), nullptr);
    // A failure is dropped here, so callers cannot tell whether anything was removed.
    if (error)
        g_error_free(error);
}
