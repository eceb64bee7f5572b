#pragma once

#include <QPointer>
#include <QtGlobal>

class MainPage;

// What work waiting on the server remembers of the sign-in it began in. An import, Forget,
// Re-authenticate or URL change begins another; the older work then writes, shows and sends nothing.
struct SessionWatch
{
    QPointer<const MainPage> Page;
    quint64 Session = 0;

    bool IsCurrent() const;
    // Another sign-in has begun on a page still there; work whose page is gone may still write
    // the store.
    bool IsOvertaken() const;
    // Leaves the work through its failure path, which shows nothing for work no longer current.
    void ThrowUnlessCurrent() const;
    // The same for work that may outlive its page.
    void ThrowIfOvertaken() const;
};
