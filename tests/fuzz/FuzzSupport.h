#pragma once

#include <QByteArray>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The input of one run as the bytes of a file or a reply.
inline QByteArray InputBytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), qsizetype(size));
}

// A property every result must have; a run that breaks it stops the fuzzer like a crash.
inline void Expect(bool holds, const char* property)
{
    if (!holds) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

// A folder of this process that lives as long as it does, for readers that take a file; in
// memory where the system has such a folder, which makes those runs many times faster.
inline QString ScratchFolder()
{
    static const QTemporaryDir folder(QFileInfo(QStringLiteral("/dev/shm")).isWritable()
                                          ? QStringLiteral("/dev/shm/brindlecast-fuzz-XXXXXX")
                                          : QString());
    return folder.path();
}
