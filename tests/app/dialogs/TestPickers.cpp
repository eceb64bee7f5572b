/*
 * Runs each Pickers call through the dialog it puts up: start the task, find the dialog by object
 * name under the window, type or click as a user would, then read the optional string from
 * RunTask, where nullopt means the user backed out. init gives each test a new data folder, icon
 * map and window. m_store is one object for the whole run, so tests that expect few or no entities
 * rely on that new folder. Tasks are run only after the closing action, since their result depends
 * on it.
 */
#include "AppPaths.h"
#include "CoroRunner.h"
#include "EntityListItemDelegate.h"
#include "EntityStore.h"
#include "FullSizeDialog.h"
#include "IconGrid.h"
#include "MdiIconMap.h"
#include "Pickers.h"
#include "SegoeIconCatalog.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

enum class Picker { Entity, Segoe, Mdi };

// Builds a cached entity with its domain taken from the id. A name of nullopt stands for an entity
// without one, which the list then shows by its id.
EntityRecord Entity(const QString& id, std::optional<QString> name)
{
    EntityRecord record;
    record.EntityId = id;
    record.Domain = EntityRecord::DomainOfId(id);
    record.FriendlyName = std::move(name);
    record.State = QStringLiteral("on");
    return record;
}

// What the list shows, as "name line|id line" per entry.
QStringList Shown(const QListWidget* list)
{
    QStringList lines;
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        lines.append(item->text() + '|' + item->data(EntityListItemDelegate::EntityIdRole).toString());
    }
    return lines;
}

QStringList Names(const QListWidget* grid)
{
    QStringList names;
    for (int row = 0; row < grid->count(); ++row)
        names.append(grid->item(row)->text());
    return names;
}

// visualItemRect gives viewport coordinates, which lie outside the visible area for an item that
// is scrolled away, so the scroll must come first. The click goes to the viewport because that is
// the widget that receives an item view's mouse events.
void ClickItem(QListWidget* list, QListWidgetItem* item)
{
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
}

// Null when no item has exactly this text, the first one when several do.
QListWidgetItem* ItemNamed(QListWidget* list, const QString& name)
{
    const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
    return found.isEmpty() ? nullptr : found.first();
}

}

class TestPickers : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_root;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<MdiIconMap> m_icons;
    // Declared after m_root and so destroyed before it, while the last temporary folder still
    // exists.
    EntityStore m_store;

    // 400 numbered icons and a few named ones, so the cap and the name search both show.
    QString WriteIconMap()
    {
        // Numbers are padded to three digits so that sorting as text equals sorting by number: i =
        // 0 writes "icon-000=F1000" and i = 399 writes "icon-399=F118f". With the three named
        // icons that makes 403. The file is closed on return, so its content is on disk before
        // MdiIconMap gets the path.
        QFile file(m_root->filePath("mdi-map.txt"));
        file.open(QIODevice::WriteOnly);
        for (int i = 0; i < 400; ++i)
            file.write(QStringLiteral("icon-%1=F%2\n").arg(i, 3, 10, QChar('0')).arg(0x1000 + i, 4, 16).toUtf8());
        file.write("lightbulb=F0335\nlightbulb-outline=F0336\nhome=F02DC\n");
        return file.fileName();
    }

    // A hidden dialog counts as closed, because the object can outlive its closing for a while.
    // The result is therefore null both for a dialog that was never made and for one that is
    // finished.
    QDialog* OpenDialog(const char* name)
    {
        auto* dialog = m_window->findChild<QDialog*>(name);
        return dialog && dialog->isVisible() ? dialog : nullptr;
    }

    // Passes the picker's own task through without awaiting it, so the dialog is up when this
    // returns. Mdi leaves the switch and is handled by the last return, which gives every path a
    // value.
    QCoro::Task<std::optional<QString>> Start(Picker picker)
    {
        switch (picker) {
        case Picker::Entity: return Pickers::ShowEntityPickerAsync(m_window.get(), m_store);
        case Picker::Segoe: return Pickers::ShowIconPickerAsync(m_window.get(), *m_icons);
        case Picker::Mdi: break;
        }
        return Pickers::ShowMdiIconPickerAsync(m_window.get(), *m_icons);
    }

    // The object name each picker gives its dialog. Must stay in step with Start, as
    // backingOut_givesNothing looks up by this name what Start opened.
    static const char* DialogName(Picker picker)
    {
        switch (picker) {
        case Picker::Entity: return "EntityPicker";
        case Picker::Segoe: return "IconPicker";
        case Picker::Mdi: break;
        }
        return "MdiIconPicker";
    }

