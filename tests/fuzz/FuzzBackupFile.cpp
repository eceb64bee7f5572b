/*
 * Decodes raw bytes as UTF-8, hands the text to the backup parser and checks that it yields either
 * a backup or an error, then walks the accepted dashboards and tiles to confirm their ranges.
 */
#include "BackupService.h"
#include "FuzzSupport.h"

// The backup file reader: any text gives a usable backup or one of its error texts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::optional<BackupData> backup;
    std::optional<QString> error;
    const bool usable = BackupService::TryParse(QString::fromUtf8(InputBytes(data, size)), backup, error);
    Expect(usable == backup.has_value() && usable != error.has_value(), "data or an error, never both");
    // A refused input has to stop here: backup is empty then, and the loop below dereferences it.
    if (!usable)
        return 0;
    for (const Dashboard& dashboard : backup->Dashboards) {
        Expect(dashboard.Columns >= 1 && dashboard.Columns <= 3, "columns are 1 to 3");
        for (const DashboardTile& tile : dashboard.Tiles) {
            Expect(tile.Size >= 0 && tile.Size <= 2, "a size is 0 to 2");
            Expect(!tile.EntityId.isEmpty(), "a tile has an entity id");
        }
    }
    return 0;
}
