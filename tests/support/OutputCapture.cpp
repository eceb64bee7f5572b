/*
 * Points the process's standard output and error at a temporary file, and later puts them back and
 * returns what was gathered. Qt messages go to Record, which stores them with their category in a
 * static buffer shared by all captures and also prints them to stderr, so each appears twice in
 * the result.
 */
#include "OutputCapture.h"

#include <QFile>
#include <QLoggingCategory>

#include <cstdio>
#include <unistd.h>

OutputCapture::OutputCapture(Categories categories)
    : m_everyCategory(categories == Categories::EveryOne)
{
    m_file.open();
    // Text still in the stdio buffers belongs to the time before the capture; unflushed, it would
    // end up in the file.
    std::fflush(stdout);
    std::fflush(stderr);
    m_savedOut = dup(STDOUT_FILENO);
    m_savedErr = dup(STDERR_FILENO);
    dup2(m_file.handle(), STDOUT_FILENO);
    dup2(m_file.handle(), STDERR_FILENO);
    if (m_everyCategory)
        QLoggingCategory::setFilterRules(QStringLiteral("*=true"));
    s_messages.clear();
    m_previous = qInstallMessageHandler(&OutputCapture::Record);
}

QByteArray OutputCapture::Stop()
{
    // The saved descriptor also marks a running capture: the destructor's call after an explicit
    // Stop finds -1 and restores nothing twice.
    if (m_savedOut >= 0) {
        qInstallMessageHandler(m_previous);
        if (m_everyCategory)
            QLoggingCategory::setFilterRules(QString());
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(m_savedOut, STDOUT_FILENO);
        dup2(m_savedErr, STDERR_FILENO);
        close(m_savedOut);
        close(m_savedErr);
        m_savedOut = m_savedErr = -1;
    }
    QFile written(m_file.fileName());
    written.open(QIODevice::ReadOnly);
    return written.readAll() + s_messages;
}

void OutputCapture::Record(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    s_messages += QByteArray(context.category ? context.category : "") + ' ' + message.toUtf8() + '\n';
    std::fprintf(stderr, "%s\n", qUtf8Printable(message));
}
