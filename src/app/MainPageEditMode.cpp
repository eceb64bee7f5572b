// The tile editor as the page opens it from a tile's edit button.
#include "MainPage.h"

#include "TileEditorDialog.h"

QCoro::Task<void> MainPage::ShowTileEditDialogAsync(std::shared_ptr<TileViewModel> tile)
{
    return TileEditorDialog::ShowTileEditDialogAsync(this, _entityStore, std::move(tile));
}
