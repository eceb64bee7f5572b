/*
 * Checks how AppTheme colours its accent and tile brushes from the saved settings and the system
 * palette. The brushes are shared by the whole process and init does not reset them, so the later
 * tests call ApplyAccent before they compare colours, while the test of the starting colours has
 * to come first. Settings and palette, in contrast, are set up anew for each test.
 */
#include "AppPaths.h"
#include "AppSettings.h"
#include "AppTheme.h"

#include <QGuiApplication>
#include <QPalette>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestAppTheme : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_root;
    // Differs from the default accent, 0xFF1F6FBF, so a result shows which of the two sources was
    // used.
    const QColor m_systemAccent = QColor::fromRgba(0xFF00AA55);

private slots:
    // Qt Test calls this before each test function and each data row. The new folder gives empty
    // settings, and the palette is set again because a test may have changed its highlight.
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        AppPaths::SetRoot(m_root->path());
        QPalette palette = QGuiApplication::palette();
        palette.setColor(QPalette::Highlight, m_systemAccent);
        QGuiApplication::setPalette(palette);
    }
    // Takes the root off the folder, which is deleted when the next init replaces m_root.
    void cleanup() { AppPaths::SetRoot({}); }

    void Brushes_startWithTheDefaults()
    {
        // Runs first: no other test has recoloured the brushes yet.
        QCOMPARE(AppTheme::AccentBrush()->Color(), AppTheme::DefaultAccentColor);
        QCOMPARE(AppTheme::TileBrush()->Color(), AppTheme::DefaultTileColor);
        // Pins the constants to fixed numbers; the comparisons above would still pass if a
        // constant and its brush changed together.
        QCOMPARE(AppTheme::DefaultAccentColor.rgba(), 0xFF1F6FBFu);
        QCOMPARE(AppTheme::DefaultTileColor.rgba(), 0xFF333333u);
    }

    void ApplyAccent_followsTheSettings_data()
    {
        QTest::addColumn<bool>("useSystemAccent");
        QTest::addColumn<bool>("useAccentTiles");
        QTest::addColumn<QRgb>("accent");
        QTest::addColumn<QRgb>("tile");
        // The first flag chooses the accent; the second decides whether tiles take that accent or
        // keep the plain 0xFF333333.
        QTest::newRow("default accent on tiles") << false << true << QRgb(0xFF1F6FBF) << QRgb(0xFF1F6FBF);
        QTest::newRow("both off") << false << false << QRgb(0xFF1F6FBF) << QRgb(0xFF333333);
        QTest::newRow("system accent on tiles") << true << true << QRgb(0xFF00AA55) << QRgb(0xFF00AA55);
        QTest::newRow("system accent, plain tiles") << true << false << QRgb(0xFF00AA55) << QRgb(0xFF333333);
    }
    void ApplyAccent_followsTheSettings()
    {
        QFETCH(bool, useSystemAccent);
        QFETCH(bool, useAccentTiles);
        QFETCH(QRgb, accent);
        QFETCH(QRgb, tile);
        AppSettings::SetUseSystemAccent(useSystemAccent);
        AppSettings::SetUseAccentTiles(useAccentTiles);
        AppTheme::ApplyAccent();
        QCOMPARE(AppTheme::AccentBrush()->Color().rgba(), accent);
        QCOMPARE(AppTheme::TileBrush()->Color().rgba(), tile);
    }

    void ApplyAccent_withFreshSettingsUsesTheSystemAccent()
    {
        // Nothing has been written to the settings, so this pins their defaults: system accent on,
        // accent tiles off.
        AppTheme::ApplyAccent();
        QCOMPARE(AppTheme::AccentBrush()->Color(), m_systemAccent);
        QCOMPARE(AppTheme::TileBrush()->Color(), AppTheme::DefaultTileColor);
    }

    void ApplyAccent_recoloursTheSameBrushesAndSignals()
    {
        AppSettings::SetUseSystemAccent(false);
        AppSettings::SetUseAccentTiles(false);
        // Brings both brushes to a known colour before the spies attach, so that changes made here
        // are not counted.
        AppTheme::ApplyAccent();
        ThemeBrush* const accent = AppTheme::AccentBrush();
        ThemeBrush* const tile = AppTheme::TileBrush();
        QSignalSpy accentChanged(accent, &ThemeBrush::Changed);
        QSignalSpy tileChanged(tile, &ThemeBrush::Changed);

        AppSettings::SetUseAccentTiles(true);
        AppTheme::ApplyAccent();
        QCOMPARE(AppTheme::AccentBrush(), accent);
        QCOMPARE(AppTheme::TileBrush(), tile);
        // The accent is 0xFF1F6FBF before and after, so its brush stays silent; the tile goes from
        // 0xFF333333 to 0xFF1F6FBF and signals once.
        QCOMPARE(accentChanged.count(), 0);
        QCOMPARE(tileChanged.count(), 1);
        QCOMPARE(tile->Color(), AppTheme::DefaultAccentColor);
    }

    void ApplyAccent_readsTheSystemAccentAfresh()
    {
        AppSettings::SetUseSystemAccent(true);
        AppTheme::ApplyAccent();
        QPalette palette = QGuiApplication::palette();
        palette.setColor(QPalette::Highlight, Qt::magenta);
        QGuiApplication::setPalette(palette);
        // A palette change alone leaves the brush as it was; the new highlight shows only after
        // the next ApplyAccent.
        QCOMPARE(AppTheme::AccentBrush()->Color(), m_systemAccent);
        AppTheme::ApplyAccent();
        QCOMPARE(AppTheme::AccentBrush()->Color(), QColor(Qt::magenta));
    }
};

QTEST_MAIN(TestAppTheme)
#include "TestAppTheme.moc"
