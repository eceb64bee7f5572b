/*
 * Puts the input in place as the settings file, reads each setting from it, then flips one flag
 * and checks that the write took effect without disturbing the others. The order matters: the
 * values must be read before the flip, as they are what the later reads are compared with.
 */
#include "AppPaths.h"
#include "AppSettings.h"
#include "FuzzSupport.h"

#include <QFile>

// The settings reader over any settings file, and a write on top of what it holds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool rooted = (AppPaths::SetRoot(ScratchFolder()), true);
    Expect(rooted, "the settings live in the scratch folder");
    QFile file(AppSettings::FilePath());
    Expect(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(InputBytes(data, size)) == qint64(size),
           "the settings file is written");
    file.close();

    const std::optional<QString> baseUrl = AppSettings::BaseUrl();
    const bool ignore = AppSettings::IgnoreCertificateErrors();
    const std::optional<QString> lastSync = AppSettings::LastSync();
    const bool accentTiles = AppSettings::UseAccentTiles();
    AppSettings::UseSystemAccent();
    Expect(!AppSettings::FormatLastSync(lastSync).isEmpty(), "the last sync always reads as something");

    // Writing the opposite of the value just read means the check below cannot pass on the old
    // one.
    AppSettings::SetUseAccentTiles(!accentTiles);
    Expect(AppSettings::UseAccentTiles() == !accentTiles, "a flag written reads back");
    if (baseUrl || lastSync || ignore) {
        Expect(AppSettings::BaseUrl() == baseUrl && AppSettings::LastSync() == lastSync
                   && AppSettings::IgnoreCertificateErrors() == ignore,
               "a write keeps the other keys");
    }
    return 0;
}
