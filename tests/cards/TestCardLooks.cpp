#include "CardKinds.h"
#include "GlyphCoverage.h"

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <QStyleFactory>

Q_DECLARE_METATYPE(EntityRecord)

// How every card kind looks in the entity dialog's body, 376 pixels wide: every glyph drawn,
// nothing wider than the view (it never scrolls sideways), no text cut off, one spacing between rows.
class TestCardLooks : public QObject
{
    Q_OBJECT

    static constexpr int DialogBodyWidth = 376;

    static QString Describe(const QWidget* widget)
    {
        QString text;
        if (const auto* label = qobject_cast<const QLabel*>(widget))
            text = label->text().left(40);
        return QStringLiteral("%1 %2 \"%3\"").arg(widget->metaObject()->className(), widget->objectName(), text);
    }

    static void AddEveryCardKind()
    {
        QTest::addColumn<EntityRecord>("record");
        for (const EntityRecord& record : EveryCardKind()) {
            QTest::newRow(qPrintable(record.EntityId.value_or(QString()))) << record;
            QTest::newRow(qPrintable(record.EntityId.value_or(QString()) + QStringLiteral(" with a long state"))) << WithLongState(record);
        }
    }

private slots:
    void initTestCase()
    {
        // The app's own style, which sizes the controls.
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    }

    void FitsTheDialogBody_data() { AddEveryCardKind(); }
    void FitsTheDialogBody()
    {
        QFETCH(EntityRecord, record);
        DialogBody hosted(record, DialogBodyWidth);
        const QWidget* viewport = hosted.Scroller.viewport();
        QVERIFY(viewport->width() <= DialogBodyWidth);
        QVERIFY2(hosted.Body->minimumSizeHint().width() <= viewport->width(),
                 qPrintable(QStringLiteral("panel needs %1 px").arg(hosted.Body->minimumSizeHint().width())));
        QCOMPARE(hosted.Body->width(), viewport->width());
        for (const QWidget* widget : hosted.Body->findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(hosted.Body))
                continue;
            const QRect area(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
            QVERIFY2(area.left() >= 0 && area.right() < viewport->width(),
                     qPrintable(Describe(widget) + QStringLiteral(" spans %1 to %2").arg(area.left()).arg(area.right())));
            const auto* label = qobject_cast<const QLabel*>(widget);
            if (!label || label->text().isEmpty())
                continue;
            // A label shows all of its text: a wrapping one is as tall as its lines need, any other
            // as wide as its text.
            const QRect room = label->contentsRect();
            if (label->wordWrap()) {
                QVERIFY2(label->minimumSizeHint().width() <= label->width(), qPrintable(Describe(label)));
                QVERIFY2(label->heightForWidth(label->width()) <= label->height(), qPrintable(Describe(label)));
            } else {
                QVERIFY2(label->fontMetrics().horizontalAdvance(label->text()) <= room.width(), qPrintable(Describe(label)));
            }
        }
    }

    // Every character a card shows is one its font can draw: icons come from the shipped icon font.
    void DrawsEveryGlyphFromItsFont_data() { AddEveryCardKind(); }
    void DrawsEveryGlyphFromItsFont()
    {
        QFETCH(EntityRecord, record);
        DialogBody hosted(record, DialogBodyWidth);
        QCOMPARE(GlyphCoverage::MissingUnder(hosted.Body), QStringList());
    }

    // Each row is as tall as its texts and its margins, so rows follow each other without gaps.
    void RowsKeepOneSpacing_data() { AddEveryCardKind(); }
    void RowsKeepOneSpacing()
    {
        QFETCH(EntityRecord, record);
        DialogBody hosted(record, DialogBodyWidth);
        for (const QLabel* value : hosted.Body->findChildren<QLabel*>(QStringLiteral("RowValue"))) {
            const QWidget* row = value->parentWidget();
            const auto* label = row->findChild<QLabel*>(QStringLiteral("RowLabel"));
            const int texts = std::max(label->heightForWidth(label->width()), value->heightForWidth(value->width()));
            QVERIFY2(row->height() == texts + 6,
                     qPrintable(QStringLiteral("row \"%1\" is %2 px for %3 px of text")
                                    .arg(label->text()).arg(row->height()).arg(texts)));
        }
    }
};

QTEST_MAIN(TestCardLooks)
#include "TestCardLooks.moc"
