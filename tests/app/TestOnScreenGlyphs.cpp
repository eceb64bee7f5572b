/*
 * Shows real tiles and a dialog frame and asks GlyphCoverage which characters below them cannot be
 * drawn. An empty list is a pass, and a failure lists what is missing. The tiles come from the
 * demo records, so a new record there is covered without a change here.
 */
#include "DemoStates.h"
#include "FullSizeDialog.h"
#include "GlyphCoverage.h"
#include "TileView.h"
#include "TileViewModel.h"

#include <QLineEdit>
#include <QTest>

// Lets QTest carry an EntityRecord in a data column; it must stand at file scope, before addColumn
// and QFETCH use the type.
Q_DECLARE_METATYPE(EntityRecord)

// Every character a tile or a dialog shows is one its font can draw: icons come from the icon
// font the app ships, texts from the app's text font.
class TestOnScreenGlyphs : public QObject
{
    Q_OBJECT

private slots:
    void TilesDrawEveryGlyph_data()
    {
        QTest::addColumn<EntityRecord>("record");
        QTest::addColumn<bool>("editing");
        for (const EntityRecord& record : DemoStates::Records()) {
            QTest::newRow(qPrintable(record.EntityId.value_or(QString()))) << record << false;
            // Each record runs a second time in edit mode, as the tile may then show other glyphs.
            QTest::newRow(qPrintable(record.EntityId.value_or(QString()) + QStringLiteral(" in edit mode"))) << record << true;
        }
    }
    void TilesDrawEveryGlyph()
    {
        QFETCH(EntityRecord, record);
        QFETCH(bool, editing);
        auto model = std::make_shared<TileViewModel>();
        model->SetEntityId(record.EntityId.value_or(QString()));
        model->ApplyEntity(record);
        model->SetIsEditing(editing);
        TileView tile(model);
        tile.resize(240, 240);
        tile.show();
        QCOMPARE(GlyphCoverage::MissingUnder(&tile), QStringList());
    }

    void TheAddTileDrawsItsGlyph()
    {
        auto model = std::make_shared<TileViewModel>();
        // The add tile has no entity, so the demo records do not cover it.
        model->SetIsAddTile(true);
        TileView tile(model);
        tile.resize(120, 120);
        tile.show();
        QCOMPARE(GlyphCoverage::MissingUnder(&tile), QStringList());
    }

    void TheDialogFrameDrawsEveryGlyph()
    {
        FullSizeDialog dialog(nullptr, QStringLiteral("Kitchen Light"), FullSizeDialog::TitleOverflow::Ellipsis);
        auto* search = new QLineEdit;
        // Placeholder text is drawn as well, though it is not part of the box's text().
        search->setPlaceholderText(QStringLiteral("Search"));
        dialog.AddRow(search);
        dialog.show();
        QCOMPARE(GlyphCoverage::MissingUnder(&dialog), QStringList());
    }
};

QTEST_MAIN(TestOnScreenGlyphs)
#include "TestOnScreenGlyphs.moc"
