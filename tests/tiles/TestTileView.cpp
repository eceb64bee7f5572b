/*
 * Drives a real tile widget through Qt's accessibility interface and synthesized key clicks, then
 * checks what it reports and how often it emits Tapped. QTest runs init before each test, so a
 * test starts from a fresh model holding a switch that is "off" and a shown view built on that
 * model. Tests change state through the model and read the result back through the widget.
 */
#include "TileView.h"
#include "TileViewModel.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

EntityRecord Record(const QString& state)
{
    EntityRecord record;
    record.EntityId = QStringLiteral("switch.fan");
    record.Domain = QStringLiteral("switch");
    record.State = state;
    record.FriendlyName = QStringLiteral("Fan");
    return record;
}

}

// A tile reached without a mouse: by the keyboard and by assistive technology.
class TestTileView : public QObject
{
    Q_OBJECT

    std::shared_ptr<TileViewModel> model;
    std::unique_ptr<TileView> tile;

private slots:
    void init()
    {
        model = std::make_shared<TileViewModel>();
        model->SetEntityId(QStringLiteral("switch.fan"));
        model->ApplyEntity(Record(QStringLiteral("off")));
        tile = std::make_unique<TileView>(model);
        tile->resize(120, 120);
        tile->show();
    }

    void cleanup()
    {
        // The view goes before the model it was built on, the reverse of the order in init.
        tile.reset();
        model.reset();
    }

    void ItReadsAsAButtonWhosePressTaps()
    {
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(tile.get());
        QVERIFY(access);
        QCOMPARE(access->role(), QAccessible::Button);
        QCOMPARE(access->text(QAccessible::Name), QStringLiteral("Fan"));
        QCOMPARE(access->text(QAccessible::Description), model->StateText());
        QVERIFY(access->actionInterface());
        QVERIFY(access->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));

        QSignalSpy tapped(tile.get(), &TileView::Tapped);
        access->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(tapped.size(), 1);
    }

    void ItsDescriptionFollowsTheState()
    {
        // The same interface is read before and after the model changes, so a description captured
        // only once would fail here.
        QAccessibleInterface* access = QAccessible::queryAccessibleInterface(tile.get());
        const QString before = access->text(QAccessible::Description);
        model->ApplyEntity(Record(QStringLiteral("on")));
        QCOMPARE(access->text(QAccessible::Description), model->StateText());
        QVERIFY(access->text(QAccessible::Description) != before);
    }

    void KeysThatTap_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("taps");
        QTest::newRow("Return") << int(Qt::Key_Return) << 1;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << 1;
        // This row guards against a view that taps on every key.
        QTest::newRow("a letter") << int(Qt::Key_A) << 0;
    }
    void KeysThatTap()
    {
        QFETCH(int, key);
        QFETCH(int, taps);
        QVERIFY(tile->focusPolicy() & Qt::TabFocus);
        QSignalSpy tapped(tile.get(), &TileView::Tapped);
        QTest::keyClick(tile.get(), Qt::Key(key));
        QCOMPARE(tapped.size(), taps);
    }

    void FocusShowsAFrame()
    {
        // Sampled before activation, one pixel in from the top left corner, to have a picture
        // without focus to compare with.
        const QRgb unfocused = tile->grab().toImage().pixel(1, 1);
        tile->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tile.get()));
        tile->setFocus();
        // Focus can arrive through the event loop, so this polls instead of checking once.
        QTRY_VERIFY(tile->hasFocus());
        const QRgb focused = tile->grab().toImage().pixel(1, 1);
        // QColor ignores the alpha of a QRgb, so only the colour is compared.
        QCOMPARE(QColor(focused), QColor(Qt::white));
        QVERIFY(focused != unfocused);
    }
};

QTEST_MAIN(TestTileView)
#include "TestTileView.moc"
