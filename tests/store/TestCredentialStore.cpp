/*
 * Checks CredentialStore against the session's running Secret Service, partly from the outside.
 * Schema(), CountSavedItems() and StoreRaw() go to libsecret directly, so a test can plant items
 * or count leftovers that the store's own reader would not show. init() calls
 * CredentialStore::Clear() before each test, which also means that a login already saved under
 * this resource is lost when the tests run.
 */
#include "CredentialStore.h"

#include <QTest>

// GLib after Qt's keywords would clash; the test reaches the vault only through libsecret's C API.
#undef signals
#include <libsecret/secret.h>

namespace {

const SecretSchema* Schema()
{
    // With SECRET_SCHEMA_NONE the schema name takes part in the match as well as the attributes.
    // It has to equal the name the store saves under, or the counts would miss its items.
    static const SecretSchema schema = {
        "Brindlecast.HomeAssistant", SECRET_SCHEMA_NONE,
        {{"resource", SECRET_SCHEMA_ATTRIBUTE_STRING}, {"user", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SecretSchemaAttributeType(0)}},
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    };
    return &schema;
}

// Items of our schema under the resource, whatever their user name.
int CountSavedItems()
{
    GError* error = nullptr;
    GList* items = secret_password_search_sync(Schema(), SECRET_SEARCH_ALL, nullptr, &error, "resource",
                                               "Brindlecast.HomeAssistant", nullptr);
    // A failed search gives -1, which no expected count equals, so a vault error cannot pass for
    // an empty vault.
    if (error) {
        g_error_free(error);
        return -1;
    }
    const int count = int(g_list_length(items));
    g_list_free_full(items, g_object_unref);
    return count;
}

void StoreRaw(const char* user, const char* password)
{
    GError* error = nullptr;
    secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, "extra", password, nullptr, &error, "resource",
                               "Brindlecast.HomeAssistant", "user", user, nullptr);
    QVERIFY(!error);
}

}

class TestCredentialStore : public QObject
{
    Q_OBJECT

private slots:
    void init() { CredentialStore::Clear(); }

    void ReadRefreshToken_givesNullWhenNothingIsSaved()
    {
        QCOMPARE(CredentialStore::ReadRefreshToken(), std::nullopt);
        CredentialStore::Clear();  // clearing an empty vault reports nothing
        QCOMPARE(CredentialStore::ReadRefreshToken(), std::nullopt);
    }

    void SaveRefreshToken_roundTrips()
    {
        CredentialStore::SaveRefreshToken(QStringLiteral("d5d8 refresh ✓"));
        QCOMPARE(CredentialStore::ReadRefreshToken(), QStringLiteral("d5d8 refresh ✓"));
    }

    void SaveRefreshToken_leavesExactlyTheNewOne()
    {
        // Two items with different user names sit under one resource. Saving must remove both, the
        // stray one included, so the count goes from 2 to 1.
        StoreRaw("refresh_token", "old");
        StoreRaw("someone_else", "stray");
        QCOMPARE(CountSavedItems(), 2);
        CredentialStore::SaveRefreshToken(QStringLiteral("new"));
        QCOMPARE(CountSavedItems(), 1);
        QCOMPARE(CredentialStore::ReadRefreshToken(), QStringLiteral("new"));
    }

    void Clear_removesTheSavedLogin()
    {
        CredentialStore::SaveRefreshToken(QStringLiteral("token"));
        CredentialStore::Clear();
        QCOMPARE(CredentialStore::ReadRefreshToken(), std::nullopt);
        QCOMPARE(CountSavedItems(), 0);
    }
};

QTEST_GUILESS_MAIN(TestCredentialStore)
#include "TestCredentialStore.moc"