private slots:
    void init()
    {
        m_root = std::make_unique<QTemporaryDir>();
        // The root has to be set before a test touches the store, so that its database lands in
        // this test's temporary folder.
        AppPaths::SetRoot(m_root->path());
        m_icons = std::make_unique<MdiIconMap>(WriteIconMap());
        m_window = std::make_unique<QWidget>();
        // pickers_fillTheWindowLessTheMargins depends on this exact size.
        m_window->resize(480, 800);
        m_window->show();
    }

    void cleanup()
    {
        // Destroys any dialog still parented to the window as well.
        m_window.reset();
        AppPaths::SetRoot({});
    }

    void entityPicker_emptyQueryShowsTheFirst300InStoreOrder()
    {
        QList<EntityRecord> entities;
        // The loop includes 300, so there are 301 entities, one more than the list shows.
        for (int i = 0; i <= 300; ++i)
            entities.append(Entity(QStringLiteral("sensor.s%1").arg(i, 3, 10, QChar('0')),
                                   QStringLiteral("Sensor %1").arg(i, 3, 10, QChar('0'))));
        m_store.UpsertEntities(entities);

        auto task = Pickers::ShowEntityPickerAsync(m_window.get(), m_store);
        // Looked up with no event loop turn in between: the picker must have read the store and
        // shown its dialog by the time the call returns.
        QDialog* dialog = OpenDialog("EntityPicker");
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>("TitleText")->text(), QStringLiteral("Choose an entity"));
        auto* search = dialog->findChild<QLineEdit*>("SearchBox");
        QCOMPARE(search->placeholderText(), QStringLiteral("Search entities..."));
        auto* list = dialog->findChild<QListWidget*>("EntityList");
        const QStringList shown = Shown(list);
        QCOMPARE(shown.size(), 300);
        QCOMPARE(shown.first(), QStringLiteral("Sensor 000|sensor.s000"));
        QCOMPARE(shown.last(), QStringLiteral("Sensor 299|sensor.s299"));

        // Entity 300 is the one cut off above. Finding it proves that the search covers the whole
        // store and not just the 300 rows on show.
        QTest::keyClicks(search, "300");
        QCOMPARE(Shown(list), QStringList{"Sensor 300|sensor.s300"});
        // With its dot this can only match the ids, since the names have a space there. All 301
        // match, so the limit applies to search results too.
        search->setText("SENSOR.");
        QCOMPARE(list->count(), 300);
        QCOMPARE(list->item(299)->text(), QStringLiteral("Sensor 299"));
        search->clear();
        QCOMPARE(list->count(), 300);

        // Rows follow the numbering from 000, so row 7 is sensor.s007.
        ClickItem(list, list->item(7));
        QCOMPARE(RunTask(std::move(task)), std::optional<QString>("sensor.s007"));
    }

    void entityPicker_filters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        // "Skylight" contains "light" but not "light.", so the switch stays out.
        QTest::newRow("a domain and its dot match ids only")
            << "light." << QStringList{"Desk lamp|light.desk", "light.hall|light.hall"};
        QTest::newRow("capitals find a lower-case name") << "LAMP" << QStringList{"Desk lamp|light.desk"};
        QTest::newRow("surrounding spaces are ignored") << "  lamp \t" << QStringList{"Desk lamp|light.desk"};
        QTest::newRow("an entity without a name is found by its id")
            << "hall" << QStringList{"light.hall|light.hall"};
        // Skylight is found by its name alone, as switch.roof does not contain the word. The hall
        // light has no name and is found by its id.
        QTest::newRow("a name matches as well as an id")
            << "light" << QStringList{"Desk lamp|light.desk", "light.hall|light.hall", "Skylight|switch.roof"};
        QTest::newRow("nothing matches") << "garage" << QStringList{};
        QTest::newRow("blank shows everything")
            << "   " << QStringList{"Desk lamp|light.desk", "light.hall|light.hall", "Skylight|switch.roof"};
    }

    void entityPicker_filters()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        m_store.UpsertEntities({Entity("light.desk", "Desk lamp"), Entity("light.hall", std::nullopt),
                               Entity("switch.roof", "Skylight")});

        auto task = Pickers::ShowEntityPickerAsync(m_window.get(), m_store);
        QDialog* dialog = OpenDialog("EntityPicker");
        QVERIFY(dialog);
        // Typed key by key, so the filter runs on each partial text and only its last result is
        // compared.
        QTest::keyClicks(dialog->findChild<QLineEdit*>("SearchBox"), typed);
        QCOMPARE(Shown(dialog->findChild<QListWidget*>("EntityList")), shown);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QCOMPARE(RunTask(std::move(task)), std::nullopt);
    }

    void entityPicker_theTappedItemDecidesNotTheSelection()
    {
        m_store.UpsertEntities({Entity("light.desk", "Desk lamp"), Entity("switch.roof", "Skylight")});
        auto task = Pickers::ShowEntityPickerAsync(m_window.get(), m_store);
        auto* list = OpenDialog("EntityPicker")->findChild<QListWidget*>("EntityList");
        // Row 0 is made current before row 1 is clicked. A picker that answered with the earlier
        // selection would return light.desk.
        list->setCurrentRow(0);
        ClickItem(list, list->item(1));
        QCOMPARE(RunTask(std::move(task)), std::optional<QString>("switch.roof"));
        QVERIFY(!OpenDialog("EntityPicker"));
    }

    void entityPicker_withNoCachedEntitiesCanOnlyBeLeft()
    {
        auto task = Pickers::ShowEntityPickerAsync(m_window.get(), m_store);
        QDialog* dialog = OpenDialog("EntityPicker");
        auto* list = dialog->findChild<QListWidget*>("EntityList");
        QCOMPARE(list->count(), 0);
        // With no rows, the centre of the list shows nothing but its background, so one pixel is
        // enough to check the colour.
        const QImage shown = dialog->grab().toImage();
        const QPoint inside = list->mapTo(dialog, list->rect().center());
        QCOMPARE(shown.pixelColor(inside), QColor(Qt::black));
        QTest::mouseClick(dialog->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
        QCOMPARE(RunTask(std::move(task)), std::nullopt);
    }

    void entityPicker_failsWithTheStoreFailure()
    {
        // A folder in the place of the database file makes it impossible to open. The file has to
        // go first, because mkpath cannot create a folder where a file of that name exists.
        QFile::remove(EntityStore::DatabasePath());
        QDir().mkpath(EntityStore::DatabasePath());
        QVERIFY(!FailureOf(Pickers::ShowEntityPickerAsync(m_window.get(), m_store)).isEmpty());
        // Asks for any dialog child, hidden ones included, so a failed start must leave none
        // behind.
        QVERIFY(!m_window->findChild<QDialog*>());
    }

    void segoePicker_listsTheCatalogueAndReturnsTheGlyph()
    {
        auto task = Pickers::ShowIconPickerAsync(m_window.get(), *m_icons);
        QDialog* dialog = OpenDialog("IconPicker");
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>("TitleText")->text(), QStringLiteral("Choose an icon"));
        QCOMPARE(dialog->findChild<QLineEdit*>("SearchBox")->placeholderText(), QStringLiteral("Search icons..."));
        auto* grid = dialog->findChild<IconGrid*>("IconGrid");
        // The full catalogue in its own order, which also proves that this picker has no limit of
        // 300.
        QStringList catalogue;
        for (const IconItem& icon : SegoeIconCatalog::Icons())
            catalogue.append(icon.Name);
        QCOMPARE(Names(grid), catalogue);

        QListWidgetItem* home = ItemNamed(grid, "Home");
        QVERIFY(home);
        ClickItem(grid, home);
        // This picker answers with the glyph character itself, while the mdi picker answers with
        // the icon's name.
        QCOMPARE(RunTask(std::move(task)), std::optional<QString>(QString(QChar(0xE10F))));
    }

    void segoePicker_searchHasNoLimitAndIgnoresCaseAndSpaces()
    {
        auto task = Pickers::ShowIconPickerAsync(m_window.get(), *m_icons);
        QDialog* dialog = OpenDialog("IconPicker");
        auto* grid = dialog->findChild<IconGrid*>("IconGrid");
        auto* search = dialog->findChild<QLineEdit*>("SearchBox");
        QTest::keyClicks(search, "  CALENDAR ");
        // Worked out from the catalogue instead of listed, so the test holds when icons are added.
        // The check for more than one match keeps it from passing on an almost empty result.
        QStringList expected;
        for (const IconItem& icon : SegoeIconCatalog::Icons()) {
            if (icon.Name.contains("calendar", Qt::CaseInsensitive))
                expected.append(icon.Name);
        }
        QVERIFY(expected.size() > 1);
        QCOMPARE(Names(grid), expected);
        search->clear();
        QCOMPARE(grid->count(), SegoeIconCatalog::Icons().size());
        QTest::mouseClick(dialog->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
        QCOMPARE(RunTask(std::move(task)), std::nullopt);
    }

    void mdiPicker_showsTheFirst300SortedAndReturnsTheName()
    {
        auto task = Pickers::ShowMdiIconPickerAsync(m_window.get(), *m_icons);
        QDialog* dialog = OpenDialog("MdiIconPicker");
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel*>("TitleText")->text(), QStringLiteral("Choose an icon"));
        auto* grid = dialog->findChild<IconGrid*>("IconGrid");
        // The map has 403 names and puts "home" last in the file. Sorted, "home" comes first and
        // is followed by icon-000 to icon-298, which makes 300 and puts icon-298 at index 299.
        QCOMPARE(grid->count(), 300);
        QCOMPARE(grid->item(0)->text(), QStringLiteral("home"));
        QCOMPARE(grid->item(1)->text(), QStringLiteral("icon-000"));
        QCOMPARE(grid->item(299)->text(), QStringLiteral("icon-298"));

        auto* search = dialog->findChild<QLineEdit*>("SearchBox");
        QTest::keyClicks(search, " Light ");
        QCOMPARE(Names(grid), (QStringList{"lightbulb", "lightbulb-outline"}));
        // The code point is above U+FFFF and takes two QChars, hence fromUcs4 where the other
        // picker's test uses a single QChar.
        QCOMPARE(IconGrid::IconOf(grid->item(0)).Glyph, QString::fromUcs4(U"\U000F0335"));
        // Now "home" drops out and 400 names match, so the cut falls one number later, at
        // icon-299.
        search->setText("icon-");
        QCOMPARE(grid->count(), 300);
        QCOMPARE(grid->item(299)->text(), QStringLiteral("icon-299"));
        // Matches icon-390 to icon-399. icon-039 is not among them, since the text has to follow
        // the hyphen directly.
        search->setText("icon-39");
        QCOMPARE(grid->count(), 10);

        // Both lightbulb names match, and the shorter one sorts first, so item 0 is the plain
        // "lightbulb".
        search->setText("lightbulb");
        ClickItem(grid, grid->item(0));
        QCOMPARE(RunTask(std::move(task)), std::optional<QString>("lightbulb"));
    }

    void mdiPicker_withoutAnIconMapShowsAnEmptyGrid()
    {
        // Declared before the task so that it outlives it, as the picker may still use the map
        // while the dialog is open.
        MdiIconMap missing(m_root->filePath("no-such-map.txt"));
        auto task = Pickers::ShowMdiIconPickerAsync(m_window.get(), missing);
        QDialog* dialog = OpenDialog("MdiIconPicker");
        QCOMPARE(dialog->findChild<IconGrid*>("IconGrid")->count(), 0);
        QTest::keyClicks(dialog->findChild<QLineEdit*>("SearchBox"), "home");
        QCOMPARE(dialog->findChild<IconGrid*>("IconGrid")->count(), 0);
        QTest::keyClick(dialog, Qt::Key_Escape);
        QCOMPARE(RunTask(std::move(task)), std::nullopt);
    }

    // Three pickers by two ways out give six rows. addRow is used because it formats the row name
    // from its arguments.
    void backingOut_givesNothing_data()
    {
        QTest::addColumn<Picker>("picker");
        QTest::addColumn<bool>("withBackKey");
        for (const auto& [name, picker] : {std::pair{"entity", Picker::Entity}, std::pair{"segoe", Picker::Segoe},
                                            std::pair{"mdi", Picker::Mdi}}) {
            QTest::addRow("%s, back button", name) << picker << false;
            QTest::addRow("%s, back key", name) << picker << true;
        }
    }

    void backingOut_givesNothing()
    {
        QFETCH(Picker, picker);
        QFETCH(bool, withBackKey);
        m_store.UpsertEntities({Entity("light.desk", "Desk lamp")});
        auto task = Start(picker);
        QDialog* dialog = OpenDialog(DialogName(picker));
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        // Leaves a search text and at least one match for the entity and mdi pickers, so that
        // backing out is shown to ignore them.
        QTest::keyClicks(dialog->findChild<QLineEdit*>("SearchBox"), "l");
        if (withBackKey)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QPushButton*>("BackButton"), Qt::LeftButton);
        QCOMPARE(RunTask(std::move(task)), std::nullopt);
        QVERIFY(!OpenDialog(DialogName(picker)));
        // The dialog is hidden at once but its object may go only after further events, so this
        // check retries while the event loop runs.
        QTRY_VERIFY(!m_window->findChild<QDialog*>());
    }

    void pickers_fillTheWindowLessTheMargins()
    {
        auto task = Pickers::ShowIconPickerAsync(m_window.get(), *m_icons);
        QDialog* dialog = OpenDialog("IconPicker");
        // The window is 480 x 800, so the margins take 48 from the width and 80 from the height.
        // The same margins give 552 x 820 in a 600 x 900 window.
        QCOMPARE(dialog->findChild<QWidget*>("DialogRoot")->size(), QSize(432, 720));
        QTest::keyClick(dialog, Qt::Key_Escape);
        RunTask(std::move(task));
    }

    // closeWith holds either a button's object name or one of the key words "Enter" and "Escape".
    // initial and result are optional because a missing text and an empty one lead to different
    // outcomes.
    void textPrompt_data()
    {
        QTest::addColumn<std::optional<QString>>("initial");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("closeWith");
        QTest::addColumn<std::optional<QString>>("result");
        QTest::newRow("entered text is trimmed") << std::optional<QString>() << "  Kitchen  " << "PrimaryButton"
                                                 << std::optional<QString>("Kitchen");
        QTest::newRow("an edit replaces the initial text")
            << std::optional<QString>("Home") << "Upstairs" << "PrimaryButton" << std::optional<QString>("Upstairs");
        QTest::newRow("empty with an initial text gives it")
            << std::optional<QString>("Home") << "" << "PrimaryButton" << std::optional<QString>("Home");
        QTest::newRow("blank with an initial text gives it")
            << std::optional<QString>("Home") << "   " << "PrimaryButton" << std::optional<QString>("Home");
        // An empty initial text still counts as given, so it is returned as it is. The "Dashboard"
        // default in the next row applies only when there is no initial text at all.
        QTest::newRow("blank with an empty initial text gives it")
            << std::optional<QString>("") << " " << "PrimaryButton" << std::optional<QString>("");
        QTest::newRow("blank without an initial text gives Dashboard")
            << std::optional<QString>() << "  " << "PrimaryButton" << std::optional<QString>("Dashboard");
        QTest::newRow("Enter is the primary button")
            << std::optional<QString>() << "Garden" << "Enter" << std::optional<QString>("Garden");
        QTest::newRow("Cancel gives nothing")
            << std::optional<QString>("Home") << "Upstairs" << "CancelButton" << std::optional<QString>();
        QTest::newRow("the back key gives nothing")
            << std::optional<QString>() << "Upstairs" << "Escape" << std::optional<QString>();
    }

    void textPrompt()
    {
        QFETCH(std::optional<QString>, initial);
        QFETCH(QString, typed);
        QFETCH(QString, closeWith);
        QFETCH(std::optional<QString>, result);

        auto task = Pickers::ShowTextInputAsync(m_window.get(), "Rename dashboard", initial, "Save");
        QDialog* dialog = OpenDialog("TextInputDialog");
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Rename dashboard"));
        QCOMPARE(dialog->findChild<QLabel*>("TitleText")->text(), QStringLiteral("Rename dashboard"));
        auto* box = dialog->findChild<QLineEdit*>("TextInputBox");
        QCOMPARE(box->placeholderText(), QStringLiteral("Dashboard name"));
        QCOMPARE(box->text(), initial.value_or(QString()));
        QCOMPARE(dialog->findChild<QPushButton*>("PrimaryButton")->text(), QStringLiteral("Save"));
        QCOMPARE(dialog->findChild<QPushButton*>("CancelButton")->text(), QStringLiteral("Cancel"));

        // The box starts with the initial text, so without this the typed text would be added to
        // it and the empty and blank rows could not occur.
        box->clear();
        QTest::keyClicks(box, typed);
        // Both keys go to the text box, where a user's focus would be while typing. Other values
        // are looked up as button names.
        if (closeWith == "Enter")
            QTest::keyClick(box, Qt::Key_Return);
        else if (closeWith == "Escape")
            QTest::keyClick(box, Qt::Key_Escape);
        else
            QTest::mouseClick(dialog->findChild<QPushButton*>(closeWith), Qt::LeftButton);
        QCOMPARE(RunTask(std::move(task)), result);
    }

    void textPrompt_keepsTheApplicationTheme()
    {
        auto task = Pickers::ShowTextInputAsync(m_window.get(), "New dashboard", std::nullopt, "Create");
        QDialog* dialog = OpenDialog("TextInputDialog");
        QCOMPARE(dialog->palette().color(QPalette::Window), m_window->palette().color(QPalette::Window));
        // Pressed with the box untouched and no initial text, so the default name comes back.
        QTest::mouseClick(dialog->findChild<QPushButton*>("PrimaryButton"), Qt::LeftButton);
        QCOMPARE(RunTask(std::move(task)), std::optional<QString>("Dashboard"));
    }
};

QTEST_MAIN(TestPickers)
#include "TestPickers.moc"
