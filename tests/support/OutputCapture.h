#pragma once

#include <QByteArray>
#include <QTemporaryFile>
#include <QtGlobal>

// Everything the process writes to its standard output and error while it lives, Qt's messages
// included; restored however the test ends. Tests read it to prove that no secret reaches the
// app's output.
class OutputCapture
{
public:
    // With every category, Qt's debug messages are switched on too. The fake server's own request
    // log is among them, and it shows the bearer tokens that the test server receives.
    enum class Categories { Enabled, EveryOne };
    explicit OutputCapture(Categories categories = Categories::Enabled);
    ~OutputCapture() { Stop(); }
    OutputCapture(const OutputCapture&) = delete;
    OutputCapture& operator=(const OutputCapture&) = delete;

    // All that was written and logged so far; capturing ends.
    QByteArray Stop();

private:
    static void Record(QtMsgType type, const QMessageLogContext& context, const QString& message);

    static inline QByteArray s_messages;
    QTemporaryFile m_file;
    int m_savedOut = -1;
    int m_savedErr = -1;
    QtMessageHandler m_previous = nullptr;
    bool m_everyCategory;
};
