/*
 * Checks the theme by reading pixels of rendered widgets instead of the palette. One test launches
 * the app under a light palette, grabs its window and measures the contrast of the navigation
 * buttons that are not selected. The other renders the same button enabled and disabled and
 * compares the brightness of the text. Both rest on the helpers that turn pixels into luminance
 * and luminance into a contrast ratio.
 */
#include "App.h"
#include "DarkTheme.h"
#include "EntityCardBase.h"
#include "EntityCardFactory.h"
#include "MainPage.h"
#include "PageFixture.h"

#include <QMainWindow>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Relative luminance of an sRGB colour, as contrast ratios are defined on it.
double Luminance(QRgb pixel)
{
    // Undoes the sRGB transfer curve, giving 0 for channel 0 and 1 for channel 255. The curve is
    // steep: channel 128 gives about 0.22, not 0.5.
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) + 0.0722 * linear(qBlue(pixel));
}

double ContrastRatio(QRgb a, QRgb b)
{
    // Sorting the two luminances makes the argument order irrelevant. Equal colours give 1, and
    // black against white gives 1.05 / 0.05 = 21.
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// The contrast of the strongest pixel inside the area against the pixel at its corner, which
// shows what lies behind the glyph.
double GlyphContrast(const QImage& shot, const QRect& area)
{
    // The area must lie inside the image, and its corner must be free of the glyph, or the glyph
    // would be measured against itself.
    const QRgb behind = shot.pixel(area.topLeft() + QPoint(1, 1));
    // A ratio is at least 1, so an area of one flat colour returns 1. Taking the maximum keeps the
    // blended pixels at a glyph's edges from lowering the result.
    double strongest = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest, ContrastRatio(shot.pixel(x, y), behind));
    }
    return strongest;
}


// The luminance of the brightest pixel inside the area: on the dark theme, a button's text.
double Brightest(const QImage& shot, const QRect& area)
{
    // An entirely black or empty area returns 0.
    double brightest = 0.0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            brightest = std::max(brightest, Luminance(shot.pixel(x, y)));
    }
    return brightest;
}

// A button as a dark window shows it, enabled or not: a dialog's own, or a card's action.
QImage RenderButton(const QString& kind, bool enabled)
{
    // The window is declared before the card, so the card is destroyed first, while the window it
    // was initialised into still exists.
    QWidget window;
    DarkTheme::Apply(&window);
    auto* layout = new QVBoxLayout(&window);
    std::unique_ptr<EntityCardBase> card;
    QPushButton* button = nullptr;
    if (kind == QStringLiteral("card")) {
        // The state decides whether the card's install button is enabled: "on" stands for a
        // waiting update, "off" for being up to date.
        EntityRecord update = PageFixture::CachedRecord("update.core", enabled ? "on" : "off", "Core");
        card = EntityCardFactory::Create(update);
        // The card gets callbacks that finish at once, as only its look is needed here.
        card->Initialize(layout, EntityCardContext(update, [](QString, QString, QJsonObject) -> QCoro::Task<void> { co_return; },
                                                   []() -> QCoro::Task<void> { co_return; }));
        button = window.findChild<QPushButton*>("InstallButton");
    } else {
        button = new QPushButton(QStringLiteral("Install update"));
        button->setEnabled(enabled);
        layout->addWidget(button);
    }
    // The fixed width helps both states render at the same size, which the caller checks before it
    // compares them.
    window.resize(320, window.sizeHint().height());
    window.show();
    QCoreApplication::processEvents();
    return button->grab().toImage();
}

}

// The window's look as started on a desktop whose theme is light.
class TestTheme : public QObject
{
    Q_OBJECT

    PageFixture fixture;

private slots:
    void init()
    {
        fixture.SetUp();
        // Stands in for a light desktop: black text on a light grey. It must be set before the app
        // is launched, so that the launch has something to override.
        QApplication::setPalette(QPalette(Qt::black, QColor::fromRgb(0xF3, 0xF3, 0xF3)));
    }

    void cleanup() { fixture.TearDown(); }

    void UnselectedNavigationGlyphsReadOnALightDesktop()
    {
        App app([](const QString&) { return new MainPage; });
        app.OnLaunched({false, QString()});
        QCOMPARE(QApplication::style()->name(), QStringLiteral("fusion"));
        QWidget* bar = app.Page()->findChild<QWidget*>("NavBar");
        QTRY_VERIFY(bar->isVisible());
        QVERIFY(QTest::qWaitForWindowExposed(app.Window()));
        // The window is grabbed only once the bar spans it; before that, the button positions
        // could belong to an unfinished layout.
        QTRY_COMPARE(bar->width(), app.Window()->width());

        const QImage shot = app.Window()->grab().toImage();
        int unselected = 0;
        for (QPushButton* button : bar->findChildren<QPushButton*>()) {
            // A button without the property reads as false and so counts as unselected.
            if (button->property("selected").toBool())
                continue;
            ++unselected;
            // Maps the button into window coordinates, which are the coordinates of the grabbed
            // image at a device pixel ratio of 1.
            const QRect area(button->mapTo(app.Window(), QPoint(0, 0)), button->size());
            QVERIFY(shot.rect().contains(area));
            const double contrast = GlyphContrast(shot, area);
            // 4.5:1 is the minimum contrast that WCAG level AA sets for normal text.
            QVERIFY2(contrast >= 4.5, qPrintable(QStringLiteral("%1: %2:1").arg(button->accessibleName()).arg(contrast)));
        }
        // Keeps the test from passing when the loop found no button to measure.
        QCOMPARE(unselected, 2);
    }

    void DisabledButtonsReadDimmed_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("dialog button") << "dialog";
        QTest::newRow("card action, install when up to date") << "card";
    }

    void DisabledButtonsReadDimmed()
    {
        QFETCH(QString, kind);
        // init left the application with a light palette, so the dark one is applied before
        // anything is rendered.
        DarkTheme::ApplyToApplication();
        const QImage enabled = RenderButton(kind, true);
        const QImage disabled = RenderButton(kind, false);
        QCOMPARE(disabled.size(), enabled.size());
        // Leaves out a two-pixel edge, so that the border counts neither as text nor as the
        // button's face.
        const QRect area = enabled.rect().adjusted(2, 2, -2, -2);
        // Dimmed text on a changed face, still legible.
        QVERIFY(enabled.pixel(area.topLeft()) != disabled.pixel(area.topLeft()));
        const double enabledText = Brightest(enabled, area);
        const double disabledText = Brightest(disabled, area);
        // Luminance is compared, not channel values: enabled text at 0.8 requires disabled text
        // below 0.4.
        QVERIFY2(disabledText < enabledText / 2, qPrintable(QStringLiteral("%1 enabled, %2 disabled").arg(enabledText).arg(disabledText)));
        const double disabledContrast = GlyphContrast(disabled, area);
        // The lower bound keeps the dimming from going so far that the text vanishes into the
        // face.
        QVERIFY2(disabledContrast >= 2.0, qPrintable(QStringLiteral("%1:1").arg(disabledContrast)));
    }
};

QTEST_MAIN(TestTheme)
#include "TestTheme.moc"
