#pragma once

#include <QLabel>

// A label that always shows its text as plain text: texts from the server are never read as markup.
class PlainLabel : public QLabel
{
    Q_OBJECT

public:
    explicit PlainLabel(const QString& text = QString(), QWidget* parent = nullptr);
};
