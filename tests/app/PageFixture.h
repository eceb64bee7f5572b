#pragma once

#include "AppPaths.h"
#include "AppSettings.h"
#include "CredentialStore.h"
#include "EntityStore.h"
#include "FakeHomeAssistant.h"
#include "MainPage.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QListWidget>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

// A page against the fake server, its files in a temporary folder, with or without a saved login.
struct PageFixture
{
    std::unique_ptr<QTemporaryDir> Folders;
    std::unique_ptr<FakeHomeAssistant> Server;
    std::unique_ptr<MainPage> Page;

    enum class Login { Saved, None };

    void SetUp(Login login = Login::Saved)
    {
        Folders = std::make_unique<QTemporaryDir>();
        AppPaths::SetRoot(Folders->path());
        Server = std::make_unique<FakeHomeAssistant>();
        CredentialStore::Clear();
        if (login == Login::None)
            return;
        CredentialStore::SaveRefreshToken(Server->IssueRefreshToken());
        AppSettings::SetBaseUrl(Server->BaseUrl());
    }

    void Start(QSize size = QSize(420, 800))
    {
        Page = std::make_unique<MainPage>();
        Page->resize(size);
        Page->show();
    }

    void TearDown()
    {
        Page.reset();
        // Refreshes outlive their page by design: let them end against this server, so that none
        // reaches the next test's server should it get the same port.
        QTest::qWait(300);
        Server.reset();
        CredentialStore::Clear();
        AppPaths::SetRoot(QString());
    }

    // A record as the cache would hold it, its friendly name in its attributes too.
    static EntityRecord CachedRecord(const QString& id, const QString& state, const QString& name)
    {
        EntityRecord record;
        record.EntityId = id;
        record.Domain = EntityRecord::DomainOfId(id);
        record.State = state;
        record.FriendlyName = name;
        record.AttributesJson = QStringLiteral("{\"friendly_name\":\"%1\"}").arg(name);
        return record;
    }

    // The page's control of that name; the test ends when there is none.
    template <typename T>
    T* Find(const QString& name) const
    {
        T* child = Page->findChild<T*>(name);
        if (!child)
            qFatal("no control named %s", qPrintable(name));
        return child;
    }

    // A click reaches what lies under the pointer: a button inside a scrolled view is first
    // laid out and scrolled into sight.
    void Click(QAbstractButton* button) const
    {
        for (QWidget* parent = button->parentWidget(); parent; parent = parent->parentWidget()) {
            if (auto* view = qobject_cast<QScrollArea*>(parent)) {
                QCoreApplication::processEvents();
                view->ensureWidgetVisible(button);
            }
        }
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // The dialog in front: the one shown over the page inside its window, else a dialog window
    // modal over it; null when none is shown.
    static QWidget* ShownDialog()
    {
        QWidget* front = nullptr;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() != QStringLiteral("DialogOverlay") || !widget->isVisible())
                continue;
            const QObjectList& stack = widget->parentWidget()->children();
            if (!front || stack.indexOf(widget) > stack.indexOf(front))
                front = widget;
        }
        if (!front)
            return QApplication::activeModalWidget();
        return front->findChild<QDialog*>(QString(), Qt::FindDirectChildrenOnly);
    }

    // The shown modal dialog of that name once it is open, or null after five seconds.
    static QWidget* WaitForDialog(const QString& name)
    {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 5000) {
            QWidget* modal = ShownDialog();
            if (modal && modal->objectName() == name && modal->isVisible())
                return modal;
            QTest::qWait(10);
        }
        return nullptr;
    }

    // Taps the entity of that id in the entity picker once it is open; false when it is not listed.
    static bool PickEntity(const QString& id)
    {
        QWidget* picker = WaitForDialog(QStringLiteral("EntityPicker"));
        auto* list = picker ? picker->findChild<QListWidget*>(QStringLiteral("EntityList")) : nullptr;
        for (int row = 0; list && row < list->count(); ++row) {
            QListWidgetItem* item = list->item(row);
            if (item->data(Qt::AccessibleDescriptionRole).toString() == id) {
                list->scrollToItem(item);
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
                return true;
            }
        }
        return false;
    }
};
